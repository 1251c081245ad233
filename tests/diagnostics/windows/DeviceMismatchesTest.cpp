// The device mismatch window: which devices of a loop exist on one side only, by the edition's
// matching rule, and the window that lists them with their totals.
#include "MappingFixture.h"

#include "QStringPrinter.h"
#include "diagnostics/windows/FormDeviceMismatches.h"
#include "foundation/Common.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace qorv::test {

namespace {

// Actual() adds devices to the copy and Expected() to the project, and the rules compare the two
// sides for one loop. A device without a counterpart is listed as unconfigured if it is on the
// actual side and as uninstalled if it is on the expected side. The edition number decides whether
// counterparts are found by address, by serial or not at all, and also which columns appear. The
// window shows the same two lists with their totals.
class DeviceMismatchesTest : public MappingFixture
{
protected:
    // The same device on both sides of loop 1: address 1, serial "0100000047".
    void Shared()
    {
        Actual(1, "0100000047");
        Expected(1, "0100000047");
    }
    TPropDevice &Actual(int Address, const QString &Serial, int Loop = 1)
    {
        TPropDevice &device = CopyDevice(Loop, Address);
        device.SetSerial_Number(Serial);
        return device;
    }
    TPropDevice &Expected(int Address, const QString &Serial, int Loop = 1)
    {
        TPropDevice &device = Detector(Loop, Address);
        device.SetSerial_Number(Serial);
        // The line texts are there for the uninstalled rows, which show them beside the address.
        device.SetMessage_Line_1(QStringLiteral("Hall"));
        device.SetMessage_Line_2(QStringLiteral("East"));
        return device;
    }
    // This returns a new object for every call, so a test can query different loops and editions
    // without carrying state over. Loop 0 leaves the loop unset.
    TDeviceMismatches Rules(int Loop = 1)
    {
        TDeviceMismatches rules;
        rules.SetActualPanel(Copy.get());
        rules.SetExpectedPanel(&Panel());
        rules.SetLoop(Loop);
        return rules;
    }
};

TEST_F(DeviceMismatchesTest, EqualPanelsListNothing)
{
    Shared();
    Actual(2, "0100000054");
    Expected(2, "0100000054");
    for (int edition : {3, 4, 5, 6}) {
        EXPECT_TRUE(Rules().Unconfigured(edition).Rows.isEmpty()) << edition;
        EXPECT_EQ(Rules().Uninstalled(edition).TotalText(), "Total = 000") << edition;
    }
    // The rules get the edition as an argument but the window takes it from the global
    // EditionCode. The rollback restores the old value when the test ends, even after a failed
    // assertion.
    QScopedValueRollback<quint8> edition(EditionCode, 6);
    TFormDeviceMismatches form;
    form.SetActualPanel(Copy.get());
    form.SetExpectedPanel(&Panel());
    form.SetLoop(1);
    form.Fill();
    EXPECT_EQ(form.UnconfiguredTotal()->text(), "Total = 000");
    EXPECT_EQ(form.UninstalledTotal()->text(), "Total = 000");
    EXPECT_EQ(form.sgUnconfigured()->rowCount(), 0);
    // A ready window without mismatches has no rows but still has its column headers.
    EXPECT_EQ(form.sgUnconfigured()->horizontalHeaderItem(2)->text(), "Serial Number");
}

TEST_F(DeviceMismatchesTest, ASerialDifferenceCountsOnlyWhereSerialsMatch)
{
    Shared();
    Actual(5, "0100000054");
    Expected(5, "0100000061");
    struct Case
    {
        int Edition;
        int Listed; // rows in each list
    };
    // Both sides hold address 5 with different serials, next to the shared device. Editions 3 and
    // 6 pair them by address, so nothing is listed. Editions 4 and 5 pair by serial and list
    // address 5 on both sides. Edition 0 pairs nothing, so even the shared device is listed and
    // the count is 2.
    for (const Case c : {Case{3, 0}, Case{4, 1}, Case{5, 1}, Case{6, 0}, Case{0, 2}}) {
        EXPECT_EQ(Rules().Unconfigured(c.Edition).Rows.size(), c.Listed) << c.Edition;
        EXPECT_EQ(Rules().Uninstalled(c.Edition).Rows.size(), c.Listed) << c.Edition;
    }
    const TMismatchList unconfigured = Rules().Unconfigured(4);
    EXPECT_EQ(unconfigured.Captions.join('|'), "Address|Model|Serial Number");
    // Addresses are padded to three digits, so 5 is shown as 005.
    EXPECT_EQ(unconfigured.Rows.at(0).join('|'), "005|M01|0100000054");
    const TMismatchList uninstalled = Rules().Uninstalled(5);
    EXPECT_EQ(uninstalled.Captions.join('|'), "Address|Serial Number|Line 1|Line 2");
    EXPECT_EQ(uninstalled.Rows.at(0).join('|'), "005|0100000061|Hall|East");
    EXPECT_EQ(uninstalled.TotalText(), "Total = 001");
}

TEST_F(DeviceMismatchesTest, ByAddressEditionsListDevicesAtFreeAddresses)
{
    Shared();
    Actual(7, "0100000054");
    // A match by serial would pair this device with the actual one at 7 and leave both lists
    // empty.
    Expected(9, "0100000054"); // the same serial elsewhere: no counterpart by address
    Actual(3, "0100000061", 2); // the other loop is not looked at
    const TMismatchList unconfigured = Rules().Unconfigured(3);
    EXPECT_EQ(unconfigured.Captions.join('|'), "Address|Model");
    ASSERT_EQ(unconfigured.Rows.size(), 1);
    EXPECT_EQ(unconfigured.Rows.at(0).join('|'), "007|M01");
    const TMismatchList uninstalled = Rules().Uninstalled(3);
    EXPECT_EQ(uninstalled.Captions.join('|'), "Address|Line 1|Line 2");
    EXPECT_EQ(uninstalled.Rows.at(0).join('|'), "009|Hall|East");
    // Edition 6 matches by address too but shows the serial numbers.
    EXPECT_EQ(Rules().Unconfigured(6).Rows.at(0).join('|'), "007|M01|0100000054");
    EXPECT_EQ(Rules().Uninstalled(6).Captions.join('|'), "Address|Serial Number|Line 1|Line 2");
    // Asking for loop 2 finds the device that the loop 1 queries left out.
    EXPECT_EQ(Rules(2).Unconfigured(6).Rows.at(0).join('|'), "003|M01|0100000061");
}

TEST_F(DeviceMismatchesTest, NothingIsListedUntilAllThreeAreSet)
{
    Actual(1, "0100000047");
    TDeviceMismatches rules = Rules(0);
    // Both panels are set, but loop 0 counts as not set, so the rules are not ready and list
    // nothing.
    EXPECT_FALSE(rules.IsReady());
    EXPECT_TRUE(rules.Unconfigured(4).Rows.isEmpty());
    rules.SetLoop(1);
    // The same object gives a result once the loop is set: readiness is judged at the query, not
    // when the object is built.
    EXPECT_EQ(rules.Unconfigured(4).Rows.size(), 1);
    // Without an expected panel the list is empty again. It does not report every actual device as
    // unconfigured.
    rules.SetExpectedPanel(nullptr);
    EXPECT_TRUE(rules.Unconfigured(4).Rows.isEmpty());
}

TEST(DeviceMismatchRules, MatchingAndColumnWidths)
{
    EXPECT_EQ(MismatchMatchOf(3), TMismatchMatch::ByAddress);
    EXPECT_EQ(MismatchMatchOf(6), TMismatchMatch::ByAddress);
    EXPECT_EQ(MismatchMatchOf(4), TMismatchMatch::BySerial);
    EXPECT_EQ(MismatchMatchOf(5), TMismatchMatch::BySerial);
    // An edition outside 3 to 6, here 0, has no matching rule.
    EXPECT_EQ(MismatchMatchOf(0), TMismatchMatch::None);
    EXPECT_EQ(MismatchTotalText(12), "Total = 012");
    TMismatchList list;
    list.Captions = {QStringLiteral("Address"), QStringLiteral("Line 1")};
    // The second row has one cell for two columns, so the width calculation must cope with short
    // rows.
    list.Rows = {{QStringLiteral("001"), QStringLiteral("A much longer line")}, {QStringLiteral("002")}};
    const QList<int> widths = list.ColumnWidths([](const QString &Text) { return int(Text.size()); });
    // Text length serves as the measure here. A column is as wide as its longest text, caption
    // included, plus 10: "Address" gives 7 + 10 = 17 and the long line gives 18 + 10 = 28.
    EXPECT_EQ(widths, QList<int>({17, 28}));
}

TEST_F(DeviceMismatchesTest, TheWindowListsBothSidesWithTheirTotals)
{
    QScopedValueRollback<quint8> edition(EditionCode, 4);
    Shared();
    Actual(5, "0100000054");
    Expected(5, "0100000061");
    Expected(6, "0100000078");
    TFormDeviceMismatches form;
    EXPECT_EQ(form.windowTitle(), "Device Mismatches");
    EXPECT_EQ(form.UnconfiguredTotal()->text(), "Total = 000");
    // Filling before the panels and loop are set is allowed. The grid then has no columns at all,
    // unlike a ready window with an empty list.
    form.Fill(); // nothing set yet
    EXPECT_EQ(form.sgUnconfigured()->columnCount(), 0);
    form.SetActualPanel(Copy.get());
    form.SetExpectedPanel(&Panel());
    form.SetLoop(1);
    // Showing the window fills it; there is no call to Fill after the setters.
    form.show();
    EXPECT_EQ(form.UnconfiguredTotal()->text(), "Total = 001");
    // Address 5 has a different serial on the actual side and address 6 exists just on the
    // expected side, so two devices are uninstalled while one is unconfigured.
    EXPECT_EQ(form.UninstalledTotal()->text(), "Total = 002");
    QTableWidget *uninstalled = form.sgUninstalled();
    ASSERT_EQ(uninstalled->columnCount(), 4);
    EXPECT_EQ(uninstalled->horizontalHeaderItem(1)->text(), "Serial Number");
    EXPECT_EQ(uninstalled->item(1, 0)->text(), "006");
    EXPECT_EQ(form.sgUnconfigured()->item(0, 2)->text(), "0100000054");
    // The window width is rebuilt from a fixed 20 plus the column widths. The minimum size hint
    // wins if it is larger, which depends on the fonts in use.
    int width = 20;
    for (int column = 0; column < 4; ++column) {
        const QFontMetrics metrics = uninstalled->fontMetrics();
        // Fonts differ between machines, so the check sets a lower bound from the header text plus
        // 10 and does not pin a pixel width.
        EXPECT_GE(uninstalled->columnWidth(column),
                  metrics.horizontalAdvance(uninstalled->horizontalHeaderItem(column)->text()) + 10);
        width += uninstalled->columnWidth(column);
    }
    EXPECT_EQ(form.width(), std::max(width, form.minimumSizeHint().width()));
    // The variable starts at 0, so reading 10 afterwards proves that the signal was sent with that
    // context number.
    int asked = 0;
    QObject::connect(&form, &TFormDeviceMismatches::HelpRequested, &form, [&](int Context) { asked = Context; });
    form.btnHelp()->click();
    EXPECT_EQ(asked, 10);
    form.btnOk()->click();
    // The OK button ends the dialog with the Accepted result.
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace

} // namespace qorv::test
