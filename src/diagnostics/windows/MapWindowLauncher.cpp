#include "diagnostics/windows/MapWindowLauncher.h"

#include "diagnostics/windows/FormMap.h"
#include "foundation/PanelWindowHold.h"

namespace qorv {

void ShowLoopMapWindow(IMapHost &Host, IMapSession &Session, IPrompter &Prompter, TTovraPanel &Expected,
                       TTovraPanel &Actual, QWidget *Parent)
{
    TFormMap window(Host, Session, Prompter, Parent);
    window.SetExpectedPanel(&Expected);
    window.SetActualPanel(&Actual);
    // The map shows both panels' devices. It runs jobs of its own, whose ends it needs while it is
    // open: it closes and forgets the panels before either is freed.
    const TPanelWindowHold hold(window, [&window] { window.LetGoOfPanels(); }, TPanelWindowHold::TEnds::RunOn);
    window.exec();
}

} // namespace qorv
