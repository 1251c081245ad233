/*
 * Compares two data sets read from conventional panel files and writes the differing fields into a
 * report document. BuildConvDiffReport reads both files through the family's transform, prepares
 * the title and frame, and hands everything to TConvDiffWriter. The writer walks a constant table
 * of sections, skips those whose dialer guard fails, and for each remaining one compares either
 * the root fields or the elements of a nested list. The rows to compare come from
 * ConvDiffRows.txt, while the section tables decide order, headings and comparison rules.
 */
#include "reports/conventional/ConvDiffReport.h"

#include "foundation/Common.h"
#include "reportengine/DataSetReader.h"
#include "reportengine/PrintedText.h"
#include "reports/conventional/ConvReportText.h"
#include "reports/difference/DiffBlock.h"
#include "reports/difference/DiffCompare.h"
#include "reports/difference/DiffFormats.h"
#include "reports/difference/DiffRows.h"

namespace qorv {

namespace {

// Ties a section to the dialer model found on the panel side; None prints for every model.
enum class TGuard { None, KelmDialer, BromDialer };

// How a section compares: letter case ignored or not; whether a tool-side "Z" counts as equal.
struct TCompare
{
    bool IgnoreCase;
    bool ZRule;
};

// The initialisers follow the member order, IgnoreCase then ZRule. The two families are opposites
// in letter case: Kelm ignores it for root fields and respects it in lists, Brom does the reverse.
// Event lists of both share EventRule, which respects case but accepts a tool-side "Z".
constexpr TCompare RootKelm{true, true}, ListKelm{false, false}, EventRule{false, true};
constexpr TCompare RootBrom{false, false}, ListBrom{true, false};

// One printed section, described as data so that Section and Element can handle root fields and
// lists with the same code. An empty Nested selects the root, and that choice also changes how Key
// is read: as literal text for the root, as a field name for a list.
struct TSection
{
    const char *Heading;
    TGuard Guard;
    const char *Nested;     // the element list; "" for the root's fields
    const char *KeyCaption; // the caption of each element's line
    const char *Key;        // the field naming an element; for the root, a fixed name ("" none)
    bool KeyTranslated;
    const char *Block;      // the rows in ConvDiffRows.txt
    TCompare Compare;
};

// Table order is print order. Headings repeat because the two dialers keep their data in different
// lists, for example Account and BromAccount; the guards exclude each other, so just one of such a
// pair prints. A panel with neither dialer model gets the three unguarded sections alone.
constexpr TSection KelmSections[] = {
    {"Panel Configuration", TGuard::None, "", "", "", false, "kelm-panel", RootKelm},
    {"IDC Zone Configuration", TGuard::None, "IDCZone", "Zone", "Number", false, "kelm-idc", ListKelm},
    {"NAC Zone Configuration", TGuard::None, "NACZone", "Zone Number", "Number", false, "kelm-nac", ListKelm},
    {"Dialer Configuration", TGuard::KelmDialer, "", "", "", false, "kelm-dialer", RootKelm},
    {"Dialer Account Configuration", TGuard::KelmDialer, "Account", "Account Number", "Number", false, "account", ListKelm},
    {"Brom Dialer Configuration", TGuard::BromDialer, "", "", "", false, "kelm-brom-dialer", RootKelm},
    {"Daylight Saving Time", TGuard::BromDialer, "", "", "", false, "kelm-dst", RootKelm},
    {"Dialer Account Configuration", TGuard::BromDialer, "BromAccount", "Account Number", "Number", false, "account", ListKelm},
    {"System Events Configuration", TGuard::KelmDialer, "SystemEvent", "Event", "Name", true, "kelm-system-event", EventRule},
    {"IDC Events Configuration", TGuard::KelmDialer, "IDCEvent", "Event", "Name", true, "kelm-event", EventRule},
    {"NAC Events Configuration", TGuard::KelmDialer, "", "Event", "Trouble", true, "kelm-event", RootKelm},
    {"Restore Events Configuration", TGuard::KelmDialer, "", "Event", "Restore", false, "kelm-restore", RootKelm},
    {"System Events Configuration", TGuard::BromDialer, "BromSystemEvent", "Event", "Name", true, "kelm-brom-system-event", EventRule},
    {"IDC Events Configuration", TGuard::BromDialer, "BromIDCEvent", "Event", "Name", true, "kelm-brom-event", EventRule},
    {"NAC Events Configuration", TGuard::BromDialer, "BromNACEvent", "Event", "Name", true, "kelm-brom-event", EventRule},
};

// No entry has a dialer guard, so the panel's Dialer_Model has no influence on which sections this
// family prints.
constexpr TSection BromSections[] = {
    {"Panel Configuration", TGuard::None, "", "", "", false, "brom-panel", RootBrom},
    {"IDC Zone Configuration", TGuard::None, "IDCZone", "Zone", "Number", false, "brom-idc", ListBrom},
    {"NAC Zone Configuration", TGuard::None, "NACZone", "Zone Number", "Number", false, "brom-nac", ListBrom},
    {"Dialer Configuration", TGuard::None, "", "", "", false, "brom-dialer", RootBrom},
    {"Daylight Saving Time", TGuard::None, "", "", "", false, "brom-dst", RootBrom},
    {"Dialer Account Configuration", TGuard::None, "Account", "Account Number", "Number", false, "account", ListBrom},
    {"System Events Configuration", TGuard::None, "SystemEvent", "Event", "Name", true, "brom-system-event", EventRule},
    {"IDC Events Configuration", TGuard::None, "IDCEvent", "Event", "Name", true, "brom-event", EventRule},
    {"NAC Events Configuration", TGuard::None, "NACEvent", "Event", "Name", true, "brom-event", EventRule},
};

// Outer blanks never count as a difference. The Z exception works in one direction and needs a
// capital letter: under EventRule, panel "5" against tool "Z" is equal, but panel "Z" against tool
// "5" differs. Panel "ab" against tool "AB" is equal under RootKelm and differs under ListKelm.
bool Differs(const TDiffPair &Pair, const QString &Field, TCompare Compare)
{
    const QString panel = Pair.Actual(Field).trimmed();
    const QString tool = Pair.Expected(Field).trimmed();
    const bool same = Compare.IgnoreCase ? panel.toUpper() == tool.toUpper() : panel == tool;
    return !same && !(Compare.ZRule && tool == QLatin1String("Z"));
}

// Writes one report, by a single call of Write. The options are held by reference, so they must
// outlive the writer; BuildConvDiffReport meets this by using it as a temporary within one
// statement.
class TConvDiffWriter
{
public:
    TConvDiffWriter(TConvFamily Family, const TDataSet &Panel, const TDataSet &Tool, const TConvDiffOptions &Options,
                    TReportDoc &Doc)
        : FFamily(Family), FRoot(Panel, Tool), FOptions(Options),
          FBlock(Doc, QStringLiteral("QORV Data"),
                 TDiffBlockStyle{QStringLiteral("There are no differences"), Family == TConvFamily::Brom})
    {
        // Only the panel side's dialer model counts, untrimmed, in any letter case.
        const QString model = FRoot.Actual(QStringLiteral("Dialer_Model"));
        FKelmDialer = model.compare(QLatin1String("KelmDACT"), Qt::CaseInsensitive) == 0;
        FBromDialer = model.compare(QLatin1String("BromDACT"), Qt::CaseInsensitive) == 0;
    }

    void Write()
    {
        const bool kelm = FFamily == TConvFamily::Kelm;
        const TSection *first = kelm ? std::begin(KelmSections) : std::begin(BromSections);
        const TSection *last = kelm ? std::end(KelmSections) : std::end(BromSections);
        for (const TSection *section = first; section != last; ++section) {
            // This test stands before the guard check so that the callback runs even when the last
            // section is skipped. The last Kelm section needs the Brom dialer, so on a KelmDACT
            // panel the callback still runs and nothing prints after it.
            if (section + 1 == last && FOptions.OnLastSectionPrint)
                FOptions.OnLastSectionPrint();
            if (Holds(section->Guard))
                Section(*section);
        }
    }

private:
    bool Holds(TGuard Guard) const
    {
        return Guard == TGuard::None || (Guard == TGuard::KelmDialer && FKelmDialer)
               || (Guard == TGuard::BromDialer && FBromDialer);
    }

    void Section(const TSection &Section)
    {
        // Headings come before the element count is known, so a list without panel elements still
        // shows its section heading and column headings.
        FBlock.Heading(QLatin1String(Section.Heading));
        FBlock.ColumnHeadings();
        const std::vector<TDiffRowSpec> &rows = DiffRows(QStringLiteral("reports/ConvDiffRows.txt"), QLatin1String(Section.Block));
        if (!*Section.Nested) {
            // The root has no element to name itself, so a non-empty Key such as "Trouble" or
            // "Restore" is printed as it stands instead of being looked up as a field.
            if (*Section.Key)
                KeyLine(Section, QLatin1String(Section.Key));
            Element(Section, rows, FRoot, 0);
            return;
        }
        const TDiffPair elements = FRoot.Nested(QLatin1String(Section.Nested));
        // The panel's elements only, each against the tool's element at the same position.
        const int count = PanelCount(elements);
        for (int row = 0; row < count; ++row) {
            const TDiffPair element = elements.At(row);
            KeyLine(Section, element.Actual(QLatin1String(Section.Key)));
            Element(Section, rows, element, count);
        }
    }

    static int PanelCount(const TDiffPair &Elements)
    {
        // The pair is probed position by position until the panel side has no row. This relies on
        // At accepting an index one past the last panel element.
        int count = 0;
        while (Elements.At(count).HasActualRow())
            ++count;
        return count;
    }

    void KeyLine(const TSection &Section, const QString &Key)
    {
        FBlock.NumberLine(QLatin1String(Section.KeyCaption), Section.KeyTranslated ? PrintedText(Key) : Key);
    }

    // The rows of one element (or of the root), "There are no differences" when none prints, and the
    // separator. ZoneCount: the panel's IDC zones, of which NAC 3 and NAC 4 need more than five.
    void Element(const TSection &Section, const std::vector<TDiffRowSpec> &Rows, const TDiffPair &Pair, int ZoneCount)
    {
        // ZoneCount matters just for this list; Element receives a count for the other lists too
        // and ignores it. With five IDC zones the NAC3 and NAC4 rows are left out even if their
        // values differ, with six they are compared.
        const bool zones = qstrcmp(Section.Nested, "IDCZone") == 0;
        bool any = false;
        for (const TDiffRowSpec &spec : Rows) {
            if (zones && ZoneCount <= 5 && (spec.Field == QLatin1String("NAC3") || spec.Field == QLatin1String("NAC4")))
                continue;
            // A row may cover several fields, named in one string with blanks between them. One
            // differing field is enough to print the whole row: for fields holding 1 and 2 on the
            // panel and 1 and 3 in the tool, the row shows "1 2" against "1 3".
            const QStringList fields = spec.Field.split(QLatin1Char(' '));
            bool differs = false;
            for (const QString &field : fields)
                differs = Differs(Pair, field, Section.Compare) || differs;
            if (!differs)
                continue;
            any = true;
            QStringList panel, tool;
            for (const QString &field : fields) {
                // Both sides pass through the same formatter, and they do so untrimmed, unlike in
                // the comparison.
                panel << spec.ShowActual(Pair.Actual(field));
                tool << spec.ShowActual(Pair.Expected(field));
            }
            FBlock.Row(spec.Caption, panel.join(QLatin1Char(' ')), tool.join(QLatin1Char(' ')));
        }
        if (!any)
            FBlock.NoDifferences();
        FBlock.Separator();
    }

    TConvFamily FFamily;
    TDiffPair FRoot;
    const TConvDiffOptions &FOptions;
    TDiffBlock FBlock;
    bool FKelmDialer = false;
    bool FBromDialer = false;
};

} // namespace

// Both files go through the same transform, because the comparison looks up the same field and
// list names on either side. The frame lines are set before the writer adds the body.
TReportDoc BuildConvDiffReport(TConvFamily Family, const QString &PanelFile, const QString &ToolFile,
                               const TConvDiffOptions &Options)
{
    const QString transform = Family == TConvFamily::Kelm ? QStringLiteral("ConvPanel.xtr") : QStringLiteral("BromPanel.xtr");
    const TDataSet panel = ReadDataSetFromFile(PanelFile, transform);
    const TDataSet tool = ReadDataSetFromFile(ToolFile, transform);
    const QString title = Family == TConvFamily::Kelm ? QStringLiteral("Conventional Panel Difference Report")
                                                      : TranslateText(QStringLiteral("Panel Difference Report"));
    TReportDoc doc = ConvReportDoc(title, false, 36, Options.Now);
    doc.Frame.Lines = {{QStringLiteral("Project :"), Options.ProjectName}, {QStringLiteral("Panel :"), Options.PanelName}};
    TConvDiffWriter(Family, panel, tool, Options, doc).Write();
    return doc;
}

} // namespace qorv
