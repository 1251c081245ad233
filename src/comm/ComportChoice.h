#pragma once
// The rules of the dialog "COM Port Setting": what it shows of the stored choice and what OK
// writes back. The port list offers COM 1 to COM 4; a stored port above them shows as COM 4.
#include "properties/PropComPort.h"

namespace qorv {

struct TComportChoice
{
    bool UseComPort = false;
    bool UseNetwork = false;
    int PortIndex = 0; // 0 = COM 1 .. 3 = COM 4
};

inline constexpr int ComportDialogPorts = 4;

TComportChoice ReadComportChoice(TPropComPort &setting);
// Writes UseNetwork, then UseComport, then ComPort.
void WriteComportChoice(TPropComPort &setting, const TComportChoice &choice);

} // namespace qorv
