/*
 * Turns the prepared pair of panel datasets into a printable document, the actual value beside the
 * expected one. BuildTovraDiffReport writes the title lines, then runs one TTovraDiffWriter, whose
 * Write calls the section methods in printing order. A section pairs the two sides as TDiffPair
 * rows, compares fields, mostly through FieldDiffers, and hands what differs to FBlock. The
 * sections share the sticky FFlag, which decides on headings and separators, and FLoopLimit, set
 * by the first section and read by the loops. The data must be filled before the writer runs; the
 * overload taking two panels does that itself.
 */
#include "reports/difference/TovraDiffReport.h"

#include "foundation/Common.h"
#include "panels/TovraModels.h"
#include "reportengine/PrintedText.h"
#include "reports/difference/DiffBlock.h"
#include "reports/difference/DiffCompare.h"
#include "reports/difference/DiffFormats.h"
#include "reports/difference/DiffRows.h"
#include "reports/difference/TovraDiffData.h"

namespace qorv {

namespace {

// The rows of one block of the report's table.
const std::vector<TDiffRowSpec> &TovraDiffRows(const char *Block)
{
    return DiffRows(QStringLiteral("reports/TovraDiffRows.txt"), QLatin1String(Block));
}

// Holds the state of one pass over the data. FFlag and FLoopLimit carry over from section to
// section, so an instance is meant for a single Write.
class TTovraDiffWriter
{
public:
    // FData and FOptions are kept as references, so both arguments must outlive the writer. The
    // correlation bit count comes from the expected panel and is applied to both sides.
    TTovraDiffWriter(const TTovraDiffData &Data, const TDiffReportOptions &Options, TReportDoc &Doc)
        : FData(Data), FOptions(Options), FBlock(Doc, QStringLiteral("Tovra QORV Data")),
          FPanel(Data.ActualPanelData, Data.ExpectedPanelData),
          FBitCount(Data.ExpectedPanel().MaxCorrelationIndex())
    {
    }

    void Write()
    {
        // Must come before Loops, because it sets the FLoopLimit that LoopInRange tests; until
        // then the limit is 0 and a loop numbered 1 would count as out of range.
        PanelConfiguration();
        NACZones();
        Zones();
        TelcoDialer();
        TelcoAccounts();
        OffPremisesDefaults();
        SystemEvents();
        Printer();
        Annunciators();
        Loops();
        Correlations();
        UserKeys();
        IPDialers();
        IPAccounts();
    }

private:
    // ---- Comparisons ----
    bool FieldDiffers(const TDiffPair &Pair, const QString &Field)
    {
        const bool differs = !SameText(Pair.Actual(Field), Pair.Expected(Field));
        // The flag is only ever raised here, never lowered: one difference keeps it set through
        // later equal fields until a section clears it.
        FFlag = FFlag || differs;
        return differs;
    }
    bool FieldDiffers(const TDiffPair &Pair, const char *Field) { return FieldDiffers(Pair, QLatin1String(Field)); }
    // Every field tested (each sets the flag), any differs.
    bool AnyDiffers(const TDiffPair &Pair, std::initializer_list<const char *> Fields)
    {
        bool any = false;
        for (const char *field : Fields)
            any = FieldDiffers(Pair, field) || any;
        return any;
    }
    static bool Silent(const TDiffPair &Pair, const char *Field)
    {
        // Same test as FieldDiffers but without touching FFlag, for callers that only need the
        // answer.
        return !SameText(Pair.Actual(QLatin1String(Field)), Pair.Expected(QLatin1String(Field)));
    }
    // The text naming a row: the panel's, or the project's where the panel has no such row.
    static QString Key(const TDiffPair &Pair, const char *Field)
    {
        const QString field = QLatin1String(Field);
        return Pair.HasActualRow() ? Pair.Actual(field) : Pair.Expected(field);
    }
    bool IsDaylightSavings() const
    {
        // Only the actual side is asked, and case does not matter: "Yes" on the read panel counts,
        // whatever the project says.
        return FPanel.Actual(QStringLiteral("DaylightSavings")).toUpper() == QLatin1String("YES");
    }
    // With a limit of 2, loops 1 and 2 are in range and loop 3 is not. A loop number that is not a
    // whole number was stored as 0 and so passes for any limit from 0 up.
    bool LoopInRange() const { return FLoopLimit >= FCurrentLoop; }
    static bool IsKind(const TDiffPair &Devices, const char *Kind, bool Actual)
    {
        const QString kind = Actual ? Devices.Actual(QStringLiteral("Kind")) : Devices.Expected(QStringLiteral("Kind"));
        return kind == QLatin1String(Kind);
    }
    // Kind is matched exactly against "None", so any other text counts as a device. Actual
    // "Detector" against expected "None" makes AnyDevice and EitherDetector true but BothDevices
    // false.
    static bool AnyDevice(const TDiffPair &D) { return !(IsKind(D, "None", true) && IsKind(D, "None", false)); }
    static bool BothDevices(const TDiffPair &D) { return !IsKind(D, "None", true) && !IsKind(D, "None", false); }
    static bool EitherDetector(const TDiffPair &D) { return IsKind(D, "Detector", true) || IsKind(D, "Detector", false); }

    // ---- Printing ----
    void Row(const TDiffPair &Pair, const TDiffRowSpec &Spec)
    {
        FBlock.Row(Spec.Caption, Spec.ShowActual(Pair.Actual(Spec.Field)), Spec.ShowExpected(Pair.Expected(Spec.Field)));
    }
    // TovraDiffRows that print when their field differs (each field is compared, and sets the flag, first).
    void RowsWhenDiffer(const TDiffPair &Pair, const std::vector<TDiffRowSpec> &Specs, bool Allowed = true)
    {
        for (const TDiffRowSpec &spec : Specs)
            if (FieldDiffers(Pair, spec.Field) && Allowed)
                Row(Pair, spec);
    }
    // Compares every row's field; whether any differs.
    bool AnyDiffers(const TDiffPair &Pair, const std::vector<TDiffRowSpec> &Specs)
    {
        bool any = false;
        for (const TDiffRowSpec &spec : Specs)
            any = FieldDiffers(Pair, spec.Field) || any;
        return any;
    }
    void NumberLine(const char *Caption, const QString &Value, bool Headings = true)
    {
        // Names the item that the following rows belong to. Callers pass Headings as false when
        // they decide later whether any columns follow.
        FBlock.NumberLine(QLatin1String(Caption), Value);
        if (Headings)
            FBlock.ColumnHeadings();
    }
    void CorrelationRows(const TDiffPair &Pair, const char *Caption, const char *Field, bool Continuation)
    {
        // Both stored values become readable lists first, and the lists are what gets measured and
        // split below, not the stored text.
        const QString actual = CorrelationList(Pair.Actual(QLatin1String(Field)), FBitCount);
        const QString expected = CorrelationList(Pair.Expected(QLatin1String(Field)), FBitCount);
        FBlock.Row(QLatin1String(Caption), FirstLine(actual), FirstLine(expected));
        // One long side is enough for a second row, so that the two columns stay level; the
        // caption is left empty there because the row continues the one above.
        if (Continuation && (actual.size() > DiffLineWidth || expected.size() > DiffLineWidth))
            FBlock.Row(QString(), ContinuationLine(actual), ContinuationLine(expected));
    }
    QString Coders(const TDiffPair &Pair, bool Actual) const
    {
        QStringList values;
        // The four values always appear together, joined by blanks, even if just one of them
        // differs, so the reader sees the whole code sequence.
        for (const char *field : {"Coder1", "Coder2", "Coder3", "Coder4"})
            values << (Actual ? Pair.Actual(QLatin1String(field)) : Pair.Expected(QLatin1String(field)));
        return values.join(QLatin1Char(' '));
    }
    void CoderRow(const TDiffPair &Pair, bool Allowed = true)
    {
        // The comparison comes before Allowed, so a coder difference raises FFlag even when the
        // row is held back.
        if (AnyDiffers(Pair, {"Coder1", "Coder2", "Coder3", "Coder4"}) && Allowed)
            FBlock.Row(QStringLiteral("Coder"), Coders(Pair, true), Coders(Pair, false));
    }
    // The event rows of zones and system events.
    void NotificationRows(const TDiffPair &Events)
    {
        // "LCD", "4/2 Active" and "4/2 Restore" never print.
        RowsWhenDiffer(Events, TovraDiffRows("event"));
    }

    // ---- Sections of the panel's own settings ----
    void PanelConfiguration()
    {
        FBlock.Heading(QStringLiteral("Panel Configuration"));
        // An empty std::function would throw when called, hence the test; the callback is
        // optional.
        if (FOptions.OnFirstSection)
            FOptions.OnFirstSection();
        // Cleared so that the flag tested for the column headings reflects this section's
        // comparisons alone.
        FFlag = false;
        // A loop count that is no whole number: the read panel's own.
        FLoopLimit = WholeNumber(FPanel.Actual(QStringLiteral("NumberOfLoop")), FData.ActualPanel().LoopCount());

        // The single bar evaluates both calls, where || would leave out the second table once the
        // first differs. This pass only compares; the rows are printed further down.
        const bool any = AnyDiffers(FPanel, TovraDiffRows("panel")) | AnyDiffers(FPanel, TovraDiffRows("panel-dst"));
        if (!any)
            FBlock.NoDifferences();
        if (FFlag)
            FBlock.ColumnHeadings();
        // The compare pass above raised the flag; it starts afresh for the printing pass, which
        // compares the same fields again.
        FFlag = false;
        RowsWhenDiffer(FPanel, TovraDiffRows("panel"));
        // The daylight saving rows print only while the read panel has daylight saving switched
        // on; their differences are compared either way.
        RowsWhenDiffer(FPanel, TovraDiffRows("panel-dst"), IsDaylightSavings());
        RowsWhenDiffer(FPanel, TovraDiffRows("panel-v14"), !FData.IsBeforeVersion14());
    }

    void NACZones()
    {
        FBlock.Heading(QStringLiteral("NAC Zone Configuration"));
        const TDiffPair zones = FPanel.Nested(QStringLiteral("NACZone"));
        if (zones.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < zones.Count(); ++i) {
            // Pruning has left only zones that differ, so the number line prints for each without
            // a further test.
            const TDiffPair zone = zones.At(i);
            NumberLine("NAC Number", Key(zone, "Number"));
            RowsWhenDiffer(zone, TovraDiffRows("nac-zone"));
            if (FieldDiffers(zone, "CorrelationIN1"))
                CorrelationRows(zone, "Correlation IN1", "CorrelationIN1", true);
            if (FieldDiffers(zone, "CorrelationOUT"))
                CorrelationRows(zone, "Correlation OUT", "CorrelationOUT", true);
            FBlock.Separator();
        }
    }

    void Zones()
    {
        FBlock.Heading(QStringLiteral("Zone Configuration"));
        const TDiffPair zones = FPanel.Nested(QStringLiteral("Zone"));
        if (zones.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < zones.Count(); ++i) {
            const TDiffPair zone = zones.At(i);
            NumberLine("Zone Number", Key(zone, "Number"));
            RowsWhenDiffer(zone, TovraDiffRows("zone"));
            CoderRow(zone);
            if (FieldDiffers(zone, "CorrelationIN1"))
                CorrelationRows(zone, "Correlation IN1", "CorrelationIN1", true);
            // Events are nested one level deeper, paired within this zone only. Each closes with
            // its own separator, and the zone adds another after its last event.
            const TDiffPair events = zone.Nested(QStringLiteral("Event"));
            for (int e = 0; e < events.Count(); ++e) {
                const TDiffPair event = events.At(e);
                NumberLine("Event:", Key(event, "Name"));
                NotificationRows(event);
                FBlock.Separator();
            }
            FBlock.Separator();
        }
    }

    void TelcoDialer()
    {
        FBlock.Heading(QStringLiteral("Telco Dialer"));
        FFlag = false;
        // As in PanelConfiguration, a compare pass comes first, since the note or the headings
        // must stand above the rows that the second pass prints.
        if (!AnyDiffers(FPanel, TovraDiffRows("dialer")))
            FBlock.NoDifferences();
        if (FFlag)
            FBlock.ColumnHeadings();
        FFlag = false;
        RowsWhenDiffer(FPanel, TovraDiffRows("dialer"));
        if (FFlag)
            FBlock.Separator();
        // Lowered again so that a dialer difference cannot produce a separator in a later section.
        FFlag = false;
    }

    void TelcoAccounts()
    {
        // With no panel row left there is nothing to nest into, and the section goes without even
        // its heading, unlike those that print the heading and the "no differences" note.
        if (FPanel.Empty())
            return;
        FBlock.Heading(QStringLiteral("Telco Accounts"));
        const TDiffPair accounts = FPanel.Nested(QStringLiteral("Account"));
        if (accounts.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < accounts.Count(); ++i) {
            const TDiffPair account = accounts.At(i);
            NumberLine("Account Number", Key(account, "Number"));
            // Taken before printing because FFlag may still be raised from an earlier account;
            // this local answers for the current account alone and decides its separator.
            const bool any = AnyDiffers(account, TovraDiffRows("account"));
            RowsWhenDiffer(account, TovraDiffRows("account"));
            if (any)
                FBlock.Separator();
        }
    }

    void OffPremisesDefaults()
    {
        if (FPanel.Empty())
            return;
        FBlock.Heading(QStringLiteral("Off Premises Defaults"));
        const bool differs = FieldDiffers(FPanel, "SwingerShutDown");
        if (!differs)
            FBlock.NoDifferences();
        if (differs)
            FBlock.ColumnHeadings();
        FFlag = false;
        // The row is described here instead of in the row table, since the section has just this
        // one field.
        if (differs)
            Row(FPanel, TDiffRowSpec{QStringLiteral("Swinger Shutdown"), QStringLiteral("SwingerShutDown")});
        // The off-premises events take part in pruning but are not printed.
        if (differs || !FPanel.Nested(QStringLiteral("OPDEvent")).Empty())
            FBlock.Separator();
    }

    void SystemEvents()
    {
        FBlock.Heading(QStringLiteral("System Events"));
        const TDiffPair systemEvents = FPanel.Nested(QStringLiteral("SystemEvent"));
        if (systemEvents.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < systemEvents.Count(); ++i) {
            const TDiffPair systemEvent = systemEvents.At(i);
            // No column headings yet: they follow only if one of the two correlation fields
            // differs. Otherwise the nested events bring their own.
            NumberLine("System Event:", PrintedText(Key(systemEvent, "Name")), false);
            const bool in1 = Silent(systemEvent, "CorrelationIN1");
            const bool in2 = Silent(systemEvent, "CorrelationIN2");
            if (in1 || in2)
                FBlock.ColumnHeadings();
            // Without continuation, a list longer than one line is cut to its first line here,
            // unlike in the zone sections.
            if (in1)
                CorrelationRows(systemEvent, "Correlation IN1", "CorrelationIN1", false);
            if (in2)
                CorrelationRows(systemEvent, "Correlation IN2", "CorrelationIN2", false);
            const TDiffPair events = systemEvent.Nested(QStringLiteral("Event"));
            for (int e = 0; e < events.Count(); ++e) {
                const TDiffPair event = events.At(e);
                NumberLine("Event:", PrintedText(Key(event, "Name")));
                NotificationRows(event);
            }
            FBlock.Separator();
        }
    }

    void Printer()
    {
        if (FPanel.Empty())
            return;
        FBlock.Heading(QStringLiteral("Printer"));
        const bool differs = FieldDiffers(FPanel, "PrinterType");
        // A single field decides everything, so an equal printer type ends the section after the
        // note, without headings or separator.
        if (!differs) {
            FBlock.NoDifferences();
            return;
        }
        FBlock.ColumnHeadings();
        Row(FPanel, TDiffRowSpec{QStringLiteral("Printer Type"), QStringLiteral("PrinterType"), TDiffShown::Translated});
        FBlock.Separator();
    }

    void Annunciators()
    {
        FBlock.Heading(QStringLiteral("Annunciators"));
        const TDiffPair annunciators = FPanel.Nested(QStringLiteral("Annunciator"));
        if (annunciators.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < annunciators.Count(); ++i) {
            const TDiffPair annunciator = annunciators.At(i);
            NumberLine("Annunciator", Key(annunciator, "Number"));
            RowsWhenDiffer(annunciator, TovraDiffRows("annunciator"));
            FBlock.Separator();
        }
    }

    // ---- Loops, correlations and user keys ----
    void Loops()
    {
        FBlock.Heading(QStringLiteral("Loop"));
        // Loops come from the scratch datasets, not from rows nested in FPanel, so this section
        // does not depend on a panel row being left.
        const TDiffPair loops(FData.ActualLoops, FData.ExpectedLoops);
        if (loops.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < loops.Count(); ++i) {
            const TDiffPair loop = loops.At(i);
            const QString number = Key(loop, "Num");
            // Stored in a member because Device also asks LoopInRange when it decides on
            // separators.
            FCurrentLoop = WholeNumber(number, 0);
            if (LoopInRange())
                NumberLine("Loop Number", number);
            // A loop beyond the limit is still compared, so its differences raise FFlag although
            // neither its number nor its own rows print.
            RowsWhenDiffer(loop, TovraDiffRows("loop"), LoopInRange());
            const TDiffPair devices = loop.Nested(QStringLiteral("Device"));
            for (int d = 0; d < devices.Count(); ++d)
                Device(devices.At(d));
            if (LoopInRange() && FFlag)
                FBlock.Separator();
        }
    }

    void Device(const TDiffPair &D)
    {
        // These three gate the rows below: any for a device on at least one side, both for one on
        // each side, detector for a detector on at least one. With actual "Detector" and expected
        // "None", the model and detector rows can print, but correlations, zones and events
        // cannot.
        const bool any = AnyDevice(D), both = BothDevices(D), detector = EitherDetector(D);
        if (any) {
            NumberLine("Address", Key(D, "Address"));
        }
        // Each field is compared before the other conditions, so that a difference the rules do not
        // show still sets the flag.
        RowsWhenDiffer(D, {TDiffRowSpec{QStringLiteral("Model"), QStringLiteral("Model"), TDiffShown::Translated}}, any);
        if (FieldDiffers(D, "DeviceType") && any) {
            const QString actual = PrintedText(D.Actual(QStringLiteral("DeviceType")));
            const QString expected = PrintedText(D.Expected(QStringLiteral("DeviceType")));
            FBlock.Row(QStringLiteral("Device Type"), FirstLine(actual), FirstLine(expected));
            if (D.Actual(QStringLiteral("DeviceType")).size() > DiffLineWidth
                || D.Expected(QStringLiteral("DeviceType")).size() > DiffLineWidth)
                FBlock.Row(QString(), ContinuationLine(actual), ContinuationLine(expected));
        }
        const TTovraPanel &read = FData.ActualPanel();
        // The pointer form of dynamic_cast gives null for another panel type, where the reference
        // form would throw. The serial number row prints only when the read panel is one of these
        // two types or derived from them.
        const bool serialLine = dynamic_cast<const TPanelOrvel *>(&read) || dynamic_cast<const TPanelPask *>(&read);
        RowsWhenDiffer(D, {TDiffRowSpec{QStringLiteral("Serial Number"), QStringLiteral("SerialNumber")}},
                       any && serialLine);
        RowsWhenDiffer(D, TovraDiffRows("device-messages"), any);
        CoderRow(D, any);
        RowsWhenDiffer(D, TovraDiffRows("device-verification"), any);
        RowsWhenDiffer(D, TovraDiffRows("device-detector"), any && detector);
        // Correlations are shown only when both sides have a device; a list against an absent
        // device is compared for the flag but not printed.
        for (const auto &[caption, field] : {std::pair{"Correlation IN1", "CorrelationIN1"},
                                             std::pair{"Correlation IN2", "CorrelationIN2"},
                                             std::pair{"Correlation OUT", "CorrelationOUT"}})
            if (FieldDiffers(D, field) && both)
                CorrelationRows(D, caption, field, true);
        for (const auto &[caption, field] : {std::pair{"Zone", "Zone"}, std::pair{"SecZone", "SecZone"}}) {
            if (!FieldDiffers(D, field) || !both)
                continue;
            const QString actual = D.Actual(QLatin1String(field)), expected = D.Expected(QLatin1String(field));
            // The zones are split over two rows: 1 to 16 here, and 17 to 32 below only if the read
            // panel has more than 16. A panel with 16 zones gets one row, a panel with 32 gets
            // two.
            FBlock.Row(QLatin1String(caption), ZoneList(actual, 1, 16), ZoneList(expected, 1, 16));
            if (read.ZoneCount() > 16)
                FBlock.Row(QString(), ZoneList(actual, 17, 32), ZoneList(expected, 17, 32));
        }
        // The operation rows are dropped only if both models are M02. With M02 on one side and
        // another detector model on the other, they still print.
        const bool bothM02 = SameText(D.Actual(QStringLiteral("Model")), QStringLiteral("M02"))
                             && SameText(D.Expected(QStringLiteral("Model")), QStringLiteral("M02"));
        RowsWhenDiffer(D, TovraDiffRows("device-operation"), !bothM02 && any && detector);

        // The events of a device on one side only print nothing.
        const TDiffPair events = D.Nested(QStringLiteral("Event"));
        for (int e = 0; both && e < events.Count(); ++e) {
            const TDiffPair event = events.At(e);
            // The name line appears only for an event whose row differs, so an equal event leaves
            // no empty heading behind.
            if (event.RowDiffers())
                NumberLine("Event:", PrintedText(Key(event, "Name")));
            RowsWhenDiffer(event, TovraDiffRows("device-event"));
            // For the first event the flag may still be raised by the device's own rows, so this
            // separator can close those as well; later events answer for themselves.
            if (LoopInRange() && FFlag)
                FBlock.Separator();
            FFlag = false;
        }
        // After at least one pass of the event loop the flag is down, so this separator serves
        // devices whose events were not gone through or that have none.
        if (LoopInRange() && FFlag)
            FBlock.Separator();
    }

    void Correlations()
    {
        const bool before14 = FData.IsBeforeVersion14();
        if (FData.IsVersion14() || FData.IsVersion15())
            FBlock.Heading(QStringLiteral("Correlation Configuration"));
        const TDiffPair correlations = FPanel.Nested(QStringLiteral("Correlation"));
        if (correlations.Empty() && !before14)
            FBlock.NoDifferences();
        for (int i = 0; i < correlations.Count(); ++i) {
            const TDiffPair correlation = correlations.At(i);
            if (!before14)
                NumberLine("Number", Key(correlation, "Number"));
            // Before version 14 these fields are compared but not shown, just as the number line
            // above is left out.
            RowsWhenDiffer(correlation, TovraDiffRows("correlation-v14"), !before14);
            RowsWhenDiffer(correlation, TovraDiffRows("correlation"));
            const TDiffPair events = correlation.Nested(QStringLiteral("Event"));
            for (int e = 0; e < events.Count(); ++e) {
                const TDiffPair event = events.At(e);
                if (!before14)
                    NumberLine("Event:", event.Expected(QStringLiteral("Name")));
                RowsWhenDiffer(event, TovraDiffRows("correlation-event"), !before14);
                if (FFlag && !before14)
                    FBlock.Separator();
                // Cleared after each event so that an equal event does not get a separator because
                // of the one before it.
                FFlag = false;
            }
            if (!before14)
                FBlock.Separator();
        }
    }

    static QString OptionCaption(const QString &Option)
    {
        static const char *captions[] = {"Members", "Group", "Members + Group"};
        const int option = WholeNumber(Option, 0);
        // Options count from 1 and the array from 0: "1" gives "Members" and "3" gives "Members +
        // Group". Text that is no whole number becomes 0 and, like 4 or more, yields an empty
        // caption.
        return option >= 1 && option <= 3 ? TranslateText(QLatin1String(captions[option - 1])) : QString();
    }

    void UserKeys()
    {
        const bool before14 = FData.IsBeforeVersion14();
        if (before14)
            return; // nothing of this section prints before version 14
        FBlock.Heading(QStringLiteral("User Key Configuration"));
        const TDiffPair keys(FData.ActualUserKeys, FData.ExpectedUserKeys);
        if (keys.Empty())
            FBlock.NoDifferences();
        for (int i = 0; i < keys.Count(); ++i) {
            const TDiffPair key = keys.At(i);
            NumberLine("Number", Key(key, "Id"));
            const bool function = FieldDiffers(key, "UserKeyFunction");
            if (function)
                Row(key, TDiffRowSpec{QStringLiteral("Function"), QStringLiteral("UserKeyFunction")});
            const TDiffPair correlations = key.Nested(QStringLiteral("correlation"));
            if (correlations.Count() > 0)
                NumberLine("Correlations", QString());
            // Taken from either side: a key that is "Disable" on just one of them still shows its
            // correlation options by name.
            const bool disabled = SameText(key.Actual(QStringLiteral("UserKeyFunction")), QStringLiteral("Disable"))
                                  || SameText(key.Expected(QStringLiteral("UserKeyFunction")), QStringLiteral("Disable"));
            for (int c = 0; c < correlations.Count(); ++c) {
                const TDiffPair correlation = correlations.At(c);
                const QString actualOption = correlation.Actual(QStringLiteral("option"));
                const QString expectedOption = correlation.Expected(QStringLiteral("option"));
                const bool optionDiffers = actualOption != expectedOption;
                // Options and existence marks are compared as exact text, and a correlation equal
                // in both is skipped without a row.
                if (!optionDiffers && correlation.Actual(QStringLiteral("exist")) == correlation.Expected(QStringLiteral("exist")))
                    continue;
                FFlag = true;
                const QString number = Key(correlation, "number");
                // For a disabled key, correlation 5 with option "1" against "3" prints as "5
                // Option", "Members", "Members + Group". In other cases the row shows marks: exist
                // "1" against "0" gives an X on the actual side and nothing on the other.
                if (optionDiffers && disabled) {
                    FBlock.RowAsIs(number + QLatin1Char(' ') + TranslateText(QStringLiteral("Option")),
                                   OptionCaption(actualOption), OptionCaption(expectedOption));
                } else {
                    const auto mark = [](const QString &Exist) { return Exist == QLatin1String("1") ? QStringLiteral("X") : QString(); };
                    FBlock.RowAsIs(number, mark(correlation.Actual(QStringLiteral("exist"))),
                                   mark(correlation.Expected(QStringLiteral("exist"))));
                }
            }
            if (function)
                FBlock.Separator();
        }
    }

    // ---- IP reporting ----
    void IPSettingSection(const char *Heading, const char *NumberCaption, const std::vector<TDiffRowSpec> &Specs,
                          const char *ExactField)
    {
        // Serves both IP sections, which walk the same IPSetting rows with different row tables.
        // It goes through them twice, because the "no differences" note has to be decided before
        // the first setting prints.
        FBlock.Heading(QLatin1String(Heading));
        const TDiffPair settings = FPanel.Nested(QStringLiteral("IPSetting"));
        const auto differs = [&](const TDiffPair &Setting, const TDiffRowSpec &Spec) {
            // The field named by ExactField is compared with plain !=, so it neither uses SameText
            // nor raises FFlag.
            if (ExactField && Spec.Field == QLatin1String(ExactField))
                return Setting.Actual(Spec.Field) != Setting.Expected(Spec.Field);
            return FieldDiffers(Setting, Spec.Field);
        };
        const auto anyDiffers = [&](const TDiffPair &Setting) {
            bool any = false;
            for (const TDiffRowSpec &spec : Specs)
                any = differs(Setting, spec) || any;
            return any;
        };
        bool anySetting = false;
        for (int i = 0; i < settings.Count(); ++i)
            anySetting = anyDiffers(settings.At(i)) || anySetting;
        if (!anySetting)
            FBlock.NoDifferences();
        for (int i = 0; i < settings.Count(); ++i) {
            const TDiffPair setting = settings.At(i);
            // A setting may have survived pruning through fields that are not in Specs, such as
            // those of the other IP section; here it is passed over.
            if (!anyDiffers(setting))
                continue;
            NumberLine(NumberCaption, Key(setting, "ID"));
            for (const TDiffRowSpec &spec : Specs)
                if (differs(setting, spec))
                    Row(setting, spec);
            FBlock.Separator();
        }
    }

    void IPDialers() { IPSettingSection("IP Dialer Configuration", "Dialer Number", TovraDiffRows("ip-dialer"), nullptr); }

    // "Account ID" compares the texts exactly: case and blanks count.
    void IPAccounts() { IPSettingSection("IP Account Configuration", "Account Number", TovraDiffRows("ip-account"), "Number"); }

    const TTovraDiffData &FData;
    const TDiffReportOptions &FOptions;
    TDiffBlock FBlock;
    TDiffPair FPanel;
    int FBitCount;
    // True once FieldDiffers has met a difference since the last clearing. Sections clear it
    // themselves where they need a fresh answer, so a new test of it should first check where it
    // was last lowered.
    bool FFlag = false;
    int FCurrentLoop = 0;
    int FLoopLimit = 0;
};

} // namespace

// Expects prepared data and only reads it, so one prepared set can be built into a report more
// than once.
TReportDoc BuildTovraDiffReport(const TTovraDiffData &Data, const TDiffReportOptions &Options)
{
    TReportDoc doc;
    const QString title = TranslateText(QStringLiteral("Panel Difference Report"));
    doc.Page.JobTitle = title;
    doc.Frame.Title = title;
    doc.Frame.TitleOnEveryPage = false;
    doc.Frame.Date = TFramePlace::fpNone;
    doc.Frame.PageNumber = TFramePlace::fpFooter;
    // The clock has to be set before DateText is asked, or the "Date :" line would not follow
    // Options.Now.
    if (Options.Now)
        doc.SetClock(Options.Now);
    // The title band's lines, on the first page only.
    const QString date = doc.DateText();
    for (const auto &[caption, value] : {std::pair{"Project :", Options.ProjectName}, std::pair{"Date :", date},
                                         std::pair{"Panel :", Options.PanelName}}) {
        TReportCell label{TranslateText(QLatin1String(caption)), 60};
        label.Bold = true;
        // These rows go in ahead of the writer's output, which places them above the first
        // section.
        doc.AddRow({label, TReportCell{value}});
    }
    // The writer is a temporary that fills doc through the reference it was given and is gone
    // before doc is returned.
    TTovraDiffWriter(Data, Options, doc).Write();
    return doc;
}

TReportDoc BuildTovraDiffReport(TTovraPanel &Actual, TTovraPanel &Expected, const TDiffReportOptions &Options)
{
    TTovraDiffData data(Actual, Expected);
    // An error thrown while preparing passes straight to the caller, before any document is
    // started.
    data.SetDataFile(Options.PanelName);
    return BuildTovraDiffReport(data, Options);
}

} // namespace qorv
