#include "ComportChoice.h"

#include <algorithm>

namespace qorv {

TComportChoice ReadComportChoice(TPropComPort &setting)
{
    TComportChoice choice;
    choice.UseComPort = setting.UseComPort() == TNoYes::Yes;
    choice.UseNetwork = setting.UseNetwork() == TNoYes::Yes;
    choice.PortIndex = std::clamp(int(setting.ComPort()), 0, ComportDialogPorts - 1);
    return choice;
}

void WriteComportChoice(TPropComPort &setting, const TComportChoice &choice)
{
    setting.SetUseNetwork(choice.UseNetwork ? TNoYes::Yes : TNoYes::No);
    setting.SetUseComPort(choice.UseComPort ? TNoYes::Yes : TNoYes::No);
    setting.SetComPort(TComPort(std::clamp(choice.PortIndex, 0, ComportDialogPorts - 1)));
}

} // namespace qorv
