#include "projects/windows/FormChangePassword.h"

#include "foundation/Common.h"
#include "foundation/controls/PasswordEdit.h"
#include "projects/windows/UnstorableText.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

TFormChangePassword::TFormChangePassword(QWidget *Parent) : QDialog(Parent)
{
    setWindowTitle(TranslateText(QStringLiteral("Change Password")));
    edNewPassword = new TPasswordEdit(this);
    edConfirmPassword = new TPasswordEdit(this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    btnCancel = buttons->button(QDialogButtonBox::Cancel);
    auto *fields = new QFormLayout;
    fields->addRow(TranslateText(QStringLiteral("New Password:")), edNewPassword);
    fields->addRow(TranslateText(QStringLiteral("Confirm Password:")), edConfirmPassword);
    auto *layout = new QVBoxLayout(this);
    // A fixed window: a tiling window system floats it at this size instead of filling the screen
    // with it (it may be shown before any window of the program that it could stand over).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &TFormChangePassword::reject);
}

void TFormChangePassword::OkClick()
{
    if (edNewPassword->text().isEmpty()) {
        FPrompt.Tell(TranslateText(QStringLiteral("Please enter new password")));
        edNewPassword->setFocus();
        return;
    }
    if (RefuseUnstorableText({edNewPassword}, [this](const QString &Text) { FPrompt.Tell(Text); }))
        return;
    // Typed twice, so that a slip of a key, which the mask hides, does not lock the user out.
    if (edConfirmPassword->text() != edNewPassword->text()) {
        FPrompt.Tell(TranslateText(QStringLiteral("The two passwords do not match")));
        edConfirmPassword->clear();
        edConfirmPassword->setFocus();
        return;
    }
    FCanClose = true;
    accept();
}

void TFormChangePassword::reject()
{
    // Cancel and Esc; the title bar's close arrives as a close event instead.
    FCanClose = true;
    QDialog::reject();
}

void TFormChangePassword::closeEvent(QCloseEvent *Event)
{
    if (FCanClose)
        Event->accept();
    else
        Event->ignore();
}

} // namespace qorv

#include "moc_FormChangePassword.cpp"
