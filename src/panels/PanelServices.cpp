#include "panels/PanelServices.h"

namespace qorv {

namespace {

// Stands in until the reports subsystem sets the real service: refuses and says so.
class TNoReports : public IReportService
{
public:
    bool Preview(const TPanelReportRequest &) override { return Refuse(); }
    bool PrepareAndSave(const TPanelReportRequest &, const QString &) override { return Refuse(); }

private:
    static bool Refuse()
    {
        PanelUi().ShowMessage(QStringLiteral("Reports are not available yet."));
        return false;
    }
};

} // namespace

TPanelServices &PanelServices()
{
    static TPanelServices services;
    return services;
}

IPanelUi &PanelUi()
{
    static TQuietPanelUi quiet;
    return PanelServices().Ui ? *PanelServices().Ui : quiet;
}

IReportService &ReportService()
{
    static TNoReports none;
    return PanelServices().Reports ? *PanelServices().Reports : none;
}

QString CurrentProjectName()
{
    return PanelServices().CurrentProjectName ? PanelServices().CurrentProjectName() : QString();
}

QString ProjectObjectName()
{
    return PanelServices().ProjectObjectName ? PanelServices().ProjectObjectName() : QString();
}

} // namespace qorv
