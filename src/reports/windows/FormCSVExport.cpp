/*
 * Runs the export dialog for dialer events. ExportDialerEvents saves the panel, points the data
 * module at it, proposes a name and shows the dialog; each show resets the fields through
 * FormShow. The user's choices collect in FFileName, FFolderEdit and FAccount, and the export
 * click passes them to RunCsvExport together with FExport, which does the actual writing. The
 * proposed name has to be set before the dialog is shown, since FormShow derives the file name
 * from it.
 */
#include "reports/windows/FormCSVExport.h"

#include "foundation/Common.h"
#include "foundation/IPrompter.h"
#include "foundation/RegIniObj.h"
#include "foundation/TovraFiles.h"
#include "panels/TovraPanel.h"
#include "reports/dialer/dmExport.h"

#include <QButtonGroup>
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
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorv {

TFormCSVExport::TFormCSVExport(TRegIniObj &Settings, IPrompter &Prompter, QWidget *Parent)
    : QDialog(Parent), FSettings(Settings), FPrompter(Prompter)
{
    setWindowTitle(CsvExportCaption());
    // The default export gets only a path and an account, so the data module must already know its
    // panel. SetExport replaces this function.
    FExport = [](const QString &Path, const QString &Account) { dmExport().ExportDialerEvents(Path, Account); };

    auto *fileGroup = new QGroupBox(Tx("Export CSV File Data"), this);
    auto *grid = new QGridLayout(fileGroup);
    FFileNameLabel = new QLabel(fileGroup);
    grid->addWidget(new QLabel(Tx("Filename"), fileGroup), 0, 0);
    grid->addWidget(FFileNameLabel, 0, 1, 1, 2);
    FFolderEdit = new QLineEdit(fileGroup);
    FSelectFileButton = new QToolButton(fileGroup);
    FSelectFileButton->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    grid->addWidget(new QLabel(Tx("File Path"), fileGroup), 1, 0);
    grid->addWidget(FFolderEdit, 1, 1);
    grid->addWidget(FSelectFileButton, 1, 2);
    grid->addWidget(new QLabel(Tx("Select IP account:"), fileGroup), 2, 0);
    auto *buttons = new QHBoxLayout;
    FAccountButtons = new QButtonGroup(this);
    FAccountButtons->setExclusive(true);
    // The ids are the account numbers themselves, 1 to 8, so a click delivers the number without
    // conversion.
    for (int number = 1; number <= 8; ++number) {
        auto *button = new QPushButton(QString::number(number), fileGroup);
        button->setCheckable(true);
        button->setFixedWidth(28);
        FAccountButtons->addButton(button, number);
        buttons->addWidget(button);
    }
    FAccountEdit = new QLineEdit(fileGroup);
    // Read-only, so the account can be changed only through the buttons and the text stays equal
    // to FAccount.
    FAccountEdit->setReadOnly(true);
    FAccountEdit->setFixedWidth(36);
    buttons->addWidget(FAccountEdit);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1, 1, 2);

    auto *statusGroup = new QGroupBox(Tx("Status"), this);
    auto *status = new QVBoxLayout(statusGroup);
    FStatusLabel = new QLabel(statusGroup);
    FProgress = new QProgressBar(statusGroup);
    FProgress->setRange(0, 100);
    FProgress->setValue(0);
    status->addWidget(FStatusLabel);
    status->addWidget(FProgress);

    FExportButton = new QPushButton(Tx("E&xport"), this);
    FCancelButton = new QPushButton(Tx("&Cancel"), this);
    auto *actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(FExportButton);
    actions->addWidget(FCancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fileGroup);
    layout->addWidget(statusGroup);
    layout->addLayout(actions);

    connect(FSelectFileButton, &QToolButton::clicked, this, [this] { SelectFileBtnClick(); });
    connect(FAccountButtons, &QButtonGroup::idClicked, this, [this](int Number) { SpeedButtonClick(Number); });
    connect(FExportButton, &QPushButton::clicked, this, [this] { BitBtnExportClick(); });
    connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TFormCSVExport::~TFormCSVExport() = default;

void TFormCSVExport::SetExpCSVFileName(const QString &Name)
{
    FFileName = Name;
    FFileNameLabel->setText(Name);
}

// Returns null for a number outside 1 to 8, as the group has no button with that id.
QPushButton *TFormCSVExport::AccountButton(int Number) const
{
    return qobject_cast<QPushButton *>(FAccountButtons->button(Number));
}

// Every show event resets the account, the progress and the folder, so nothing chosen in an
// earlier showing is left.
void TFormCSVExport::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    FormShow();
}

void TFormCSVExport::FormShow()
{
    // The proposed name is kept before FFileName is replaced by the derived CSV name; RunCsvExport
    // receives both. Call SetExpCSVFileName again before showing the same dialog a second time, or
    // the derived name becomes the base.
    FBaseName = FFileName;
    FExportFolder = FSettings.ReadExportFolder(AppFolder);
    FFileName = TTovraFiles::CsvFileName(FBaseName);
    FFileNameLabel->setText(FFileName);
    FFolderEdit->setText(QDir::toNativeSeparators(FExportFolder));
    FAccount.clear();
    FAccountEdit->clear();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all buttons are cleared and then restored.
    FAccountButtons->setExclusive(false);
    for (QAbstractButton *button : FAccountButtons->buttons())
        button->setChecked(false);
    FAccountButtons->setExclusive(true);
    FProgress->setValue(0);
}

void TFormCSVExport::SelectFileBtnClick()
{
    try {
        QFileDialog dialog(this, Tx("Select Path and Filename for Dialer Events Export"),
                           QDir(FFolderEdit->text()).filePath(FFileName), Tx("Dialer Events (*.CSV)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(QStringLiteral("CSV"));
        // Cancelling leaves the folder and the file name as they were.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QFileInfo chosen(dialog.selectedFiles().constFirst());
        // The chosen path is split: the folder goes to the edit field, where it can still be typed
        // over, and the name to FFileName.
        FFolderEdit->setText(QDir::toNativeSeparators(chosen.absolutePath()));
        FFileName = chosen.fileName();
        FFileNameLabel->setText(FFileName);
    } catch (const std::exception &error) {
        FPrompter.Error(windowTitle(), QString::fromStdString(error.what()));
    }
}

void TFormCSVExport::SpeedButtonClick(int Number)
{
    // The account is kept as text, "3" for button 3; it stays empty until a button is clicked.
    FAccount = QString::number(Number);
    FAccountEdit->setText(FAccount);
}

void TFormCSVExport::BitBtnExportClick()
{
    const QString folder = FFolderEdit->text();
    // FExportFolder ends in a slash, so "/data/out" becomes "/data/out/"; RunCsvExport gets the
    // folder as typed.
    FExportFolder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    QProgressBar *bar = FProgress;
    // The folder is remembered only when RunCsvExport returns true, so a failed or abandoned
    // export keeps the earlier one. The dialog stays open either way.
    if (RunCsvExport({FBaseName, folder, FFileName, FAccount}, FPrompter,
                     [bar](int Position) { bar->setValue(Position); }, FExport))
        FSettings.WriteExportFolder(QDir(folder).absolutePath());
}

} // namespace qorv

namespace qorv {

void ExportDialerEvents(TTovraPanel &Panel, const QString &NodeText, TRegIniObj &Settings, IPrompter &Prompter,
                        QWidget *Parent)
{
    // The export reads the panel's file: it holds everything first.
    if (!Panel.SaveAsked()) {
        // The data module and the dialog are not touched when the save fails.
        Prompter.Error(CsvExportCaption(), Panel.GetLastErrorText());
        return;
    }
    // Both setters come before the dialog, because the default export uses the data module's panel
    // and document. Without TovraFiles the document path is empty.
    dmExport().SetPanel(&Panel);
    dmExport().SetDocumentPath(TovraFiles ? TovraFiles->PanelXmlPath(Panel.GetPanelName()) : QString());
    TFormCSVExport form(Settings, Prompter, Parent);
    form.SetExpCSVFileName(ProposedCsvName(NodeText, Panel.GetPanelName()));
    form.exec();
}

} // namespace qorv

#include "moc_FormCSVExport.cpp"
