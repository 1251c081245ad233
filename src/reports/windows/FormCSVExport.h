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

class TRegIniObj;

class TFormCSVExport : public QDialog, private ICsvExportPrompts
{
    Q_OBJECT
public:
    // Settings: the folder the export starts in (that of the last export, kept between runs).
    explicit TFormCSVExport(TRegIniObj &Settings, QWidget *Parent = nullptr);
    ~TFormCSVExport() override;

    // The name the file is proposed under (".CSV" is added when the dialog shows).
    void SetExpCSVFileName(const QString &Name);
    // The export itself (by default the program's data module).
    void SetExport(TCsvExportRun Export) { FExport = std::move(Export); }
    // The questions and messages (by default message boxes); tests answer them.
    void SetPrompts(ICsvExportPrompts *Prompts) { FPrompts = Prompts; }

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

    void ShowError(const QString &Text) override;
    bool Confirm(const QString &Text) override;
    void ShowMessage(const QString &Text) override;
    void SetProgress(int Position) override;

    TRegIniObj &FSettings;
    QString FBaseName;
    QString FExportFolder;
    QString FFileName;
    QString FAccount;
    TCsvExportRun FExport;
    ICsvExportPrompts *FPrompts = nullptr;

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
void ExportDialerEvents(TTovraPanel &Panel, const QString &NodeText, TRegIniObj &Settings, QWidget *Parent);

} // namespace qorv
