/*
 * Turns a panel's data set into a printable configuration report, section by section, from the
 * panel settings through loops, zones, user keys and correlations to the NAC circuits. The
 * file-based entry point loads the data, starts the correlations and passes both to the builder,
 * which fills one document member as its sections run in print order. Row 0 of the panel data
 * feeds the single fields and its nested tables feed the lists. A list whose header must carry on
 * opens a context before its rows and closes it after them. Small text helpers at the top shape
 * stored values for print.
 */
#include "reports/configuration/ConfigurationReport.h"

#include "foundation/Common.h"
#include "foundation/Exception.h"
#include "foundation/UsFormat.h"
#include "panels/DeviceTables.h"
#include "panels/TovraPanel.h"
#include "reportengine/DataSetReader.h"
#include "reports/configuration/CorrelationMasks.h"
#include "reports/configuration/CorrelationsDocument.h"

#include <array>
#include <optional>
#include <vector>

namespace qorv {

// The translation runs first, so it is given the text exactly as stored, underscores included.
// Underscores still there afterwards become spaces: a result of Heat_Only prints as Heat Only.
QString TranslatedValue(const QString &Text)
{
    return TranslateText(Text).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// The unit is added before the translation, so number and unit are translated as one phrase: " 5 "
// is trimmed, becomes "5 minutes" and goes to TranslateText whole. "Off" in any letter case goes
// through without a unit.
QString MinutesText(const QString &Text)
{
    QString minutes = Text.trimmed();
    // New documents store "off": it is no number of minutes either.
    if (minutes.compare(QLatin1String("Off"), Qt::CaseInsensitive) != 0)
        minutes += QStringLiteral(" minutes");
    return TranslateText(minutes);
}

// A text with line ends is split at them, whatever the length of the pieces. The escaped form is
// tried first, and the first form found is the one used for the whole text. Without line ends the
// text is cut into pieces of 90 characters. The result holds at least one line, even for an empty
// text.
QStringList CommentLines(const QString &Text)
{
    for (const char *lineEnd : {"&#13;&#10;", "\r\n"})
        if (Text.contains(QLatin1String(lineEnd)))
            return Text.split(QLatin1String(lineEnd));
    QStringList lines;
    // Takes full pieces of 90 and leaves the rest for the line below. A text of 200 characters
    // gives pieces at 0 and 90; the piece at 180 would need 270 characters, so the loop stops.
    for (qsizetype at = 0; at + 90 <= Text.size(); at += 90)
        lines.append(Text.mid(at, 90));
    // The integer division finds where the last full piece ended: 200 / 90 * 90 is 180, which
    // leaves 20 characters. For a length that is an exact multiple of 90, and for an empty text,
    // this adds an empty line.
    lines.append(Text.mid(Text.size() / 90 * 90));
    return lines;
}

namespace {

// Real model names carry one family prefix at most, so the order of the removals does not matter:
// the lists and the correlations document strip them alike.
QString PrefixRemoved(const QString &Model)
{
    return StripModelPrefix(Model);
}

// The match is exact and case-sensitive, on the stored device type and not on its translated
// caption. Both the element names in the zone lists and the operation columns of the detector list
// depend on it.
bool IsHeatSupervisedSmoke(const QString &DeviceType)
{
    return DeviceType == QLatin1String("Heat_Supv_Smoke_Latching")
        || DeviceType == QLatin1String("Heat_Supv_Smoke_Non_Latching");
}

} // namespace

// The prefix has to go first, because the comparison is with the bare name. Under edition code 5 a
// model that strips to M87 is printed as P87; every other model keeps its stripped name.
QString ModelText(const QString &Model)
{
    const QString text = PrefixRemoved(Model);
    return EditionCode == 5 && text == QLatin1String("M87") ? QStringLiteral("P87") : text;
}

// Names the part of a combined sensor that belongs to a zone: Primary tells whether the zone came
// from the detector's first or second zone field. Wexo_M84 becomes M84-HEAT for the primary zone
// and M84-CO for the secondary one. A model without "Wexo" in it is returned untouched, before any
// prefix is removed.
QString SensorElementModel(const QString &Model, const QString &DeviceType, bool Primary)
{
    if (!Model.contains(QLatin1String("Wexo")))
        return Model;
    // Takes everything after the first underscore, so Wexo_M84 gives M84. A longer name such as
    // Wexo_M84_X gives M84_X, matches none of the four models below and just loses its prefix.
    const QString s = Model.section(QLatin1Char('_'), 1);
    QString element = Model;
    // The order of the tests matters. The secondary element is settled first, without regard to
    // the device type; then M84 and M82 have fixed primary names. That leaves the device type to
    // decide for M02 and M83: a heat supervised type gives -HEAT, while other types give plain M02
    // or M83-SMOKE.
    if (s == QLatin1String("M84") || s == QLatin1String("M82") || s == QLatin1String("M02") || s == QLatin1String("M83")) {
        if (!Primary)
            element = s + (s == QLatin1String("M02") ? QStringLiteral("-SMOKE") : QStringLiteral("-CO"));
        else if (s == QLatin1String("M84"))
            element = s + QStringLiteral("-HEAT");
        else if (s == QLatin1String("M82"))
            element = s + QStringLiteral("-SMK/HEAT ");
        else if (IsHeatSupervisedSmoke(DeviceType))
            element = s + QStringLiteral("-HEAT");
        else
            element = s == QLatin1String("M02") ? s : s + QStringLiteral("-SMOKE");
    }
    return PrefixRemoved(element);
}

namespace {

// The values are matched to the cell's members by position, so a change to the order of those
// members must be followed here and in Val. Captions have a grey fill, values a white one.
TReportCell Cap(const QString &Text, double Width = 0)
{
    return {Text, Width, TCellAlign::caLeft, true, false, TCellFill::cfGrey, true};
}

TReportCell Val(const QString &Text, double Width = 0)
{
    return {Text, Width, TCellAlign::caLeft, false, false, TCellFill::cfWhite, true};
}

// Joins texts and widths by index. A text beyond the end of the width list gets width 0, and
// surplus widths are ignored. Captions and values built with the same list therefore line up in
// columns.
std::vector<TReportCell> Cells(const std::vector<QString> &Texts, const std::vector<double> &Widths, bool Captions)
{
    std::vector<TReportCell> cells;
    for (size_t i = 0; i < Texts.size(); ++i)
        cells.push_back(Captions ? Cap(Texts[i], i < Widths.size() ? Widths[i] : 0)
                                 : Val(Texts[i], i < Widths.size() ? Widths[i] : 0));
    return cells;
}

// Label and value together make 400, which is also the width given to the title bars, so a title
// sits flush over its box. Change the two together with the half-width cells of the daylight
// saving table in mind.
constexpr double BoxLabel = 170;
constexpr double BoxValue = 230;

// One entry for each column, in print order: a column added to a row needs a width at the same
// index here, or the widths after it shift. Both lines of a detector row use this list.
const std::vector<double> DetectorWidths{35, 45, 95, 80, 150, 70, 70, 75, 60, 0};
const std::vector<double> ModuleWidths{35, 45, 95, 110, 80, 140, 140, 60, 0};
// Shared by the zone and the correlation member lists, through MemberCaptions and the rows under
// it, so a change here moves the columns in both sections.
const std::vector<double> MemberWidths{70, 110, 40, 50, 150, 170, 0};
const std::vector<double> AccountWidths{30, 80, 70, 110, 110, 70, 70, 90, 0};
// Shared by the annunciator and the NAC tables, which both have five columns.
const std::vector<double> ListWidths{40, 150, 90, 200, 0};

// The whole number a field holds; none for a text that is not one.
std::optional<qint64> FieldNumber(const QString &Text)
{
    bool ok = false;
    // The ok flag keeps an empty or malformed text apart from a real 0. The conversion is 64 bits
    // wide because a zone field can hold 2147483648, the bit of zone 32, which does not fit a
    // signed 32-bit integer.
    const qint64 number = Text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// Collects the whole report in FDoc, one section method after another. It refers to the data sets
// and the caption lookup without copying them, so they must outlive the builder. The panel pointer
// may be null when the panel's model is asked for: the stored model name is used instead.
class TConfigurationReport
{
public:
    TConfigurationReport(TTovraPanel *Panel, const TDataSet &PanelData, const TDataSet &Correlations,
                         TDeviceTypeCaptions &Captions)
        : FPanel(Panel), FData(PanelData), FCorrelations(Correlations), FCaptions(Captions)
    {
    }

    // The order of the section calls is the order in print. The document and the open flags are
    // reset first, so nothing of an earlier build carries over. The panel data must have a row 0,
    // which BuildConfigurationReport checks before it comes here.
    TReportDoc Build(const QString &ProjectName)
    {
        FDoc = TReportDoc();
        FOpen.fill(false);
        FDoc.Page.Landscape = true;
        // A point is 1/72 inch, so the margins are 0.4 inch or 28.8 points at top and bottom, and
        // 0.2 inch or 14.4 points at the sides.
        FDoc.Page.Top = FDoc.Page.Bottom = 0.4 * 72;
        FDoc.Page.Left = FDoc.Page.Right = 0.2 * 72;
        FDoc.Page.JobTitle = Tx("Panel Configuration Report");
        FDoc.Page.FontPoints = 9;
        FDoc.Frame.Title = Tx("Tovra Panel Configuration Report");
        FDoc.Frame.TitlePoints = 16;
        FDoc.Frame.TitleOnEveryPage = true;
        FDoc.Frame.PageNumber = TFramePlace::fpHeader;
        // The frame's own date is switched off because the date stands among the frame's lines,
        // below the project and the panel name.
        FDoc.Frame.Date = TFramePlace::fpNone;
        FDoc.Frame.Lines = {{Tx("Project :"), ProjectName}, {Tx("Panel :"), Field("PanelName")},
                            {Tx("Date :"), FDoc.DateText()}};
        PanelSection();
        TelcoDialerSection();
        AccountsSection();
        IPSettingsSection();
        LoopsSection();
        ZonesSection();
        UserKeysSection();
        CorrelationsSection();
        AnnunciatorsSection();
        PrinterSection();
        NACSection();
        // The sections close their own contexts, so this is a net for one that is left open. Close
        // passes over contexts whose flag is not set. A new context number has to fall within this
        // range, and within the size of FOpen, to be covered.
        for (int context = ccDetectors; context <= ccAnnunciators; ++context)
            Close(context);
        // FDoc is a member, so without the move the whole document would be copied. It is left
        // moved-from, which is why Build assigns a fresh one at its start.
        return std::move(FDoc);
    }

private:
    // Reads from row 0, the panel's own row. That row must exist; the check is made once, before
    // the builder is created, and not here.
    QString Field(const char *Name) const { return FData.Value(0, QLatin1String(Name)); }
    const TDataSet &Nested(const char *Name) const { return FData.Nested(0, QLatin1String(Name)); }

    // ---- Continuation headers: open while their list prints ----
    void Open(int Context, const QString &Heading, std::vector<TReportRow> Captions)
    {
        // Context also serves as the index into FOpen, so it must lie between 0 and
        // ccAnnunciators. Opening a context that is already open is allowed here: the correlations
        // do it for each member after the first.
        FDoc.OpenContext(Context, Heading, std::move(Captions));
        FOpen[size_t(Context)] = true;
    }
    // Does nothing for a context that is not open, so callers need not know whether their list
    // ever started. A correlation without members relies on this.
    void Close(int Context)
    {
        if (FOpen[size_t(Context)])
            FDoc.CloseContext(Context);
        FOpen[size_t(Context)] = false;
    }

    // Title and captions are translated here, so callers hand them over untranslated. Values print
    // as they come, and a caller that wants a stored word translated does that itself.
    void Box(const char *Title, const std::vector<std::pair<const char *, QString>> &Pairs)
    {
        FDoc.AddRow({Cap(Tx(Title), BoxLabel + BoxValue)});
        for (const auto &[caption, value] : Pairs)
            FDoc.AddBoxes({{Tx(caption), value}}, BoxLabel, BoxValue);
    }

    // ---- Section 1 ----
    void PanelSection()
    {
        FDoc.AddHeading(Tx("Panel Data"), 14);
        Box("Info", {{"Market", Field("MarketPlace")},
                     {"Model", Field("Model")},
                     {"Number of Loops", Field("NumberOfLoop")},
                     {"Version", Field("PanelVersion")},
                     {"Panel Firmware", Field("PanelFirmwareVersion")},
                     {"Database Version", Field("DatabaseVersion")},
                     {"Start Date", DateText(Field("StartDate"))},
                     {"Last Modified", DateText(Field("LastModified"))}});
        Box("Contact", {{"Contact Name", Field("ContactName")},
                        {"Address Line 1", Field("ContactAddress1")},
                        {"Address Line 2", Field("ContactAddress2")},
                        {"City", Field("ContactCity")},
                        {"State", Field("ContactState")},
                        {"Postal Code", Field("ContactPostalCode")},
                        {"Country", Field("ContactCountry")},
                        {"Phone", Field("ContactPhone")},
                        {"Fax", Field("ContactFAX")},
                        {"E-Mail Address", Field("ContactEmail")}});
        // The comment has no label column: each line takes the full width of 400 under its title.
        // Since CommentLines returns at least one line, an empty comment still prints an empty
        // row.
        FDoc.AddRow({Cap(Tx("Comment"), BoxLabel + BoxValue)});
        for (const QString &line : CommentLines(Field("Comment")))
            FDoc.AddRow({Val(line, BoxLabel + BoxValue)});
        // Stored words go through TranslatedValue and the two silence timers through MinutesText,
        // which adds the unit. Free texts such as the banner lines, and the network addresses,
        // print exactly as stored.
        Box("Operation", {{"Printer Type", TranslatedValue(Field("PrinterType"))},
                          {"Banner Line 1", Field("BannerLine1")},
                          {"Banner Line 2", Field("BannerLine2")},
                          {"Reset Inhibit", TranslatedValue(Field("ResetInhibit"))},
                          {"Auto Signal Silence", MinutesText(Field("AutoSignalSilence"))},
                          {"Zone Resound", TranslatedValue(Field("ZoneResound"))},
                          {"AC Fail Delay", TranslatedValue(Field("ACFailDelay"))},
                          {"In Suite Auto Signal Silence Timer", MinutesText(Field("InSuiteAutoSignalSilenceTimer"))},
                          {"Language", Field("Language")},
                          {"Annunciator Class", Field("AnnunciatorClass")},
                          {"Day Time", Field("DayStart")},
                          {"Event Notification", TranslatedValue(Field("EventNotification"))},
                          {"IP", Field("Panel_IP")},
                          {"Gateway", Field("Gateway")},
                          {"Port", Field("TCPIP_Port")},
                          {"Subnet Mask", Field("SubNetMask")},
                          {"Voltage", Field("Voltage")},
                          {"Daylight Saving", TranslatedValue(Field("DaylightSavings"))}});
        FDoc.AddRow({Cap(Tx("Daylight Saving"), BoxLabel + BoxValue)});
        FDoc.AddBoxes({{Tx("Adjustment"), Field("DSTAdjustment")}}, BoxLabel, BoxValue);
        // The value column is halved for start and end: 170 + 115 + 115 gives the same 400 as the
        // boxes above.
        FDoc.AddRow({Cap(QString(), BoxLabel), Cap(Tx("Start"), BoxValue / 2), Cap(Tx("End"), BoxValue / 2)});
        // Each part is both the row's caption and the tail of two field names: Month reads
        // DSTStartMonth and DSTEndMonth. Renaming a caption here would therefore change which
        // fields are read.
        for (const char *part : {"Month", "Week", "Day", "Hour"}) {
            FDoc.AddRow({Cap(Tx(part), BoxLabel),
                         Val(TranslatedValue(FData.Value(0, QStringLiteral("DSTStart") + QLatin1String(part))), BoxValue / 2),
                         Val(TranslatedValue(FData.Value(0, QStringLiteral("DSTEnd") + QLatin1String(part))), BoxValue / 2)});
        }
    }

    // An empty date stays empty and is not passed to the conversion.
    static QString DateText(const QString &Stored) { return Stored.isEmpty() ? QString() : FloatDateTextToDateText(Stored); }

    // ---- Section 2 ----
    void TelcoDialerSection()
    {
        FDoc.AddPageBreak();
        FDoc.AddHeading(Tx("Telco Dialer"));
        // Two label and value pairs stand side by side in this section, so the title bar is twice
        // 400 wide.
        FDoc.AddRow({Cap(Tx("Operation"), 2 * (BoxLabel + BoxValue))});
        // The empty pair at the end pads this list to the eight entries of the right one. Both are
        // read with the same index, so they must keep the same length: a setting added on one side
        // needs a partner or another empty pair on the other.
        const std::pair<const char *, const char *> left[] = {
            {"Mode", "DialerMode"},
            {"Line 1 Dialing", "DialerPulseDialing1"},
            {"Line 2 Dialing", "DialerPulseDialing2"},
            {"Transmission Test Time", "DialerTransmissionTestTime"},
            {"Transmission Test Frequency", "DialerTransmissionTestFrequency"},
            {"Callback Enable", "CallBackEnable"},
            {"Callback Number", "CallBackNumber"},
            {nullptr, nullptr}};
        const std::pair<const char *, const char *> right[] = {
            {"Ring Type", "DialerRingTypeToAnswer"},
            {"Rings To Answer", "DialerAnswerOnRingNumber"},
            {"Dialer Line 1 Cut Duration", "DialerLineCut1Duration"},
            {"Dialer Line 2 Cut Duration", "DialerLineCut2Duration"},
            {"Calling Party Disconnect", "DialerCallingPartyDisconnect"},
            {"Dial Tone TimeOut", "DialerDialToneTimeOut"},
            {"DTMF High Tone Level", "DialerDTML_Level"},
            {"DTMF Twist Ratio", "DialerDTMT_Level"}};
        for (size_t i = 0; i < std::size(right); ++i) {
            // An entry with a null caption becomes a pair of empty texts, which keeps the
            // right-hand box in its column.
            const auto pair = [&](const std::pair<const char *, const char *> &P) {
                return P.first ? std::pair{Tx(P.first), TranslatedValue(Field(P.second))} : std::pair{QString(), QString()};
            };
            FDoc.AddBoxes({pair(left[i]), pair(right[i])}, BoxLabel, BoxValue);
        }
    }

    // ---- Section 3 ----
    void AccountsSection()
    {
        FDoc.AddHeading(Tx("Accounts"));
        FDoc.AddRow(Cells({Tx("#"), Tx("Format"), Tx("Account ID"), Tx("Primary Phone Number"),
                           Tx("Secondary Phone Number"), Tx("Retry Count"), Tx("Retry Time"), Tx("Acct Restore"),
                           Tx("Acct Report")},
                          AccountWidths, true));
        const TDataSet &accounts = Nested("Account");
        // An empty list still prints one row, of empty values.
        for (int row = 0; row < qMax(1, accounts.RowCount()); ++row) {
            const auto value = [&](const char *Name, bool Translate) {
                if (row >= accounts.RowCount())
                    return QString();
                const QString text = accounts.Value(row, QLatin1String(Name));
                return Translate ? TranslatedValue(text) : text;
            };
            FDoc.AddRow(Cells({value("Number", false), value("Format", true), value("AccountCode", true),
                               value("PrimaryPhone", true), value("SecondaryPhone", true), value("RetryCount", true),
                               value("RetryTime", true), value("AccountRestoration", true),
                               value("AccountReporting", true)},
                              AccountWidths, false));
        }
        FDoc.AddRule();
    }

    // ---- Section 4 ----
    void IPSettingsSection()
    {
        const TDataSet &settings = Nested("IPSetting");
        // The context has a heading but no caption rows, because the column captions are printed
        // again inside each setting's own table.
        Open(ccIPSettings, Tx("IP Settings"), {});
        // As with the accounts, an empty list goes through once with empty values. The titles then
        // read "IP Dialer " and "IP Account " without a number.
        for (int row = 0; row < qMax(1, settings.RowCount()); ++row) {
            const auto value = [&](const char *Name, bool Translate) {
                if (row >= settings.RowCount())
                    return QString();
                const QString text = settings.Value(row, QLatin1String(Name));
                return Translate ? TranslatedValue(text) : text;
            };
            FDoc.AddRow({Cap(Tx("IP Dialer ") + value("ID", false), BoxLabel + BoxValue)});
            for (const auto &[caption, field] : {std::pair{"Receiver Type", "ReceiverType"},
                                                 std::pair{"Receiver Number", "ReceiverNumber"},
                                                 std::pair{"Line Number", "LineNumber"},
                                                 std::pair{"Hello Time", "HelloTime"},
                                                 std::pair{"Time Out", "TimeOut"}})
                FDoc.AddBoxes({{Tx(caption), value(field, true)}}, BoxLabel, BoxValue);
            // The dialer box above and the account table below come from the same row of the data
            // set, so both titles carry the same ID.
            FDoc.AddRow({Cap(Tx("IP Account ") + value("ID", false), BoxLabel + BoxValue)});
            const std::vector<double> widths{100, 120, 90, 130, 0};
            FDoc.AddRow(Cells({Tx("Account ID"), Tx("IP Address"), Tx("TCP/IP Port"), Tx("Account Restoration"),
                               Tx("Account Reporting")},
                              widths, true));
            FDoc.AddRow(Cells({value("Number", false), value("IP", false), value("TCPIPPort", false),
                               value("AccountRestoration", true), value("AccountReporting", true)},
                              widths, false));
        }
        Close(ccIPSettings);
        FDoc.AddRule();
    }

    // ---- Section 5 ----
    QString TypeCaption(const QString &Loop, const QString &Address) const
    {
        return TranslateText(FCaptions.Caption(Loop, Address));
    }

    // A stored setting as its caption on the device's property; the stored text when there is no device.
    QString PropertyCaption(const QString &Loop, const QString &Address, const char *Property, const char *Prefix,
                            const QString &Stored) const
    {
        // Without a device at that loop and address there is no property to ask, so the stored
        // text is the best that can be printed.
        TPropDevice *device = DeviceAt(FPanel, Loop, Address);
        if (!device)
            return Stored;
        try {
            // The prefix completes the stored value to the name the property knows: with the
            // prefix "sg" a stored High is looked up as sgHigh. If the lookup throws, the stored
            // text is printed, so one unknown value does not end the whole report.
            return device->GetEnumCaption(QLatin1String(Property), QLatin1String(Prefix) + Stored);
        } catch (const std::exception &) {
            return Stored;
        }
    }

    // The text is shown for a Wexo_M02 whose device type is one of the two heat supervised smoke
    // types, and N/A for the rest. The model is compared as stored, with its prefix, so a name
    // that has been through ModelText would not match.
    static QString OperationRule(const TDataSet &Detectors, int Row, const QString &Text)
    {
        const bool shows = Detectors.Value(Row, QStringLiteral("Model")) == QLatin1String("Wexo_M02")
                           && IsHeatSupervisedSmoke(Detectors.Value(Row, QStringLiteral("DeviceType")));
        return shows ? Text : QStringLiteral("N/A");
    }

    // A live panel is asked for its model; without one the decision falls to the model name in the
    // data set. The two lists of four models must be kept in step, or the answer would depend on
    // whether a panel is at hand.
    bool HidesSerialNumbers() const
    {
        if (!FPanel)
            return HidesSerialNumbers(Field("Model"));
        const TPanelType model = FPanel->GetModel();
        return model == TPanelType::TarnD || model == TPanelType::TarnE || model == TPanelType::GavyA
            || model == TPanelType::GavyB;
    }
    // Decides by name alone and ignores letter case, so it works on stored data without a panel.
    // DetectorList calls it directly with the stored model.
    static bool HidesSerialNumbers(const QString &Model)
    {
        for (const char *name : {"TarnD", "TarnE", "GavyA", "GavyB"})
            if (Model.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    // Returns one row of two lines, matching the two lines each detector takes. Without serial
    // numbers the Base Type caption moves down to the second line, into the cell that Serial
    // Number would fill, and its cell on the first line stays blank.
    std::vector<TReportRow> DetectorCaptions(bool NoSerials) const
    {
        TReportRow row;
        row.Lines.push_back(Cells({QString(), QString(), Tx("Model"), NoSerials ? QString() : Tx("Base Type"), QString(),
                                   Tx("Sensitivity"), Tx("Verification"), Tx("Pre Alarm"), Tx("Follows"), Tx("Operation")},
                                  DetectorWidths, true));
        row.Lines.push_back(Cells({Tx("Loop"), Tx("Address"), Tx("Device Type"),
                                   NoSerials ? Tx("Base Type") : Tx("Serial Number"), Tx("Messages"), Tx("Alt. Sens."),
                                   Tx("Alt. Verify"), Tx("Alt. Pre Alarm"), Tx("Latched"), Tx("AltOperation")},
                                  DetectorWidths, true));
        return {row};
    }

    void LoopsSection()
    {
        const TDataSet &loops = Nested("Loop");
        // Text comparison after trimming: the count has to be exactly "1" for this to hold.
        const bool oneLoop = Field("NumberOfLoop").trimmed() == QLatin1String("1");
        for (int l = 0; l < loops.RowCount(); ++l) {
            const QString loop = loops.Value(l, QStringLiteral("Num"));
            const TDataSet &detectors = loops.Nested(l, QStringLiteral("Detector"));
            const TDataSet &modules = loops.Nested(l, QStringLiteral("Module"));
            // This guards the loop's heading and settings, not its lists. On a one-loop panel loop
            // 2 gets no heading, and neither does a loop without detectors; the two tests further
            // down decide on the lists by themselves.
            if (!(oneLoop && loop == QLatin1String("2")) && detectors.RowCount() > 0) {
                FDoc.AddHeading(Tx("Loop") + QLatin1Char(' ') + loop);
                FDoc.AddBoxes({{Tx("Wiring Class"), loops.Value(l, QStringLiteral("LoopClass"))}}, BoxLabel, BoxValue);
                // The mapping line is left out for the same models that show no serial numbers.
                if (!HidesSerialNumbers())
                    FDoc.AddBoxes({{Tx("Mapping Enabled"), TranslatedValue(loops.Value(l, QStringLiteral("Mapping")))}},
                                  BoxLabel, BoxValue);
                FDoc.AddBoxes({{Tx("Fast Group Range"), TranslatedValue(loops.Value(l, QStringLiteral("FastGroupRange")))}},
                              BoxLabel, BoxValue);
            }
            if (detectors.RowCount() > 0)
                DetectorList(loop, detectors);
            if (modules.RowCount() > 0)
                ModuleList(loop, modules);
        }
    }

    void DetectorList(const QString &Loop, const TDataSet &Detectors)
    {
        // Read once for the whole list, so the captions and the value rows agree on whether serial
        // numbers are shown.
        const bool noSerials = HidesSerialNumbers(Field("Model"));
        Open(ccDetectors, Tx("Detectors"), DetectorCaptions(noSerials));
        for (int d = 0; d < Detectors.RowCount(); ++d) {
            const auto value = [&](const char *Name) { return Detectors.Value(d, QLatin1String(Name)); };
            const QString address = value("Address");
            // Takes three names for one setting: the property on the device, the prefix of its
            // values and the field in the data set. For the pre-alarm these are Pre_Alarm, pa and
            // PreAlarm. Address is captured from above, so it must be read before this is called.
            const auto caption = [&](const char *Property, const char *Prefix, const char *Name) {
                return TranslateText(PropertyCaption(Loop, address, Property, Prefix, value(Name)));
            };
            // Used twice in the row: as the device type on the second line and, where
            // OperationRule allows, as the operation on the first.
            const QString typeCaption = TypeCaption(Loop, address);
            // Only the varying part of the option is printed: Follow_Zone would become "Follow
            // Zone", then " Zone", then "Zone" after trimming. The translation comes last and so
            // sees the shortened word.
            QString follows = value("FollowOption").replace(QLatin1Char('_'), QLatin1Char(' '));
            follows = TranslateText(follows.remove(QStringLiteral("Follow")).trimmed());
            // Works like the option above, but the word removed is the lower-case altoperation;
            // the removal is case-sensitive, so another spelling stays in the text.
            QString altOperation = value("AltOperation").replace(QLatin1Char('_'), QLatin1Char(' '));
            altOperation = TranslateText(altOperation.remove(QStringLiteral("altoperation")).trimmed());
            // A detector is one row with two lines, each of ten cells to match DetectorWidths. The
            // second line starts with two blanks, since loop and address stand on the first.
            TReportRow row;
            row.Lines.push_back(Cells({Loop, address, ModelText(value("Model")),
                                       TranslatedValue(value("BaseType")), value("MessageLine1"),
                                       caption("Sensitivity", "sg", "Sensitivity"), caption("Verification", "", "Verification"),
                                       caption("Pre_Alarm", "pa", "PreAlarm"), follows,
                                       OperationRule(Detectors, d, typeCaption)},
                                      DetectorWidths, false));
            row.Lines.push_back(Cells({QString(), QString(), typeCaption, noSerials ? QString() : value("SerialNumber"),
                                       value("MessageLine2"), caption("Alt_Sensitivity", "sg", "AltSensitivity"),
                                       caption("Alt_Verification", "", "AltVerification"),
                                       caption("Alt_Pre_Alarm", "pa", "AltPreAlarm"), caption("Latched", "", "Latched"),
                                       OperationRule(Detectors, d, altOperation)},
                                      DetectorWidths, false));
            FDoc.AddRow(std::move(row));
        }
        Close(ccDetectors);
        FDoc.AddRule();
    }

    void ModuleList(const QString &Loop, const TDataSet &Modules)
    {
        // Messages is followed by an empty caption because the two message lines have a column
        // each here, not a line each as in the detector list.
        Open(ccModules, Tx("Modules"),
             {TReportRow{{Cells({Tx("Loop"), Tx("Address"), Tx("Model"), Tx("Device Type"), Tx("Serial Number"),
                                 Tx("Messages"), QString(), Tx("Verify"), Tx("Alt. Vfy")},
                                ModuleWidths, true)}}});
        for (int m = 0; m < Modules.RowCount(); ++m) {
            const auto value = [&](const char *Name) { return Modules.Value(m, QLatin1String(Name)); };
            const QString address = value("Address");
            // The nine cells must keep the order of the captions above. The device type comes from
            // the shared caption lookup by loop and address, not from a field of the module.
            FDoc.AddRow(Cells({Loop, address, ModelText(value("Model")), TypeCaption(Loop, address), value("SerialNumber"),
                               value("MessageLine1"), value("MessageLine2"),
                               PropertyCaption(Loop, address, "Verification", "", value("Verification")),
                               PropertyCaption(Loop, address, "Alt_Verification", "", value("AltVerification"))},
                              ModuleWidths, false));
        }
        Close(ccModules);
        FDoc.AddRule();
    }

    // ---- Section 6 ----
    std::vector<TReportRow> MemberCaptions() const
    {
        // Used by the zones and the correlations, so the rows of both must supply these seven
        // cells in this order.
        return {TReportRow{{Cells({Tx("Group"), Tx("Description"), Tx("Loop"), Tx("Address"), Tx("Type"), Tx("Messages"),
                                   QString()},
                                  MemberWidths, true)}}};
    }

    void ZonesSection()
    {
        const TDataSet &zones = Nested("Zone");
        const TDataSet &loops = Nested("Loop");
        // The zone fields of every device, read once: each zone looks for its members among them all.
        struct TLoopZones
        {
            std::vector<std::optional<qint64>> Primary, Secondary, Modules;
        };
        // One entry for each row of the loop table, in the same order, so that the loop index used
        // further down finds its fields here.
        std::vector<TLoopZones> zoneFields(std::size_t(loops.RowCount()));
        for (int l = 0; l < loops.RowCount(); ++l) {
            const TDataSet &detectors = loops.Nested(l, QStringLiteral("Detector"));
            const TDataSet &modules = loops.Nested(l, QStringLiteral("Module"));
            TLoopZones &fields = zoneFields[std::size_t(l)];
            for (int d = 0; d < detectors.RowCount(); ++d) {
                // Both lists get an entry for every detector, even when the field holds no number,
                // so that index d stays the detector's row. Skipping an entry would assign zones
                // to the wrong detectors.
                fields.Primary.push_back(FieldNumber(detectors.Value(d, QStringLiteral("Zone"))));
                fields.Secondary.push_back(FieldNumber(detectors.Value(d, QStringLiteral("SecZone"))));
            }
            for (int m = 0; m < modules.RowCount(); ++m)
                fields.Modules.push_back(FieldNumber(modules.Value(m, QStringLiteral("Zone"))));
        }
        for (int z = 0; z < zones.RowCount(); ++z) {
            const auto value = [&](const char *Name) { return zones.Value(z, QLatin1String(Name)); };
            const int number = value("Number").toInt();
            // A zone is stored in the devices as a single bit: zone 1 is 1, zone 5 is 16 and zone
            // 32 is 2147483648. The second modulo keeps the shift between 0 and 31 for numbers
            // below 1 as well, since C++ gives -1 % 32 as -1: zone 0 shifts by 31. The 64-bit type
            // keeps bit 31 positive.
            const qint64 bit = qint64(1) << (((number - 1) % 32 + 32) % 32);
            // This is an equality test and not a mask test: a field matches when it holds exactly
            // this zone's bit. A field without a number is an empty optional, which equals no
            // value.
            const auto inZone = [bit](const std::optional<qint64> &Field) { return Field == bit; };
            bool any = false;
            for (int l = 0; l < loops.RowCount() && l < 2 && !any; ++l) {
                const TLoopZones &fields = zoneFields[std::size_t(l)];
                for (std::size_t d = 0; d < fields.Primary.size() && !any; ++d)
                    any = inZone(fields.Primary[d]) || inZone(fields.Secondary[d]);
                for (std::size_t m = 0; m < fields.Modules.size() && !any; ++m)
                    any = inZone(fields.Modules[m]);
            }
            // Skipping before the context is opened means that a zone for which no member was
            // found leaves neither a heading nor a rule in the report.
            if (!any)
                continue;
            // All eleven texts go into one call, so they are filled in together, and a message
            // line that happens to contain %1 is not taken for a placeholder. Qt reads %10 and %11
            // as two-digit markers.
            const QString heading = QStringLiteral("%1 %2   %3 %4   %5   %6   %7 %8 %9 %10 %11")
                                        .arg(Tx("Zone"), value("Number"), Tx("Type:"), value("ZoneType"),
                                             value("MessageLine1"), value("MessageLine2"), Tx("Coder:"), value("Coder1"),
                                             value("Coder2"), value("Coder3"), value("Coder4"));
            Open(ccZone, heading, MemberCaptions());
            for (int l = 0; l < loops.RowCount(); ++l) {
                const QString loop = loops.Value(l, QStringLiteral("Num"));
                const TDataSet &detectors = loops.Nested(l, QStringLiteral("Detector"));
                for (int d = 0; d < detectors.RowCount(); ++d) {
                    const auto dv = [&](const char *Name) { return detectors.Value(d, QLatin1String(Name)); };
                    const TLoopZones &fields = zoneFields[std::size_t(l)];
                    // A detector whose two zone fields both name this zone gets two rows, the
                    // primary element first. A Wexo_M84 would be listed as M84-HEAT and then as
                    // M84-CO.
                    for (bool primary : {true, false}) {
                        if (!inZone(primary ? fields.Primary[std::size_t(d)] : fields.Secondary[std::size_t(d)]))
                            continue;
                        FDoc.AddRow(Cells({Tx("Detector"), SensorElementModel(dv("Model"), dv("DeviceType"), primary), loop,
                                           dv("Address"), TypeCaption(loop, dv("Address")), dv("MessageLine1"),
                                           dv("MessageLine2")},
                                          MemberWidths, false));
                    }
                }
                const TDataSet &modules = loops.Nested(l, QStringLiteral("Module"));
                for (int m = 0; m < modules.RowCount(); ++m) {
                    // Modules have one zone field, so each appears at most once in a zone.
                    if (!inZone(zoneFields[std::size_t(l)].Modules[std::size_t(m)]))
                        continue;
                    const auto mv = [&](const char *Name) { return modules.Value(m, QLatin1String(Name)); };
                    FDoc.AddRow(Cells({Tx("Module"), PrefixRemoved(mv("Model")), loop, mv("Address"),
                                       TypeCaption(loop, mv("Address")), mv("MessageLine1"), mv("MessageLine2")},
                                      MemberWidths, false));
                }
            }
            Close(ccZone);
            FDoc.AddRule();
        }
    }

    // ---- Section 7 ----
    void UserKeysSection()
    {
        const TDataSet &keys = Nested("UserKey");
        const TDataSet &groups = Nested("Correlation");
        const std::vector<double> widths{90, 300, 0};
        for (int k = 0; k < keys.RowCount(); ++k) {
            const QString groupsMask = keys.Value(k, QStringLiteral("CorrelationGroups"));
            const QString devicesMask = keys.Value(k, QStringLiteral("CorrelationDevices"));
            // Operation and function are part of the context's caption rows instead of the list,
            // so they stand above the column captions wherever this header is printed.
            Open(ccUserKey, Tx("User Key") + QLatin1Char(' ') + keys.Value(k, QStringLiteral("Id")),
                 {TReportRow{{{Cap(Tx("Operation"), BoxLabel + BoxValue)}}},
                  TReportRow{{{Cap(Tx("Function"), BoxLabel), Val(keys.Value(k, QStringLiteral("UserKeyFunction")), BoxValue)}}},
                  TReportRow{{Cells({Tx("Correlation"), Tx("Description"), Tx("Type")}, widths, true)}}});
            for (int g = 0; g < groups.RowCount(); ++g) {
                const QString number = groups.Value(g, QStringLiteral("Number"));
                const int n = number.toInt();
                // Each correlation is tested against the key's two masks by its number. Those that
                // are not members are passed over, so the list keeps the order of the correlation
                // table.
                if (!IsCorrelationMember(groupsMask, devicesMask, n))
                    continue;
                const bool inGroups = MaskHasGroup(groupsMask, n);
                const bool inDevices = MaskHasGroup(devicesMask, n);
                // Present in both masks reads "Members + Group", in the group mask alone "Group",
                // and otherwise "Members".
                const QString type = inGroups && inDevices ? Tx("Members + Group") : inGroups ? Tx("Group") : Tx("Members");
                FDoc.AddRow(Cells({number, groups.Value(g, QStringLiteral("Description")), type}, widths, false));
            }
            Close(ccUserKey);
            // The test is on the panel having correlations at all, not on this key having any: a
            // key without members still gets its rule if the panel has some.
            if (groups.RowCount() > 0)
                FDoc.AddRule();
        }
    }

    // ---- Section 8 ----
    void CorrelationsSection()
    {
        // The system events come from the panel data, while the correlations themselves come from
        // the separate correlations data set.
        const TDataSet &events = Nested("SystemEvent");
        for (int g = 0; g < FCorrelations.RowCount(); ++g) {
            const auto value = [&](const char *Name) { return FCorrelations.Value(g, QLatin1String(Name)); };
            const QString reset = ResetOptionText(events, value("Number").toInt());
            // The reset option is compared with None before it is translated, and its cell is then
            // blank. Comparing the translated text would fail in another language.
            const TReportRow settings{
                {{Val(Tx("Activation Count: ") + value("ActivationCount"), 150), Val(Tx("Delay: ") + value("Delay"), 100),
                  Val(Tx("InSuiteSignalSilence: ") + value("InSuiteSignalSilence"), 180),
                  Val(reset == QLatin1String("None") ? QString() : Tx("Reset Option: ") + TranslateText(reset))}}};
            const TDataSet &members = FCorrelations.Nested(g, QStringLiteral("Members"));
            for (int m = 0; m < members.RowCount(); ++m) {
                std::vector<TReportRow> captions;
                // The settings belong to the correlation as a whole, so they are put above its
                // first member type and not repeated for the following ones.
                if (m == 0)
                    captions.push_back(settings);
                // Starts from a caption cell and takes off its fill and frame, which leaves an
                // underlined subtitle above the column captions.
                TReportCell type = Cap(TranslatedValue(members.Value(m, QStringLiteral("MemberType"))), 150);
                type.Underline = true;
                type.Fill = TCellFill::cfNone;
                type.Framed = false;
                captions.push_back(TReportRow{{{type}}});
                for (TReportRow &row : MemberCaptions())
                    captions.push_back(std::move(row));
                // Each member type opens the same context again, with the same heading but its own
                // subtitle, and there is no close in between. The single Close after the loop ends
                // the last one.
                Open(ccCorrelation, value("Description"), std::move(captions));
                MemberRows(members, m);
            }
            Close(ccCorrelation);
            FDoc.AddRule();
        }
    }

    // Prints one member type's lists in a fixed order: detectors, modules, zones, NAC zones and
    // system events. Each kind fills the same seven columns and leaves blank what it does not
    // have.
    void MemberRows(const TDataSet &Members, int Row)
    {
        for (const auto &[list, group] : {std::pair{"Detector", "Detector"}, std::pair{"Module", "Module"}}) {
            const TDataSet &devices = Members.Nested(Row, QLatin1String(list));
            for (int d = 0; d < devices.RowCount(); ++d) {
                const auto dv = [&](const char *Name) { return devices.Value(d, QLatin1String(Name)); };
                // The device type is a field of the member itself here, so no panel lookup takes
                // place as it does in the zone lists.
                FDoc.AddRow(Cells({Tx(group), ModelText(dv("Model")), dv("Loop"), dv("Address"),
                                   TranslatedValue(dv("DeviceType")), dv("MessageLine1"), dv("MessageLine2")},
                                  MemberWidths, false));
            }
        }
        // The third name is the field that holds the type, which differs between the two lists:
        // ZoneType for zones, NacType for NAC zones. The zone's number goes into the Description
        // column, and loop and address stay blank.
        for (const auto &[list, group, type] :
             {std::tuple{"Zone", "Zone", "ZoneType"}, std::tuple{"NACZone", "NAC Zone", "NacType"}}) {
            const TDataSet &zones = Members.Nested(Row, QLatin1String(list));
            for (int z = 0; z < zones.RowCount(); ++z) {
                const auto zv = [&](const char *Name) { return zones.Value(z, QLatin1String(Name)); };
                FDoc.AddRow(Cells({Tx(group), zv("Number"), QString(), QString(), TranslatedValue(zv(type)),
                                   zv("MessageLine1"), zv("MessageLine2")},
                                  MemberWidths, false));
            }
        }
        // A system event has just a name to show, and it goes into the Type column.
        const TDataSet &events = Members.Nested(Row, QStringLiteral("SystemEvent"));
        for (int e = 0; e < events.RowCount(); ++e)
            FDoc.AddRow(Cells({Tx("Events"), QString(), QString(), QString(), events.Value(e, QStringLiteral("Name")),
                               QString(), QString()},
                              MemberWidths, false));
    }

    // ---- Sections 9 to 11 ----
    void AnnunciatorsSection()
    {
        // Opened before the list is looked at, so the heading and the captions are handed over
        // even when there are no annunciators.
        Open(ccAnnunciators, Tx("Annunciators"),
             {TReportRow{{Cells({Tx("No"), Tx("Type"), Tx("Expanders"), Tx("Message Line 1"), Tx("Message Line 2")},
                                ListWidths, true)}}});
        const TDataSet &annunciators = Nested("Annunciator");
        for (int a = 0; a < annunciators.RowCount(); ++a) {
            const auto value = [&](const char *Name) { return annunciators.Value(a, QLatin1String(Name)); };
            FDoc.AddRow(Cells({value("Number"), TranslatedValue(value("AnnunciatorType")), value("Expanders"),
                               value("LabelLine1"), value("LabelLine2")},
                              ListWidths, false));
        }
        Close(ccAnnunciators);
        FDoc.AddRule();
    }

    void PrinterSection()
    {
        FDoc.AddHeading(Tx("Printer"));
        FDoc.AddRow({Cap(Tx("Printer Type:"), 90), Val(TranslatedValue(Field("PrinterType")), 200)});
    }

    void NACSection()
    {
        FDoc.AddHeading(Tx("NAC"));
        FDoc.AddRow(Cells({Tx("No"), Tx("Type"), Tx("Class"), Tx("Message Line 1"), Tx("Message Line 2")}, ListWidths, true));
        const TDataSet &nacs = Nested("NACZone");
        // These hold the classes of circuits 1 and 2 as the rows go by. They start empty, so the
        // pairing below works when circuits 1 and 2 come before 3 and 4 in the data.
        QString nac1Class, nac2Class;
        for (int n = 0; n < nacs.RowCount(); ++n) {
            const auto value = [&](const char *Name) { return nacs.Value(n, QLatin1String(Name)); };
            const QString number = value("Number");
            // Circuits 3 and 4 follow the class of circuits 1 and 2: class A pairs them.
            const int circuit = number.toInt();
            // With circuit 1 of class A, circuit 3 is skipped; with circuit 1 of class B it is
            // printed. Circuit 4 depends on circuit 2 in the same way. Circuits 1 and 2 are
            // remembered and then printed like the others.
            if (circuit == 1)
                nac1Class = value("NACClass");
            else if (circuit == 2)
                nac2Class = value("NACClass");
            else if ((circuit == 3 && nac1Class == QLatin1String("A")) || (circuit == 4 && nac2Class == QLatin1String("A")))
                continue;
            FDoc.AddRow(Cells({number, TranslatedValue(value("NACType")), value("NACClass"), value("MessageLine1"),
                               value("MessageLine2")},
                              ListWidths, false));
        }
        FDoc.AddRule();
    }

    // Not owned by the builder.
    TTovraPanel *FPanel;
    const TDataSet &FData;
    const TDataSet &FCorrelations;
    TDeviceTypeCaptions &FCaptions;
    TReportDoc FDoc;
    // One flag for each context number, with the + 1 making room for ccAnnunciators itself. Open
    // and Close are what keep it in step with the document.
    std::array<bool, ccAnnunciators + 1> FOpen{};
};

} // namespace

// For callers that have no caption lookup to share: it makes one that lives as long as the build.
TReportDoc BuildConfigurationReport(TTovraPanel *Panel, const TDataSet &PanelData, const TDataSet &Correlations,
                                    const QString &ProjectName)
{
    TDeviceTypeCaptions captions(Panel);
    return BuildConfigurationReport(Panel, PanelData, Correlations, ProjectName, captions);
}

TReportDoc BuildConfigurationReport(TTovraPanel *Panel, const TDataSet &PanelData, const TDataSet &Correlations,
                                    const QString &ProjectName, TDeviceTypeCaptions &Captions)
{
    // The sections read row 0 without checking it, so a data set without a panel is refused here,
    // before the builder exists.
    if (PanelData.RowCount() < 1)
        throw Exception(QStringLiteral("The panel document holds no panel."));
    return TConfigurationReport(Panel, PanelData, Correlations, Captions).Build(ProjectName);
}

TReportDoc BuildConfigurationReport(TPanelBase *Panel, const QString &DataFile, const QString &ProjectName)
{
    // The cast gives null both for a null pointer and for a panel of another kind, so one test
    // covers the two cases.
    auto *panel = dynamic_cast<TTovraPanel *>(Panel);
    if (!panel)
        throw Exception(QStringLiteral("The configuration report needs its addressable panel."));
    // The report shows the panel as its file holds it; the panel's own document is that, unparsed,
    // while nothing changed it or its file since it was read or saved (as just before a report).
    const XmlDocumentPtr held = panel->Document().IsNull() ? XmlDocumentPtr() : panel->Document().OwnerDocument();
    // The held document goes along with the file name and is a null pointer when the panel has no
    // document.
    const TDataSet data = ReadTovraPanelDataSet(XmlDocument::LoadFromFile(DataFile, held));
    // One lookup serves both the correlations and the report, and it has to outlive both calls.
    TDeviceTypeCaptions captions(panel);
    TCorrelationsBuild correlations = StartCorrelations(*panel, data, CorrelationFilesOf(panel->GetPanelName()), captions);
    TReportDoc report = BuildConfigurationReport(panel, data, correlations.Correlations, ProjectName, captions);
    // Called after the report is built, since that needs just the data set in the result, and
    // before the return, so the caller gets the report once this call has come back. If the build
    // throws, this line is not reached.
    correlations.WaitWritten();
    return report;
}

} // namespace qorv
