/*
 * Runs project export and import from two dialogs that leave the actual work to FRules. Each
 * constructor connects the rules to the window: message and question callbacks through BoxDialogs,
 * and a progress callback that moves the status label and bar. The buttons gather the paths, call
 * Export or Import and turn exceptions into error messages. Both windows also put the process's
 * working folder back when they are destroyed.
 */
#include "projects/windows/FormTransfer.h"

#include "foundation/Common.h"
#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "projects/windows/FormProjectName.h"
#include "projects/windows/UserDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorv {

namespace {

// The status group: the label and the bar that the progress of a transfer moves.
QGroupBox *StatusGroup(QWidget *Parent, QLabel *&Message, QProgressBar *&Bar)
{
    // Message and Bar are output parameters: the group owns both widgets, and the caller's
    // pointers are valid after the call. The range is 0 to 100 because progress arrives as a
    // percentage.
    auto *group = new QGroupBox(Tx("Status"), Parent);
    Message = new QLabel(group);
    Bar = new QProgressBar(group);
    Bar->setRange(0, 100);
    Bar->setValue(0);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(Message);
    layout->addWidget(Bar);
    return group;
}

// Caption is kept as a bare pointer and translated at each report, so it must outlive the
// callback; a string literal does. Work runs on the window's own thread, so events are processed
// between steps, but without user input: a second click on the start button cannot begin another
// transfer in the middle of this one.
TArchiveProgress ProgressOn(QLabel *Message, QProgressBar *Bar, const char *Caption)
{
    return [Message, Bar, Caption](const QString &Item, int Percent) {
        Message->setText(Tx(Caption) + QLatin1Char(' ') + Item);
        Bar->setValue(Percent);
        // The window repaints before the work goes on.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

QHBoxLayout *ButtonRow(QPushButton *A, QPushButton *B)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(A);
    row->addWidget(B);
    return row;
}

} // namespace

QString ProjectArchiveFilter()
{
    // Qt separates the entries of a filter list with ";;".
    return Tx("QORV Project Exports (*.Tovra)") + QStringLiteral(";;") + Tx("ZIP Files (*.ZIP)") + QStringLiteral(";;")
           + Tx("All files (*.*)");
}

QString DefaultExportFolder()
{
    // Qt may give no documents folder, or name one that does not exist, so both cases are tested
    // before falling back to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// ---- Export ----

TFormExport::TFormExport(TUsers &Users, const QString &ProjectsDir, const QString &DefaultFolder,
                         TRegIniObj &Settings, QWidget *Parent)
    : QDialog(Parent), FRules(Users, ProjectsDir), FDefaultFolder(DefaultFolder), FSettings(Settings)
{
    setWindowTitle(Tx("Export Project"));
    // Set in the body rather than the initialiser list, because FPrompt is declared after FRules
    // and does not exist yet when FRules is constructed.
    FRules.Dialogs = BoxDialogs(FPrompt.Prompter(), this, ProjectsDir);
    ChooseFile = [this](const QString &Proposed) {
        QFileDialog dialog(this, Tx("Select Path and Filename for Project Export"), Proposed, ProjectArchiveFilter());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without an extension gets this one.
        dialog.setDefaultSuffix(QStringLiteral("Tovra"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                        : QString();
    };
    lvProject = ReportList(this, {{"Project Name", 300}}, false);
    auto *data = new QGroupBox(Tx("Export File Data"), this);
    edFilePath = new QLineEdit(data);
    btnFolder = new QPushButton(QStringLiteral("..."), data);
    lblExportFileName = new QLabel(data);
    auto *grid = new QGridLayout(data);
    grid->addWidget(new QLabel(Tx("File Path"), data), 0, 0);
    grid->addWidget(edFilePath, 0, 1);
    grid->addWidget(btnFolder, 0, 2);
    grid->addWidget(new QLabel(Tx("Filename"), data), 1, 0);
    grid->addWidget(lblExportFileName, 1, 1, 1, 2);
    QGroupBox *status = StatusGroup(this, StatusMessage, ProgressBar);
    btnExport = new QPushButton(Tx("&Export"), this);
    btnCancel = new QPushButton(Tx("&Cancel"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvProject);
    layout->addWidget(data);
    layout->addWidget(status);
    layout->addLayout(ButtonRow(btnExport, btnCancel));

    // Must follow StatusGroup, which creates the label and the bar: the callback copies the two
    // pointers as they are now.
    FRules.Progress = ProgressOn(StatusMessage, ProgressBar, "Exporting project:");
    // A click on a project replaces the filename, including one picked with the folder button, but
    // leaves the path alone.
    connect(lvProject, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *Item) { SetFileName(TTovraFiles::ExportFileName(Item->text(0))); });
    connect(btnFolder, &QPushButton::clicked, this, &TFormExport::btnFolderClick);
    connect(btnExport, &QPushButton::clicked, this, &TFormExport::btnExportClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormExport::~TFormExport()
{
    // The folder is recorded in showEvent, so it is empty for a window that was never shown, and
    // there is nothing to put back.
    if (!FCurrentFolder.isEmpty())
        QDir::setCurrent(FCurrentFolder);
}

void TFormExport::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Recorded on showing, before the user can open the file dialog, which on some platforms
    // changes the working folder.
    FCurrentFolder = QDir::currentPath();
    lvProject->clear();
    for (const QString &name : FRules.Projects())
        new QTreeWidgetItem(lvProject, {name});
    if (lvProject->topLevelItemCount() > 0) {
        QTreeWidgetItem *first = lvProject->topLevelItem(0);
        lvProject->setCurrentItem(first);
        first->setSelected(true);
        // The path comes from the settings, with FDefaultFolder as the fallback passed to them.
        // With no projects listed, path and filename are left as they are.
        edFilePath->setText(FSettings.ReadExportFolder(FDefaultFolder));
        // Selecting a row in code does not emit itemClicked, so the filename is set explicitly.
        SetFileName(TTovraFiles::ExportFileName(first->text(0)));
    }
    lvProject->setFocus();
}

void TFormExport::SetFileName(const QString &Name)
{
    // The export uses FFileName, not the label, so both are changed together here.
    FFileName = Name;
    lblExportFileName->setText(Name);
}

QString TFormExport::SelectedProject() const
{
    const QList<QTreeWidgetItem *> selected = lvProject->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void TFormExport::btnFolderClick()
{
    // The path and the filename are joined for the dialog, "C:/Out" and "Demo.Tovra" giving
    // "C:/Out/Demo.Tovra", and the chosen file is split into the two again below. Cancel gives an
    // empty string and changes nothing.
    const QString chosen = ChooseFile ? ChooseFile(QDir(edFilePath->text()).filePath(FFileName)) : QString();
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    edFilePath->setText(file.absolutePath());
    SetFileName(file.fileName());
}

void TFormExport::btnExportClick()
{
    try {
        // The only case that keeps the window open: the return skips the accept at the end.
        if (FFileName.isEmpty()) {
            FRules.Dialogs.Show(Tx("Please enter an export file name"));
            return;
        }
        // The folder is remembered only when Export returns true, and as an absolute path, so that
        // a relative entry does not depend on a later working folder.
        if (FRules.Export(SelectedProject(), edFilePath->text(), FFileName))
            FSettings.WriteExportFolder(QDir(edFilePath->text()).absolutePath());
    } catch (const std::exception &error) {
        FRules.Dialogs.ShowError(QString::fromStdString(error.what()));
    }
    // Reached after success, after a false result and after a reported error alike.
    accept();
}

// ---- Import ----

TFormImport::TFormImport(TUsers &Users, const QString &ProjectsDir, QWidget *Parent)
    : QDialog(Parent), FRules(Users, ProjectsDir), FCurrentFolder(QDir::currentPath())
{
    setWindowTitle(Tx("Import Project"));
    FRules.Dialogs = BoxDialogs(FPrompt.Prompter(), this, ProjectsDir);
    // Replaceable like the one in the export window; an empty result means Cancel and leaves the
    // typed path alone.
    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, Tx("Select Project for Import"), QString(), ProjectArchiveFilter());
    };
    auto *from = new QGroupBox(Tx("&Import from"), this);
    edImportFile = new QLineEdit(from);
    btnFile = new QPushButton(QStringLiteral("..."), from);
    auto *row = new QHBoxLayout(from);
    row->addWidget(edImportFile);
    row->addWidget(btnFile);
    QGroupBox *status = StatusGroup(this, StatusMessage, ProgressBar);
    btnOk = new QPushButton(Tx("&OK"), this);
    btnCancel = new QPushButton(Tx("&Cancel"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(from);
    layout->addWidget(status);
    layout->addLayout(ButtonRow(btnOk, btnCancel));

    // As in the export window, this needs the label and the bar that StatusGroup has just created.
    FRules.Progress = ProgressOn(StatusMessage, ProgressBar, "Importing project:");
    connect(btnFile, &QPushButton::clicked, this, [this] {
        if (const QString chosen = ChooseFile ? ChooseFile() : QString(); !chosen.isEmpty())
            edImportFile->setText(chosen);
    });
    connect(btnOk, &QPushButton::clicked, this, &TFormImport::btnImportClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormImport::~TFormImport()
{
    // Needs no test for empty, unlike the export window, because the folder is recorded in the
    // constructor.
    QDir::setCurrent(FCurrentFolder);
}

void TFormImport::btnImportClick()
{
    // Starting with Close means that an exception ends the dialog once its message was shown. Any
    // result other than Close keeps the window open, so the user can change the file and try
    // again.
    TProjectImport::TResult result = TProjectImport::TResult::Close;
    try {
        result = FRules.Import(edImportFile->text());
    } catch (const std::exception &error) {
        FRules.Dialogs.ShowError(QString::fromStdString(error.what()));
    }
    if (result == TProjectImport::TResult::Close)
        accept();
}

} // namespace qorv

#include "moc_FormTransfer.cpp"
