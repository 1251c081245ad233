#pragma once
// The macro recorder: the floating editor of one training macro. It lists the commands, shows and
// edits the selected command's parameters, adds, deletes and reorders commands and plays the macro
// from the selected row while the list follows. Every edit is saved at once. It frees itself when
// closed.
#include <QPointer>
#include <QWidget>

#include <functional>

#include "ui/training/RecorderModel.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qorv {

class TFormNarrator;
class TTraining;

class TFormRecordMacro : public QWidget
{
    Q_OBJECT
public:
    explicit TFormRecordMacro(TTraining &Training, QWidget *parent = nullptr);

    // Where a new command goes: the selected row + 1, or 0 with no row selected.
    int InsertPosition() const { return TRecorderModel::InsertPosition(SelectedRow()); }
    // Inserts the command's row at Position, selects it and shows its parameters.
    void AddCommandRow(int Position);
    // One row per command; selects row 0 and shows its parameters.
    void FillCommandList();
    // Shows the parameter controls of that command.
    void ShowCommand(int Position);
    int SelectedRow() const;
    // A drop on row Under (-1: below the rows) of the selected row.
    void DropOnRow(int Under);

    void SetNarrator(TFormNarrator *Narrator) { FNarrator = Narrator; }
    // The folder the sound-file picker opens in when adding a "PlaySoundFile".
    void SetSoundDir(const QString &Folder) { FSoundDir = Folder; }

    // The two dialogs; tests put their own in place.
    std::function<bool(QString &Choice)> ChooseCommand;
    std::function<bool(const QString &Title, const QString &Mask, const QString &Folder, const QString &File,
                       QString &Path)>
        PickFile;

    QListWidget *CommandList() const { return FList; }
    QLineEdit *ParamEdit() const { return FParam; }
    QLineEdit *IntParamEdit() const { return FIntParam; }

protected:
    void keyPressEvent(QKeyEvent *Event) override;

private:
    void Select(int Row);
    void SelectedParamChanged(int Param, const QString &Value);
    void AddCommand();
    void DeleteCommand();
    void Play();
    void StopAndSelect(const std::function<int(int Row, int Count)> &Target);
    void Exit();
    void ChooseSoundFile();

    TTraining &FTraining;
    TRecorderModel FModel;
    QPointer<TFormNarrator> FNarrator;
    QString FSoundDir;
    bool FQuietSelect = false;

    QListWidget *FList;
    QLabel *FParamLabel;
    QLineEdit *FParam;
    QLineEdit *FIntParam;
    QGroupBox *FBlinkGroup;
    QRadioButton *FBlink;
    QRadioButton *FSteady;
    QGroupBox *FWaitGroup;
    QRadioButton *FSynchronous;
    QRadioButton *FAsynchronous;
    QToolButton *FFileButton;
};

} // namespace qorv
