/*
 * Prepares the panel document and lays it out as the printed dialer report. Preparation trims the
 * data set first: it drops disabled telco accounts, unused correlation groups and, on older
 * databases, event 3028. The builder then runs the same row printer over that data for the telco
 * accounts and again for the IP accounts, with a different event filter per account. Before an
 * enabled account prints, a scan sets the presence flags, which decide whether it appears and
 * where its closing rules fall. Preparation must come first, because the builder takes an empty
 * account table to mean that the telco accounts are all disabled.
 */
#include "reports/dialer/DialerReport.h"

#include "documents/XmlDocument.h"
#include "foundation/Common.h"
#include "foundation/TovraFiles.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/PrintedText.h"
#include "reports/dialer/DialerCodes.h"

#include <iterator>

namespace qorv {

namespace {

constexpr int FirstFullDatabaseVersion = 14; // correlation groups and "Outputs Are Latched" from here on
constexpr int TelcoContext = 1;
constexpr int IPContext = 2;


// Fills with "0" on the left, so that loop "1" prints as "001" and address "23" as "023".
QString ThreeDigits(const QString &Number)
{
    return PadLeft(Number, 3, QLatin1Char('0'));
}

// Stops at the first event that passes; an owner without event records gives false.
bool AnyEventPasses(const TDataSet &Owners, int Row, const TDataSet::Predicate &Pass)
{
    const TDataSet &events = Owners.Nested(Row, EventRecords);
    for (int e = 0; e < events.RowCount(); ++e)
        if (Pass(events, e))
            return true;
    return false;
}

bool AnyOwnerPasses(const TDataSet &Owners, const TDataSet::Predicate &Pass)
{
    for (int row = 0; row < Owners.RowCount(); ++row)
        if (AnyEventPasses(Owners, row, Pass))
            return true;
    return false;
}

// Both masks of each owner are collected, so a group named only in the input mask or only in the
// output mask still counts as used.
QStringList CorrelationMasks(const TDataSet &Owners)
{
    QStringList masks;
    for (int row = 0; row < Owners.RowCount(); ++row)
        masks << Owners.Value(row, QStringLiteral("CorrelationIN1")) << Owners.Value(row, QStringLiteral("CorrelationOUT"));
    return masks;
}

// The five presence flags of an account.
struct TPresence
{
    // PrepareAccount returns a fresh set with all flags false at the start, so nothing carries
    // over from the account before.
    bool Devices = false, Zones = false, NACs = false, SystemEvents = false, Correlations = false;
};

// One row of the list: group, messages (two lines), loop, address or number, event, Contact ID.
struct TDialerLine
{
    // An empty Message2 keeps the row to a single line; see MakeRow.
    QString Group, Message1, Message2, Loop, Number, EventName, Cid;
};

// The heading row and the event rows both index this array by cell position. Adding, removing or
// moving a column means changing it together with the text arrays in MakeRow and HeadingsRow.
const double Widths[] = {66, 0, 36, 46, 120, 72};

TReportRow MakeRow(const TDialerLine &Line)
{
    const QString first[] = {Line.Group, Line.Message1, Line.Loop, Line.Number, Line.EventName, Line.Cid};
    TReportRow row;
    row.Lines.emplace_back();
    for (std::size_t i = 0; i < std::size(first); ++i)
        row.Lines[0].push_back(TReportCell{first[i], Widths[i]});
    // The second line repeats all the columns with empty text and the same widths, so that
    // Message2 lands directly under Message1.
    if (!Line.Message2.isEmpty()) {
        row.Lines.emplace_back();
        for (std::size_t i = 0; i < std::size(first); ++i)
            row.Lines[1].push_back(TReportCell{i == 1 ? Line.Message2 : QString(), Widths[i]});
    }
    return row;
}

// Without Contact ID codes the last heading is blank, but its cell stays, so the columns keep
// their places.
TReportRow HeadingsRow(bool ShowCid)
{
    const QString texts[] = {Tx("Group"), Tx("Messages"), Tx("Loop"), Tx("Address"), Tx("Event"),
                             ShowCid ? Tx("CID") : QString()};
    TReportRow row;
    row.Lines.emplace_back();
    for (std::size_t i = 0; i < std::size(texts); ++i)
        row.Lines[0].push_back(TReportCell{texts[i], Widths[i], TCellAlign::caLeft, true, true});
    return row;
}

// Keeps references to the data and the document, so both must outlive the builder.
class TDialerReportBuilder
{
public:
    TDialerReportBuilder(TDialerReportData &Data, TReportDoc &Doc) : FData(Data), FDoc(Doc) {}

    void Build()
    {
        TelcoSection();
        IPSection();
    }

private:
    TDialerReportData &FData;
    TReportDoc &FDoc;
    TPresence FPresence;
    bool FTelcoNotePrinted = false;

    TDataSet &Panel() { return FData.Panel; }
    // The tables are nested in row 0 of the panel. PrepareDialerReportData appends that row when
    // the document yields none, which keeps this index valid for an empty document.
    TDataSet &Set(const char *Name) { return Panel().Nested(0, QLatin1String(Name)); }
    bool FullDatabase() const { return FData.DatabaseVersion >= FirstFullDatabaseVersion; }

    // Scans the data with the same predicate that Rows gets later, so the flags and the printed
    // rows speak of the same account. The loop walk ends as soon as one detector or module event
    // passes, since a single hit settles the flag.
    TPresence PrepareAccount(const TDataSet::Predicate &Pass)
    {
        TPresence presence;
        TDataSet &loops = Set("Loop");
        for (int loop = 0; loop < loops.RowCount() && !presence.Devices; ++loop)
            presence.Devices = AnyOwnerPasses(loops.Nested(loop, QStringLiteral("Detector")), Pass)
                               || AnyOwnerPasses(loops.Nested(loop, QStringLiteral("Module")), Pass);
        presence.Zones = AnyOwnerPasses(Set("Zone"), Pass);
        presence.NACs = AnyOwnerPasses(Set("NACZone"), Pass);
        presence.SystemEvents = AnyOwnerPasses(Set("SystemEvent"), Pass);
        presence.Correlations = AnyOwnerPasses(Set("Correlation"), Pass);
        return presence;
    }

    // NAC events alone do not bring an account into the report, because Rows has no NAC section.
    // Correlation events count only from database version 14, as their rows are printed only from
    // there on.
    bool Shows(const TPresence &Presence) const
    {
        return Presence.Devices || Presence.Zones || Presence.SystemEvents
               || (Presence.Correlations && FullDatabase());
    }

    // The account line and the column headings are given to the context itself and not added as
    // ordinary rows. The context number tells the telco and the IP headings apart.
    void OpenAccount(int Context, const QString &Heading, const QString &AccountId, bool ShowCid)
    {
        TReportRow id;
        id.Lines.push_back({TReportCell{Tx("Account ID:"), 66, TCellAlign::caLeft, true}, TReportCell{AccountId}});
        FDoc.OpenContext(Context, Heading, {id, HeadingsRow(ShowCid)});
    }

    // A closing rule ends the telco continuation, whichever section prints it.
    void ClosingRule()
    {
        FDoc.AddRule();
        FDoc.CloseContext(TelcoContext);
    }

    // The rows of one account: loop devices, zones, correlation groups, system events, each
    // group's columns on its first row only (correlation groups on every row).
    void Rows(const TDataSet::Predicate &Pass, bool Enabled, bool ShowCid, bool IPSection)
    {
        if (!Enabled)
            return;
        // Always overrides the account's format: correlation groups use it, so their codes print
        // even in an account whose other rows leave the column empty.
        const auto cid = [&](const QString &Code, bool Always = false) { return ShowCid || Always ? Code : QString(); };
        TDataSet &loops = Set("Loop");
        for (int loop = 0; loop < loops.RowCount(); ++loop) {
            const QString num = loops.Value(loop, QStringLiteral("Num"));
            // The word serves both as the name of the nested table and, translated, as the printed
            // group, so it cannot be reworded for the print alone. Within each loop the detectors
            // come before the modules.
            for (const char *kind : {"Detector", "Module"}) {
                const TDataSet &devices = loops.Nested(loop, QLatin1String(kind));
                for (int d = 0; d < devices.RowCount(); ++d) {
                    const QString address = devices.Value(d, QStringLiteral("Address"));
                    // First refers to the first printed event, not the first stored one. If a
                    // device has three events and only the second and third pass, the second
                    // carries the group, messages, loop and address, and the third leaves them
                    // blank.
                    EventRows(devices, d, Pass, false, [&](const TDataSet &Events, int E, bool First) {
                        return TDialerLine{First ? Tx(kind) : QString(),
                                           First ? PrintedText(devices.Value(d, QStringLiteral("MessageLine1"))) : QString(),
                                           First ? PrintedText(devices.Value(d, QStringLiteral("MessageLine2"))) : QString(),
                                           First ? ThreeDigits(num) : QString(), First ? ThreeDigits(address) : QString(),
                                           PrintedText(Events.Value(E, QStringLiteral("Name"))),
                                           cid(DeviceContactId(Events.Value(E, QStringLiteral("CID")), num, address))};
                    });
                }
            }
        }
        // The closing rules here follow FPresence and not the rows actually added, so the flags
        // must have been set for this account, with the same predicate, before Rows is called.
        if (FPresence.Devices && !FPresence.Zones && !FPresence.NACs && !FPresence.SystemEvents)
            ClosingRule();

        const TDataSet &zones = Set("Zone");
        for (int z = 0; z < zones.RowCount(); ++z) {
            const QString number = zones.Value(z, QStringLiteral("Number"));
            EventRows(zones, z, Pass, false, [&](const TDataSet &Events, int E, bool First) {
                return TDialerLine{First ? Tx("Zone") : QString(),
                                   First ? PrintedText(zones.Value(z, QStringLiteral("MessageLine1"))) : QString(),
                                   First ? PrintedText(zones.Value(z, QStringLiteral("MessageLine2"))) : QString(),
                                   QString(), First ? ThreeDigits(number) : QString(),
                                   PrintedText(Events.Value(E, QStringLiteral("Name"))),
                                   cid(ZoneContactId(Events.Value(E, QStringLiteral("CID")), number))};
            });
        }
        if (FPresence.Zones && !FPresence.SystemEvents && !FPresence.Correlations)
            ClosingRule();

        // Older databases skip the groups even if the document holds some.
        if (FullDatabase()) {
            const TDataSet &groups = Set("Correlation");
            for (int g = 0; g < groups.RowCount(); ++g)
                EventRows(groups, g, Pass, false, [&](const TDataSet &Events, int E, bool) {
                    return TDialerLine{Tx("Correlation"), PrintedText(groups.Value(g, QStringLiteral("Description"))),
                                       QString(), QString(), ThreeDigits(groups.Value(g, QStringLiteral("Number"))),
                                       PrintedText(Events.Value(E, QStringLiteral("Name"))),
                                       cid(SystemContactId(Events.Value(E, QStringLiteral("CID"))), true)};
                });
        }
        if (FPresence.Correlations && !FPresence.SystemEvents && (IPSection || FullDatabase()))
            ClosingRule();

        const TDataSet &system = Set("SystemEvent");
        for (int s = 0; s < system.RowCount(); ++s) {
            const QString id = system.Value(s, QStringLiteral("ID"));
            // The group word and the point number stand on every system event row; only the name
            // is limited to the first. The ID goes through the internal points table, while the
            // Contact ID code comes from the event record.
            EventRows(system, s, Pass, !SystemEventPrints(id), [&](const TDataSet &Events, int E, bool First) {
                return TDialerLine{Tx("Events"), First ? PrintedText(system.Value(s, QStringLiteral("Name"))) : QString(),
                                   QString(), QString(), OnMatchPanelEventID(FData.Points, id),
                                   PrintedText(Events.Value(E, QStringLiteral("Name"))),
                                   cid(SystemContactId(Events.Value(E, QStringLiteral("CID"))))};
            });
        }
        // PrepareAccount does not ask SystemEventPrints, so an account whose system events are all
        // hidden still gets this rule.
        if (FPresence.SystemEvents)
            ClosingRule();
    }

    // The event rows of one group that pass; Hidden keeps the rows out (the group's marker still
    // counts as printed).
    template <class MakeLine>
    void EventRows(const TDataSet &Owners, int Row, const TDataSet::Predicate &Pass, bool Hidden, MakeLine Make)
    {
        const TDataSet &events = Owners.Nested(Row, EventRecords);
        bool first = true;
        for (int e = 0; e < events.RowCount(); ++e) {
            if (!Pass(events, e) || Hidden)
                continue;
            // The flag is cleared only after a row was added; clearing it for skipped events would
            // lose the group's columns altogether.
            FDoc.AddRow(MakeRow(Make(events, e, first)));
            first = false;
        }
    }

    // System event rows that the panel cannot raise are left out: "Outputs Are Latched" before
    // database version 14, the second loop's events on a one-loop panel, and the faults of NAC 3
    // and 4 unless the panel has more than two NAC zones and NAC 1 (2) is not of class A.
    bool SystemEventPrints(const QString &IdText)
    {
        bool ok = false;
        const int id = IdText.toInt(&ok);
        // The exclusions below all go by number, so an ID that is no number is printed.
        if (!ok)
            return true;
        if (id == 3028 && !FullDatabase())
            return false;
        // Event 2005 is hidden when NumberOfLoop is "1" and printed for "2"; an empty or other
        // value keeps the second loop's events in.
        if (id >= 2000 && id <= 2999 && Panel().Value(0, QStringLiteral("NumberOfLoop")).trimmed() == QLatin1String("1"))
            return false;
        // The NAC rows count from 0: 7003 looks at the class in row 0 and 7004 at the class in row
        // 1. With two NAC zones both events are hidden; with four, of which only the first is of
        // class A, 7003 is hidden and 7004 prints.
        if (id == 7003 || id == 7004) {
            const TDataSet &nacs = Set("NACZone");
            const int nac = id == 7003 ? 0 : 1;
            return nacs.RowCount() > 2 && nacs.Value(nac, QStringLiteral("NACClass")) != QLatin1String("A");
        }
        return true;
    }

    void TelcoSection()
    {
        TDataSet &accounts = Set("Account");
        // Accounts with code "FFFF" were filtered out during preparation, so no rows here means
        // that no account is enabled.
        if (accounts.RowCount() == 0) {
            // Every telco account is disabled: one header without an account, the note, a rule.
            OpenAccount(TelcoContext, Tx("Telco Account"), QString(), false);
            if (!FTelcoNotePrinted && Set("SystemEvent").RowCount() > 0) {
                FDoc.AddNote(Tx("All Telco Accounts are disabled."));
                FTelcoNotePrinted = true;
            }
            ClosingRule();
            return;
        }
        for (int a = 0; a < accounts.RowCount(); ++a) {
            // Converting to a number and back drops blanks and leading zeros: "01" becomes "1" and
            // so matches events marked "Account_1". Text that is no number becomes "0".
            const QString number = QString::number(accounts.Value(a, QStringLiteral("Number")).trimmed().toInt());
            const bool showCid = accounts.Value(a, QStringLiteral("Format")) == QLatin1String("CID");
            // Events marked "Account_1_2" pass for whichever account is being printed, so an event
            // shared in this way is listed again under each one.
            const auto pass = FieldIsOneOf(QStringLiteral("Account"),
                                           {QStringLiteral("Account_") + number, QStringLiteral("Account_1_2")});
            FPresence = PrepareAccount(pass);
            // An enabled account with nothing to print gets no heading at all.
            if (!Shows(FPresence))
                continue;
            OpenAccount(TelcoContext, Tx("Telco Account") + QLatin1Char(' ') + accounts.Value(a, QStringLiteral("Number")),
                        accounts.Value(a, QStringLiteral("AccountCode")), showCid);
            Rows(pass, true, showCid, false);
        }
    }

    void IPSection()
    {
        const TDataSet &settings = Set("IPSetting");
        for (int i = 0; i < settings.RowCount(); ++i) {
            const QString id = settings.Value(i, QStringLiteral("ID"));
            const QString number = settings.Value(i, QStringLiteral("Number"));
            // Number "FFFF" marks a disabled IP account. Such an account is not scanned for events
            // and always prints its heading with a note, whereas an enabled account without events
            // is skipped.
            const bool enabled = number != QLatin1String("FFFF");
            const auto pass = FieldContains(QStringLiteral("IPAccountString"), id);
            if (enabled) {
                FPresence = PrepareAccount(pass);
                if (!Shows(FPresence))
                    continue;
            }
            // A disabled account's number is only the "FFFF" marker, so its Account ID is left
            // blank. IP accounts always show Contact ID codes.
            OpenAccount(IPContext, Tx("IP Account") + QLatin1Char(' ') + id, enabled ? number : QString(), true);
            if (enabled) {
                Rows(pass, true, true, true);
                continue;
            }
            FDoc.AddNote(Tx("This IP Account is disabled"));
            ClosingRule();
            FDoc.CloseContext(IPContext);
        }
    }
};

} // namespace

// Changes the data set in place. It does not call AddIPAccountStrings; the overload that takes
// file names does so before it comes here.
void PrepareDialerReportData(TDialerReportData &Data)
{
    TDataSet &panel = Data.Panel;
    // The nested tables below are all reached through row 0, so an empty document needs one row
    // first.
    if (panel.RowCount() == 0)
        panel.AppendRow();
    panel.Nested(0, QStringLiteral("Account")).Filter([](const TDataSet &Accounts, int Row) {
        return Accounts.Value(Row, QStringLiteral("AccountCode")) != QLatin1String("FFFF");
    });

    QStringList masks;
    const TDataSet &loops = panel.Nested(0, QStringLiteral("Loop"));
    for (int loop = 0; loop < loops.RowCount(); ++loop)
        masks << CorrelationMasks(loops.Nested(loop, QStringLiteral("Module")))
              << CorrelationMasks(loops.Nested(loop, QStringLiteral("Detector")));
    for (const char *owners : {"Zone", "NACZone", "SystemEvent"})
        masks << CorrelationMasks(panel.Nested(0, QLatin1String(owners)));
    // The masks are gathered before event 3028 is filtered out below, so a group used only by that
    // event is kept on older databases too.
    const std::vector<bool> used = UsedCorrelations(masks, MaxCorrelations);
    panel.Nested(0, QStringLiteral("Correlation")).Filter([&used](const TDataSet &Groups, int Row) {
        bool ok = false;
        const int number = Groups.Value(Row, QStringLiteral("Number")).trimmed().toInt(&ok);
        // Group numbers start at 1 and the vector at 0, so group 1 reads used[0]. The range test
        // must stand before the index; a number that cannot be read drops the group.
        return ok && number >= 1 && number <= MaxCorrelations && used[std::size_t(number - 1)];
    });

    bool ok = false;
    const int version = panel.Value(0, QStringLiteral("DatabaseVersion")).trimmed().toInt(&ok);
    // Must be set before the version test below, which would otherwise see the default.
    Data.DatabaseVersion = ok ? version : 1;
    // Before version 14 the panel has no "Outputs Are Latched" event.
    if (Data.DatabaseVersion < FirstFullDatabaseVersion)
        panel.Nested(0, QStringLiteral("SystemEvent")).Filter([](const TDataSet &Events, int Row) {
            return Events.Value(Row, QStringLiteral("ID")).trimmed() != QLatin1String("3028");
        });
}

TDialerReportData PrepareDialerReportData(const QString &DataFile, const QString &InternalPointsFile)
{
    TDialerReportData data;
    data.Panel = ReadTovraPanelDataSet(XmlDocument::LoadFromFile(DataFile));
    AddIPAccountStrings(data.Panel);
    PrepareDialerReportData(data);
    data.Points = OpenInternalPoints(InternalPointsFile);
    return data;
}

TReportDoc BuildDialerReport(TDialerReportData Data, const QString &ProjectName, const TReportDoc::Clock &Now)
{
    TReportDoc doc;
    // The clock has to be set before DateText is called for the frame lines.
    if (Now)
        doc.SetClock(Now);
    doc.Page.JobTitle = Tx("Tovra Dialer Report");
    doc.Frame.Title = Tx("Tovra Dialer Report");
    doc.Frame.Date = TFramePlace::fpNone;
    doc.Frame.PageNumber = TFramePlace::fpFooter;
    const QString panelName = Data.Panel.RowCount() > 0 ? Data.Panel.Value(0, QStringLiteral("PanelName")) : QString();
    doc.Frame.Lines = {{Tx("Date :"), doc.DateText()}, {Tx("Project :"), ProjectName}, {Tx("Panel :"), panelName}};
    TDialerReportBuilder(Data, doc).Build();
    return doc;
}

QString InternalPointsFile()
{
    // The application folder is used only while no TovraFiles object is set.
    return TovraFiles ? TovraFiles->InternalPointsPath() : AppFolder + QStringLiteral("InternatlPoints.XML");
}

void RegisterDialerReports()
{
    // The points path is worked out inside the builder, at each report, so registering does not
    // depend on TovraFiles being set already.
    RegisterReportBuilder(QLatin1String(DialerReportKind), [](const TReportRequest &Request) {
        return BuildDialerReport(PrepareDialerReportData(Request.DataFile, InternalPointsFile()), Request.ProjectName);
    });
}

} // namespace qorv
