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
        // The message goes through PanelPrompter, so while no prompter is set the refusal is
        // silent and only the false result tells of it.
        PanelPrompter().Tell(QStringLiteral("Reports are not available yet."));
        return false;
    }
};

// Stands in until the main window sets its prompter: says nothing, and no one says Yes.
class TNoOneListens : public IPrompter
{
public:
    void Information(const QString &, const QString &) override {}
    void Warning(const QString &, const QString &) override {}
    void Error(const QString &, const QString &) override {}
    bool YesNo(const QString &, const QString &) override { return false; }
    TPromptAnswer YesNoAll(const QString &, const QString &) override { return TPromptAnswer::No; }
    // The caller's text is left as it was; PickFile does the same.
    bool InputText(const QString &, const QString &, QString &) override { return false; }
    bool PickFile(const QString &, const QString &, QString &) override { return false; }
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

IPrompter &PanelPrompter()
{
    static TNoOneListens none;
    return PanelServices().Prompter ? *PanelServices().Prompter : none;
}

IReportService &ReportService()
{
    static TNoReports none;
    return PanelServices().Reports ? *PanelServices().Reports : none;
}

QString CurrentProjectName()
{
    // Calling an empty std::function would throw, so an unset name source gives a null string
    // instead.
    return PanelServices().CurrentProjectName ? PanelServices().CurrentProjectName() : QString();
}

QString ProjectObjectName()
{
    return PanelServices().ProjectObjectName ? PanelServices().ProjectObjectName() : QString();
}

} // namespace qorv
