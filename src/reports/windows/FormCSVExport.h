#pragma once
// The export dialog of dialer events: the file and folder, the IP account (eight toggle buttons), a
// status line with a progress bar, Export and Cancel. The steps of Export are RunCsvExport's.
#include "reports/dialer/CsvExportSteps.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace qorv {

class IPrompter;
class TRegIniObj;

class TFormCSVExport : public QDialog
{
    Q_OBJECT
public:
    // Settings: the folder the export starts in (that of the last export, kept between runs);
    // Prompter: the export's questions and messages.
    TFormCSVExport(TRegIniObj &Settings, IPrompter &Prompter, QWidget *Parent = nullptr);
    ~TFormCSVExport() override;

    // The name the file is proposed under (".CSV" is added when the dialog shows).
    void SetExpCSVFileName(const QString &Name);
    // The export itself (by default the program's data module).
    void SetExport(TCsvExportRun Export) { FExport = std::move(Export); }

    QString BaseName() const { return FBaseName; }
    QString ExportFolder() const { return FExportFolder; }
    QString FileName() const { return FFileName; }
    QString Account() const { return FAccount; }

    QLineEdit *FolderEdit() const { return FFolderEdit; }
    QLineEdit *AccountEdit() const { return FAccountEdit; }
    QPushButton *AccountButton(int Number) const;
    QPushButton *ExportButton() const { return FExportButton; }
    QLabel *FileNameLabel() const { return FFileNameLabel; }
    QProgressBar *Progress() const { return FProgress; }

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void FormShow();
    void SelectFileBtnClick();
    void SpeedButtonClick(int Number);
    void BitBtnExportClick();

    TRegIniObj &FSettings;
    IPrompter &FPrompter;
    QString FBaseName;
    QString FExportFolder;
    QString FFileName;
    QString FAccount;
    TCsvExportRun FExport;

    QLabel *FFileNameLabel = nullptr;
    QLineEdit *FFolderEdit = nullptr;
    QToolButton *FSelectFileButton = nullptr;
    QButtonGroup *FAccountButtons = nullptr;
    QLineEdit *FAccountEdit = nullptr;
    QLabel *FStatusLabel = nullptr;
    QProgressBar *FProgress = nullptr;
    QPushButton *FExportButton = nullptr;
    QPushButton *FCancelButton = nullptr;
};

} // namespace qorv

namespace qorv {

class TTovraPanel;

// The main window's Export Dialer Events command for an addressable panel: saves the panel, gives the
// data module the panel and its configuration document, proposes NodeText + "_" + the panel's name
// and shows the dialog modally. A panel that cannot be saved stops the command with its message.
void ExportDialerEvents(TTovraPanel &Panel, const QString &NodeText, TRegIniObj &Settings, IPrompter &Prompter,
                        QWidget *Parent);

} // namespace qorv
