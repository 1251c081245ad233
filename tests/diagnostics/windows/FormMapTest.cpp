// The loop map window and its comparison window over the project's panel and its loop-mapping copy,
// with a fake session and a stand-in host.
#include "MapWindowFixture.h"
#include "diagnostics/windows/FormActualExpected.h"
#include "diagnostics/windows/FormMap.h"
#include "diagnostics/windows/FormSelectExpected.h"
#include "diagnostics/windows/MapRules.h"
#include "foundation/IPrompter.h"
#include "foundation/controls/OrvelColorStringGrid.h"
#include "panels/PropDetector.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace qorv::test {
namespace {

// Keeps the warnings and the failures the map tells apart.
class TMapPrompter : public TCollectingPrompter
{
public:
    // A test compares a whole list with the one text it expects, so a surplus message fails it as
    // surely as a missing one.
    QStringList Warnings, Errors;

    // The first string is dropped in both overrides, which leaves the message text as the thing a
    // test can check.
    void Warning(const QString &, const QString &Text) override { Warnings << Text; }
    void Error(const QString &, const QString &Text) override { Errors << Text; }
};

// Googletest builds a new fixture for each test, so Questions and Told start empty but then gather
// entries from every map that one test opens.
class FormMapTest : public MapWindowFixture
{
protected:
    // A test sets its edition, authority and devices before this call when it wants them in effect
    // from the start. The returned map holds a callback into the fixture, so it must be destroyed
    // before the fixture is.
    std::unique_ptr<TFormMap> OpenMap()
    {
        auto map = std::make_unique<TFormMap>(Host, Session, Told);
        // Answer is read when the question is asked, not when the map is opened, so a test can
        // refuse first and agree later on the same window.
        map->AskYesNo = [this](const QString &Question) {
            Questions << Question;
            return Answer;
        };
        map->SetExpectedPanel(&Panel());
        map->SetActualPanel(Copy.get());
        map->show();
        return map;
    }
    // Selects the cell of a short address as the user would.
    bool Select(TFormMap &Map, int ShortAddress)
    {
        // A missing cell throws instead of returning false, because false is the result for a
        // refused selection. A wrong address in a test can then never pass as a refusal.
        int col = 0, row = 0;
        if (!Map.Map() || !Map.Map()->FindByAddr(ShortAddress, col, row))
            throw std::runtime_error("no cell for that short address");
        return Map.GridMapSelectCell(col, row);
    }
    // The address must have a cell on the current map, since the result of the lookup is
    // dereferenced directly.
    TMapColor CellColour(TFormMap &Map, int ShortAddress) { return Map.Map()->FindByAddr(ShortAddress)->Color; }
    QString CellText(TFormMap &Map, int ShortAddress)
    {
        // Both start at 0 and the lookup's own result is not looked at, so the address must be one
        // that is on the map.
        int col = 0, row = 0;
        Map.Map()->FindByAddr(ShortAddress, col, row);
        return Map.GridMap()->Cells(col, row);
    }
    // Returns -1 when no row has that property. Callers assert the result is at least 0 before
    // they use it as a grid row, and the same index serves all three columns.
    int DescriptionRow(TFormActualExpected &Window, const QString &Name)
    {
        for (int row = 0; row < Window.RowCount(); ++row)
            if (Window.PropertyAt(row) == Name)
                return row;
        return -1;
    }

    bool Answer = true;
    QStringList Questions;
    TMapPrompter Told;
};

// Edition 3 hides the match choice and matches by address; edition 4 shows it and starts with the
// other item. Only edition 4 adds the serial's last four digits to the cell, so 0100000047 ends
// the text as 0047.
TEST_F(FormMapTest, EditionsShowTheMatchChoiceAndTheSerial)
{
    EditionCode = 3;
    Reported(1, 12).SetSerial_Number(QStringLiteral("0100000047"));
    {
        // The inner scope closes this map before the edition changes, so the second map is opened
        // under edition 4 from the start.
        auto map = OpenMap();
        EXPECT_TRUE(map->rgMatchby()->isHidden());
        EXPECT_TRUE(map->MatchByItem(1)->isChecked());
        EXPECT_TRUE(map->Context().MatchByAddress);
        EXPECT_FALSE(CellText(*map, 12).contains(QStringLiteral("0047")));
    }
    EditionCode = 4;
    auto map = OpenMap();
    EXPECT_FALSE(map->rgMatchby()->isHidden());
    EXPECT_TRUE(map->MatchByItem(0)->isChecked());
    EXPECT_FALSE(map->Context().MatchByAddress);
    // The model's caption is taken from the device itself, so the expected cell text does not
    // repeat a caption that is defined elsewhere.
    TPropDevice &device = *Copy->Devices().DeviceByAddress(1, 12);
    const QString model = device.GetEnumCaption(QStringLiteral("Model"), device.GetPropText(QStringLiteral("Model")));
    EXPECT_EQ(CellText(*map, 12), QStringLiteral("12\r\n") + model + QStringLiteral("\r\n0047"));
    EXPECT_EQ(map->cbLoopSelection()->count(), 2);
    EXPECT_EQ(map->StatusPanel(0)->text(), QStringLiteral("Actual: 1"));
    EXPECT_EQ(map->StatusPanel(3)->text(), QStringLiteral("Expected: 0"));
}

TEST_F(FormMapTest, OneLoopPanelOffersOnlyLoopOne)
{
    // Set before the map opens, because the loop list is checked straight after opening with no
    // further refresh.
    Panel().Panel().SetNumber_of_Loops(TNumLoop::nl1);
    auto map = OpenMap();
    ASSERT_EQ(map->cbLoopSelection()->count(), 1);
    EXPECT_EQ(map->cbLoopSelection()->itemText(0), QStringLiteral("Loop 1"));
}

// Address 1 pairs a reported detector with a configured module, while address 2 is a proper pair.
// Selecting 2 first gives the comparison an expected device that would still be there if the
// refusal did not clear it.
TEST_F(FormMapTest, DetectorAgainstModuleIsRefused)
{
    Reported(1, 1);
    Configured(1, 1, TDeviceModel::Wexo_M09);
    TPropDevice &other = Reported(1, 2);
    TPropDevice &otherExpected = Configured(1, 2);
    EditionCode = 3;
    auto map = OpenMap();
    ASSERT_TRUE(Select(*map, 2));
    EXPECT_EQ(map->Comparison()->ExpectedDevice(), &otherExpected);
    // The selection itself still succeeds; what is refused is the pairing, which shows as one
    // error and an empty expected side.
    ASSERT_TRUE(Select(*map, 1));
    EXPECT_EQ(Told.Errors, QStringList{QStringLiteral("A module cannot be compared to a detector!")});
    // The comparison shows the new device alone, not the earlier expected device.
    EXPECT_EQ(map->Comparison()->ActualDevice(), Copy->Devices().DeviceByAddress(1, 1));
    EXPECT_EQ(map->Comparison()->ExpectedDevice(), nullptr);
    EXPECT_NE(&other, nullptr);
}

TEST_F(FormMapTest, OperatorsCannotSelectCells)
{
    Reported(1, 1);
    Configured(1, 1);
    // A new map is opened for each authority, so neither pass can inherit a selection from the
    // other.
    for (TAuthority authority : {TAuthority::Operator, TAuthority::Visitor}) {
        Host.Authority = authority;
        auto map = OpenMap();
        EXPECT_FALSE(map->pnlLegend()->isEnabled());
        EXPECT_FALSE(Select(*map, 1));
        EXPECT_EQ(map->Comparison()->ActualDevice(), nullptr);
        EXPECT_FALSE(map->Comparison()->isVisible());
    }
    // The same cell and devices now work for an editor, which shows that the authority alone
    // caused the refusals above.
    Host.Authority = TAuthority::Editor;
    auto map = OpenMap();
    EXPECT_TRUE(map->pnlLegend()->isEnabled());
    EXPECT_TRUE(Select(*map, 1));
    EXPECT_TRUE(map->Comparison()->isVisible());
    EXPECT_EQ(map->Comparison()->windowTitle(), QStringLiteral("Actual vs Expected Data"));
}

// With loop mapping on, three mapped devices give the enabled map without a warning. Taking the
// mapped flag from just one of them is enough for a single warning and the disabled map.
TEST_F(FormMapTest, IncompleteMappingFallsBackToThePlainGrid)
{
    Copy->LoopAt(1).SetMapping(TNoYes::Yes);
    for (int address = 1; address <= 3; ++address) {
        TPropDevice &device = Reported(1, address);
        device.SetLevel(1);
        device.SetNext_Address(0);
    }
    {
        auto map = OpenMap();
        EXPECT_TRUE(Told.Warnings.isEmpty());
        EXPECT_TRUE(map->Mapped());
        EXPECT_NE(dynamic_cast<const TEnabledMap *>(map->Map()), nullptr);
    }
    Copy->Devices().DeviceByAddress(1, 2)->SetMapped(false);
    auto map = OpenMap();
    EXPECT_EQ(Told.Warnings, QStringList{IncompleteMappingWarning()});
    EXPECT_FALSE(map->Mapped());
    EXPECT_NE(dynamic_cast<const TDisabledMap *>(map->Map()), nullptr);
    // These are lower bounds: the plain grid may be larger than 16 rows by 26 columns, but not
    // smaller.
    EXPECT_GE(map->GridMap()->RowCount(), 16);
    EXPECT_GE(map->GridMap()->ColCount(), 26);
}

// The three addresses start in different states: 1 is configured with another message, 2 is not
// configured, and 3 has a model that accepting leaves alone. Refusing must change nothing;
// agreeing must reconcile 1 and 2 only.
TEST_F(FormMapTest, AcceptAll)
{
    EditionCode = 3;
    Reported(1, 1);
    Reported(1, 2, TDeviceModel::Wexo_M09);
    Reported(1, 3, TDeviceModel::Wexo_M43);
    Configured(1, 1).SetMessage_Line_1(QStringLiteral("OLD"));
    auto map = OpenMap();
    EXPECT_EQ(CellColour(*map, 1), MapWarning);
    EXPECT_EQ(CellColour(*map, 2), MapUnconfigured);
    EXPECT_EQ(CellColour(*map, 3), MapReleasing);

    Answer = false;
    map->AcceptAllClick();
    EXPECT_EQ(Questions, QStringList{QStringLiteral(
                             "Accepting All may result in the modification of expected devices.\nDo you wish to proceed?")});
    EXPECT_EQ(Panel().Devices().DeviceCount(1), 1);
    EXPECT_EQ(CellColour(*map, 1), MapWarning);

    Answer = true;
    map->AcceptAllClick();
    // One configured device plus the one created for address 2 makes two; address 3 is passed over
    // and keeps its colour.
    EXPECT_EQ(Panel().Devices().DeviceCount(1), 2);
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 3), nullptr);
    EXPECT_EQ(Panel().Devices().DeviceByAddress(1, 1)->Message_Line_1(), Copy->Devices().DeviceByAddress(1, 1)->Message_Line_1());
    EXPECT_EQ(CellColour(*map, 1), MapReconciled);
    EXPECT_EQ(CellColour(*map, 2), MapReconciled);
    EXPECT_EQ(CellColour(*map, 3), MapReleasing);
    EXPECT_EQ(map->StatusPanel(3)->text(), QStringLiteral("Expected: 2"));
    EXPECT_TRUE(map->ProgressBar1()->isHidden());
}

// The module at 3 names 2 as its parent address, so neither button is offered for it, whereas the
// detector at 5 can be accepted.
TEST_F(FormMapTest, ComparisonButtonsAndAcceptActual)
{
    EditionCode = 3;
    Reported(1, 2, TDeviceModel::Wexo_M09);
    Reported(1, 3, TDeviceModel::Wexo_M09).SetParent_Address(2);
    TPropDevice &detector = Reported(1, 5);
    static_cast<TPropDetector &>(detector).SetBase(TWexoBaseType::Relay);
    TPropDevice &expected = Configured(1, 5);
    static_cast<TPropDetector &>(expected).SetBase(TWexoBaseType::Sounder);
    auto map = OpenMap();
    TFormActualExpected &window = *map->Comparison();

    ASSERT_TRUE(Select(*map, 3));
    EXPECT_FALSE(window.btnAcceptActual()->isEnabled());
    EXPECT_FALSE(window.btnSelectExpected()->isEnabled());

    ASSERT_TRUE(Select(*map, 5));
    EXPECT_TRUE(window.btnAcceptActual()->isEnabled());
    const int base = DescriptionRow(window, QStringLiteral("Base"));
    ASSERT_GE(base, 0);
    // The bases differ, Relay against Sounder, yet the row is grey and the cell still counts as
    // matched. A difference that does count gives a yellow row and a warning cell.
    EXPECT_EQ(window.DrawGridPropDesc()->item(base, 0)->background().color(), QColor(192, 192, 192));
    EXPECT_EQ(CellColour(*map, 5), MapMatched);

    ASSERT_TRUE(Select(*map, 2));
    EXPECT_EQ(window.ExpectedDevice(), nullptr);
    window.AcceptActualClick();
    TPropDevice *created = Panel().Devices().DeviceByAddress(1, 2);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Model(), TDeviceModel::Wexo_M09);
    EXPECT_EQ(window.ExpectedDevice(), created);
    // Accepting marks the reported device as changed too, not just the project's new one.
    EXPECT_TRUE(Copy->Devices().DeviceByAddress(1, 2)->IsDirty());
    EXPECT_EQ(CellColour(*map, 2), MapReconciled);
    EXPECT_TRUE(map->DeviceEditor().IsAttached(*created));

    window.HelpClick();
    EXPECT_EQ(Host.LastHelpContext, 11);
    map->HelpClick();
    EXPECT_EQ(Host.LastHelpContext, 5);
}

TEST_F(FormMapTest, ComparisonRowsAndEditors)
{
    EditionCode = 3;
    Reported(1, 5).SetMessage_Line_1(QStringLiteral("PANEL SAYS"));
    TPropDevice &expected = Configured(1, 5);
    expected.SetMessage_Line_1(QStringLiteral("PROJECT SAYS"));
    auto map = OpenMap();
    ASSERT_TRUE(Select(*map, 5));
    TFormActualExpected &window = *map->Comparison();
    const int line = DescriptionRow(window, QStringLiteral("Message_Line_1"));
    ASSERT_GE(line, 0);
    EXPECT_EQ(window.DrawGridPropDesc()->item(line, 0)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(window.DrawGridActualValue()->item(line, 0)->text(), QStringLiteral("PANEL SAYS"));
    EXPECT_EQ(window.DrawGridExpectedValue()->item(line, 0)->text(), QStringLiteral("PROJECT SAYS"));
    EXPECT_EQ(CellColour(*map, 5), MapWarning);

    // One row index for the three columns; the expected side is edited in place, the actual is not.
    window.DrawGridExpectedValue()->setCurrentCell(line, 0);
    EXPECT_EQ(window.DrawGridPropDesc()->currentRow(), line);
    EXPECT_EQ(window.DrawGridActualValue()->currentRow(), line);
    ASSERT_NE(window.OpenEditor(), nullptr);
    EXPECT_TRUE(window.OpenEditor()->isVisible());
    EXPECT_TRUE(window.ActualDevice()->IsReadOnly(QStringLiteral("Message_Line_1")));

    // An edit of the project device recolours its cell.
    expected.SetMessage_Line_1(QStringLiteral("PANEL SAYS"));
    // Nothing is clicked or reselected between the edit and this check. The cell becomes matched,
    // not reconciled as it does after an accept.
    EXPECT_EQ(CellColour(*map, 5), MapMatched);
}

TEST_F(FormMapTest, SelectExpectedCopiesTheIdentity)
{
    EditionCode = 4;
    TPropDevice &actual = Reported(1, 3, TDeviceModel::Wexo_M01, 17);
    actual.SetSerial_Number(QStringLiteral("0100000047"));
    TPropDevice &chosen = Configured(1, 5);
    chosen.SetSerial_Number(QStringLiteral("0100000099"));
    Configured(1, 7, TDeviceModel::Wexo_M09);
    TPropDevice &lonely = Reported(1, 9, TDeviceModel::Wexo_M09, 20);
    lonely.SetSerial_Number(QStringLiteral("0200000001"));
    auto map = OpenMap();
    TFormActualExpected &window = *map->Comparison();

    // Starts at -1 so that a count of 0 can only come from a chooser that ran and found nothing.
    int listed = -1;
    // Takes the place of a user in the chooser: it fills the list, picks the first row if there is
    // one and presses OK.
    window.RunSelectExpected = [&](TFormSelectExpected &Select) {
        Select.Fill();
        listed = Select.DeviceCount();
        if (listed > 0)
            Select.DeviceGrid()->selectRow(0);
        Select.OkClick();
        return Select.result() == QDialog::Accepted;
    };
    // Cells are found by short address, so the device at address 3 is selected through 17.
    ASSERT_TRUE(Select(*map, 17));
    window.SelectExpectedClick();
    // Of the two configured devices, the one at 7 is another model, which leaves only the one at
    // 5.
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(chosen.Serial_Number(), QStringLiteral("0100000047"));
    // The short address is copied with its top bit set, so 17 becomes 0x80000011. The cast keeps
    // the comparison unsigned, as that value does not fit a positive 32-bit int.
    EXPECT_EQ(unsigned(chosen.Short_Address()), 17u | 0x80000000u);
    EXPECT_TRUE(actual.IsDirty());
    EXPECT_EQ(window.ExpectedDevice(), &chosen);
    EXPECT_EQ(CellColour(*map, 17), MapReconciled);

    // The module at 7 is another project device without a serial match; only same-model devices
    // without second addresses are listed, and an empty list changes nothing.
    Panel().Devices().DeviceByAddress(1, 7)->SetParent_Address(6);
    ASSERT_TRUE(Select(*map, 20));
    window.SelectExpectedClick();
    EXPECT_EQ(listed, 0);
    EXPECT_FALSE(lonely.IsDirty());
}

TEST_F(FormMapTest, RetrieveData)
{
    EditionCode = 3;
    Reported(1, 1);
    Reported(1, 2);
    const QString copyPath = Project.Files().PanelXmlPath(QStringLiteral("COPY"));
    {
        auto map = OpenMap();
        EXPECT_EQ(Session.DeclinedHolds, 1);
        ASSERT_TRUE(Select(*map, 1));
        TPropDevice *expectedHooked = nullptr;
        Configured(1, 1);
        // The project device was added after the first selection, so the cell is selected again to
        // bring it into the comparison.
        ASSERT_TRUE(Select(*map, 1));
        expectedHooked = map->Comparison()->ExpectedDevice();
        ASSERT_NE(expectedHooked, nullptr);
        EXPECT_TRUE(expectedHooked->OnValidate);

        Session.Refuse = true;
        const TMap *before = map->Map();
        map->RetrieveDataClick();
        QCoreApplication::processEvents();
        // After a refused retrieval the map object is still the same one, so it was not rebuilt,
        // and no success line was written.
        EXPECT_EQ(map->Map(), before);
        EXPECT_TRUE(Session.Lines.isEmpty());

        Session.Refuse = false;
        // The new device appears during the upload itself, so finding it on the map, in the saved
        // copy and in the count proves that all three were refreshed afterwards.
        Session.OnUpload = [&] { Reported(1, 3).SetMessage_Line_1(QStringLiteral("NEW DEVICE")); };
        map->RetrieveDataClick();
        QCoreApplication::processEvents();
        EXPECT_EQ(Session.Lines, QStringList{QStringLiteral("Mapping upload successful")});
        ASSERT_NE(map->Map()->FindByAddr(3), nullptr);
        QFile saved(copyPath);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_TRUE(saved.readAll().contains("NEW DEVICE"));
        EXPECT_EQ(map->StatusPanel(0)->text(), QStringLiteral("Actual: 3"));
    }
    // Closing cleared the hooks on both panels and let the session's declined connections be heard.
    EXPECT_FALSE(Panel().Devices().DeviceByAddress(1, 1)->OnValidate);
    EXPECT_FALSE(Copy->Devices().DeviceByAddress(1, 1)->OnPropertyListChanged);
    EXPECT_EQ(Session.DeclinedHolds, 0);
}

TEST_F(FormMapTest, MismatchesAndLoopChange)
{
    Reported(2, 4);
    auto map = OpenMap();
    EXPECT_EQ(map->Map()->FindByAddr(4), nullptr);
    map->cbLoopSelection()->setCurrentIndex(1);
    // Called directly after the index is set, so the test does not rely on the combo box's signal.
    // Index 1 stands for loop 2, the number later handed to the mismatches window.
    map->LoopSelectionChange();
    EXPECT_NE(map->Map()->FindByAddr(4), nullptr);
    map->MismatchesClick();
    EXPECT_EQ(Host.LastMismatches.Actual, Copy.get());
    EXPECT_EQ(Host.LastMismatches.Expected, &Panel());
    EXPECT_EQ(Host.LastMismatches.Loop, 2);
}

TEST_F(FormMapTest, ComparisonDocksWhenMovedToTheLeftEdge)
{
    Reported(1, 1);
    auto map = OpenMap();
    ASSERT_TRUE(Select(*map, 1));
    TFormActualExpected *window = map->Comparison();
    // At x = 200 the window stays floating and the dock has no width; at x = 0 it becomes a child
    // of the dock. Events are processed after each move so that the map can react before the
    // checks.
    window->move(200, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(map->pnlDock()->width(), 0);
    window->move(0, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->parentWidget(), map->pnlDock());
    EXPECT_TRUE(window->Docked());
    EXPECT_GT(map->pnlDock()->width(), 0);
    map->FloatComparison();
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(map->pnlDock()->width(), 0);
}

} // namespace
} // namespace qorv::test
