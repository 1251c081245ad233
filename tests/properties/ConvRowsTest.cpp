// The rows that every conventional property set shows, and the texts it registers.
#include "ConvTestSupport.h"

#include "properties/PropBromDialer.h"
#include "properties/PropBromPanel.h"
#include "properties/PropBromZones.h"
#include "properties/PropComPort.h"
#include "properties/PropRemoteModule.h"
#include "properties/PropStatus.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace qorv {
namespace {

using test::RowCaptions;

// Checks what the property sets expose to an inspector: visible rows in order, captions of values,
// error texts, secret marks and initial values. The objects are built without an owner, so what
// the tests read comes from the constructors and from stored fields, never from a document. The
// first test walks a table of factories and compares whole caption lists; the next two use tables
// of property name, key and expected text. The last test goes the other way: it collects captions
// from ten sets and looks up those that differ from their plain names in the text catalogue file.
const QStringList DialerRows{"Dialer Mode", "Phone Number", "CallBack Enable", "CallBack Number",
                             "Transmission Test Frequency", "Transmission Test Time", "Ring Type",
                             "Rings To Answer", "AC Fail Delay", "Addr AC Fail Delay", "Line 1 Dialing",
                             "Line 2 Dialing", "Swinger Shutdown", "Addr Transmission Test Frequency"};
// Written out in full because the order differs from DialerRows: the same 14 captions are here,
// but "Transmission Test Frequency" has moved behind "Force Dial". Five more captions bring the
// list to 19.
const QStringList BromDialerRows{"Dialer Mode", "Phone Number", "CallBack Enable", "CallBack Number",
                                 "Transmission Test Time", "Ring Type", "Rings To Answer", "AC Fail Delay",
                                 "Addr AC Fail Delay", "Line 1 Dialing", "Line 2 Dialing", "Swinger Shutdown",
                                 "Addr Transmission Test Frequency", "Account 1 Restore", "Account 2 Restore",
                                 "Ground Fault", "Force Dial", "Transmission Test Frequency",
                                 "Daylight Saving Time"};
const QStringList ConfigRows{"Line 1 Cut Duration", "Line 2 Cut Duration", "Calling Party Disconnect",
                             "Dial Tone TimeOut"};
// "Send Restoral" has to stay last: the TPropConvBromDialerAccount case takes mid(0, 6) of this
// list to get the same rows without it.
const QStringList AccountRows{"Event Format", "Account ID", "Primary Phone", "Secondary Phone", "Retry Count",
                              "Retry Time", "Send Restoral"};
const QStringList NACRows{"Description", "Output Type", "NAC Class", "Trbl Reporting", "Silenceable"};
// TPropSystemEvent shows these rows plus a trailing "Account", which its case appends, so a
// caption added here changes the expectation of every event set that uses the list.
const QStringList EventRows{"Event", "CID", "4/2 Event Digit 1", "4/2 Event Digit 2"};
// Here the 4/2 digits come as two pairs, Act and Res, which gives six rows where EventRows has
// four.
const QStringList BromEventRows{"Event", "CID", "Act 4/2 Digit 1", "Act 4/2 Digit 2", "Res 4/2 Digit 1",
                                "Res 4/2 Digit 2"};

// One expectation of the row test. The object is described by a factory instead of an instance, so
// each one is built only when the loop reaches its case and is gone before the next.
struct TRowCase
{
    // Compared with the class name the object reports about itself, and printed when the row
    // comparison fails.
    const char *Class;
    // A std::function, because the table mixes captureless factories with one that captures the
    // temporary folder by reference.
    std::function<std::unique_ptr<TPropBase>()> Make;
    // Display order matters and repeated captions count, because the whole list is compared.
    QStringList Rows;
};

// Builds a factory for a set with a default constructor. The returned pointer converts to
// std::unique_ptr<TPropBase>, so the type argument must derive from TPropBase. Classes whose
// constructor takes an argument, such as TPropComPort or TPropStatusNAC, need their own lambda in
// the table.
template <class T>
std::function<std::unique_ptr<TPropBase>()> Maker()
{
    return [] { return std::make_unique<T>(); };
}

TEST(ConvPropertySets, EveryClassShowsItsRowsWithTheirCaptions)
{
    // Has to be declared before the table, because the TPropComPort factory refers to it when the
    // loop calls it. The folder and its content are removed when the test ends.
    const QTemporaryDir folder;
    // To cover a new set, add its class name, a factory and the captions from top to bottom.
    // Derived lists show how sets relate: TPropConvBromDialer expects BromDialerRows and then "AC
    // Fail Delay" once more, so that caption stands at index 7 and again at index 19 of its 20
    // rows.
    const TRowCase cases[] = {
        {"TPropPanel", Maker<TPropPanel>(),
         {"Model", "Panel Name", "Version", "Dialer Version", "Revision Level", "Marketplace", "Auto Signal Silence",
          "Aux Power Reset", "Start Date", "Last Modified", "Reset Inhibit", "Passcode", "Dialer Model"}},
        {"TPropPanelContact", Maker<TPropPanelContact>(),
         {"Contact Name", "Address Line 1", "Address Line 2", "City", "State/Province", "Postal Code", "Country",
          "Phone", "Fax", "E-Mail Address", "Comment"}},
        {"TPropComPort", [&] { return std::make_unique<TPropComPort>(folder.path()); },
         {"UseComPort", "UseNetwork", "ComPort"}},
        {"TPropDialer", Maker<TPropDialer>(), DialerRows},
        {"TPropDialerConfig", Maker<TPropDialerConfig>(), ConfigRows},
        {"TPropAccount", Maker<TPropAccount>(), AccountRows},
        {"TPropIDCZone", Maker<TPropIDCZone>(),
         {"Description", "Zone Type", "IDC Class", "Act Reporting", "Trbl Reporting", "NAC Zone 1", "NAC Zone 2",
          "NAC Zone 3", "NAC Zone 4"}},
        {"TPropNACZone", Maker<TPropNACZone>(), NACRows},
        {"TPropNAC3Zone", Maker<TPropNAC3Zone>(), NACRows},
        {"TPropIDCEvent", Maker<TPropIDCEvent>(), EventRows},
        {"TPropSystemEvent", Maker<TPropSystemEvent>(), EventRows + QStringList{"Account"}},
        {"TPropNACEvent", Maker<TPropNACEvent>(), EventRows},
        {"TPropRestoreEvent", Maker<TPropRestoreEvent>(),
         {"Event", "NAC 4/2 Restore Digit 1", "IDC 4/2 Restore Digit 1", "System 4/2 Restore Digit 1"}},
        {"TPropBanner", Maker<TPropBanner>(), {"Line 1", "Line 2"}},
        {"TPropRemoteModule", Maker<TPropRemoteModule>(),
         {"Brask A", "Drimo1 A", "Drimo2 A", "Holvo1 A", "Holvo2 A", "Holvo3 A", "Holvo4 A", "Brask B", "Drimo1 B",
          "Drimo2 B", "Holvo1 B", "Holvo2 B", "Holvo3 B", "Holvo4 B"}},
        {"TPropBromPanel", Maker<TPropBromPanel>(),
         {"Panel Name", "Model", "Version", "Dialer Version", "Revision Level", "Panel Operating Mode", "Marketplace",
          "Start Date", "Last Modified", "Enable Passcode", "Passcode", "Reset Inhibit", "AC Fail Delay",
          "Auto Signal Silence", "Holvo Mode", "WaterFlow Delay", "Disable Lockout"}},
        {"TPropBromIDCZone", Maker<TPropBromIDCZone>(),
         {"Description", "Zone Type", "Class", "Act Reporting", "Trbl Reporting", "NAC Zone 1", "NAC Zone 2",
          "NAC Zone 3", "NAC Zone 4", "Coder", "Matrix Holvo Relay", "Service Detector Enable", "Non Latching"}},
        {"TPropBromNACZone", Maker<TPropBromNACZone>(), NACRows},
        {"TPropBromIDCEvent", Maker<TPropBromIDCEvent>(), BromEventRows},
        {"TPropBromSystemEvent", Maker<TPropBromSystemEvent>(), BromEventRows + QStringList{"Account"}},
        {"TPropBromNACEvent", Maker<TPropBromNACEvent>(), BromEventRows},
        {"TPropBromBanner", Maker<TPropBromBanner>(), {"Line 1", "Line 2"}},
        {"TPropBromDialer", Maker<TPropBromDialer>(), BromDialerRows},
        {"TPropConvBromDialer", Maker<TPropConvBromDialer>(), BromDialerRows + QStringList{"AC Fail Delay"}},
        {"TPropBromDialerConfig", Maker<TPropBromDialerConfig>(), ConfigRows},
        {"TPropConvBromDialerConfig", Maker<TPropConvBromDialerConfig>(), ConfigRows},
        {"TPropBromAccount", Maker<TPropBromAccount>(), AccountRows},
        {"TPropConvBromDialerAccount", Maker<TPropConvBromDialerAccount>(), AccountRows.mid(0, 6)},
        {"TPropStatusPanel", Maker<TPropStatusPanel>(),
         {"Version", "Dialer Version", "Revision Level", "Jumper", "Unattended DownLoad", "Download Date",
          "Download Time"}},
        {"TPropStatusNAC", [] { return std::make_unique<TPropStatusNAC>(1); },
         {"Disabled", "Over Current", "Shorted", "Trouble"}},
        {"TPropStatusIDC", [] { return std::make_unique<TPropStatusIDC>(1); },
         {"Disabled", "Trouble", "WaterFlow", "Supervisory", "Monitor", "Alarm", "Service Detector"}},
    };
    for (const TRowCase &c : cases) {
        // Owned by this iteration only, so no state passes from one class to the next.
        const std::unique_ptr<TPropBase> object = c.Make();
        // Guards against a table entry whose name and factory do not belong together, which would
        // make the label of a row failure misleading.
        EXPECT_EQ(object->PropClass().ClassName(), c.Class);
        // An EXPECT lets the remaining classes run after a mismatch. List equality covers length,
        // order and exact spelling, so a row that is hidden, moved or renamed fails here.
        EXPECT_EQ(RowCaptions(*object), c.Rows) << c.Class;
    }
    // This set is pinned by its row count and one position instead of a caption list. Index 16 is
    // the 17th of 19 rows, so a row added or removed before it shifts the name and fails the check
    // even if the total is corrected. The name is the property's own, with its underscore, and not
    // a caption.
    TPropStatusSystem system;
    EXPECT_EQ(system.GetPropertyCount(), 19);
    EXPECT_EQ(system.GetPropertyName(16), "Trouble_Silenced");
}

// Captions are looked up by property name and value name, both of which stay in the code and in
// documents while the caption is what a user reads. The cases mix values with a caption of their
// own, such as "Both" shown as "Account 1 & 2", with values that show their name, such as
// KelmDACT.
TEST(ConvPropertySets, ValueCaptionsKeepTheirExactWords)
{
    TPropPanel panel;
    TPropDialer dialer;
    TPropNACZone nac;
    TPropBromNACZone bromNac;
    TPropIDCZone zone;
    TPropBromPanel bromPanel;
    TPropBromDialer bromDialer;
    // The table only points at the objects above, so they must be declared first and live as long
    // as it does. "WaterFlow_Delay" appears three times because its captions are filled from a
    // number: 0 takes the singular "0 Second", while 5 and 150 take "Seconds".
    const struct
    {
        TPropBase *Object;
        const char *Name, *Value, *Caption;
    } cases[] = {
        {&panel, "Dialer_Model", "BromDACT", "Trusel-DACT"},
        {&panel, "Dialer_Model", "KelmDACT", "KelmDACT"},
        {&panel, "Auto_Signal_Silence", "as20Minutes", "20 Minutes"},
        {&panel, "Reset_Inhibit", "ss1Minute", "1 Minute"},
        {&dialer, "Dialer_Mode", "Modem_Only", "Modem/LCD"},
        {&dialer, "Dialer_Mode", "Single_Line_Dialer", "Single Line Dialer"},
        {&dialer, "Addr_AC_Fail_Delay", "fd1_hour", "1 hour"},
        {&dialer, "Addr_AC_Fail_Delay", "fd15_hours", "15 hours"},
        {&nac, "Output_Type", "Temporal", "Temporal (3-3-3)"},
        {&bromNac, "Output_Type", "ppTemporal", "Temporal (3-3-3)"},
        {&bromNac, "NAC_Class", "ppParallel", "Parallel"},
        {&zone, "Act_Reporting", "Both", "Account 1 & 2"},
        {&bromPanel, "WaterFlow_Delay", "wd0", "0 Second"},
        {&bromPanel, "WaterFlow_Delay", "wd5", "5 Seconds"},
        {&bromPanel, "WaterFlow_Delay", "wd150", "150 Seconds"},
        {&bromPanel, "Disable_Lockout", "loIDC_NAC", "IDC/NAC"},
        {&bromDialer, "DST_Start_Month", "January", "January"},
        {&bromDialer, "DST_End_Week", "Last", "Last"},
    };
    // Property and value name are printed on failure, since several cases share one property and
    // the caption alone would not tell them apart.
    for (const auto &c : cases)
        EXPECT_EQ(c.Object->GetEnumCaption(c.Name, c.Value), c.Caption) << c.Name << " " << c.Value;
}

// Texts that name a range or a length must already hold the numbers when they are fetched. The
// same property can differ between sets: Calling_Party_Disconnect reads "between 20 and 30" in
// TPropDialerConfig and "between 0 and 45" in TPropBromDialerConfig, so the limits cannot be
// shared.
TEST(ConvPropertySets, ErrorTextsAreFilledAtRegistration)
{
    TPropPanel panel;
    TPropBromPanel bromPanel;
    TPropDialer dialer;
    TPropDialerConfig config;
    TPropBromDialerConfig bromConfig;
    TPropAccount account;
    TPropIDCEvent event;
    TPropRestoreEvent restore;
    TPropBromIDCZone bromZone;
    TPropBromDialer bromDialer;
    const struct
    {
        TPropBase *Object;
        const char *Name;
        // In this table code 0 goes with the length texts, codes 1 and 2 with the range texts. An
        // empty expected text means that nothing is shown for that code: DST_ADjustment has a text
        // for code 2 and none for code 1.
        int Code;
        const char *Text;
    } cases[] = {
        {&panel, "Panel_Name", 0, "Panel name must be less than 33 characters"},
        {&panel, "Passcode", 0, "Access code must be 7 digits long"},
        {&bromPanel, "Passcode", 0, "Access code must be 4 digits long"},
        {&bromPanel, "Auto_NAC_Silence", 2, "Auto Signal Silence value must be between 0 and 30"},
        {&dialer, "Rings_To_Answer", 1, "Rings to answer must be between 0 and 15"},
        {&dialer, "Rings_To_Answer", 2, "Rings to answer must be between 0 and 15"},
        {&config, "Line_1_Cut_Duration", 2, "Line 1 Cut Duration value must be between 0 and 200"},
        {&config, "Line_2_Cut_Duration", 2, "Line 2 Cut Duration value must be between 0 and 200"},
        {&config, "Calling_Party_Disconnect", 1, "Calling Party Disconnect value must be between 20 and 30"},
        {&bromConfig, "Calling_Party_Disconnect", 1, "Calling Party Disconnect value must be between 0 and 45"},
        {&bromConfig, "Dial_Tone_TimeOut", 2, "Dial tone timeout value must be between 10 and 30"},
        {&bromConfig, "Line_2_Cut_Duration", 2, "Line 2 Cut Duration value must be between 0 and 200"},
        {&account, "Account_ID", 0, "Account Code Length must be equal to 4"},
        {&event, "_42_Event_Digit_1", 0, "4/2 event digit 1 must have a length of 1 digit"},
        {&event, "_42_Event_Digit_2", 0, "4/2 Event digit 2 must have a length of 1 digit"},
        {&event, "CID", 0, "CID must have a length of 3 digits"},
        {&restore, "IDC_42_Restore_First_Digit", 0, ""},
        {&bromZone, "Coder3", 2, "Value must be between 0 and 15"},
        {&bromZone, "Matrix_Holvo_Relay", 2, "Matrix Holvo Relay value must be between 0 and 5"},
        {&bromDialer, "DST_ADjustment", 2, "Adjustment value must be from 0 to 255"},
        {&bromDialer, "DST_ADjustment", 1, ""},
        {&bromDialer, "DST_Start_Hour", 2, "value must be between 0 and 23"},
        {&bromDialer, "Test_Message_Frequency", 2, "Test message frequency value must be between 0 and 45"},
    };
    // Texts are compared letter by letter, including capitals, because they are looked up as whole
    // strings when translated.
    for (const auto &c : cases)
        EXPECT_EQ(c.Object->GetErrorText(c.Name, c.Code), c.Text) << c.Name << " " << c.Code;

    // The limit itself is checked next to its text. The initial value 1 lies inside 0 to 45 but
    // would be outside the 20 to 30 of TPropDialerConfig, so this minimum and the initial value
    // have to be changed together.
    EXPECT_EQ(bromConfig.GetMinValue("Calling_Party_Disconnect"), 0);
    EXPECT_EQ(bromConfig.Calling_Party_Disconnect(), 1);
    // Equal minimum and maximum make 4 the one accepted length, in line with the text "must be 4
    // digits long" above.
    EXPECT_EQ(bromPanel.GetMinLength("Passcode"), 4);
    EXPECT_EQ(bromPanel.GetMaxLength("Passcode", 0), 4);
}

// The mark must cover the previous passcode as well as the current one, although no row is
// captioned "Old Passcode". Panel_Name is the counter-check: without it, a set that marked
// everything as secret would pass.
TEST(ConvPropertySets, PassCodesAreSecrets)
{
    TPropPanel panel;
    TPropBromPanel bromPanel;
    // The casts give both list elements one type. A braced list in a range-based for must deduce a
    // single element type, and pointers to two different classes would not compile.
    for (TPropBase *object : {static_cast<TPropBase *>(&panel), static_cast<TPropBase *>(&bromPanel)}) {
        EXPECT_TRUE(object->IsSecret("Passcode"));
        EXPECT_TRUE(object->IsSecret("Old_Passcode"));
        EXPECT_FALSE(object->IsSecret("Panel_Name"));
    }
}

// With no owner bound, a getter returns its field, so these calls show what the constructors put
// there. A change to an initial value alters what a new, still unbound object shows.
TEST(ConvPropertySets, UnboundObjectsStartWithTheirInitialValues)
{
    TPropPanel panel;
    EXPECT_EQ(panel.Version(), "1");
    EXPECT_EQ(panel.Dialer_Version(), "1");
    EXPECT_EQ(panel.Revision_Level(), "1");
    EXPECT_EQ(panel.Daylight_Saving_Time(), TNoYes::Yes);
    EXPECT_EQ(panel.Dialer_Model(), TDialerModel::KelmDACT);
    TPropNACZone nac;
    EXPECT_EQ(nac.Output_Type(), TOutputType::Corvane_with_Horn_Silence);
    EXPECT_EQ(nac.Silenceable(), TNoYes::Yes);
    TPropSystemEvent systemEvent;
    // The three texts are joined in the order CID, first digit, second digit, and compared as one.
    // A failure therefore shows the joined text and not which part changed. CID is read through
    // GetPropText, the access by name.
    EXPECT_EQ(systemEvent.GetPropText("CID") + systemEvent._42_Event_Digit_1() + systemEvent._42_Event_Digit_2(),
              "3169");
    TPropBromDialer bromDialer;
    EXPECT_EQ(bromDialer.DST_ADjustment(), 60);
    EXPECT_EQ(bromDialer.DST_Start_Month(), TMonth::April);
    EXPECT_EQ(bromDialer.DST_End_Week(), TDSTWeek::Last);
    EXPECT_EQ(bromDialer.Test_Message_Frequency(), 1);
    // Not a value but a registration: the property asks for a special editor. It is checked here
    // because the constructor sets it as well.
    EXPECT_EQ(bromDialer.GetEditorKind("Daylight_Saving_Time"), EditorKind::DaylightSaving);
    TPropBromNACZone bromNac;
    EXPECT_EQ(bromNac.Output_Type(), TBromOutputType::ppContinuous);
    EXPECT_EQ(bromNac.NAC_Class(), TBromClassType::ppB);
}

// Every text the sets register by hand is in the display-text catalogue, so a language file can
// translate it.
TEST(ConvPropertySets, RegisteredCaptionsAreInTheCatalogue)
{
    // QORV_DATA_DIR must be defined by the build as a quoted string, because it is joined to the
    // path as adjacent literals at compile time.
    QFile file(QStringLiteral(QORV_DATA_DIR "/lang/DisplayTexts.txt"));
    // An ASSERT, since with an unreadable file every lookup below would fail and hide the cause.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines are neither trimmed nor converted, so a text is found only if it fills a line exactly
    // and the line ends in a bare newline.
    const QStringList catalogue = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    TPropPanel panel;
    TPropBromPanel bromPanel;
    TPropPanelContact contact;
    TPropBromDialer dialer;
    TPropAccount account;
    TPropBromIDCZone zone;
    TPropBromNACZone nac;
    TPropIDCEvent event;
    TPropBromSystemEvent bromEvent;
    TPropRestoreEvent restore;
    // The element type is spelled out so that the pointers convert to the base class. A set left
    // out of this list is not checked against the catalogue.
    for (TPropBase *object : std::initializer_list<TPropBase *>{&panel, &bromPanel, &contact, &dialer, &account,
                                                                 &zone, &nac, &event, &bromEvent, &restore}) {
        QStringList names;
        // This call appends to the list it is given, hence a new list for each object. It also
        // reports properties whose row is hidden, so their captions need a catalogue entry too.
        object->ListPublishedProperties(names);
        for (const QString &name : names) {
            const QString caption = object->GetPropCaption(name);
            // A caption that equals the name with underscores turned into spaces is taken as
            // derived and needs no entry: "Zone Type" for Zone_Type passes unseen. Anything else
            // was registered by hand. The name is copied first because replace() changes the
            // string it is called on.
            if (caption != QString(name).replace(QLatin1Char('_'), QLatin1Char(' '))) {
                EXPECT_TRUE(catalogue.contains(caption)) << caption.toStdString();
            }
            const TPropInfo *info = object->FindProperty(name);
            if (name == "WaterFlow_Delay") // filled from "%d Second" and "%d Seconds"
                continue;
            // The pointer is null for a property that is no enumeration, and the loop then ends
            // before its first step.
            for (int v = 0; info->Enum && v < info->Enum->Count(); ++v) {
                const QString value = info->Enum->Name(v);
                const QString valueCaption = object->GetEnumCaption(name, value);
                // The same rule for values: KelmDACT shows its own name and is skipped, while
                // BromDACT shows "Trusel-DACT", which must be in the file.
                if (valueCaption != QString(value).replace(QLatin1Char('_'), QLatin1Char(' '))) {
                    EXPECT_TRUE(catalogue.contains(valueCaption)) << valueCaption.toStdString();
                }
            }
        }
    }
}

} // namespace
} // namespace qorv
