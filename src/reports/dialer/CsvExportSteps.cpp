/*
 * Carries out the export dialog's steps in order: check the choice, see to the folder, ask before
 * overwriting, write through the callback, then report progress and success. A missing choice or a
 * refused question ends the run with false before the export callback is called.
 */
#include "reports/dialer/CsvExportSteps.h"

#include "foundation/Common.h"
#include "foundation/IPrompter.h"
#include "properties/TextFormat.h"

#include <QDir>
#include <QFileInfo>

namespace qorv {

namespace {

QString WithSeparator(const QString &Folder)
{
    return Folder.endsWith(QLatin1Char('/')) || Folder.endsWith(QLatin1Char('\\')) ? Folder : Folder + QLatin1Char('/');
}

} // namespace

QString CsvExportCaption() { return Tx("Export Dialer Events (CSV file)"); }

bool RunCsvExport(const TCsvExportChoice &Choice, IPrompter &Prompter, const TCsvExportProgress &Progress,
                  const TCsvExportRun &Export)
{
    const QString caption = CsvExportCaption();
    try {
        if (Choice.Account.isEmpty()) {
            Prompter.Error(caption, Tx("Select Vendral IP account!"));
            return false;
        }
        if (Choice.FileName.isEmpty()) {
            Prompter.Error(caption, Tx("Please enter an export file name"));
            return false;
        }
        const QString folder = WithSeparator(Choice.Folder);
        if (!QDir(folder).exists()) {
            if (!Prompter.YesNo(caption, Tx("Directory does not exists!  Create directory?")))
                return false;
            if (!QDir().mkpath(folder))
                Prompter.Error(caption, Tx("Error creating directory!"));
        }
        const QString path = folder + Choice.FileName;
        if (QFileInfo::exists(path)
            && !Prompter.YesNo(caption, Tx("Overwrite existing export file ") + Choice.FileName + QLatin1Char('?')))
            return false;
        // Export signals failure by throwing, which jumps to the handler, so progress and the
        // closing message are reached after a successful write. Both callbacks are called without
        // a test and must be set.
        Export(path, Choice.Account);
        Progress(50);
        Progress(100);
        Prompter.Information(caption, FormatText(Tx("%s Dialer events exported!"), {Choice.BaseName}));
        return true;
    } catch (const std::exception &error) {
        Prompter.Error(caption, QString::fromStdString(error.what()));
        return false;
    }
}

QString ProposedCsvName(const QString &NodeText, const QString &PanelName)
{
    QString name = NodeText + QLatin1Char('_') + PanelName;
    // Replaces in place, character for character: node text A/B with panel P1 gives A_B_P1.
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    return name;
}

} // namespace qorv
