#pragma once
// The choice of a file: a folder tree and the files of the chosen folder that match the mask (".wav"
// files unless the caller sets another), with the chosen file's full path shown read-only.
// Clicking a file chooses it; double-clicking chooses it and confirms.
#include <QDialog>

class QFileSystemModel;
class QLineEdit;
class QListView;
class QTreeView;

namespace qorv {

class TFormFilePicker : public QDialog
{
    Q_OBJECT
public:
    explicit TFormFilePicker(QWidget *parent = nullptr);

    // "*.wav", "*.*", "*.MAC" (letter case does not matter).
    void SetMask(const QString &Mask);
    void SetFolder(const QString &Folder);
    // Goes to the file's folder and chooses it; false when there is no such file.
    bool SelectFile(const QString &Path);
    QString FileName() const;

    QListView *Files() const { return FFiles; }

    // Shows the picker titled Title over the mask, at File when it exists or else in Folder; true
    // with the chosen path after OK with a file chosen.
    static bool Pick(QWidget *Parent, const QString &Title, const QString &Mask, const QString &Folder,
                     const QString &File, QString &Path);

private:
    void ChooseFile(const QModelIndex &Index);

    QFileSystemModel *FFolderModel;
    QFileSystemModel *FFileModel;
    QTreeView *FFolders;
    QListView *FFiles;
    QLineEdit *FFileName;
};

} // namespace qorv
