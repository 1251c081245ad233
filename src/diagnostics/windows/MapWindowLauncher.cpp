#include "diagnostics/windows/MapWindowLauncher.h"

#include "diagnostics/windows/FormMap.h"

namespace qorv {

void ShowLoopMapWindow(IMapHost &Host, IMapSession &Session, TTovraPanel &Expected, TTovraPanel &Actual,
                       QWidget *Parent)
{
    TFormMap window(Host, Session, Parent);
    window.SetExpectedPanel(&Expected);
    window.SetActualPanel(&Actual);
    // The map shows both panels' devices: it closes and forgets them before either is freed.
    for (TTovraPanel *panel : {&Expected, &Actual})
        panel->Releasing().Hold(&window, [&window] { window.LetGoOfPanels(); });
    window.exec();
}

} // namespace qorv
