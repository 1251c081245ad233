/*
 * Reads a panel's status document into a data set and lays it out as a report: a block of panel
 * facts, a grid of system conditions, then one table for each of the two kinds of circuit. The
 * first row of the set supplies the system values, and its nested sets supply the circuits. Grid
 * and tables are driven by lists of caption and field pairs, and small cell helpers keep frames
 * and fills uniform. An empty set still gives a report with its headings and header rows, without
 * circuit lines.
 */
#include "reports/conventional/PanelStatusReport.h"

#include "foundation/Common.h"
#include "reportengine/DataSetReader.h"
#include "reports/conventional/ConvReportText.h"

#include <QDateTime>
#include <QFileInfo>

namespace qorv {

namespace {

// Three caption and status pairs take 3 * (150 + 38) = 564 points, which fits the 576 left on a
// 612-point Letter page with 18-point side margins.
constexpr double StatusCaptionWidth = 150;
constexpr double StatusWidth = 38;

// A condition's cell: red when it holds, white otherwise; the value in the user's language.
TReportCell StatusCell(const QString &Value, double Width = StatusWidth)
{
    TReportCell cell{TranslateText(Value), Width, TCellAlign::caCenter};
    // The stored value is compared, not the translated text, so the colour does not depend on the
    // user's language.
    cell.Fill = Value.toUpper() == QLatin1String("YES") ? TCellFill::cfRed : TCellFill::cfWhite;
    cell.Framed = true;
    return cell;
}

TReportCell Framed(const QString &Text, double Width)
{
    TReportCell cell{Text, Width};
    cell.Framed = true;
    return cell;
}

TReportCell HeaderCell(const QString &Text, double Width, TCellAlign Align = TCellAlign::caCenter)
{
    TReportCell cell{Text, Width, Align, true};
    cell.Fill = TCellFill::cfGrey;
    cell.Framed = true;
    return cell;
}

// Caption is what prints and Field is what is looked up in the status; they can differ, as with
// Internal Communication Fault and InternalCommFailure.
struct TCondition
{
    const char *Caption;
    const char *Field;
};

// Three column pairs a row; an empty caption leaves its pair empty.
constexpr TCondition SystemGrid[6][3] = {
    {{"XFRMR 2 Trouble", "XFRMR2Trouble"}, {"Ground Fault", "GroundFault"}, {"Battery Bad", "BatteryBad"}},
    {{"A/C Failure", "ACFailure"}, {"Battery Missing", "BatteryMissing"}, {"Annunciator Disabled", "AnnunciatorDisabled"}},
    {{"Annunciator SupervisionTrouble", "AnnunciatorSupervisionTrouble"},
     {"Annunciator Communication Trouble", "AnnunciatorCommunicationTrouble"},
     {"Walk Test", "WalkTest"}},
    {{"Internal Communication Fault", "InternalCommFailure"}, {"Aux Power Trouble", "AuxPowerTrouble"},
     {"Signal Silenced", "SignalSilenced"}},
    {{"Drill", "Drill"}, {"Reset", "Reset"}, {"Remote Disconnect", "RemoteDisconnect"}},
    {{"Panel Silenced", "PanelSilenced"}, {"Charger Trouble", "ChargerTrouble"}, {"", ""}},
};

struct TCircuitTable
{
    const char *Heading;
    const char *Nested;
    const char *NameField;
    std::vector<std::pair<const char *, const char *>> Conditions; // caption, field
};

// Count limits the lines: 2 prints rows 0 and 1, 0 prints none and a negative value prints all the
// document has. The header row and the lines walk the same Conditions list, which keeps values
// under their captions.
void Circuits(TReportDoc &Doc, const TDataSet &Status, const TCircuitTable &Table, int Count)
{
    Doc.AddHeading(QLatin1String(Table.Heading));
    // Width 0 gives the name the rest of the line: with seven conditions, 576 - 35 - 7 * 58 leaves
    // 135 points.
    std::vector<TReportCell> header{HeaderCell(QStringLiteral("Zone"), 35), HeaderCell(QStringLiteral("Zone Name"), 0, TCellAlign::caLeft)};
    for (const auto &[caption, field] : Table.Conditions)
        header.push_back(HeaderCell(QLatin1String(caption), 58));
    Doc.AddRow(header);
    // Nested below reads row 0, so an empty status has to stop here, after the header has been
    // added.
    if (Status.RowCount() == 0)
        return;
    const TDataSet &circuits = Status.Nested(0, QLatin1String(Table.Nested));
    // Only the panel's own circuits: the first ones in document order.
    for (int row = 0; row < circuits.RowCount() && (Count < 0 || row < Count); ++row) {
        std::vector<TReportCell> line{Framed(circuits.Value(row, QStringLiteral("Number")), 35),
                                      Framed(circuits.Value(row, QLatin1String(Table.NameField)), 0)};
        for (const auto &[caption, field] : Table.Conditions)
            line.push_back(StatusCell(circuits.Value(row, QLatin1String(field)), 58));
        Doc.AddRow(line);
    }
}

} // namespace

TReportDoc BuildPanelStatusReport(const QString &DataFile, const QString &ProjectName, int NACCount, int IDCCount,
                                  const TReportDoc::Clock &Now)
{
    const TDataSet status = ReadDataSetFromFile(DataFile, QStringLiteral("PanelStatus.xtr"));
    // The status is the panel's at the time it was read, which the document was written at.
    const QDateTime read = QFileInfo(DataFile).lastModified();
    // The lambda holds its own copy of the time because the document can use its clock after this
    // function has returned.
    TReportDoc doc = ConvReportDoc(QStringLiteral("Conventional Panel Status Report"), false, 18,
                                   read.isValid() ? TReportDoc::Clock([read] { return read; }) : Now);
    // Translation comes before the substitution, so the lookup uses the fixed text with its
    // placeholder and not one that varies by project.
    doc.Frame.Lines = {{TranslateText(QStringLiteral("(Project : %s)")).replace(QStringLiteral("%s"), ProjectName), QString()}};

    // Without a status row the fields read as empty text, so the grid still prints, with white
    // status cells.
    const auto value = [&](const char *Field) {
        return status.RowCount() > 0 ? status.Value(0, QLatin1String(Field)) : QString();
    };
    // The value column starts past the widest caption, whatever the language.
    const std::pair<QString, QString> main[] = {
        {QStringLiteral("Panel Name:"), QFileInfo(DataFile).fileName()},
        {QStringLiteral("Panel Firmware Version:"), value("Version")},
        {QStringLiteral("Dialer Version:"), value("DialerVersion")},
        {QStringLiteral("Revision Level:"), value("RevisionLevel")},
        {QStringLiteral("Programming Jumper:"), TranslateText(value("Jumper"))},
        {QStringLiteral("Unattended download:"), TranslateText(value("UnattendedDownload"))},
    };
    for (const auto &[caption, text] : main)
        doc.AddRow({TReportCell{caption, StatusCaptionWidth, TCellAlign::caLeft, true}, TReportCell{text}});

    doc.AddHeading(QStringLiteral("System"));
    std::vector<TReportCell> header;
    for (int pair = 0; pair < 3; ++pair) {
        header.push_back(HeaderCell(QStringLiteral("Component"), StatusCaptionWidth, TCellAlign::caLeft));
        header.push_back(HeaderCell(QStringLiteral("Status"), StatusWidth));
    }
    doc.AddRow(header);
    for (const auto &row : SystemGrid) {
        std::vector<TReportCell> cells;
        for (const TCondition &condition : row) {
            if (*condition.Caption) {
                cells.push_back(Framed(QLatin1String(condition.Caption), StatusCaptionWidth));
                cells.push_back(StatusCell(value(condition.Field)));
            } else {
                // Two framed blanks keep the last row as wide as the others.
                cells.push_back(Framed(QString(), StatusCaptionWidth));
                cells.push_back(Framed(QString(), StatusWidth));
            }
        }
        doc.AddRow(cells);
    }

    Circuits(doc, status,
             {"Notification Appliance Circuits", "StatusNAC", "NACName",
              {{"Disabled", "Disabled"}, {"Over Current", "OverCurrent"}, {"Shorted", "Shorted"}, {"Trouble", "Trouble"}}},
             NACCount);
    Circuits(doc, status,
             {"Initiating Device Circuits", "StatusIDC", "IDCName",
              {{"Disabled", "Disabled"},
               {"Trouble", "Trouble"},
               {"Waterflow", "WaterFlow"},
               {"Supervisory", "Supervisory"},
               {"Monitor", "Monitor"},
               {"Alarm", "Alarm"},
               {"Service Detector", "ServiceDetector"}}},
             IDCCount);
    return doc;
}

} // namespace qorv
