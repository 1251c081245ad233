#include "projects/windows/FormLogon.h"

#include "foundation/Common.h"
#include "foundation/RegIniObj.h"
#include "foundation/controls/PasswordEdit.h"
#include "foundation/controls/WindowGeometry.h"
#include "projects/LogonSequence.h"
#include "projects/Users.h"
#include "projects/windows/UnstorableText.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

QString CurrentAccountName()
{
    const QString user = qEnvironmentVariable("USER");
    return user.isEmpty() ? qEnvironmentVariable("LOGNAME") : user;
}

QPixmap LogonArtwork(int Edition)
{
    static const QColor Colours[] = {QColor(0x8a, 0x1c, 0x1c), QColor(0x1c, 0x3f, 0x8a), QColor(0x1c, 0x6e, 0x3a),
                                     QColor(0x5a, 0x1c, 0x8a), QColor(0x8a, 0x5a, 0x1c), QColor(0x1c, 0x6e, 0x6e),
                                     QColor(0x44, 0x44, 0x44)};
    const QColor colour = Colours[qBound(0, Edition, 6)];
    QPixmap picture(360, 110);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 360, 110);
    band.setColorAt(0, colour.lighter(150));
    band.setColorAt(1, colour);
    // Qt's raster engine hands a gradient fill of about a hundred rows or more to a pool of threads,
    // which it starts for the purpose: at the start of the program that costs more than the fill.
    // Bands of fewer rows are filled where they are drawn.
    constexpr int BandRows = 64;
    for (int top = 0; top < picture.height(); top += BandRows)
        painter.fillRect(QRect(0, top, picture.width(), BandRows).intersected(picture.rect()), band);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPointSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Quorvane"));
    return picture;
}

TFormLogonBase::TFormLogonBase(TUsers &Users, TRegIniObj &Settings, const QString &AccountName, QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint), FUsers(Users), FSettings(Settings), FAccountName(AccountName)
{
    setWindowTitle(TranslateText(QStringLiteral("Quorvane Logon")));
    fcImageForm = new QLabel(this);
    meUserID = new QLineEdit(this);
    mePassword = new TPasswordEdit(this);
    btnOK = new QPushButton(TranslateText(QStringLiteral("&OK")), this);
    btnCancel = new QPushButton(TranslateText(QStringLiteral("&Cancel")), this);
    btnOK->setDefault(true);

    auto *fields = new QFormLayout;
    auto *nameLabel = new QLabel(TranslateText(QStringLiteral("&User Name")), this);
    nameLabel->setBuddy(meUserID);
    auto *passwordLabel = new QLabel(TranslateText(QStringLiteral("&Password")), this);
    passwordLabel->setBuddy(mePassword);
    fields->addRow(nameLabel, meUserID);
    fields->addRow(passwordLabel, mePassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fcImageForm);
    // A fixed window: a tiling window system floats it at this size instead of filling the screen
    // with it (it may be shown before any window of the program that it could stand over).
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    StartAfresh();

    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormLogonBase::StartAfresh()
{
    // Only a name that logged on here before is offered: the desktop account's name is rarely one
    // of the store's users, and a password typed under it would be refused as a wrong password.
    meUserID->setText(FSettings.ReadLastUser());
    mePassword->clear();
}

void TFormLogonBase::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    // Shown again after a refused logon too, where it was the first time.
    CentreOn(*this, parentWidget());
    if (!meUserID->text().isEmpty())
        mePassword->setFocus();
    else
        meUserID->setFocus();
}

void TFormLogonBase::OkClick()
{
    // No account can hold such a text; the window stays open for another.
    if (RefuseUnstorableText({meUserID, mePassword}, [this](const QString &Text) { FPrompt.Warn(Text); })) {
        LogonOK = false;
        return;
    }
    LogonOK = FUsers.Logon(meUserID->text(), mePassword->text());
    if (LogonOK)
        FSettings.WriteLastUser(meUserID->text());
    else
        FPrompt.Warn(TranslateText(FUsers.LastError()));
    accept();
}

void TFormLogon::SetLogo(int Edition)
{
    // Editions of their own picture, the first edition's for the others.
    fcImageForm->setPixmap(LogonArtwork(Edition >= 0 && Edition <= 2 ? Edition : 0));
}

void TFormTovraLogon::SetLogo(int Edition)
{
    if (!UsesAddressableLogon(Edition)) {
        fcImageForm->setPixmap(LogonArtwork(0));
        return;
    }
    const QPixmap bitmap(QDir(AppFolder).filePath(LogonLogoFileName(Edition)));
    // A missing or unreadable bitmap is no reason to stop the start-up: our picture stays.
    fcImageForm->setPixmap(bitmap.isNull() ? LogonArtwork(Edition) : bitmap);
}

} // namespace qorv

#include "moc_FormLogon.cpp"
