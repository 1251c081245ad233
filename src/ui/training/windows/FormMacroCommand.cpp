/*
 * Offers the commands that are added by choice in a small modal list. OK or a double-click
 * accepts, and the caller then reads Choice, which is the text of the current row.
 */
#include "ui/training/windows/FormMacroCommand.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Common.h"
#include "ui/training/Training.h"

namespace qorv {

TFormMacroCommand::TFormMacroCommand(QWidget *parent) : QDialog(parent), FList(new QListWidget(this))
{
    setObjectName(QStringLiteral("FormMacroCommand"));
    setWindowTitle(TranslateText(QStringLiteral("Command")));
    FList->setObjectName(QStringLiteral("lbCommand"));
    // The names stay untranslated because Choice returns them and TFormRecordMacro::AddCommand
    // compares them exactly; a translated entry would match no command there.
    FList->addItems({TrainingCommand::Delay, TrainingCommand::Narrate, TrainingCommand::PlaySoundFile});
    // A row is current from the start, so OK pressed at once gives "Delay".
    FList->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Ok)->setText(TranslateText(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(TranslateText(QStringLiteral("Cancel")));
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(TranslateText(QStringLiteral("Command")), this);
    caption->setBuddy(FList);
    layout->addWidget(caption);
    layout->addWidget(FList);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(220, 200);
}

QString TFormMacroCommand::Choice() const
{
    const QListWidgetItem *item = FList->currentItem();
    // An empty text, when no row is current, matches no command, and the recorder then adds
    // nothing.
    return item ? item->text() : QString();
}

} // namespace qorv

#include "moc_FormMacroCommand.cpp"
