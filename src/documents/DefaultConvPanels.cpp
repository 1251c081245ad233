// Texts of new conventional panel documents. Element tags and attribute names come from the binding
// tables (accessor order), so the texts below hold values only; the root, whose text order differs
// from its accessor order, names its attributes itself.
#include "documents/DefaultConvPanels.h"

#include "documents/IBromPanel.h"
#include "documents/IConvPanel.h"
#include "documents/NewDocumentText.h"
#include "foundation/DayCountText.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace qorv {

namespace {

namespace Kelm = IConvPanel;
namespace Brom = IBromPanel;

using Attribute = NewAttribute;
using Attributes = NewAttributes;
using Values = std::vector<QString>;
using Rows = std::vector<Values>;

// The attributes of a binding class in accessor order, paired with Values.
Attributes Row(const ElementDescriptor &element, const Values &rowValues)
{
    // Members that are not attributes, such as child elements, are skipped, so a row holds values
    // for the attributes alone.
    std::vector<const char *> names;
    for (const MemberDescriptor &member : element.Members)
        if (member.Kind == MemberKind::Attribute)
            names.push_back(member.Name);
    // Values meet names by position. A value added, dropped or moved in a row shifts those after
    // it to other attributes, so a row has to change together with the accessor order of its
    // binding class.
    return PairedAttributes(element.Tag, names, rowValues);
}

// Attributes that a new document leaves out although the binding declares them.
Attributes Without(Attributes present, std::initializer_list<const char *> names)
{
    // Names are compared by their text, not by pointer. A name that is not present removes
    // nothing, and the caller's list stays as it was because the function works on its own copy.
    std::erase_if(present, [&](const Attribute &attribute) {
        return std::any_of(names.begin(), names.end(),
                           [&](const char *name) { return qstrcmp(attribute.first, name) == 0; });
    });
    return present;
}

// The writer with rows given in the accessor order of a binding class.
class ConvDocumentText : public NewDocumentText
{
public:
    using NewDocumentText::NewDocumentText;
    using NewDocumentText::Empty;
    using NewDocumentText::Open;

    // Leaves the element open: what is written next becomes its content until the matching Close.
    void Open(const ElementDescriptor &element, const Values &rowValues)
    {
        Open(element.Tag, Row(element, rowValues));
    }
    void Empty(const ElementDescriptor &element, const Values &rowValues)
    {
        Empty(element.Tag, Row(element, rowValues));
    }

    // A collection element holding one item per row.
    void List(const ElementDescriptor &collection, const Rows &items)
    {
        // The collection's own tag gets no attributes. With no rows the element is still opened
        // and closed, just without items.
        Open(collection.Tag);
        for (const Values &item : items)
            Empty(collection.Item(), item);
        Close();
    }
};

// ---- Rows both families share ----

const Values ContactValues = {"", "", "", "", "", "", "US", "", "", ""};
const Values CommentValues = {"Panel comment"};

// The two accounts differ only in their number. The first family writes this list twice, once
// inside each of its two dialers.
Rows AccountRows()
{
    Rows rows;
    for (int n = 1; n <= 2; ++n)
        rows.push_back({TwoDigits(n), "", "", "CID", "FFFF", "5", "5", "Yes"});
    return rows;
}

// The delay has to stay the last of these fourteen values, because the longer dialer row is made
// by appending to this one. It is passed as text since the dialers write it in different forms,
// "6_hours" or "3".
Values DialerValues(const char *acFailDelay)
{
    return {"", "No", "", "5", "", "Daily", "02:17", "Any", "9.0", "Pulse", "Pulse", "Dual_Line_Dialer", "0",
            acFailDelay};
}

// The second-model dialer: the common attributes, then restorals and the daylight-saving rule.
Values BromDialerValues(const char *acFailDelay)
{
    Values values = DialerValues(acFailDelay);
    // Fourteen more values follow the fourteen common ones, so the finished row has 28. A change
    // to the common row therefore shifts these as well.
    values.insert(values.end(), {"Yes", "Yes", "Yes", "No", "1", "60", "March", "November", "Second", "First",
                                 "Sunday", "Sunday", "2", "2"});
    return values;
}

// System events with activation and restore digits; the families name row 9 apart.
Rows BromSystemRows(const char *row9Name)
{
    // The order of the rows matters beyond the output: the first family's writer changes the row
    // at index 19, Panel_Silenced, by its position. A row inserted or removed above it would send
    // that change to another event.
    return {
        {"AC_Failure", "301", "6", "9", "D", "9", "Account_1"},
        {"Peripherals_Trouble", "330", "6", "D", "D", "D", "Account_1"},
        {"Aux_Power_Trouble", "312", "6", "5", "D", "5", "Account_1"},
        {"Low_Battery", "302", "6", "C", "D", "C", "Account_1"},
        {"Missing_Battery", "311", "6", "C", "D", "C", "Account_1"},
        {"Charger_Trouble", "309", "6", "B", "D", "B", "Account_1"},
        {"CMS_Test_Abnormal", "608", "6", "F", "0", "0", "Account_1"},
        {"CMS_Test_Normal", "602", "D", "F", "0", "0", "Account_1"},
        {row9Name, "354", "6", "7", "D", "7", "Account_1"},
        {"Dialer_Disabled", "551", "A", "E", "B", "E", "Account_1"},
        {"Drill", "601", "A", "D", "B", "D", "None"},
        {"Ground_Fault", "310", "6", "6", "D", "6", "Account_1"},
        {"Internal_Comm_Trouble", "308", "A", "A", "B", "A", "Account_1"},
        {"Phone_Line_1_Trouble", "351", "6", "8", "D", "8", "Account_1"},
        {"Phone_Line_2_Trouble", "352", "6", "E", "D", "E", "Account_1"},
        {"Program_Mode", "627", "C", "1", "C", "2", "Account_1"},
        {"Panel_Reset", "305", "A", "B", "B", "B", "Account_1"},
        {"Holvo_Disable", "530", "A", "5", "B", "5", "Account_1"},
        {"Signal_Silenced", "328", "A", "C", "B", "C", "None"},
        {"Panel_Silenced", "315", "C", "A", "0", "0", "None"},
        {"Walk_Test", "607", "A", "F", "B", "F", "Account_1"},
        {"Transformer_2_Trouble", "301", "6", "A", "D", "A", "Account_1"},
    };
}

// Both families write these rows, so an edit here changes the new documents of all six models.
// Each row has six values, two more than the rows of the first family's own list.
const Rows BromIDCRows = {
    {"Alarm", "110", "1", "Z", "E", "Z"},       {"Disable", "570", "8", "Z", "9", "Z"},
    {"Monitor", "140", "5", "Z", "E", "Z"},     {"Supervisory", "200", "3", "Z", "E", "Z"},
    {"Trouble", "373", "7", "Z", "F", "Z"},     {"WaterFlow", "113", "2", "Z", "E", "Z"},
};

const Rows BromNACRows = {
    {"Disable", "520", "A", "Z", "B", "Z"},
    {"Trouble", "320", "6", "Z", "D", "Z"},
};

// The parentheses select the constructor that repeats one value, giving fourteen times "Unknown".
// The first family pairs all fourteen with their names before it removes two of them.
const Values PeripheralValues(14, QStringLiteral("Unknown"));

// Builds rows that differ only in their first two values, the number and the name; rest is copied
// unchanged behind them. With count 2 and "NAC %1" the names are "NAC 1" and "NAC 2", while the
// number in front goes through TwoDigits. A count of 0 gives no rows.
Rows ZoneRows(int count, const QString &nameFormat, Values rest)
{
    Rows rows;
    for (int n = 1; n <= count; ++n) {
        Values row = {TwoDigits(n), nameFormat.arg(n)};
        row.insert(row.end(), rest.begin(), rest.end());
        rows.push_back(row);
    }
    return rows;
}

// ---- First family ----

enum class KelmModel { A, B, C };

// What sets one model of the first family apart. Model selects the differing event rows and the
// place of the access codes, Name is written as the root's Model attribute, and the counts set how
// many zones are listed.
struct KelmSize
{
    KelmModel Model;
    const char *Name;
    int IDCZones;
    // Also decides whether the IDC zones keep their NAC3 and NAC4 attributes: only a count of 4
    // does.
    int NACZones;
};

// Model A differs from B and C in three rows: the two dialer events are named after the phone
// instead, and Trouble_Silenced has the digits C and A where the others have 0 and 0. The rows
// have no restore digits; a separate element after the event lists holds the restore values.
Rows KelmSystemRows(KelmModel model)
{
    const bool a = model == KelmModel::A;
    return {
        {"AC_Failure", "301", "6", "9", "Account_1"},
        {"Annunciator_Trouble", "330", "6", "D", "Account_1"},
        {"Aux_Power_Trouble", "312", "6", "5", "Account_1"},
        {"Battery_Bad", "302", "6", "C", "Account_1"},
        {"Battery_Missing", "311", "6", "C", "Account_1"},
        {"Charger_Trouble", "309", "6", "B", "Account_1"},
        {"CMS_Test_Abnormal", "608", "6", "F", "Account_1"},
        {"CMS_Test_Normal", "602", "D", "F", "Account_1"},
        {a ? "Phone_Delivery_Failure" : "Dialer_Delivery_Failure", "354", "6", "7", "Account_1"},
        {a ? "Phone_Disabled" : "Dialer_Disabled", "551", "A", "E", "Account_1"},
        {"Drill", "601", "A", "D", "None"},
        {"Ground_Fault", "310", "6", "6", "Account_1"},
        {"Internal_Comm_Trouble", "308", "A", "A", "Account_1"},
        {"Phone_Line_1_Trouble", "351", "6", "8", "Account_1"},
        {"Phone_Line_2_Trouble", "352", "6", "E", "Account_1"},
        {"Program_Mode", "627", "C", "1", "Account_1"},
        {"Reset_Mode", "305", "A", "B", "Account_1"},
        {"Signal_Silenced", "328", "A", "C", "None"},
        {"Trouble_Silenced", "315", a ? "C" : "0", a ? "A" : "0", "None"},
        {"Walk_Test", "607", "A", "F", "Account_1"},
        {"Xfrmr_2_Trouble", "301", "6", "A", "Account_1"},
    };
}

// Written only by the first family, next to the longer rows it shares with the second.
const Rows KelmIDCRows = {
    {"Alarm", "110", "1", "Z"},       {"Monitor", "140", "5", "Z"}, {"Supervisory", "200", "3", "Z"},
    {"Trouble", "373", "7", "Z"},     {"WaterFlow", "113", "2", "Z"},
};

// KelmA writes the access codes after LastModified, KelmB and KelmC between DST and Dialer_Model.
Attributes KelmRoot(const KelmSize &size)
{
    // The time is taken separately for each of the two attributes, so they need not be identical.
    const QString startDate = NowDayCountText();
    const QString lastModified = NowDayCountText();
    // Both the current and the old access code are read from this list, so it has to hold at least
    // two texts.
    const QStringList codes = EncipheredSetting(KelmAccessCodeSetting, "7304586", 2);
    const Attributes accessCodes = {{"AccessCode", codes[0]}, {"OldAccessCode", codes[1]}};
    Attributes root = {{"PanelName", "description"},
                       {"Model", size.Name},
                       {"StartDate", startDate},
                       {"LastModified", lastModified},
                       {"Phone", ""},
                       {"ResetInhibit", "Off"},
                       {"autoSignalSilenceTimer", "Off"},
                       {"auxPowerReset", "No"},
                       {"Version", "1.0.0"},
                       {"Dialer_Version", "1.0.0"},
                       {"Revision_Level", "0"},
                       {"LCDMessage1", "Zelvane"},
                       {"LCDMessage2", "Fire Control"},
                       {"MarketCode", "US"},
                       {"Validated", "No"},
                       {"DST", "Yes"},
                       {"Dialer_Model", "KelmDact"}};
    // LastModified has to stay in the list above: for model A the position is one past the entry
    // found, which would be invalid if the search reached the end.
    const auto lastModifiedAt = std::find_if(root.begin(), root.end(), [](const Attribute &attribute) {
        return qstrcmp(attribute.first, "LastModified") == 0;
    });
    // For model A this is the place before Phone. For B and C it is the place before the last
    // entry, so Dialer_Model has to remain last in the list.
    const auto at = size.Model == KelmModel::A ? lastModifiedAt + 1 : root.end() - 1;
    // Inserting may move the list's storage, so neither position may be used after this.
    root.insert(at, accessCodes.begin(), accessCodes.end());
    return root;
}

// Writes the document from top to bottom. Each Open needs its own Close, in nested order, and the
// order of the calls is the order of the elements in the text.
QByteArray KelmPanelXml(const KelmSize &size)
{
    ConvDocumentText text;
    text.Open(Kelm::TXMLPanelType::Descriptor().Tag, KelmRoot(size));
    text.Empty(Kelm::TXMLContactType::Descriptor(), ContactValues);
    text.Empty(Kelm::TXMLCommentType::Descriptor(), CommentValues);

    // The dialer stays open so that the advanced settings and the accounts become its children.
    text.Open(Kelm::TXMLDialerType::Descriptor(), DialerValues("6_hours"));
    text.Empty(Kelm::TXMLAdvancedConfigurationType::Descriptor(), {"20", "20", "180", "180"});
    text.List(Kelm::TXMLAccountsType::Descriptor(), AccountRows());
    text.Close();

    // The second dialer is a sibling of the first, with the longer row and its own delay, "3"
    // instead of "6_hours".
    text.Open(Kelm::TXMLBromDialerType::Descriptor(), BromDialerValues("3"));
    text.Empty(Kelm::TXMLBromAdvancedConfigurationType::Descriptor(), {"1", "10", "200", "200"});
    text.List(Kelm::TXMLBromAccountsType::Descriptor(), AccountRows());
    text.Close();

    text.List(Kelm::TXMLNACZonesType::Descriptor(),
              ZoneRows(size.NACZones, QStringLiteral("NAC Zone %1"),
                       {"Corvane_with_Horn_Silence", "B", "Yes", "Account_1"}));

    // Only the model with four NAC zones writes their assignments NAC3 and NAC4.
    const ElementDescriptor &zones = Kelm::TXMLIDCZonesType::Descriptor();
    // Written out by hand instead of through List, because attributes may have to be removed from
    // each item.
    text.Open(zones.Tag);
    for (const Values &zone : ZoneRows(size.IDCZones, QStringLiteral("IDC Zone %1"),
                                       {"B", "Yes", "Yes", "Yes", "Yes", "Alarm_unverified", "Account_1",
                                        "Account_1"})) {
        // The row is paired complete, with values for NAC3 and NAC4 too, and cut afterwards by
        // name. Leaving the values out beforehand would shift the ones behind them.
        const Attributes attributes = Row(zones.Item(), zone);
        text.Empty(zones.ItemTag, size.NACZones == 4 ? attributes : Without(attributes, {"NAC3", "NAC4"}));
    }
    text.Close();

    // One Events element holds both sets of events, first the family's own and then the ones in
    // the second family's form.
    text.Open(Kelm::TXMLEventsType::Descriptor().Tag);
    text.List(Kelm::TXMLSystemType::Descriptor(), KelmSystemRows(size.Model));
    text.List(Kelm::TXMLIDCType::Descriptor(), KelmIDCRows);
    text.Open(Kelm::TXMLNACType::Descriptor().Tag);
    text.Empty(Kelm::TXMLNACEventType::Descriptor(), {"Trouble", "320", "6", "Z"});
    text.Close();
    text.Empty(Kelm::TXMLRestoreType::Descriptor(), {"D", "E", "D"});
    // A local copy, so the change for model C does not reach the other documents.
    Rows bromSystem = BromSystemRows("Dialer_Delivery_Failure");
    // For model C the second digit of Panel_Silenced turns from "A" into "0"; the first remains
    // "C".
    if (size.Model == KelmModel::C)
        bromSystem[19][3] = QStringLiteral("0"); // Panel_Silenced: Act_42_Digit_2
    text.List(Kelm::TXMLBromSystemType::Descriptor(), bromSystem);
    text.List(Kelm::TXMLBromIDCType::Descriptor(), BromIDCRows);
    text.List(Kelm::TXMLBromNACType::Descriptor(), BromNACRows);
    text.Close();

    // Of the fourteen peripherals, the two Holvo3 entries are left out for every model of this
    // family.
    text.Empty(Kelm::TXMLPeripheralsType::Descriptor().Tag,
               Without(Row(Kelm::TXMLPeripheralsType::Descriptor(), PeripheralValues), {"Holvo3_A", "Holvo3_B"}));
    // Closes the root, which has been open since the first call; the text is taken only after
    // that.
    text.Close();
    return text.Text();
}

// ---- Second family ----

struct BromSize
{
    int IDCZones;
    int NACZones;
    // The delay in the dialer element only. The root's ACFailDelay is a separate, fixed value of
    // "3".
    const char *DialerACFailDelay;
};

// Unlike the first family, the access codes have one fixed place here, so they stand directly in
// the list. The model name is written just as the caller gave it.
Attributes BromRoot(const QString &model)
{
    const QString startDate = NowDayCountText();
    const QString lastModified = NowDayCountText();
    const QStringList codes = EncipheredSetting(BromAccessCodeSetting, "4076", 2);
    return {{"PanelName", "description"},
            {"Model", model},
            {"StartDate", startDate},
            {"LastModified", lastModified},
            {"AccessCode", codes[0]},
            {"OldAccessCode", codes[1]},
            {"ResetInhibit", "Off"},
            {"autoSignalSilenceTimer", "Off"},
            {"auxPowerReset", "No"},
            {"Version", "1.0.0"},
            {"Dialer_Version", "1.0.0"},
            {"Revision_Level", "0"},
            {"LCDMessage1", "Trusel"},
            {"LCDMessage2", "Conventional"},
            {"MarketCode", "US"},
            {"Validated", "No"},
            {"DST", "Yes"},
            {"ACFailDelay", "3"},
            {"PanelOperatingMode", "FACP"},
            {"EnablePasscode", "Yes"},
            {"AutoNACSilence", "0"},
            {"HolvoCommonMode", "Common_Alarm"},
            {"WaterFlowDelay", "15"},
            {"DisableLockOut", "None"}};
}

QByteArray BromPanelXml(const QString &model, const BromSize &size)
{
    // The root start tag continues after every twelfth attribute.
    ConvDocumentText text({.PerLine = 12, .ContinuationIndent = 3});
    // The root has 24 attributes, so the first line of them ends with Revision_Level. An attribute
    // added before that point moves the break.
    text.Open(Brom::TXMLPanelType::Descriptor().Tag, BromRoot(model));
    text.Empty(Brom::TXMLContactType::Descriptor(), ContactValues);
    text.Empty(Brom::TXMLCommentType::Descriptor(), CommentValues);

    // This family has a single dialer, which uses the long row of 28 values.
    text.Open(Brom::TXMLDialerType::Descriptor(), BromDialerValues(size.DialerACFailDelay));
    text.Empty(Brom::TXMLAdvancedConfigurationType::Descriptor(), {"1", "20", "200", "200"});
    text.List(Brom::TXMLAccountsType::Descriptor(), AccountRows());
    text.Close();

    text.List(Brom::TXMLNACZonesType::Descriptor(),
              ZoneRows(size.NACZones, QStringLiteral("NAC %1"), {"Corvane_AV_Silence", "B", "Yes", "Account_1"}));
    // Fifteen values follow the number and the name, so each zone has 17. They are written in full
    // whatever the number of NAC zones; nothing is removed as in the first family.
    text.List(Brom::TXMLIDCZonesType::Descriptor(),
              ZoneRows(size.IDCZones, QStringLiteral("IDC %1"),
                       {"B", "Yes", "Yes", "Yes", "Yes", "Alarm_unverified", "Account_1", "Account_1", "0", "No", "No",
                        "0", "0", "0", "0"}));

    text.Open(Brom::TXMLEventsType::Descriptor().Tag);
    // The ninth event is called Dialer_Delivery_Trouble here and Dialer_Delivery_Failure in the
    // first family; its digits are the same. Panel_Silenced keeps its digits for all sizes.
    text.List(Brom::TXMLSystemType::Descriptor(), BromSystemRows("Dialer_Delivery_Trouble"));
    text.List(Brom::TXMLIDCType::Descriptor(), BromIDCRows);
    text.List(Brom::TXMLNACType::Descriptor(), BromNACRows);
    text.Close();

    // All fourteen peripherals are written here, including the two the first family omits.
    text.Empty(Brom::TXMLPeripheralsType::Descriptor(), PeripheralValues);
    text.Close();
    return text.Text();
}

} // namespace

// The sizes are given as IDC zones, then NAC zones: 3 and 2 for A, 5 and 2 for B, 10 and 4 for C.
// Swapping the two numbers would still compile.
QByteArray DefaultKelmAPanelXml() { return KelmPanelXml({KelmModel::A, "KelmA", 3, 2}); }
QByteArray DefaultKelmBPanelXml() { return KelmPanelXml({KelmModel::B, "KelmB", 5, 2}); }
QByteArray DefaultKelmCPanelXml() { return KelmPanelXml({KelmModel::C, "KelmC", 10, 4}); }

// The letter fixes only the zone counts and the dialer delay, so the model passed in has to suit
// it; nothing here checks that. B is the one size with the delay "3".
QByteArray DefaultBromAPanelXml(const QString &model) { return BromPanelXml(model, {3, 2, "6_hours"}); }
QByteArray DefaultBromBPanelXml(const QString &model) { return BromPanelXml(model, {5, 2, "3"}); }
QByteArray DefaultBromCPanelXml(const QString &model) { return BromPanelXml(model, {10, 4, "6_hours"}); }

} // namespace qorv
