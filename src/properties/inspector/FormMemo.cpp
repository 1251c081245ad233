#include "properties/inspector/FormMemo.h"

#include "foundation/Common.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

TFormMemo::TFormMemo(QWidget *parent) : QDialog(parent), FMemo(new QPlainTextEdit(this))
{
    FMemo->setObjectName(QStringLiteral("Memo"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(TranslateText(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(TranslateText(QStringLiteral("Cancel")));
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
    return FMemo->toPlainText().split(u'\n');
}

} // namespace qorv
