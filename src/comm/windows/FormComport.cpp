#include "FormComport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qorv {

TFormComport::TFormComport(TPropComPort &setting, TRegIniObj &registry, QWidget *parent)
    : QDialog(parent), FSetting(setting)
{
    setWindowTitle(QStringLiteral("COM Port Setting"));
    cbUseComPort = new QCheckBox(QStringLiteral("Use COM Port"), this);
    cbUseNetwork = new QCheckBox(QStringLiteral("Use Network"), this);
    rgComport = new QGroupBox(QStringLiteral("Comport"), this);
    FPorts = new QButtonGroup(this);
    auto *portLayout = new QVBoxLayout(rgComport);
    for (int i = 0; i < ComportDialogPorts; ++i) {
        auto *button = new QRadioButton(QStringLiteral("COM %1").arg(i + 1), rgComport);
        FPorts->addButton(button, i);
        portLayout->addWidget(button);
    }
    cbDebug = new QCheckBox(QStringLiteral("Debug"), this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cbUseComPort);
    layout->addWidget(cbUseNetwork);
    layout->addWidget(rgComport);
    layout->addWidget(cbDebug);
    layout->addWidget(buttons);

    const TComportChoice choice = ReadComportChoice(FSetting);
    cbUseComPort->setChecked(choice.UseComPort);
    cbUseNetwork->setChecked(choice.UseNetwork);
    FPorts->button(choice.PortIndex)->setChecked(true);
    rgComport->setEnabled(choice.UseComPort);
    cbDebug->setChecked(registry.ReadDebugSetting());

    connect(cbUseComPort, &QCheckBox::toggled, rgComport, &QWidget::setEnabled);
    connect(cbDebug, &QCheckBox::toggled, this, [&registry](bool on) { registry.WriteDebugSetting(on); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormComport::accept()
{
    TComportChoice choice;
    choice.UseComPort = cbUseComPort->isChecked();
    choice.UseNetwork = cbUseNetwork->isChecked();
    choice.PortIndex = std::max(0, FPorts->checkedId());
    try {
        WriteComportChoice(FSetting, choice);
    } catch (const std::exception &error) {
        // QORV.INI could not be written: the dialog stays open with the reason.
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(error.what()));
        return;
    }
    QDialog::accept();
}

} // namespace qorv
