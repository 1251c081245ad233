#include "reports/dialer/CsvExportSteps.h"

#include "foundation/Common.h"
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

bool RunCsvExport(const TCsvExportChoice &Choice, ICsvExportPrompts &Prompts, const TCsvExportRun &Export)
{
    try {
        if (Choice.Account.isEmpty()) {
            Prompts.ShowError(Tx("Select Vendral IP account!"));
            return false;
        }
        if (Choice.FileName.isEmpty()) {
            Prompts.ShowError(Tx("Please enter an export file name"));
            return false;
        }
        const QString folder = WithSeparator(Choice.Folder);
        if (!QDir(folder).exists()) {
            if (!Prompts.Confirm(Tx("Directory does not exists!  Create directory?")))
                return false;
            if (!QDir().mkpath(folder))
                Prompts.ShowError(Tx("Error creating directory!"));
        }
        const QString path = folder + Choice.FileName;
        if (QFileInfo::exists(path)
            && !Prompts.Confirm(Tx("Overwrite existing export file ") + Choice.FileName + QLatin1Char('?')))
            return false;
        Export(path, Choice.Account);
        Prompts.SetProgress(50);
        Prompts.SetProgress(100);
        Prompts.ShowMessage(FormatText(Tx("%s Dialer events exported!"), {Choice.BaseName}));
        return true;
    } catch (const std::exception &error) {
        Prompts.ShowError(QString::fromStdString(error.what()));
        return false;
    }
}

QString ProposedCsvName(const QString &NodeText, const QString &PanelName)
{
    QString name = NodeText + QLatin1Char('_') + PanelName;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    return name;
}

} // namespace qorv
