#pragma once
// The main window's report operations over the current panel's report operations and the report
// service. What they need of the main window (the current panels, the selected node's caption, the
// open project, the activity log) comes through IReportCommandsHost; what they say through the
// prompter, and the waiting window through the busy notice.
#include "foundation/IBusyNotice.h"
#include "foundation/IPrompter.h"
#include "ui/commands/IReportCommands.h"

#include <QString>

namespace qorv {

class TPanelBase;
class TTovraFiles;
class TTovraPanel;
enum class TReportKind;

class IReportCommandsHost
{
public:
    virtual ~IReportCommandsHost() = default;
    virtual TPanelBase *CurrentPanel() = 0;
    // The addressable panel as last read (".ACT"), null when none is loaded.
    virtual TTovraPanel *ReadPanel() = 0;
    // The caption of the selected node's panel node.
    virtual QString PanelNodeCaption() = 0;
    // The name remembered when the project manager returned the project.
    virtual QString OpenProjectName() = 0;
    // The project root's Project_Name, and its document ("Project.XML" of the open version).
    virtual QString ProjectObjectName() = 0;
    virtual QString ProjectDataFile() = 0;
    virtual void SaveProject() = 0;
    // An activity entry under the logged-on user's name.
    virtual void AddActivity(const QString &Text) = 0;
    // Whether the shown panel's configuration was ever read from its panel (the project marks the
    // panel "Read"): a copy written when the panel was added is nothing to compare with.
    virtual bool PanelWasRead() = 0;
    // The difference report's two inputs: the panel as read and the project's panel.
    virtual void SetDifferenceInputs(TTovraPanel *Actual, TTovraPanel *Expected) = 0;
};

class TReportCommands : public IReportCommands
{
public:
    // UsersFile, ActivityFile: the user store and the activity log in the application folder.
    TReportCommands(IReportCommandsHost &Host, IPrompter &Prompter, IBusyNotice &Busy, QString UsersFile,
                    QString ActivityFile);

    void ReportHistory() override;
    void ReportConfiguration() override;
    void ReportReleasing() override;
    void ReportDialer() override;
    void ReportStatus() override;
    void ReportDifference() override;
    void ReportWalkTest() override;
    void ReportSensitivity() override;
    void ReportDeviceStatus() override;
    void ReportProject() override;
    void ReportUsers() override;
    void ReportActivity() override;

private:
    using TPrint = void (TPanelBase::*)(const QString &);
    using TPath = QString (TTovraFiles::*)(const QString &) const;
    // The node caption's data file: print and log when it exists, else the message filled with the
    // caption and no entry.
    void ReportNodeFile(TPath Path, TPrint Print, const char *Missing, const char *Activity);
    // The panel's own ".XML", unchecked.
    void ReportPanelDocument(TPrint Print, const QString &Activity);
    // The user or activity report behind the waiting window.
    void PreviewSystemReport(TReportKind Kind, const QString &DataFile, const QString &Activity);
    // Project name + "\" + Name, as the activity texts name a panel.
    QString ProjectPath(const QString &Name);

    IReportCommandsHost &FHost;
    IPrompter &FPrompter;
    IBusyNotice &FBusy;
    QString FUsersFile;
    QString FActivityFile;
};

} // namespace qorv
