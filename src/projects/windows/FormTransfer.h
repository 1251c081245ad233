#pragma once
// The "Export Project" and "Import Project" windows over the steps of projects/ProjectTransfer.h.
#include "foundation/controls/MessageBoxPrompter.h"
#include "projects/ProjectTransfer.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace qorv {

class TRegIniObj;

// The file dialogs' filter: "QORV Project Exports (*.Tovra)", "ZIP Files (*.ZIP)", "All files (*.*)".
QString ProjectArchiveFilter();
// Where an export goes until the user chose a folder: the user's documents folder (the home folder
// when there is none), never the program's own data folder.
QString DefaultExportFolder();

class TFormExport : public QDialog
{
    Q_OBJECT
public:
    // ProjectsDir ends with "/"; DefaultFolder is the export folder until a project was exported
    // (Settings keep the folder of the last export).
    TFormExport(TUsers &Users, const QString &ProjectsDir, const QString &DefaultFolder, TRegIniObj &Settings,
                QWidget *Parent = nullptr);
    ~TFormExport() override;

    TProjectExport &Rules() { return FRules; }
    // The save dialog: the chosen file, empty for Cancel (tests replace it).
    std::function<QString(const QString &Proposed)> ChooseFile;
    QString ExportFileName() const { return FFileName; }

    QTreeWidget *lvProject = nullptr;
    QLineEdit *edFilePath = nullptr;
    QPushButton *btnFolder = nullptr;
    QLabel *lblExportFileName = nullptr;
    QLabel *StatusMessage = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnExportClick();
    void btnFolderClick();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void SetFileName(const QString &Name);
    QString SelectedProject() const;

    TProjectExport FRules;
    TWindowPrompter FPrompt{*this};
    QString FDefaultFolder;
    TRegIniObj &FSettings;
    QString FFileName;
    QString FCurrentFolder;
};

class TFormImport : public QDialog
{
    Q_OBJECT
public:
    TFormImport(TUsers &Users, const QString &ProjectsDir, QWidget *Parent = nullptr);
    ~TFormImport() override;

    TProjectImport &Rules() { return FRules; }
    // The open dialog: the chosen file, empty for Cancel (tests replace it).
    std::function<QString()> ChooseFile;

    QLineEdit *edImportFile = nullptr;
    QPushButton *btnFile = nullptr;
    QLabel *StatusMessage = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    void btnImportClick();

private:
    TProjectImport FRules;
    TWindowPrompter FPrompt{*this};
    QString FCurrentFolder;
};

} // namespace qorv
