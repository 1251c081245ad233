#include "properties/inspector/PropFrameIPAccount.h"

#include "foundation/Common.h"
#include "properties/PropBase.h"
#include "properties/inspector/EditorRules.h"
#include "properties/inspector/PropTextEditors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace qorv {

namespace {

QString IPAccountProperty()
{
    return QStringLiteral("IP_Account");
}

QString NoneText()
{
    return TranslateText(QStringLiteral("None"));
}

QString CanonicalAccounts(const QString &Text)
{
    return IPAccountsText(IPAccountsDown(Text), NoneText());
}

} // namespace

TPropFrameIPAccounts::TPropFrameIPAccounts(QWidget *parent)
    : QFrame(parent), FText(new TPropStringEditor(this)), FDone(new QPushButton(QStringLiteral(" "), this))
{
    FText->setObjectName(QStringLiteral("Edit"));
    FDone->setObjectName(QStringLiteral("BitBtn1"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(FText, 0, 0);
    layout->addWidget(FDone, 0, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (int n = 1; n <= 8; ++n) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
        button->setText(QString::number(n));
        button->setCheckable(true);
        connect(button, &QToolButton::toggled, this, [this, n](bool down) { ButtonToggled(n, down); });
        buttons->addWidget(button);
        FButtons[n - 1] = button;
    }
    layout->addLayout(buttons, 1, 0, 1, 2);
    resize(239, 45);
    connect(FDone, &QPushButton::clicked, this, [this] {
        AlignButtons();
        emit Done(this);
    });
    connect(FText, &QLineEdit::textEdited, this, [this] { AlignButtons(); });
    FText->installEventFilter(this);
    hide();
}

QAbstractButton *TPropFrameIPAccounts::Button(int N) const
{
    return FButtons.at(N - 1);
}

void TPropFrameIPAccounts::SetText(const QString &Text)
{
    if (FText->text() != Text) {
        const int cursor = FText->cursorPosition();
        FText->setText(Text);
        FText->setCursorPosition(qMin(cursor, int(Text.size())));
    }
    FText->ApplyTyped();
}

void TPropFrameIPAccounts::AlignButtons()
{
    SetText(DownButtonsText());
}

QString TPropFrameIPAccounts::DownButtonsText()
{
    const QScopedValueRollback rebuilding(FRebuilding, true);
    const QList<bool> down = IPAccountsDown(FText->text());
    for (int n = 1; n <= 8; ++n)
        FButtons[n - 1]->setChecked(down.at(n - 1));
    return CanonicalAccounts(FText->text());
}

void TPropFrameIPAccounts::ShowObjectsValue()
{
    // The value in its canonical form is only shown: what the objects hold changes when the user
    // changes it, not by looking at it (nor does the first object's value reach the others).
    FText->ShowInPlaceOfValue(DownButtonsText());
}

void TPropFrameIPAccounts::ButtonToggled(int N, bool Down)
{
    if (FRebuilding)
        return;
    {
        const QScopedValueRollback rebuilding(FRebuilding, true);
        FText->setText(IPAccountsToggled(FText->text(), N, Down));
    }
    AlignButtons();
}

void TPropFrameIPAccounts::AttachList(const QList<TPropBase *> &List)
{
    // Each object keeps its own value, in its canonical form ("2,5" for "5,2"), before the editor
    // takes the values that Escape goes back to.
    for (TPropBase *object : List) {
        try {
            const QString value = object->GetPropText(IPAccountProperty());
            if (CanonicalAccounts(value) != value)
                object->SetPropText(IPAccountProperty(), CanonicalAccounts(value));
        } catch (...) {
            // A value that cannot be rewritten stays as it is.
        }
    }
    FText->AttachList(List, IPAccountProperty());
    // Every change is written as it is made; leaving the field writes nothing more.
    FText->SetCommitOnExit(false);
    ShowObjectsValue();
}

bool TPropFrameIPAccounts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // Escape gives every object back its value of when the frame was opened.
            if (key == Qt::Key_Escape) {
                FText->RestoreOldValues();
                ShowObjectsValue();
            } else {
                AlignButtons();
            }
            emit Done(this);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qorv

#include "moc_PropFrameIPAccount.cpp"
