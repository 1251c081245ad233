// The loop map's rules: cell colours, cell texts, the releasing list, who may compare, wire styles,
// docking and the window's texts.
#include "MapWindowFixture.h"
#include "diagnostics/mapping/MappingDevices.h"
#include "diagnostics/windows/MapRules.h"
#include "panels/DefaultDevices.h"
#include "panels/PropDetector.h"

namespace qorv::test {
namespace {

// Checks the decisions behind the loop map without opening its window. Devices in the mapping copy
// play what the panel reported, and devices in the project play what was configured; a colour
// comes from looking up the counterpart of a reported device and comparing the two under the
// current edition. The releasing list is built from the copy alone. The remaining tests need no
// devices and check plain functions from codes, positions and authorities to results.
class MapRulesTest : public MapWindowFixture
{
protected:
    TMapColor Colour(TPropDevice &Actual, bool ByAddress = true)
    {
        // The 1 matches the loop in which the colour tests create their devices. EditionCode is
        // read at the time of the call, so a test must set it beforehand.
        return MapCellColour(Actual, FindCounterpart(1, Actual, &Panel(), ByAddress), IsSerialEdition(EditionCode));
    }
    TDeviceModel OtherDetectorModel()
    {
        TDefaultDevices::TModelList list;
        DefaultDevices->ListDetectorModels(list);
        // Wexo_M01 is the default model of Reported and Configured, so any other one makes the
        // pair differ. If there is none, the throw fails the test instead of letting it compare
        // equal models.
        for (const auto &entry : list)
            if (entry.second->Model() != TDeviceModel::Wexo_M01)
                return entry.second->Model();
        throw std::runtime_error("no second detector model");
    }
};

// One colour rule. Change receives the reported device first and the configured one second, both
// freshly made and alike, and alters just what the case is about.
struct TColourCase
{
    const char *Name;
    std::function<void(TPropDevice &Actual, TPropDevice &Expected)> Change;
    quint8 Edition;
    TMapColor Expected;
};

TEST_F(MapRulesTest, CellColours)
{
    // Where several differences meet, the order of the rules shows: a dirty device is reconciled
    // even without communication, and a wrong model outweighs a different message line. Serial
    // numbers count in edition 4 but not in 3.
    const std::vector<TColourCase> cases = {
        {"matched", [](TPropDevice &, TPropDevice &) {}, 4, MapMatched},
        {"dirty, even when not communicating",
         [](TPropDevice &A, TPropDevice &) {
             A.MarkDirty(true);
             A.SetCommunicating(false);
         },
         4, MapReconciled},
        {"not communicating", [](TPropDevice &A, TPropDevice &) { A.SetCommunicating(false); }, 4, MapCommFault},
        {"message line", [](TPropDevice &, TPropDevice &E) { E.SetMessage_Line_1(QStringLiteral("LOBBY")); }, 4,
         MapWarning},
        {"serial in edition 4", [](TPropDevice &, TPropDevice &E) { E.SetSerial_Number(QStringLiteral("0100000047")); },
         4, MapError},
        {"serial in edition 3", [](TPropDevice &, TPropDevice &E) { E.SetSerial_Number(QStringLiteral("0100000047")); },
         3, MapMatched},
        {"relay base against sounder",
         [](TPropDevice &A, TPropDevice &E) {
             // The casts rely on both devices being detectors, which the default model gives. The
             // base rule is one-sided: a reported relay base passes where a sounder is expected,
             // but the reverse is a warning.
             static_cast<TPropDetector &>(A).SetBase(TWexoBaseType::Relay);
             static_cast<TPropDetector &>(E).SetBase(TWexoBaseType::Sounder);
         },
         4, MapMatched},
        {"sounder base against relay",
         [](TPropDevice &A, TPropDevice &E) {
             static_cast<TPropDetector &>(A).SetBase(TWexoBaseType::Sounder);
             static_cast<TPropDetector &>(E).SetBase(TWexoBaseType::Relay);
         },
         4, MapWarning},
        {"model", [this](TPropDevice &, TPropDevice &E) { E.SetModel(OtherDetectorModel()); }, 4, MapError},
        {"message line and model",
         [this](TPropDevice &, TPropDevice &E) {
             E.SetMessage_Line_1(QStringLiteral("LOBBY"));
             E.SetModel(OtherDetectorModel());
         },
         4, MapError},
    };
    // Each case gets its own address, so the counterpart found by address is the one made for that
    // case, and devices altered by earlier cases stay out of the way.
    int address = 1;
    for (const TColourCase &c : cases) {
        EditionCode = c.Edition;
        TPropDevice &actual = Reported(1, address);
        TPropDevice &expected = Configured(1, address);
        c.Change(actual, expected);
        EXPECT_EQ(Colour(actual), c.Expected) << c.Name;
        ++address;
    }
}

TEST_F(MapRulesTest, CellColoursWithoutOrAgainstAnotherKind)
{
    TPropDevice &unconfigured = Reported(1, 1);
    // This device has no counterpart either, so the releasing colour must be chosen ahead of the
    // unconfigured one.
    TPropDevice &releasing = Reported(1, 10, TDeviceModel::Wexo_M43);
    TPropDevice &detector = Reported(1, 20);
    Module(1, 20);
    EXPECT_EQ(Colour(unconfigured), MapUnconfigured);
    EXPECT_EQ(Colour(releasing), MapReleasing);
    EXPECT_EQ(Colour(detector), MapError);
    // The checks above compare named colours and would still pass if a value changed, so the
    // values themselves are pinned here.
    EXPECT_EQ(MapUnconfigured, MapRgb(255, 0, 255));
    EXPECT_EQ(MapReleasing, MapRgb(255, 128, 0));
    EXPECT_EQ(MapReconciled, MapRgb(0, 128, 255));
    EXPECT_EQ(MapCommFault, MapRgb(128, 128, 128));
}

TEST_F(MapRulesTest, CellText)
{
    TPropDevice &device = Reported(1, 12);
    device.SetSerial_Number(QStringLiteral("0100000047"));
    // The caption is asked from the device itself, so the expected text follows the model names in
    // use. It must not be empty, or the middle line of the cell would go unchecked.
    const QString model = device.GetEnumCaption(QStringLiteral("Model"), device.GetPropText(QStringLiteral("Model")));
    ASSERT_FALSE(model.isEmpty());
    // Of the serial number just the last four digits are shown: 0100000047 becomes 0047. Without
    // serials the cell ends after the model, with no trailing line break.
    EXPECT_EQ(MapCellText(device, true), QStringLiteral("12\r\n") + model + QStringLiteral("\r\n0047"));
    EXPECT_EQ(MapCellText(device, false), QStringLiteral("12\r\n") + model);
    EXPECT_TRUE(IsSerialEdition(4));
    EXPECT_TRUE(IsSerialEdition(5));
    EXPECT_FALSE(IsSerialEdition(3));
    EXPECT_FALSE(IsSerialEdition(6));
}

TEST_F(MapRulesTest, ReleasingList)
{
    // The list depends on this version text; with the values tried at the end it stays empty,
    // whatever devices there are.
    Copy->Panel().SetDatabase_Version(QStringLiteral("16"));
    const QStringList serials = {"0300000012", "0300000011", "0300000016", "0300000013",
                                 "0300000015", "0300000014", "0300000021"};
    // The serials are out of order and split over two loops, four in loop 1 and three in loop 2.
    // The list must be sorted across both: 0300000014 from loop 2 follows 0300000013 from loop 1
    // as number 4.
    for (int i = 0; i < serials.size(); ++i)
        Reported(i < 4 ? 1 : 2, 10 + i, TDeviceModel::Wexo_M43).SetSerial_Number(serials[i]);
    // A device of the default model, which must not appear in the list.
    Reported(1, 40).SetSerial_Number(QStringLiteral("0100000001"));
    const QStringList list = BuildReleasingList(*Copy);
    // Each entry is name=value, where the name is the serial with its position in the group.
    // Serials 11 to 16 get 1 to 6, and 0300000021 starts again at 1.
    EXPECT_EQ(list, QStringList({"0300000011-1=0300000011", "0300000012-2=0300000012", "0300000013-3=0300000013",
                                 "0300000014-4=0300000014", "0300000015-5=0300000015", "0300000016-6=0300000016",
                                 "0300000021-1=0300000021"}));
    EXPECT_EQ(IndexOfName(list, QStringLiteral("0300000021-1")), 6);
    // The whole name has to match: this serial is listed, but with position 2.
    EXPECT_EQ(IndexOfName(list, QStringLiteral("0300000012-1")), -1);
    EXPECT_EQ(ValueAt(list, 2), QStringLiteral("0300000013"));
    // The list has seven entries, so index 7 is one past the end and gives an empty string instead
    // of failing.
    EXPECT_EQ(ValueAt(list, 7), QString());
    EXPECT_TRUE(IsFirstOfReleasingGroup(list, QStringLiteral("0300000011")));
    EXPECT_FALSE(IsFirstOfReleasingGroup(list, QStringLiteral("0300000012")));

    // The devices are still in the copy, so the empty result comes from the version alone, also
    // when it is empty or not a number.
    for (const char *version : {"14", "", "x"}) {
        Copy->Panel().SetDatabase_Version(QLatin1String(version));
        EXPECT_TRUE(BuildReleasingList(*Copy).isEmpty()) << version;
    }
}

TEST(MapRules, WhoMayEditTheMap)
{
    const std::pair<TAuthority, bool> cases[] = {{TAuthority::Administrator, true}, {TAuthority::Owner, true},
                                                 {TAuthority::Editor, true},        {TAuthority::Operator, false},
                                                 {TAuthority::Visitor, false}};
    for (const auto &[authority, may] : cases)
        EXPECT_EQ(MayEditMap(authority), may) << EnumName(authority).toStdString();
}

TEST(MapRules, WireStyles)
{
    // The position in this array is the code, so the order matters: code 3 stands for
    // wsT_NO_RIGHT. Codes outside 0 to 9 give wsNONE.
    const TUlmWireStyle styles[] = {wsVERT_BAR,    wsHORI_BAR,           wsT,
                                    wsT_NO_RIGHT,  wsT_NO_BOTTOM,        wsSIDEWAYS_T,
                                    wsSIDEWAYS_T_NO_RIGHT, wsSIDEWAYS_T_NO_BOTTOM, wsSIDEWAYS_L,
                                    wsMULTI_LINK};
    for (int code = 0; code < 10; ++code)
        EXPECT_EQ(WireStyleOfCode(code), styles[code]) << code;
    EXPECT_EQ(WireStyleOfCode(10), wsNONE);
    EXPECT_EQ(WireStyleOfCode(-1), wsNONE);
}

TEST(MapRules, DockRequests)
{
    struct TCase
    {
        bool Holds;
        int Left;
        bool DockedBefore;
        TDockAction Action;
        bool DockedAfter;
    };
    // The border is at 10: from there on the site is closed and the docked flag cleared, while 9
    // or less docks, but only if the flag is not set. A window floated at 3 therefore has to reach
    // 10 before coming back can dock it.
    const TCase cases[] = {
        {true, 0, true, TDockAction::None, true},        // the site holds the window already
        {false, 10, true, TDockAction::CloseSite, false}, // moved away from the edge
        {false, 10, false, TDockAction::CloseSite, false},
        {false, 9, false, TDockAction::Dock, true},
        {false, 0, false, TDockAction::Dock, true},
        {false, 3, true, TDockAction::None, true}, // floated out of the dock: docks only after moving right
    };
    for (const TCase &c : cases) {
        // The flag is passed as a variable because the call updates it, and the new value is
        // checked as well as the action.
        bool docked = c.DockedBefore;
        EXPECT_EQ(DockRequestAction(c.Holds, c.Left, docked), c.Action) << c.Left;
        EXPECT_EQ(docked, c.DockedAfter) << c.Left;
    }
}

TEST(MapRules, Texts)
{
    // The comparison covers the line breaks too: two carriage returns here, a single line feed in
    // the question below.
    EXPECT_EQ(IncompleteMappingWarning(),
              QStringLiteral("Although Mapping is enabled for this loop, the mapping information retrieved from the "
                             "panel is incomplete. The loop devices will be displayed in an unmapped format.\r\rWait "
                             "for the panel to finish mapping and retrieve data again to display loop devices in a "
                             "mapped format."));
    EXPECT_EQ(AcceptAllQuestion(), QStringLiteral("Accepting All may result in the modification of expected devices.\n"
                                                  "Do you wish to proceed?"));
}

} // namespace
} // namespace qorv::test
