/*
 * A frameless dialog that asks for one whole number within a range. Typed characters are filtered
 * singly on their way to the field; the text as a whole is judged by CheckNumber, on a step or on
 * OK. AskNumber sets title, range and start value, runs the dialog and hands the number back only
 * after OK.
 */
#include "ui/windows/FormNumeric.h"

#include "foundation/Common.h"
#include "ui/NumberRule.h"
#include "ui/Prompter.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorv {

TFormNumeric::TFormNumeric(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint), FTitle(new QLabel(this)), FEdit(new QLineEdit(this)),
      FOk(new QPushButton(TranslateText(QStringLiteral("OK")), this)),
      FCancel(new QPushButton(TranslateText(QStringLiteral("Cancel")), this))
{
    setObjectName(QStringLiteral("FormNumeric"));
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    FTitle->setObjectName(QStringLiteral("lblTitle"));
    FTitle->setText(TranslateText(QStringLiteral("Address :")));
    FEdit->setObjectName(QStringLiteral("edNumeric"));
    // Room for three characters: QLineEdit cuts longer text even when code sets it, so numbers
    // above 999 do not fit.
    FEdit->setMaxLength(3);
    FEdit->setText(QStringLiteral("1"));
    FEdit->setFixedWidth(48);
    // The field sees its key presses before the dialog does, so the dialog has to filter them
    // there.
    FEdit->installEventFilter(this);
    FTitle->setBuddy(FEdit);
    // The arrows are the mouse's; the keyboard's are Up and Down in the field.
    auto *up = new QToolButton(panel);
    up->setArrowType(Qt::UpArrow);
    up->setFocusPolicy(Qt::NoFocus);
    up->setAccessibleName(TranslateText(QStringLiteral("Up")));
    auto *down = new QToolButton(panel);
    down->setArrowType(Qt::DownArrow);
    down->setFocusPolicy(Qt::NoFocus);
    down->setAccessibleName(TranslateText(QStringLiteral("Down")));
    connect(up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
    FOk->setObjectName(QStringLiteral("BitBtnOK"));
    FOk->setDefault(true);
    FCancel->setObjectName(QStringLiteral("BitBtnCancel"));
    connect(FOk, &QPushButton::clicked, this, &TFormNumeric::Confirm);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout(panel);
    row->addWidget(FTitle);
    row->addWidget(FEdit);
    auto *arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    row->addLayout(arrows);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
}

// Minimum must not lie above Maximum, as Step passes both to qBound. Text already in the field is
// not adjusted; it is checked at the next step or OK.
void TFormNumeric::SetRange(int Minimum, int Maximum)
{
    FMinimum = Minimum;
    FMaximum = Maximum;
}

void TFormNumeric::SetTitle(const QString &Caption) { FTitle->setText(Caption); }

// Returning true keeps a key from the field: after an arrow that has made its step, and for a
// printable character that NumberCharAccepted refuses. Backspace and Ctrl+V carry no printable
// text and pass, so pasted text is first checked by CheckNumber.
bool TFormNumeric::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        // Only typed characters are checked: Tab, Return and Escape keep their work.
        const QString text = key->text();
        if (!text.isEmpty() && text.front().isPrint() && !NumberCharAccepted(text.front()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Starts from the value CheckNumber gives for the text, without asking whether it accepts it, and
// stops at the ends of the range: with 1 to 127 and a value of 127, a step up makes 128, which is
// brought back to 127.
void TFormNumeric::Step(int Delta)
{
    guarded(QString(), [&] {
        const int value = CheckNumber(FEdit->text(), FMinimum, FMaximum).Value + Delta;
        FEdit->setText(QString::number(qBound(FMinimum, value, FMaximum)));
    });
}

void TFormNumeric::Confirm()
{
    guarded(QString(), [&] {
        const TNumberCheck check = CheckNumber(FEdit->text(), FMinimum, FMaximum);
        // The checked text goes into the field in either case. If it was not accepted, the dialog
        // stays open with that text and FValue keeps its old number.
        FEdit->setText(check.Text);
        if (check.Accept) {
            FValue = check.Value;
            accept();
        }
    });
}

// Value is both the number shown at the start and the answer; after Cancel it is unchanged.
bool AskNumber(int Top, int Left, const QString &Caption, int Minimum, int Maximum, int &Value)
{
    TFormNumeric dialog(QApplication::activeWindow());
    // Top comes before Left in the parameters, while move() takes the horizontal place first.
    dialog.move(Left, Top);
    dialog.SetTitle(Caption);
    dialog.SetRange(Minimum, Maximum);
    dialog.Edit()->setText(QString::number(Value));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Value = dialog.Value();
    return true;
}

} // namespace qorv

#include "moc_FormNumeric.cpp"
