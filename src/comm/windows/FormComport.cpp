/*
 * Lets the user edit the port settings and stores them on OK. The constructor reads the stored
 * choice into the boxes first and connects the slots afterwards; accept() gathers the boxes into a
 * new choice, may ask about a missing device, and closes the dialog only once the write has
 * succeeded.
 */
#include "FormComport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorv {

// Setting and registry are both used after the constructor returns, registry by the Debug box's
// slot, so they must outlive the dialog.
TFormComport::TFormComport(TPropComPort &setting, TRegIniObj &registry, const QList<TSerialPortEntry> &Ports,
                           QWidget *parent)
    : QDialog(parent), FSetting(setting)
{
    setWindowTitle(QStringLiteral("COM Port Setting"));
    cbUseComPort = new QCheckBox(QStringLiteral("Use COM Port"), this);
    cbUseNetwork = new QCheckBox(QStringLiteral("Use Network"), this);
    rgComport = new QGroupBox(QStringLiteral("Comport"), this);
    cbPort = new QComboBox(rgComport);
    cbPort->setObjectName(QStringLiteral("cbPort"));
    cbPort->setEditable(true);
    cbPort->setInsertPolicy(QComboBox::NoInsert);
    cbPort->setMinimumContentsLength(28);
    auto *portLayout = new QVBoxLayout(rgComport);
    portLayout->addWidget(cbPort);
    cbDebug = new QCheckBox(QStringLiteral("Debug"), this);
    // No default button: Return in the port box ends the typing there and stores nothing.
    FOk = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {FOk, cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbUseComPort);
    layout->addWidget(cbUseNetwork);
    layout->addWidget(rgComport);
    layout->addWidget(cbDebug);
    layout->addLayout(buttons);

    const TComportChoice choice = ReadComportChoice(FSetting);
    for (const TPortChoiceItem &item : PortChoiceItems(Ports, choice.Device))
        cbPort->addItem(item.Text, item.Device);
    // findData gives -1 when the stored device has no item; the box then has no current item and
    // shows the path through its edit text alone.
    cbPort->setCurrentIndex(cbPort->findData(choice.Device));
    // The box shows the path alone, also for a port picked with its description.
    cbPort->setEditText(choice.Device);
    // Connected after the first fill, so it answers later picks only: the item's text, which may
    // carry a description, gives way to its device path. Index -1 has no item behind it and leaves
    // the text alone.
    connect(cbPort, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (Index >= 0)
            cbPort->setEditText(cbPort->itemData(Index).toString());
    });
    cbUseComPort->setChecked(choice.UseComPort);
    cbUseNetwork->setChecked(choice.UseNetwork);
    // toggled fires only on a change, so a box that stays unchecked emits nothing and the group's
    // first state must be set here.
    rgComport->setEnabled(choice.UseComPort);
    // Set before the slot is connected, so loading the value does not write it back.
    cbDebug->setChecked(registry.ReadDebugSetting());

    connect(cbUseComPort, &QCheckBox::toggled, rgComport, &QWidget::setEnabled);
    connect(cbDebug, &QCheckBox::toggled, this, [&registry](bool on) { registry.WriteDebugSetting(on); });
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormComport::ChosenDevice() const
{
    return cbPort->currentText().trimmed();
}

// A device that fails IsValidPortDevice skips the question and goes on to the write, whose
// exception text then gives the reason.
void TFormComport::accept()
{
    TComportChoice choice;
    choice.UseComPort = cbUseComPort->isChecked();
    choice.UseNetwork = cbUseNetwork->isChecked();
    choice.Device = ChosenDevice();
    // A typed name ("COM3") or an adapter not plugged in: the user may keep it, knowingly.
    if (IsValidPortDevice(choice.Device) && !QFileInfo::exists(choice.Device)
        && QMessageBox::question(this, windowTitle(), MissingPortQuestion(choice.Device), QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
               != QMessageBox::Yes) {
        cbPort->setFocus();
        return;
    }
    try {
        WriteComportChoice(FSetting, choice);
    } catch (const std::exception &error) {
        // QORV.INI could not be written, or the port is no path: the dialog stays open with the reason.
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
        return;
    }
    QDialog::accept();
}

} // namespace qorv

#include "moc_FormComport.cpp"
