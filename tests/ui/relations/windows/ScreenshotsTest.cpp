// Pictures of the three editors with members, and of the relation list dropped down, for a person
// to look at: screenshots/<name>.png in the build folder. The test checks that each is not one colour.
#include "../RelationFixture.h"
#include "ScopedSettings.h"

#include "panels/TovraPanel.h"
#include "ui/relations/windows/FormCorrelation.h"
#include "ui/relations/windows/FormUserKeys.h"
#include "ui/relations/windows/FormZone.h"

#include <QDir>
#include <QImage>

using namespace qorv;
using namespace qorv::test;

namespace {

class RelationScreenshots : public RelationFixture
{
protected:
    TScopedSettings Settings;

    // Grabs the window as it stands, so the caller selects and shows first. The ASSERT leaves only
    // this helper, not the test that called it.
    void Save(QWidget &Window, const QString &Name)
    {
        QDir().mkpath(QStringLiteral(QORV_SCREENSHOT_DIR));
        const QImage image = Window.grab().toImage();
        ASSERT_FALSE(image.isNull());
        bool varied = false;
        const QRgb first = image.pixel(0, 0);
        // Compares every seventh pixel in both directions with the top left one and stops at the
        // first difference. That is enough to tell a drawn window from a blank one without reading
        // every pixel.
        for (int y = 0; y < image.height() && !varied; y += 7) {
            for (int x = 0; x < image.width() && !varied; x += 7)
                varied = image.pixel(x, y) != first;
        }
        EXPECT_TRUE(varied) << Name.toStdString();
        EXPECT_TRUE(image.save(QStringLiteral(QORV_SCREENSHOT_DIR "/%1.png").arg(Name)));
    }
    // Must run before the editors are prepared, as they build their lists from the panel.
    void Populate()
    {
        Device(1, 1, TDeviceModel::Wexo_M01).SetZone(1);
        TPropDevice &m84 = Device(1, 2, TDeviceModel::Wexo2_M84);
        m84.SetZone(1);
        // Its two elements sit in different zones, the first in zone 1 and the second in zone 2.
        m84.SetSecZone(2);
        m84.SetCorrelation_IN1(QStringLiteral("1"));
        Device(1, 3, TDeviceModel::Wexo_M11).SetCorrelation_IN1(QStringLiteral("1"));
        Device(1, 4, TDeviceModel::Wexo_M09).SetCorrelation_OUT(QStringLiteral("1"));
        Device(2, 1, TDeviceModel::Wexo_M25);
        Panel().TovraNACZoneAt(1).SetCorrelation_OUT(QStringLiteral("1"));
        Panel().UserKeyAt(0).SetUser_Key_Function(TUserKeyFunction::ufDisable);
        // Mask "5" is correlations 1 and 3, and the group mask "4" is correlation 3 alone. The
        // picture thus shows one item as Members and one as Members + Group.
        Panel().UserKeyAt(0).SetCorrelation_Devices(QStringLiteral("5"));
        Panel().UserKeyAt(0).SetCorrelation_Groups(QStringLiteral("4"));
    }
};

TEST_F(RelationScreenshots, EditorsWithMembers)
{
    Populate();
    TFormZone zones(Panel(), &Editor);
    zones.PrepareEditor();
    zones.SelectRelation(1);
    zones.show();
    Save(zones, QStringLiteral("Zones"));
    // The same window is taken again with its list dropped down, so zone 1 stays selected in both
    // pictures.
    zones.ShowRelationList(true);
    Save(zones, QStringLiteral("ZonesRelationList"));
    zones.close();

    TFormCorrelation correlations(Panel(), &Editor);
    correlations.PrepareEditor();
    correlations.SelectRelation(1);
    correlations.show();
    Save(correlations, QStringLiteral("Correlations"));
    correlations.close();

    TFormUserKeys keys(Panel(), &Editor);
    keys.PrepareEditor();
    keys.show();
    Save(keys, QStringLiteral("UserKeys"));
    keys.close();
}

} // namespace
