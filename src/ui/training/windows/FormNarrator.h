#pragma once
// The narrator: a borderless picture with a memo that shows the narration while it is spoken. While
// a macro is recorded the memo edits the text of the selected "Narrate" command.
#include <QPointer>

#include "ui/training/windows/DraggableWindow.h"

class QPlainTextEdit;

namespace qorv {

class INarrator;
class TFormRecordMacro;
class TTraining;

class TFormNarrator : public TDraggableWindow
{
    Q_OBJECT
public:
    explicit TFormNarrator(INarrator &Voice, QWidget *parent = nullptr);

    // Shows the text, lets pending events run, then speaks it; Synchronous returns when spoken.
    void Narrate(const QString &Text, bool Synchronous);
    void SetText(const QString &Text);
    // The macro and the recorder whose selected "Narrate" command the memo edits.
    void SetTraining(TTraining *Training) { FTraining = Training; }
    void SetRecorder(TFormRecordMacro *Recorder) { FRecorder = Recorder; }
    void SetEditable(bool Editable);
    // Shows the narrator with the keyboard in its memo; Escape there hides it and gives the keyboard
    // back to the recorder (else to the window it stands over).
    void TakeKeyboard();
    QPlainTextEdit *Memo() const { return FMemo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void MemoKeyReleased();

    INarrator &FVoice;
    QPlainTextEdit *FMemo;
    TTraining *FTraining = nullptr;
    QPointer<TFormRecordMacro> FRecorder;
};

} // namespace qorv
