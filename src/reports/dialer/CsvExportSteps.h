#pragma once
// What the Export button of the dialer-event export dialog does, step by step, apart from the window:
// the checks and questions, the export, the progress and the closing message.
#include <QString>

#include <functional>

namespace qorv {

// The dialog's side of the steps.
class ICsvExportPrompts
{
public:
    virtual ~ICsvExportPrompts() = default;
    virtual void ShowError(const QString &Text) = 0;
    virtual bool Confirm(const QString &Text) = 0; // Yes
    virtual void ShowMessage(const QString &Text) = 0;
    virtual void SetProgress(int Position) = 0;
};

struct TCsvExportChoice
{
    QString BaseName; // the proposed name, for the closing message
    QString Folder;   // the folder edit's text
    QString FileName; // without folder
    QString Account;  // "1" to "8"; empty while none is chosen
};

// Writes the file (folder with its trailing separator + file name) for the account; raises on failure.
using TCsvExportRun = std::function<void(const QString &Path, const QString &Account)>;

// Runs the steps; true when the file was written. A failure shows its message and never the
// closing one.
bool RunCsvExport(const TCsvExportChoice &Choice, ICsvExportPrompts &Prompts, const TCsvExportRun &Export);

// The proposed export name: the project-tree node's text, "_" and the panel name, with path
// separators and control characters replaced by "_".
QString ProposedCsvName(const QString &NodeText, const QString &PanelName);

} // namespace qorv
