// The dialog "COM Port Setting" over QORV.INI in a scratch folder.
#include "comm/windows/FormComport.h"

#include "ScopedSettings.h"
#include "foundation/IniFile.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qorv {
namespace {

TEST(FormComport, MissingFileShowsModemOnComOneAndOkWritesAllThree)
{
    const QTemporaryDir folder;
    test::TScopedSettings settings;
    TPropComPort setting(folder.path());
    TFormComport form(setting, settings.Store());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("COM Port Setting"));
    EXPECT_FALSE(form.UseComPortBox()->isChecked());
    EXPECT_FALSE(form.UseNetworkBox()->isChecked());
    EXPECT_EQ(form.PortButtons()->checkedId(), 0);
    EXPECT_FALSE(form.PortGroup()->isEnabled());
    form.accept();
    const IniFile file(folder.path() + "/QORV.INI");
    EXPECT_EQ(file.ReadString("Communication", "ComPort", ""), "COM1");
    EXPECT_EQ(file.ReadString("Communication", "UseComport", ""), "No");
    EXPECT_EQ(file.ReadString("Communication", "UseNetwork", ""), "No");
}

TEST(FormComport, CancelWritesNothing)
{
    const QTemporaryDir folder;
    test::TScopedSettings settings;
    TPropComPort setting(folder.path());
    TFormComport form(setting, settings.Store());
    form.UseComPortBox()->setChecked(true);
    form.reject();
    EXPECT_FALSE(QFile::exists(folder.path() + "/QORV.INI"));
}

TEST(FormComport, ChoiceRoundTripAndDebugAtOnce)
{
    const QTemporaryDir folder;
    test::TScopedSettings settings;
    TPropComPort setting(folder.path());
    setting.SetComPort(TComPort::COM8);
    {
        TFormComport form(setting, settings.Store());
        EXPECT_EQ(form.PortButtons()->checkedId(), 3); // above COM 4 shows as COM 4
        form.UseComPortBox()->setChecked(true);
        EXPECT_TRUE(form.PortGroup()->isEnabled());
        form.PortButtons()->button(1)->setChecked(true);
        form.UseNetworkBox()->setChecked(true);
        form.DebugBox()->setChecked(true);
        EXPECT_TRUE(settings.Store().ReadDebugSetting());
        form.accept();
    }
    EXPECT_EQ(setting.ComPort(), TComPort::COM2);
    EXPECT_EQ(setting.UseComPort(), TNoYes::Yes);
    EXPECT_EQ(setting.UseNetwork(), TNoYes::Yes);
}

} // namespace
} // namespace qorv
