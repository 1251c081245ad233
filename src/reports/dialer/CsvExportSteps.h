#pragma once
// What the Export button of the dialer-event export dialog does, step by step, apart from the window:
// the checks and questions, the export, the progress and the closing message.
#include <QString>

#include <functional>

namespace qorv {

class IPrompter;

// The export dialog's title, the caption of its boxes too.
QString CsvExportCaption();

struct TCsvExportChoice
{
    QString BaseName; // the proposed name, for the closing message
    QString Folder;   // the folder edit's text
    QString FileName; // without folder
    QString Account;  // "1" to "8"; empty while none is chosen
};

// Writes the file (folder with its trailing separator + file name) for the account; raises on failure.
using TCsvExportRun = std::function<void(const QString &Path, const QString &Account)>;

// Where the export has got to, 0 to 100.
using TCsvExportProgress = std::function<void(int Position)>;

// Runs the steps, asking and telling through Prompter; true when the file was written. A failure
// shows its message and never the closing one.
bool RunCsvExport(const TCsvExportChoice &Choice, IPrompter &Prompter, const TCsvExportProgress &Progress,
                  const TCsvExportRun &Export);

// The proposed export name: the project-tree node's text, "_" and the panel name, with path
// separators and control characters replaced by "_".
QString ProposedCsvName(const QString &NodeText, const QString &PanelName);

} // namespace qorv
