/*
 * Builds the project report by walking the nested project, region, site and panel sets from the
 * top down, and runs the command that saves the project and previews it. The writer turns each
 * level into labelled rows, indented by a leading blank cell, and whether regions and sites have
 * names decides which blocks print and how deep the panels sit. It adds rows straight to the
 * caller's document and keeps nothing else between calls.
 */
#include "reports/conventional/ProjectReport.h"

#include "foundation/Common.h"
#include "foundation/UsFormat.h"
#include "projects/PropProject.h"
#include "reportengine/DataSetReader.h"
#include "reports/conventional/ConvReportText.h"

#include <exception>

namespace qorv {

namespace {

constexpr double IndentStep = 24; // points per depth
constexpr double LabelWidth = 90;
constexpr int ProjectCommentWidth = 60;
constexpr int SiteCommentWidth = 40;

class TProjectWriter
{
public:
    explicit TProjectWriter(TReportDoc &Doc) : FDoc(Doc) {}

    void Write(const TDataSet &Project)
    {
        // The first row is the project itself; without it there is nothing to nest regions under,
        // so the document stays without rows.
        if (Project.RowCount() == 0)
            return;
        Block(Project, 0, 0, QStringLiteral("Project: ") + Project.Value(0, QStringLiteral("Name")), {}, true,
              ProjectCommentWidth);
        const TDataSet &regions = Project.Nested(0, QStringLiteral("Region"));
        for (int region = 0; region < regions.RowCount(); ++region)
            Region(regions, region);
    }

private:
    // Chooses the layout from two names. Region and site named: region at depth 1, site at 2,
    // panels at 3. Region alone: its own panel at depth 2. Site alone: site at depth 1, panels at
    // 2. Neither: panels at depth 1.
    void Region(const TDataSet &Regions, int Region)
    {
        const bool named = !Name(Regions, Region).isEmpty();
        if (named)
            Block(Regions, Region, 1, QStringLiteral("Region"), Name(Regions, Region), false, ProjectCommentWidth);
        const TDataSet &sites = Regions.Nested(Region, QStringLiteral("Site"));
        for (int site = 0; site < sites.RowCount(); ++site) {
            const TDataSet &panels = sites.Nested(site, QStringLiteral("Panel"));
            const bool siteNamed = !Name(sites, site).isEmpty();
            if (named && siteNamed) {
                Block(sites, site, 2, QStringLiteral("Site"), Name(sites, site), false, SiteCommentWidth);
                if (panels.RowCount() > 0)
                    Panels(panels, 3, panels.RowCount());
            } else if (named) {
                // A region's own panel: the current (first) panel row under the region block.
                if (panels.RowCount() > 0)
                    Panels(panels, 2, 1);
            } else if (siteNamed) {
                Block(sites, site, 1, QStringLiteral("Site"), Name(sites, site), false, SiteCommentWidth);
                if (panels.RowCount() > 0)
                    Panels(panels, 2, panels.RowCount());
            } else {
                Panels(panels, 1, panels.RowCount());
            }
        }
    }

    static QString Name(const TDataSet &Set, int Row) { return Set.Value(Row, QStringLiteral("Name")); }

    // A width of 0 would share the rest of the line, so the project's own indent is a hair wide.
    static TReportCell Indent(int Depth) { return TReportCell{QString(), qMax(0.1, Depth * IndentStep)}; }

    void Strip(int Depth, const QString &First, const QString &Second, double FirstWidth)
    {
        TReportCell first{First, FirstWidth};
        TReportCell second{Second};
        for (TReportCell *cell : {&first, &second}) {
            cell->Bold = true;
            cell->Fill = TCellFill::cfGrey;
        }
        FDoc.AddRow({Indent(Depth), first, second});
    }

    void Pair(int Depth, const QString &Label, const QString &Value)
    {
        TReportCell label{Label, LabelWidth};
        label.Fill = TCellFill::cfWhite;
        TReportCell value{Value};
        value.Fill = TCellFill::cfWhite;
        FDoc.AddRow({Indent(Depth), label, value});
    }

    // Prints the heading strip, the address fields and the comment of one row of Set. Project,
    // region and site rows share the field names read here; the version prints for the project
    // alone.
    void Block(const TDataSet &Set, int Row, int Depth, const QString &Caption, const QString &Name, bool Version,
               int CommentChars)
    {
        // With no name the caption gets width 0, which lets it share the rest of the line instead
        // of being held to the 90-point label column; the project's caption carries its name and
        // needs that room.
        Strip(Depth, Caption, Name, Name.isEmpty() ? 0 : LabelWidth);
        const auto value = [&](const char *Field) { return Set.Value(Row, QLatin1String(Field)); };
        if (Version)
            Pair(Depth, QStringLiteral("Version:"), value("Version"));
        Pair(Depth, QStringLiteral("Start Date:"), FloatDateTextToDateText(value("StartDate")));
        static const std::pair<const char *, const char *> pairs[] = {
            {"Contact Name:", "ContactName"}, {"Address 1:", "Address1"}, {"Address 2:", "Address2"},
            {"City:", "City"},                {"State:", "State"},        {"Postal Code:", "PostalCode"},
            {"Country:", "Country"},          {"Phone:", "Phone"},        {"Fax:", "FAX"},
            {"E-Mail:", "EMail"},
        };
        for (const auto &[label, field] : pairs)
            Pair(Depth, QLatin1String(label), value(field));
        // The label stands on a row of its own and the text follows below it, so an empty comment
        // leaves just the label.
        Pair(Depth, QStringLiteral("Comment:"), QString());
        for (const QString &line : CommentLines(value("Comment"), CommentChars)) {
            TReportCell text{line};
            text.Fill = TCellFill::cfWhite;
            FDoc.AddRow({Indent(Depth), text});
        }
    }

    // Count may be smaller than the set, as for a region's own panel, where 1 prints the first
    // row; the second loop bound keeps a larger Count from reading past the end.
    void Panels(const TDataSet &Panels, int Depth, int Count)
    {
        Strip(Depth, QStringLiteral("Panel Name"), QStringLiteral("Panel Type"), 160);
        for (int panel = 0; panel < Count && panel < Panels.RowCount(); ++panel)
            FDoc.AddRow({Indent(Depth), TReportCell{Name(Panels, panel), 160},
                         TReportCell{Panels.Value(panel, QStringLiteral("PanelType"))}});
    }

    TReportDoc &FDoc;
};

} // namespace

TReportDoc BuildProjectReport(const QString &DataFile, const TReportDoc::Clock &Now)
{
    const TDataSet project = ReadDataSetFromFile(DataFile, QStringLiteral("Project.xtr"));
    TReportDoc doc = ConvReportDoc(QStringLiteral("Project Report"), true, 36, Now);
    TProjectWriter(doc).Write(project);
    return doc;
}

void RunProjectReport(TPropProject &Project, const QString &UserName, const QString &DataFile,
                      const std::function<void(const TReportRequest &)> &Preview,
                      const std::function<void(const QString &)> &ShowError)
{
    // The save comes first because the report is built from DataFile and not from the object in
    // memory. If it throws, the preview is skipped. Exceptions that do not derive from
    // std::exception pass through, and then the activity below is not logged either.
    try {
        Project.Save();
        TReportRequest request;
        request.Kind = QLatin1String(ProjectReportKind);
        request.DataFile = DataFile;
        request.ProjectName = Project.Project_Name();
        Preview(request);
    } catch (const std::exception &error) {
        if (ShowError)
            ShowError(QString::fromUtf8(error.what()));
    }
    // Being after the handler, the entry is written for a failed report as well; an exception
    // raised here reaches the caller.
    Project.AddActivity(UserName, QStringLiteral("Project Report: ") + Project.Project_Name());
}

} // namespace qorv
