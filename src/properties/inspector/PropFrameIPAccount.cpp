#include "properties/inspector/PropFrameIPAccount.h"

#include "foundation/Common.h"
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

QString NoneText()
{
    return TranslateText(QStringLiteral("None"));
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
        if (OnDone)
            OnDone(this);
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
    FText->ApplyValue(Text);
}

void TPropFrameIPAccounts::AlignButtons()
{
    const QScopedValueRollback rebuilding(FRebuilding, true);
    const QList<bool> down = IPAccountsDown(FText->text());
    for (int n = 1; n <= 8; ++n)
        FButtons[n - 1]->setChecked(down.at(n - 1));
    SetText(IPAccountsText(down, NoneText()));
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
    FText->AttachList(List, QStringLiteral("IP_Account"));
    AlignButtons();
    FRemembered = FText->text();
}

bool TPropFrameIPAccounts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FText && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (key == Qt::Key_Escape) {
                FText->setText(FRemembered);
                FText->ApplyValue(FRemembered);
            }
            AlignButtons();
            if (OnDone)
                OnDone(this);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace qorv
