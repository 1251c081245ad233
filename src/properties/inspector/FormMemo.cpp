/*
 * Edits a string value as lines of plain text in a modal dialog. The value is split into lines on
 * the way in and joined again on the way out, and the caller's string is replaced only after OK.
 * The length limit hangs on the memo's change signal, so it also cuts text that SetLines puts in.
 */
#include "properties/inspector/FormMemo.h"

#include "foundation/Common.h"
#include "foundation/PanelWindowHold.h"
#include "properties/inspector/EditorRules.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

namespace qorv {

TFormMemo::TFormMemo(QWidget *parent) : QDialog(parent), FMemo(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("FormMemo"));
    FMemo->setObjectName(QStringLiteral("Memo"));
    connect(FMemo, &QPlainTextEdit::textChanged, this, &TFormMemo::LimitLength);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TranslateText(QStringLiteral("&OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(TranslateText(QStringLiteral("&Cancel")));
    // Tab goes on to the buttons, as from every field of a dialog.
    FMemo->setTabChangesFocus(true);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("fcBtnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("fcBtnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addWidget(buttons);
    resize(360, 240);
}

void TFormMemo::SetLines(const QStringList &Lines)
{
    FMemo->setPlainText(Lines.join(u'\n'));
}

QStringList TFormMemo::Lines() const
{
    // An empty memo gives a list with one empty line, not an empty list.
    return FMemo->toPlainText().split(u'\n');
}

void TFormMemo::LimitLength()
{
    // Typing or pasting past the limit keeps only what fits.
    const QString text = FMemo->toPlainText();
    // A line break counts as one character here.
    if (text.size() <= MaxLength)
        return;
    // Setting the text would emit textChanged and enter this method again, hence the blocker. It
    // also puts the cursor at the start, so the cursor is moved to the end, where the user was
    // most likely typing.
    const QSignalBlocker block(FMemo);
    FMemo->setPlainText(text.left(MaxLength));
    FMemo->moveCursor(QTextCursor::End);
}

bool TFormMemo::EditValue(QWidget *Parent, const QString &Caption, QString &Value)
{
    TFormMemo dialog(Parent);
    dialog.setWindowTitle(Caption);
    dialog.FMemo->setAccessibleName(Caption);
    dialog.SetLines(MemoValueToLines(Value));
    // The value is a panel object's: what would free it waits, or closes the window first.
    const TPanelWindowHold hold(dialog);
    // LetGo is asked only after OK; leaving by either test keeps Value as it was.
    if (dialog.exec() != QDialog::Accepted || hold.LetGo())
        return false;
    Value = MemoLinesToValue(dialog.Lines());
    return true;
}

} // namespace qorv

#include "moc_FormMemo.cpp"
