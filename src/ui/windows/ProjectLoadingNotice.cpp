#include "ui/windows/ProjectLoadingNotice.h"

#include <utility>

#include "comm/JobHold.h"
#include "foundation/Common.h"
#include "ui/windows/FormWaiting.h"

namespace qorv {

bool TProjectLoadingNotice::Show(int Percent, bool Stop)
{
    const QString title = TranslateText(QStringLiteral("Loading project. . ."));
    if (!FormWaiting) {
        TMainWindowNotice notice(FWindow);
        notice.Show(title, true, Stop);
        notice.SetBusyCursor();
        FUp = true;
        // Painted now, before the work it stands for goes on.
        if (FormWaiting)
            FormWaiting->repaint();
        FPainted.start();
    }
    if (!FUp || !FormWaiting)
        return false;
    const bool offered = Stop && FormWaiting->isModal();
    FormWaiting->OfferCancel(offered);
    if (FPainted.isValid() && FPainted.elapsed() < PaintStep && Percent < 100)
        return offered && FormWaiting->CancelAsked();
    FormWaiting->SetTitle(title + QStringLiteral(" %1%").arg(Percent));
    // The windows go on painting, and every job's message waits until the tree is there (the work
    // holds the jobs). The notice is modal: the user's input reaches it alone (its Cancel while the
    // work can stop), and every other window answers a click at once by refusing it.
    PaintHoldingJobs(FormWaiting->isModal());
    FPainted.start();
    return offered && FormWaiting && FormWaiting->CancelAsked();
}

void TProjectLoadingNotice::End()
{
    if (!std::exchange(FUp, false))
        return;
    FPainted.invalidate();
    TMainWindowNotice notice(FWindow);
    notice.RestoreCursor();
    notice.CloseWaitingNotice();
}

} // namespace qorv
