// The object inspector of the assembled program stays quiet over objects whose getters hide rows on
// every read: once the rows are painted, nothing resets them while nothing changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ProgramFixture.h"
#include "panels/PropDetector.h"
#include "properties/PropTovraPanel.h"
#include "properties/inspector/InspectorModel.h"

namespace qorv {
namespace {

class InspectorStaysQuiet : public test::TProgramFixture
{
protected:
    // Paints every visible row, as the screen does, and runs what the paint posted.
    void PaintRows()
    {
        Inspector().Grid()->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    TFormObjectInspector &Inspector() { return *Window().Inspector(); }
};

TEST_F(InspectorStaysQuiet, NoResetAfterTheFirstPaint)
{
    // The larger addressable panel: it has NAC zones 3 and 4.
    OpenNewProject(QStringLiteral("Harbour"));
    ASSERT_FALSE(HasFatalFailure());
    AddPanel(QStringLiteral("mnuAddTovraLarge"));
    TTovraPanel *current = View().Panels().CurrentTovraPanel();
    ASSERT_TRUE(current);
    TTovraPanel &panel = *current;
    ASSERT_GE(panel.NACZoneCount(), 4);
    panel.Panel().SetDaylight_Saving_Time(TNoYes::No);
    panel.TelcoDialer().SetAdvance_Configuration(TNoYes::No);
    const auto detector = [&panel](int Address, TWexoBaseType Base) {
        auto *made = dynamic_cast<TPropDetector *>(
            panel.Devices().CreateDevice({1, Address, 1, true, Ord(TDeviceModel::Wexo_M01)}));
        if (made)
            made->SetBase(Base);
        return made;
    };
    TPropDetector *standard = detector(5, TWexoBaseType::Standard);
    TPropDetector *isolator = detector(6, TWexoBaseType::Isolator);
    ASSERT_TRUE(standard && isolator);

    const struct
    {
        const char *Kind;
        TPropBase *Object;
    } cases[] = {
        {"addressable panel, daylight saving No", &panel.Panel()},
        {"dialer, advanced configuration No", &panel.TelcoDialer()},
        {"NAC zone 3", &panel.NACZoneAt(3)},
        {"NAC zone 4", &panel.NACZoneAt(4)},
        {"detector, Standard base", standard},
        {"detector, Isolator base", isolator},
    };
    Inspector().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Inspector()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);
        Inspector().Inspect(c.Object);
        ASSERT_EQ(Inspector().CurrentObject(), c.Object);
        // The first paint reads every row; what the getters hide is settled then.
        PaintRows();
        int resets = 0;
        const QMetaObject::Connection counting =
            QObject::connect(Inspector().Model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
        for (int round = 0; round < 5; ++round)
            PaintRows();
        QObject::disconnect(counting);
        EXPECT_EQ(resets, 0);
    }
    Inspector().Inspect(nullptr);
}

} // namespace
} // namespace qorv
