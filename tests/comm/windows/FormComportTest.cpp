// The dialog "COM Port Setting" over QORV.INI in a scratch folder, driven with keys and clicks.
#include "comm/windows/FormComport.h"

#include "ModalDriver.h"
#include "ScopedSettings.h"
#include "foundation/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qorv {
namespace {

class FormComport : public ::testing::Test
{
protected:
    // The dialog as the program shows it, over the machine's ports /dev/ttyS0 and /dev/ttyUSB0.
    TFormComport &Show()
    {
        Form = std::make_unique<TFormComport>(Setting, Settings.Store(),
                                              QList<TSerialPortEntry>{{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "FT232R USB UART"}});
        Form->show();
        return *Form;
    }
    QString Stored(const char *Key) const
    {
        return IniFile(Folder.path() + "/QORV.INI").ReadString("Communication", Key, "(none)");
    }
    void ClickOk() { QTest::mouseClick(Form->OkButton(), Qt::LeftButton); }
    // OK on a port with no device behind it: the question that follows is answered with Answer;
    // returns its text.
    QString ClickOkAnswering(QMessageBox::StandardButton Answer)
    {
        QString asked;
        test::OnModalOf<QMessageBox>([&](QMessageBox *Box) {
            asked = Box->text();
            QTest::mouseClick(Box->button(Answer), Qt::LeftButton);
        });
        ClickOk();
        return asked;
    }

    QTemporaryDir Folder;
    test::TScopedSettings Settings;
    TPropComPort Setting{Folder.path()};
    std::unique_ptr<TFormComport> Form;
};

TEST_F(FormComport, MissingFileShowsModemOnComOneAndOkWritesAllThree)
{
    TFormComport &form = Show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("COM Port Setting"));
    EXPECT_FALSE(form.UseComPortBox()->isChecked());
    EXPECT_FALSE(form.UseNetworkBox()->isChecked());
    EXPECT_EQ(form.PortBox()->currentText(), "/dev/ttyS0");
    EXPECT_FALSE(form.PortGroup()->isEnabled());
    // Kept also on a machine without that port.
    ClickOkAnswering(QMessageBox::Yes);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Stored("ComPort"), "COM1");
    EXPECT_EQ(Stored("UseComport"), "No");
    EXPECT_EQ(Stored("UseNetwork"), "No");
    EXPECT_EQ(Stored("ComPortPath"), "(none)");
}

TEST_F(FormComport, CancelWritesNothing)
{
    Show().UseComPortBox()->setChecked(true);
    Form->reject();
    EXPECT_FALSE(QFile::exists(Folder.path() + "/QORV.INI"));
}

TEST_F(FormComport, TheMachinesPortsAreListedWithTheirDescriptions)
{
    Setting.SetComPort(TComPort::COM3);
    TFormComport &form = Show();
    QStringList items;
    for (int i = 0; i < form.PortBox()->count(); ++i)
        items << form.PortBox()->itemText(i);
    // The stored port is not among the machine's: it is offered first, as it stands.
    EXPECT_EQ(items, (QStringList{"/dev/ttyS2", "/dev/ttyS0", "/dev/ttyUSB0 (FT232R USB UART)"}));
    EXPECT_EQ(form.PortBox()->currentText(), "/dev/ttyS2");
}

TEST_F(FormComport, PickingAListedPortWithTheKeysStoresItsPath)
{
    Setting.SetComPort(TComPort::COM2);
    TFormComport &form = Show();
    QTest::mouseClick(form.UseComPortBox(), Qt::LeftButton, {}, QPoint(4, form.UseComPortBox()->height() / 2));
    ASSERT_TRUE(form.PortGroup()->isEnabled());
    form.PortBox()->setFocus();
    // The stored port first, then the machine's.
    QTest::keyClick(form.PortBox(), Qt::Key_Down);
    QTest::keyClick(form.PortBox(), Qt::Key_Down);
    EXPECT_EQ(form.PortBox()->currentText(), "/dev/ttyUSB0");
    // The adapter is not plugged in here: the user keeps it.
    ClickOkAnswering(QMessageBox::Yes);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Stored("ComPortPath"), "/dev/ttyUSB0");
    EXPECT_EQ(Stored("ComPort"), "COM2"); // the number stays for the files that hold it
    EXPECT_EQ(Setting.UseComPort(), TNoYes::Yes);
    EXPECT_EQ(ConvPortDevice(Setting), "/dev/ttyUSB0");
}

TEST_F(FormComport, ATypedPathIsStoredAndReturnInTheBoxStoresNothing)
{
    Setting.SetUseComPort(TNoYes::Yes);
    TFormComport &form = Show();
    QLineEdit *edit = form.PortBox()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "/dev/pts/7");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Stored("ComPortPath"), "(none)");
    ClickOkAnswering(QMessageBox::Yes);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Stored("ComPortPath"), "/dev/pts/7");
    EXPECT_EQ(Stored("ComPort"), "COM1");
    // Shown again, the typed path is the port.
    EXPECT_EQ(Show().PortBox()->currentText(), "/dev/pts/7");
}

TEST_F(FormComport, APathWithNoDeviceIsKeptOnlyWhenTheUserSaysSo)
{
    const QString missing = Folder.filePath("COM3");
    const QString present = Folder.filePath("ttyPresent");
    QFile device(present);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    device.close();
    Setting.SetUseComPort(TNoYes::Yes);
    TFormComport &form = Show();
    QLineEdit *edit = form.PortBox()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, missing);

    // No: back in the dialog, nothing stored.
    EXPECT_EQ(ClickOkAnswering(QMessageBox::No), MissingPortQuestion(missing));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Stored("ComPortPath"), "(none)");
    // Yes: kept.
    EXPECT_EQ(ClickOkAnswering(QMessageBox::Yes), MissingPortQuestion(missing));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Stored("ComPortPath"), missing);

    // A path that is there is stored without a question.
    edit = Show().PortBox()->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, present);
    EXPECT_TRUE(ClickOkAnswering(QMessageBox::Yes).isEmpty());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Stored("ComPortPath"), present);
}

TEST_F(FormComport, DebugIsWrittenAtOnceAndFlagsOnOk)
{
    TFormComport &form = Show();
    form.UseComPortBox()->setChecked(true);
    form.UseNetworkBox()->setChecked(true);
    form.DebugBox()->setChecked(true);
    EXPECT_TRUE(Settings.Store().ReadDebugSetting());
    ClickOkAnswering(QMessageBox::Yes);
    EXPECT_EQ(Setting.UseComPort(), TNoYes::Yes);
    EXPECT_EQ(Setting.UseNetwork(), TNoYes::Yes);
}

} // namespace
} // namespace qorv
