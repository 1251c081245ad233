#include "diagnostics/windows/MapWindowLauncher.h"

#include "diagnostics/windows/FormMap.h"

namespace qorv {

void ShowLoopMapWindow(IMapHost &Host, IMapSession &Session, TTovraPanel &Expected, TTovraPanel &Actual,
                       QWidget *Parent)
{
    TFormMap window(Host, Session, Parent);
    window.SetExpectedPanel(&Expected);
    window.SetActualPanel(&Actual);
    window.exec();
}

} // namespace qorv
