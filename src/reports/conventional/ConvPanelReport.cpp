/*
 * Builds the configuration report of one conventional panel from its data file.
 * BuildConvPanelReport reads the file, sets title and frame, and lets TConvPanelWriter add the
 * body, with Kelm and Brom each fixing the order of sections for their family. Both compose the
 * body from shared helpers: Pairs for caption and value lines, Table for lists, and Dialer,
 * IDCZones and Peripherals for the special layouts. Which fields appear, and under which captions,
 * comes from named blocks of ConvPanelReport.txt, and Shown turns them into text.
 */
#include "reports/conventional/ConvPanelReport.h"

#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "reportengine/DataSetReader.h"
#include "reports/conventional/ConvReportText.h"
#include "reports/difference/DiffRows.h"

namespace qorv {

namespace {

// Shared by the caption and value lines and by the daylight saving and peripherals tables, so that
// their first columns line up.
constexpr double ConvPanelCaptionWidth = 170;
constexpr double NumberWidth = 28;
constexpr int CommentWidth = 90;

const std::vector<TDiffRowSpec> &ConvPanelRows(const char *Block)
{
    return DiffRows(QStringLiteral("reports/ConvPanelReport.txt"), QLatin1String(Block));
}

// Holds the data set, options and document by reference, so all three must outlive it; the caller
// uses it as a temporary within one statement.
class TConvPanelWriter
{
public:
    TConvPanelWriter(TConvFamily Family, const TDataSet &Panel, const TConvPanelReportOptions &Options, TReportDoc &Doc)
        : FKelm(Family == TConvFamily::Kelm), FPanel(Panel), FOptions(Options), FDoc(Doc)
    {
        const QString model = Value(FPanel, 0, QStringLiteral("Dialer_Model"));
        // The whole model text must match, in any letter case, so at most one flag is set. For the
        // Brom family both stay false, and Brom prints its dialer without asking them.
        FKelmDialer = FKelm && model.compare(QLatin1String("KelmDACT"), Qt::CaseInsensitive) == 0;
        FBromDialer = FKelm && model.compare(QLatin1String("BromDACT"), Qt::CaseInsensitive) == 0;
    }

    void Write()
    {
        // The helpers below read row 0 of the panel without checking it, so this test has to come
        // first. A file without rows leaves the document with just its title and frame lines.
        if (FPanel.RowCount() == 0)
            return;
        FKelm ? Kelm() : Brom();
    }

private:
    void Kelm()
    {
        FDoc.AddHeading(QStringLiteral("Panel Data"), 13);
        Pairs(QStringLiteral("Info"), ConvPanelRows("kelm-info"));
        Pairs(QStringLiteral("Contact"), ConvPanelRows("kelm-contact"));
        Pairs(QStringLiteral("Operation"), ConvPanelRows("kelm-operation"));
        PairRow(QStringLiteral("Dialer Mode"),
                TranslateText(FKelmDialer ? QStringLiteral("KelmDACT") : QStringLiteral("Trusel-DACT")));
        Comment();

        FDoc.AddPageBreak();
        IDCZones(false);
        Table(QStringLiteral("NAC Zones"), ConvPanelRows("nac-columns"), Nested("NACZone"));

        if (FKelmDialer) {
            FDoc.AddPageBreak();
            Dialer(ConvPanelRows("kelm-dialer"), false);
            Table(QStringLiteral("Accounts"), ConvPanelRows("account-columns"), Nested("Account"));
        }
        if (FBromDialer) {
            Dialer(ConvPanelRows("kelm-brom-dialer"), true);
            Table(QStringLiteral("Accounts"), ConvPanelRows("account-columns"), Nested("BromAccount"));
        }
        if (FKelmDialer) {
            FDoc.AddPageBreak();
            FDoc.AddHeading(QStringLiteral("Events"), 13);
            Table(QStringLiteral("System Events"), ConvPanelRows("kelm-system-event-columns"), Nested("SystemEvent"));
            FDoc.AddPageBreak();
            Table(QStringLiteral("IDC Events"), ConvPanelRows("kelm-event-columns"), Nested("IDCEvent"));
            // With the Kelm dialer the NAC event codes are fields of the panel itself, not of a
            // nested list, so the root set is passed and gives one line per root row. The Brom
            // dialer has a nested list for them.
            Table(QStringLiteral("NAC Events"), ConvPanelRows("kelm-nac-event-columns"), FPanel);
            RestoreEvents();
        }
        if (FBromDialer) {
            FDoc.AddPageBreak();
            FDoc.AddHeading(QStringLiteral("Events"), 13);
            Table(QStringLiteral("System Events"), ConvPanelRows("kelm-brom-system-event-columns"), Nested("BromSystemEvent"));
            Table(QStringLiteral("IDC Events"), ConvPanelRows("kelm-brom-event-columns"), Nested("BromIDCEvent"));
            Table(QStringLiteral("NAC Events"), ConvPanelRows("kelm-brom-event-columns"), Nested("BromNACEvent"));
        }
        Peripherals(ConvPanelRows("kelm-peripherals"));
    }

    void Brom()
    {
        FDoc.AddHeading(QStringLiteral("Panel Data"), 13);
        Pairs(QStringLiteral("Info"), ConvPanelRows("brom-info"));
        Pairs(QStringLiteral("Operation"), ConvPanelRows("brom-operation"));
        Pairs(TranslateText(QStringLiteral("Contact")), ConvPanelRows("brom-contact"));
        Comment();

        Table(QStringLiteral("NAC Zones"), ConvPanelRows("nac-columns"), Nested("NACZone"));
        IDCZones(true);

        FDoc.AddPageBreak();
        Dialer(ConvPanelRows("brom-dialer"), true);
        Table(QStringLiteral("Accounts"), ConvPanelRows("account-columns"), Nested("Account"));

        FDoc.AddPageBreak();
        FDoc.AddHeading(QStringLiteral("Events"), 13);
        Table(QStringLiteral("System Events"), ConvPanelRows("brom-system-event-columns"), Nested("SystemEvent"));
        FDoc.AddPageBreak();
        Table(QStringLiteral("IDC Events"), ConvPanelRows("brom-event-columns"), Nested("IDCEvent"));
        Table(QStringLiteral("NAC Events"), ConvPanelRows("brom-event-columns"), Nested("NACEvent"));
        Peripherals(ConvPanelRows("brom-peripherals"));
    }

    // ---- Values ----
    static QString Value(const TDataSet &Set, int Row, const QString &Field)
    {
        // A field the data set does not have reads as empty text, so a row specification may name
        // fields that some panel files lack.
        return Set.FieldIndex(Field) >= 0 ? Set.Value(Row, Field) : QString();
    }
    // The text of a line: several fields side by side, each shown as its spec says.
    static QString Shown(const TDataSet &Set, int Row, const TDiffRowSpec &Spec, const QString &Joint)
    {
        // Joint depends on how the caller uses the text. A blank suits a single cell; a newline
        // lets Dialer and Peripherals split the result back into columns without breaking a value
        // that contains blanks. The two date fields are recognised by name and converted to date
        // text, bypassing the specification's own format.
        QStringList values;
        for (const QString &field : Spec.Field.split(QLatin1Char(' '))) {
            const QString value = Value(Set, Row, field);
            const bool date = field == QLatin1String("StartDate") || field == QLatin1String("LastModified");
            values << (date ? FloatDateTextToDateText(value) : Spec.ShowActual(value));
        }
        return values.join(Joint);
    }
    // Lists hang off the first panel row, so this needs the row check made in Write. The result is
    // a reference, which IDCZones keeps using while Table runs.
    const TDataSet &Nested(const char *Field) const { return FPanel.Nested(0, QLatin1String(Field)); }

    // ---- Layout ----
    void SubHeading(const QString &Text) { FDoc.AddHeading(Text, 10); }

    void PairRow(const QString &Caption, const QString &Value)
    {
        TReportCell caption{Caption, ConvPanelCaptionWidth};
        caption.Bold = true;
        FDoc.AddRow({caption, TReportCell{Value}});
    }

    void Pairs(const QString &Heading, const std::vector<TDiffRowSpec> &Specs)
    {
        SubHeading(Heading);
        for (const TDiffRowSpec &spec : Specs)
            PairRow(spec.Caption, Shown(FPanel, 0, spec, QStringLiteral(" ")));
    }

    void Comment()
    {
        SubHeading(QStringLiteral("Comment"));
        for (const QString &line : CommentLines(Value(FPanel, 0, QStringLiteral("Comment")), CommentWidth))
            FDoc.AddRow({TReportCell{line}});
    }

    static TReportCell Header(const QString &Text, double Width)
    {
        TReportCell cell{Text, Width, TCellAlign::caLeft, true};
        cell.Fill = TCellFill::cfGrey;
        return cell;
    }
    // The number column is recognised by its caption "#", so renaming that caption in the text
    // file would also drop its fixed width.
    static double WidthOf(const TDiffRowSpec &Spec) { return Spec.Caption == QLatin1String("#") ? NumberWidth : 0; }

    // A list: its column captions (repeated on a new page), one line per row, and a closing rule.
    // Cell, when given, supplies a column's text in place of the row's value.
    void Table(const QString &Heading, const std::vector<TDiffRowSpec> &Columns, const TDataSet &Set,
               const std::function<QString(const TDiffRowSpec &Column, const QString &Text)> &Cell = {},
               const std::function<void(int Row)> &After = {})
    {
        SubHeading(Heading);
        std::vector<TReportCell> captions;
        for (const TDiffRowSpec &spec : Columns)
            captions.push_back(Header(spec.Caption, WidthOf(spec)));
        // The context stays open around all rows because it carries the captions to be repeated.
        // Lines added by After also fall inside it.
        FDoc.OpenContext(1, QString(), {TReportRow{{captions}}});
        for (int row = 0; row < Set.RowCount(); ++row) {
            std::vector<TReportCell> cells;
            for (size_t column = 0; column < Columns.size(); ++column) {
                QString text = Shown(Set, row, Columns[column], QStringLiteral(" "));
                // Cell receives the text already formatted by Shown and returns the final one, so
                // it can pass a value through unchanged. Both function parameters are optional and
                // are tested before each call.
                if (Cell)
                    text = Cell(Columns[column], text);
                cells.push_back(TReportCell{text, WidthOf(Columns[column])});
            }
            FDoc.AddRow(cells);
            // Runs right after the row was added, so whatever it adds stands directly below that
            // row.
            if (After)
                After(row);
        }
        FDoc.CloseContext(1);
        FDoc.AddRule();
    }

    void IDCZones(bool Brom)
    {
        const TDataSet &zones = Nested("IDCZone");
        // NAC 3 and NAC 4 exist only on the panels of ten zones (first family).
        const bool fourNACs = Brom || zones.RowCount() == 10;
        // In the first family a panel of five zones prints "n/a" for NAC3 and NAC4, whatever the
        // file holds, and one of ten zones prints the stored values. The Brom family prints the
        // stored values for any number of zones.
        const auto cell = [fourNACs](const TDiffRowSpec &Column, const QString &Text) {
            const bool nac34 = Column.Field == QLatin1String("NAC3") || Column.Field == QLatin1String("NAC4");
            return nac34 && !fourNACs ? QStringLiteral("n/a") : Text;
        };
        std::function<void(int)> after;
        if (Brom) {
            // Gives each Brom zone a second line. Capturing zones by reference is sound because
            // Table makes its last call before IDCZones returns.
            after = [this, &zones](int Row) {
                // An empty cell as wide as the "#" column indents the second line below the zone's
                // number.
                std::vector<TReportCell> cells{TReportCell{QString(), NumberWidth}};
                for (const TDiffRowSpec &spec : ConvPanelRows("brom-idc-more")) {
                    cells.push_back(TReportCell{spec.Caption + QLatin1Char(':'), 0, TCellAlign::caRight, true});
                    cells.push_back(TReportCell{Shown(zones, Row, spec, QString())});
                }
                cells.push_back(TReportCell{QStringLiteral("Coder:"), 0, TCellAlign::caRight, true});
                // The four coder values always take part, so 1, 2, 3 and 4 print as "1-2-3-4" and
                // four empty values as "---".
                QStringList coders;
                for (const char *field : {"Coder1", "Coder2", "Coder3", "Coder4"})
                    coders << Value(zones, Row, QLatin1String(field));
                cells.push_back(TReportCell{coders.join(QLatin1Char('-'))});
                FDoc.AddRow(cells);
            };
        }
        Table(QStringLiteral("IDC Zones"), ConvPanelRows("idc-columns"), zones, cell, after);
    }

    void Dialer(const std::vector<TDiffRowSpec> &Specs, bool DaylightSaving)
    {
        FDoc.AddHeading(QStringLiteral("Dialer"), 13);
        Pairs(QStringLiteral("Operation"), Specs);
        // The Kelm dialer stops here; the Brom dialer, in either family, goes on with the daylight
        // saving settings.
        if (!DaylightSaving)
            return;
        Pairs(QStringLiteral("Daylight Saving"), ConvPanelRows("dst"));
        std::vector<TReportCell> header{Header(QString(), ConvPanelCaptionWidth), Header(QStringLiteral("Start"), 0),
                                        Header(QStringLiteral("End"), 0)};
        FDoc.AddRow(header);
        for (const TDiffRowSpec &spec : ConvPanelRows("dst-columns")) {
            // A specification names the start field first and the end field second. Values "x" and
            // "y" are joined as "x\ny" and split into the two cells; with one field alone,
            // value(1) yields empty text instead of failing.
            const QStringList startEnd = Shown(FPanel, 0, spec, QStringLiteral("\n")).split(QLatin1Char('\n'));
            FDoc.AddRow({TReportCell{spec.Caption, ConvPanelCaptionWidth, TCellAlign::caLeft, true}, TReportCell{startEnd.value(0)},
                         TReportCell{startEnd.value(1)}});
        }
    }

    void RestoreEvents()
    {
        SubHeading(QStringLiteral("Restore Events"));
        // The restore codes are separate panel fields, so each specification becomes a column of a
        // single line. Both vectors start with one fixed cell and grow together, which keeps every
        // code under its caption.
        std::vector<TReportCell> captions{Header(QStringLiteral("Event"), 0)};
        std::vector<TReportCell> cells{TReportCell{QStringLiteral("Restore")}};
        for (const TDiffRowSpec &spec : ConvPanelRows("kelm-restore-columns")) {
            captions.push_back(Header(spec.Caption, 0));
            cells.push_back(TReportCell{Shown(FPanel, 0, spec, QString())});
        }
        FDoc.AddRow(captions);
        FDoc.AddRow(cells);
        FDoc.AddRule();
    }

    void Peripherals(const std::vector<TDiffRowSpec> &Specs)
    {
        FDoc.AddPageBreak();
        // The callback is optional. It runs after the page break and before anything of this
        // section is added.
        if (FOptions.OnPeripherals)
            FOptions.OnPeripherals();
        SubHeading(QStringLiteral("Peripherals"));
        FDoc.AddRow({Header(QString(), ConvPanelCaptionWidth), Header(QStringLiteral("Group 1"), 0), Header(QStringLiteral("Group 2"), 0)});
        for (const TDiffRowSpec &spec : Specs) {
            // The same newline split as for daylight saving: the first field named goes to Group
            // 1, the second to Group 2, and a missing second field leaves its cell empty.
            const QStringList groups = Shown(FPanel, 0, spec, QStringLiteral("\n")).split(QLatin1Char('\n'));
            FDoc.AddRow({TReportCell{spec.Caption, ConvPanelCaptionWidth, TCellAlign::caLeft, true}, TReportCell{groups.value(0)},
                         TReportCell{groups.value(1)}});
        }
        FDoc.AddRule();
    }

    bool FKelm;
    const TDataSet &FPanel;
    const TConvPanelReportOptions &FOptions;
    TReportDoc &FDoc;
    bool FKelmDialer = false;
    bool FBromDialer = false;
};

} // namespace

TReportDoc BuildConvPanelReport(TConvFamily Family, const QString &DataFile, const TConvPanelReportOptions &Options)
{
    const bool kelm = Family == TConvFamily::Kelm;
    const TDataSet panel = ReadDataSetFromFile(DataFile, kelm ? QStringLiteral("ConvPanel.xtr") : QStringLiteral("BromPanel.xtr"));
    const QString title = QStringLiteral("Panel Configuration Report");
    TReportDoc doc = ConvReportDoc(kelm ? title : TranslateText(title), true, 36, Options.Now);
    // The panel name is read here before the writer checks for rows, so it needs its own test; a
    // file without rows gets an empty name.
    doc.Frame.Lines = {{QStringLiteral("Project :"), Options.ProjectName},
                       {QStringLiteral("Panel :"), panel.RowCount() > 0 ? panel.Value(0, QStringLiteral("PanelName")) : QString()}};
    TConvPanelWriter(Family, panel, Options, doc).Write();
    return doc;
}

} // namespace qorv
