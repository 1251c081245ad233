/*
 * Lets the user choose one file through two linked views, a folder tree and a file list, each over
 * its own file system model. Moving in the tree sets the root of the list, and moving or clicking
 * in the list puts a path into the read-only field. That field is the only store of the choice:
 * FileName reads it, and Pick returns it after OK.
 */
#include "ui/training/windows/FormFilePicker.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "foundation/Common.h"

namespace qorv {

TFormFilePicker::TFormFilePicker(QWidget *parent)
    : QDialog(parent), FFolderModel(new QFileSystemModel(this)), FFileModel(new QFileSystemModel(this)),
      FFolders(new QTreeView(this)), FFiles(new QListView(this)), FFileName(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FormFilePicker"));
    FFolderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FFolderModel->setRootPath(QDir::rootPath());
    FFolders->setObjectName(QStringLiteral("dlbFolder"));
    FFolders->setModel(FFolderModel);
    // Leaves only column 0, the name.
    for (int column = 1; column < FFolderModel->columnCount(); ++column)
        FFolders->hideColumn(column);
    FFolders->header()->hide();

    FFileModel->setFilter(QDir::Files | QDir::Hidden | QDir::System);
    // Files that do not match the mask are hidden; by default the model would show them greyed.
    FFileModel->setNameFilterDisables(false);
    FFiles->setObjectName(QStringLiteral("flbFile"));
    FFiles->setModel(FFileModel);
    FFileName->setObjectName(QStringLiteral("edFileName"));
    FFileName->setReadOnly(true);
    FFolders->setAccessibleName(TranslateText(QStringLiteral("Folders")));
    FFiles->setAccessibleName(TranslateText(QStringLiteral("Files")));
    FFileName->setAccessibleName(TranslateText(QStringLiteral("File Name")));
    SetMask(QStringLiteral("*.wav"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TranslateText(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(TranslateText(QStringLiteral("Cancel")));
    auto *lists = new QHBoxLayout;
    lists->addWidget(FFolders, 1);
    lists->addWidget(FFiles, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FFileName);
    layout->addLayout(lists);
    layout->addWidget(buttons);
    resize(560, 360);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // By the arrows as by clicks: the folder or file the user moves to is the one taken, and
    // Return then takes OK.
    connect(FFolders->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        // An index belongs to the model that made it, so the folder crosses over as a path, and
        // setRootPath returns the matching index of the file model.
        if (index.isValid())
            FFiles->setRootIndex(FFileModel->setRootPath(FFolderModel->filePath(index)));
    });
    connect(FFiles->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFormFilePicker::ChooseFile);
    // A click on the row that is already current raises no currentChanged, so clicks are taken
    // separately. Both may arrive for one click, which does no harm as ChooseFile just sets the
    // same path again.
    connect(FFiles, &QListView::clicked, this, &TFormFilePicker::ChooseFile);
    connect(FFiles, &QListView::doubleClicked, this, [this](const QModelIndex &index) {
        ChooseFile(index);
        accept();
    });
}

void TFormFilePicker::SetMask(const QString &Mask) { FFileModel->setNameFilters({Mask}); }

void TFormFilePicker::SetFolder(const QString &Folder)
{
    // The list is set directly, since the tree reports nothing when the folder is already its
    // current one.
    FFiles->setRootIndex(FFileModel->setRootPath(Folder));
    const QModelIndex folder = FFolderModel->index(Folder);
    FFolders->setCurrentIndex(folder);
    FFolders->scrollTo(folder);
}

bool TFormFilePicker::SelectFile(const QString &Path)
{
    const QFileInfo info(Path);
    if (!info.isFile())
        return false;
    // The folder comes first: the list must be rooted there before a file in it can become
    // current.
    SetFolder(info.absolutePath());
    FFiles->setCurrentIndex(FFileModel->index(info.absoluteFilePath()));
    FFileName->setText(info.absoluteFilePath());
    return true;
}

QString TFormFilePicker::FileName() const { return FFileName->text(); }

void TFormFilePicker::ChooseFile(const QModelIndex &Index)
{
    // The index is invalid when the list loses its current row; the path chosen last then stays in
    // the field, also after a move to another folder.
    if (Index.isValid() && !FFileModel->isDir(Index))
        FFileName->setText(FFileModel->filePath(Index));
}

bool TFormFilePicker::Pick(QWidget *Parent, const QString &Title, const QString &Mask, const QString &Folder,
                           const QString &File, QString &Path)
{
    TFormFilePicker picker(Parent);
    picker.setWindowTitle(Title);
    picker.SetMask(Mask);
    // SelectFile already goes to the file's folder, so Folder serves only when no file is given or
    // it does not exist.
    if (File.isEmpty() || !picker.SelectFile(File))
        picker.SetFolder(Folder);
    // OK with nothing chosen counts as a cancel, and Path is left untouched in both cases.
    if (picker.exec() != QDialog::Accepted || picker.FileName().isEmpty())
        return false;
    Path = picker.FileName();
    return true;
}

} // namespace qorv

#include "moc_FormFilePicker.cpp"
