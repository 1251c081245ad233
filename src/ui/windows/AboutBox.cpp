/*
 * Builds a small modal-style dialog once, in its constructor: a sunken panel with icon and texts
 * above a centred OK button. The version and program name are settled first, from the arguments or
 * else from the running program, then formatted into two labels. Those labels are kept as members
 * because the two getters read the shown text back from them.
 */
#include "ui/windows/AboutBox.h"

#include "foundation/Common.h"
#include "foundation/Version.h"
#include "ui/AboutText.h"
#include "ui/windows/ProgramIdentity.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

TAboutBox::TAboutBox(QWidget *parent, const QString &FileVersion, const QString &Executable)
    : QDialog(parent), FVersion(new QLabel(this)), FProgramName(new QLabel(this))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(TranslateText(QStringLiteral("About")));
    const QString version = FileVersion.isEmpty() ? ProgramVersion() : FileVersion;
    // Asking for value(0) instead of indexing gives an empty name when the argument list is empty.
    const QString program =
        Executable.isEmpty() ? QCoreApplication::arguments().value(0) : Executable;

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto *icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setFixedSize(32, 32);
    // Drawn for the screen's pixel ratio: a scaled screen gets the image, not a blown-up 32 pixels.
    icon->setPixmap(ProgramIcon().pixmap(QSize(32, 32), devicePixelRatioF()));
    auto *product = new QLabel(QStringLiteral("Quorvane Configuration Utility"), panel);
    product->setObjectName(QStringLiteral("ProductName"));
    FProgramName->setObjectName(QStringLiteral("ProgramName"));
    FProgramName->setText(ProgramNameText(program));
    FVersion->setObjectName(QStringLiteral("Version"));
    // An exception from the version text leaves the constructor here. The widgets made so far all
    // have a parent, so they are deleted as the QDialog base is unwound.
    FVersion->setText(VersionText(version));
    auto *notice = new QLabel(TranslateText(QStringLiteral("Configuration utility for fire alarm control panels.")), panel);
    notice->setObjectName(QStringLiteral("Copyright"));

    auto *grid = new QGridLayout(panel);
    // The icon spans rows 0 and 1, beside the product and program names; the version and notice
    // follow in rows 2 and 3 of column 1.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(product, 0, 1);
    // The two member labels were made as children of the dialog; adding them to the panel's layout
    // makes them children of the panel.
    grid->addWidget(FProgramName, 1, 1);
    grid->addWidget(FVersion, 2, 1);
    grid->addWidget(notice, 3, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(TranslateText(QStringLiteral("OK")));
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(buttons);
}

QString TAboutBox::VersionLabel() const { return FVersion->text(); }
QString TAboutBox::ProgramNameLabel() const { return FProgramName->text(); }

} // namespace qorv

#include "moc_AboutBox.cpp"
