/*
 * Builds the dialog that collects the six values of a new account beside a help pane. The
 * constructor lays out the boxes and fills in the given account name, and each show puts the
 * cursor there. OkClick accepts the window only once its checks pass. The caller reads the input
 * through Values after an accepted result, so the window object has to live until then.
 */
#include "projects/windows/FormNewUser.h"

#include "foundation/Common.h"
#include "foundation/controls/PasswordEdit.h"
#include "projects/windows/UnstorableText.h"
#include "properties/helppane/FormWebHelp.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

// The topic is put together from its parts: an empty HelpPrefix gives "its:NewUser.HTM".
TFormNewUser::TFormNewUser(const QString &AccountName, const QString &HelpPrefix, QWidget *Parent)
    : QDialog(Parent), FHelpTopic(QStringLiteral("its:") + HelpPrefix + QStringLiteral("NewUser") + QStringLiteral(".HTM"))
{
    setWindowTitle(TranslateText(QStringLiteral("Add Administrator")));
    auto *advisor = new QGroupBox(TranslateText(QStringLiteral(" Advisor")), this);
    wbHelp = new TFormWebHelp(advisor);
    wbHelp->ShowTopic(FHelpTopic);
    (new QVBoxLayout(advisor))->addWidget(wbHelp);

    // Plain boxes share the FieldLength limit of 32 characters; the password box is a class of its
    // own and has to be given the same limit separately.
    const auto box = [this] {
        auto *edit = new QLineEdit(this);
        edit->setMaxLength(FieldLength);
        return edit;
    };
    edUserName = box();
    edPassword = new TPasswordEdit(this);
    edPassword->setMaxLength(FieldLength);
    edFirstName = box();
    edLastName = box();
    edPhone = box();
    edEMail = box();
    auto *fields = new QFormLayout;
    fields->addRow(TranslateText(QStringLiteral("User Name")), edUserName);
    fields->addRow(TranslateText(QStringLiteral("Password")), edPassword);
    fields->addRow(TranslateText(QStringLiteral("First Name")), edFirstName);
    fields->addRow(TranslateText(QStringLiteral("Last Name")), edLastName);
    fields->addRow(TranslateText(QStringLiteral("Phone")), edPhone);
    fields->addRow(TranslateText(QStringLiteral("E-mail")), edEMail);
    btnOK = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    btnCancel = new QPushButton(TranslateText(QStringLiteral("&Cancel")), this);
    btnOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    // A fixed window: a tiling window system floats it at this size instead of filling the screen
    // with it (it may be shown before any window of the program that it could stand over).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(advisor);
    layout->addLayout(right);

    // The length limit is already set here, so a login name of 40 characters arrives cut to its
    // first 32.
    edUserName->setText(AccountName);
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormNewUser::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    edUserName->setFocus();
}

// Stops at the first failing check, so one click gives one message and the window stays open with
// its input kept. Only an empty text counts as missing; a single space passes this test.
void TFormNewUser::OkClick()
{
    for (const auto &[edit, message] : {std::pair{edUserName, "Please enter user name"},
                                        std::pair{edPassword, "Please enter password"}}) {
        if (edit->text().isEmpty()) {
            FPrompt.Tell(TranslateText(QLatin1String(message)));
            edit->setFocus();
            return;
        }
    }
    // All six boxes are checked, the optional ones too, because each of them ends up in Values. A
    // true result means that the refusal has been told.
    if (RefuseUnstorableText({edUserName, edPassword, edFirstName, edLastName, edPhone, edEMail},
                            [this](const QString &Text) { FPrompt.Tell(Text); }))
        return;
    accept();
}

// The values are matched by position, so this order has to follow the members of TNewUserValues.
// Texts are returned as typed, without trimming, and without checks if the window was cancelled.
TNewUserValues TFormNewUser::Values() const
{
    return {edUserName->text(), edPassword->text(), edFirstName->text(),
            edLastName->text(), edPhone->text(),    edEMail->text()};
}

} // namespace qorv

#include "moc_FormNewUser.cpp"
