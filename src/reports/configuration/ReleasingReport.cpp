/*
 * Lays out the releasing report as a report model. The builder fills the frame first, then walks
 * the loops and their modules, printing for each releasing module its role, address and device
 * type, followed by the correlation groups its masks name. RelRoleCaption gives the role from the
 * module's place in its block of six addresses, and HasRelModules lets a caller apply the same
 * model test to a whole panel.
 */
#include "reports/configuration/ReleasingReport.h"

#include "foundation/Common.h"
#include "reportengine/PrintedText.h"
#include "reports/configuration/ConfigurationReport.h"
#include "reports/configuration/CorrelationMasks.h"
#include "reports/paneldata/PanelDataReports.h"

namespace qorv {

namespace {

// Matched against the stored Model text in full, with case and prefix.
const QString RelModel = QStringLiteral("Wexo_M43");

bool LoopHoldsRelModule(const TDataSet &Modules)
{
    for (int m = 0; m < Modules.RowCount(); ++m)
        if (Modules.Value(m, QStringLiteral("Model")) == RelModel)
            return true;
    return false;
}

TReportCell Text(const QString &Text, double Width = 0, bool Bold = false)
{
    return {Text, Width, TCellAlign::caLeft, Bold, false, TCellFill::cfNone, false};
}

} // namespace

bool HasRelModules(const TDataSet &PanelData)
{
    if (PanelData.RowCount() < 1)
        return false;
    const TDataSet &loops = PanelData.Nested(0, QStringLiteral("Loop"));
    for (int l = 0; l < loops.RowCount(); ++l)
        if (LoopHoldsRelModule(loops.Nested(l, QStringLiteral("Module"))))
            return true;
    return false;
}

// Both the offset and the device type have to match: offset 2 with Supervised_Output is Release1,
// offset 2 with None gives an empty caption. The caption is returned untranslated.
QString RelRoleCaption(int Offset, const QString &DeviceType)
{
    static const struct
    {
        int Offset;
        const char *DeviceType;
        const char *Caption;
    } roles[] = {{0, "Monitor", "Abort"},           {1, "Pull_Station", "Manual"},
                 {2, "Supervised_Output", "Release1"}, {3, "None", "Release2"},
                 {4, "Supervised_Output", "Prerelease1"}, {5, "None", "Prerelease2"}};
    for (const auto &role : roles)
        if (role.Offset == Offset && DeviceType == QLatin1String(role.DeviceType))
            return QLatin1String(role.Caption);
    return QString();
}

TReportDoc BuildReleasingReport(const TDataSet &PanelData, const QString &ProjectName)
{
    TReportDoc doc;
    doc.Page.Landscape = false;
    doc.Page.JobTitle = Tx("REL Report");
    doc.Frame.Title = Tx("Releasing Report");
    doc.Frame.TitleOnEveryPage = true;
    const QString panelName = PanelData.RowCount() > 0 ? PanelData.Value(0, QStringLiteral("PanelName")) : QString();
    doc.Frame.Lines = {{Tx("Project:"), ProjectName}, {Tx("Panel:"), panelName}};
    doc.Frame.Date = TFramePlace::fpHeader;
    doc.Frame.PageNumber = TFramePlace::fpHeader;
    // The frame is already filled, so a dataset without rows still gives a titled report with the
    // project name and no body.
    if (PanelData.RowCount() < 1)
        return doc;
    const TDataSet &loops = PanelData.Nested(0, QStringLiteral("Loop"));
    const TDataSet &groups = PanelData.Nested(0, QStringLiteral("Correlation"));
    const TDataSet &events = PanelData.Nested(0, QStringLiteral("SystemEvent"));
    const std::vector<double> widths{70, 50, 50, 70, 0, 0};
    QString role = Tx("Device:"); // a module outside the table keeps the last role shown
    for (int l = 0; l < loops.RowCount(); ++l) {
        const QString loop = loops.Value(l, QStringLiteral("Num"));
        const TDataSet &modules = loops.Nested(l, QStringLiteral("Module"));
        // Loops without a releasing module get neither the loop row nor the closing rule.
        const bool releasing = LoopHoldsRelModule(modules);
        if (releasing)
            doc.AddRow({Text(Tx("Loop:"), 50, true), Text(loop)});
        for (int m = 0; m < modules.RowCount(); ++m) {
            const auto value = [&](const char *Name) { return modules.Value(m, QLatin1String(Name)); };
            const QString address = value("Address");
            const bool isRel = value("Model") == RelModel;
            // The first module of a block stands at its own start address. One at address 10
            // prints the range 10 - 15.
            if (isRel && value("StartAddress") == address) {
                doc.AddHeading(Tx("REL"));
                doc.AddRow({Text(Tx("Loop"), 40, true), Text(loop, 40), Text(Tx("Address Range:"), 90, true),
                            Text(address, 30), Text(QStringLiteral("-"), 15), Text(QString::number(address.toInt() + 5))});
            }
            bool addressOk = false, startOk = false;
            const int offset = address.toInt(&addressOk) - value("StartAddress").toInt(&startOk);
            // Address 12 with start address 10 gives offset 2. Both flags are needed because toInt
            // returns 0 for an unreadable text, and two of those would look like offset 0.
            const QString caption = addressOk && startOk ? RelRoleCaption(offset, value("DeviceType")) : QString();
            if (!caption.isEmpty())
                role = TranslateText(caption);
            if (!isRel)
                continue;
            doc.AddRow({Text(role, 90, true), Text(Tx("Address:"), 60, true), Text(address, 40),
                        Text(Tx("Device Type:"), 80, true), Text(PrintedText(value("DeviceType")))});
            doc.AddRow({Text(Tx("Corr. Group"), widths[0], true), Text(Tx("Count"), widths[1], true),
                        Text(Tx("Delay"), widths[2], true), Text(Tx("Reset"), widths[3], true),
                        Text(Tx("Messages"), 0, true)});
            for (int g = 0; g < groups.RowCount(); ++g) {
                const QString number = groups.Value(g, QStringLiteral("Number"));
                // CorrelationIN2 plays no part here. A group number that cannot be read becomes 0,
                // which the membership test rejects.
                if (!IsCorrelationMember(value("CorrelationIN1"), value("CorrelationOUT"), number.toInt()))
                    continue;
                // The messages are the module's own, so they repeat on each of its group rows.
                doc.AddRow({Text(number, widths[0]), Text(groups.Value(g, QStringLiteral("ActivationCount")), widths[1]),
                            Text(groups.Value(g, QStringLiteral("Delay")), widths[2]),
                            Text(PrintedText(ResetOptionText(events, number.toInt())), widths[3]),
                            Text(PrintedText(value("MessageLine1"))), Text(PrintedText(value("MessageLine2")))});
            }
            // Drawn under each releasing module, even one that lists no groups; the rule after the
            // module loop closes the whole loop.
            doc.AddRule();
        }
        if (releasing)
            doc.AddRule();
    }
    return doc;
}

} // namespace qorv
