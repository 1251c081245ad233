// The main window keeps no second copy of state that one of its parts owns: the drag states and the
// modem light are the fronts', the splitter's position the splitter's, the training speed and the
// macro recording the training controller's, the current panel's name the panel set's. A copy went
// stale the moment its owner changed; each is read where it lives.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "ui/windows/FormQORV.h"

namespace qorv {
namespace {

template <class Window>
QStringList StateCopiesIn()
{
    QStringList copies;
    if constexpr (requires(Window &W) { W.PanelDragging; })
        copies << QStringLiteral("PanelDragging");
    if constexpr (requires(Window &W) { W.ModemDragging; })
        copies << QStringLiteral("ModemDragging");
    if constexpr (requires(Window &W) { W.ModemLightFrame; })
        copies << QStringLiteral("ModemLightFrame");
    if constexpr (requires(Window &W) { W.SplitterLeft; })
        copies << QStringLiteral("SplitterLeft");
    if constexpr (requires(Window &W) { W.TrainingSpeed; })
        copies << QStringLiteral("TrainingSpeed");
    if constexpr (requires(Window &W) { W.MacroRecording; })
        copies << QStringLiteral("MacroRecording");
    if constexpr (requires(Window &W) { W.CurrentPanelName; })
        copies << QStringLiteral("CurrentPanelName");
    return copies;
}

TEST(MainWindowState, OneOwnerForEachPieceOfState)
{
    EXPECT_EQ(StateCopiesIn<TFormQORV>(), QStringList());
}

} // namespace
} // namespace qorv
