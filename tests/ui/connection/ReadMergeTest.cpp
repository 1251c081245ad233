// Read From Panel and its end: what a Yes at "Overwrite QORV data with panel data?" keeps of the
// project's panel and what it takes from the panel; a No leaves the project's file alone.
#include <gtest/gtest.h>

#include <QFile>

#include "ConnectionFakes.h"
#include "QStringPrinter.h"
#include "TovraDevicePanel.h"
#include "documents/DefaultTovraPanel.h"
#include "ui/ScriptedPrompter.h"
#include "ui/connection/ReadMerge.h"

namespace qorv {
namespace {

using namespace test;

// A file that cannot be opened gives an empty array, just like an empty file.
QByteArray Bytes(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Panel is the project's panel and ReadCopy what was read from the device. The constructor gives
// them different values, so each field after a merge tells which side it came from.
class ReadMergeTest : public ::testing::Test
{
protected:
    ReadMergeTest()
    {
        // The prompter is shared by the whole program, so it has to be set before a test can raise
        // a question.
        SetPrompter(&Prompter);
        const QString actual = Panel.Files().PanelActualPath(QStringLiteral("P1"));
        QFile file(actual);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ITovraPanel::BuildDefaultTovraPanelXml(QStringLiteral("P1"), EnumName(TPanelType::TarnE)));
        // Closing writes out what QFile still buffers; without it the load below could find an
        // incomplete document.
        file.close();
        ReadCopy = CreateTovraPanel(TPanelType::TarnE);
        EXPECT_TRUE(ReadCopy->LoadFromFile(actual));
        ReadCopy->CreateProperties();
        Window.Current = &Panel.Panel();
        Window.Read = ReadCopy.get();
        QObject::connect(&Merge, &TReadMerge::MarkPanelRead, &Listening, [this] { Steps << "status Read"; });
        QObject::connect(&Merge, &TReadMerge::ShowBanner, &Listening, [this] { Steps << "banner"; });

        // The project's own panel...
        TTovraPanel &current = Panel.Panel();
        current.Panel().SetPanel_Name(QStringLiteral("PANEL1"));
        current.Panel().SetPassword(QStringLiteral("4321"));
        current.Panel().SetConnection_Type(TConnectionType::ctTcpIp);
        current.Contact().SetContact_Name(QStringLiteral("Site office"));
        current.ComPort().SetBaud(9600);
        current.TCPIP().SetIP4(77);
        current.Modem().SetPropText(QStringLiteral("Phone_Number"), QStringLiteral("5551234"));
        current.Banner().SetLine_1(QStringLiteral("PROJECT BANNER"));
        // Saved so that the project file already holds these values when a test compares or
        // reloads it.
        EXPECT_TRUE(current.Save());
        // ...and what the panel answered.
        ReadCopy->Panel().SetPanel_Name(QStringLiteral("FROMPANEL"));
        ReadCopy->Panel().SetPassword(QStringLiteral("0000"));
        ReadCopy->Panel().SetConnection_Type(TConnectionType::ctModem);
        ReadCopy->Contact().SetContact_Name(QStringLiteral("Other"));
        ReadCopy->Banner().SetLine_1(QStringLiteral("PANEL BANNER"));
    }
    ~ReadMergeTest() override
    {
        ReadCopy->Devices().ClearAllDevices();
        // Prompter is a member and is about to be destroyed, so the shared pointer must not go on
        // pointing at it.
        SetPrompter(nullptr);
    }

    // Two files belong to P1: this one is the project's, and Actual() is where the copy read from
    // the panel is kept.
    QString Xml() { return Panel.Files().PanelXmlPath(QStringLiteral("P1")); }
    QString Actual() { return Panel.Files().PanelActualPath(QStringLiteral("P1")); }

    TTovraDevicePanel Panel;
    std::unique_ptr<TTovraPanel> ReadCopy;
    TScriptedPrompter Prompter;
    TFakeTovraSession Session;
    TFakeConnectionWindow Window;
    TConnectionController Controller{Window, Prompter, Session};
    TReadMerge Merge{Controller};
    QStringList Steps;
    QObject Listening;
};

TEST_F(ReadMergeTest, YesKeepsTheProjectsNameAndConnectionSettingsAndTakesTheRest)
{
    Prompter.Answers = {TPromptAnswer::Yes};
    Merge.WMTovraReadComplete();
    // The first text only informs; the single scripted Yes answers the question.
    EXPECT_EQ(Prompter.Texts(), (QStringList{"Read from panel complete", "Overwrite QORV data with panel data?"}));
    EXPECT_EQ(Steps, (QStringList{"status Read", "banner"}));

    // The saved project file, loaded afresh.
    auto reloaded = CreateTovraPanel(TPanelType::TarnE);
    // Loading into a new panel checks what reached the disk, not what the objects in memory hold.
    ASSERT_TRUE(reloaded->LoadFromFile(Xml()));
    reloaded->CreateProperties();
    EXPECT_EQ(reloaded->Panel().Panel_Name(), "PANEL1");
    EXPECT_EQ(reloaded->Panel().Password(), "4321");
    EXPECT_EQ(reloaded->Panel().Connection_Type(), TConnectionType::ctTcpIp);
    EXPECT_EQ(reloaded->Contact().Contact_Name(), "Site office");
    EXPECT_EQ(reloaded->ComPort().Baud(), 9600);
    EXPECT_EQ(reloaded->TCPIP().IP4(), 77);
    EXPECT_EQ(reloaded->Modem().GetPropText(QStringLiteral("Phone_Number")), "5551234");
    // The banner is not among the settings that are kept, so the panel's text replaces "PROJECT
    // BANNER".
    EXPECT_EQ(reloaded->Banner().Line_1(), "PANEL BANNER");
    // The current panel object shows the same.
    EXPECT_EQ(Panel.Panel().Banner().Line_1(), "PANEL BANNER");
    EXPECT_EQ(Panel.Panel().GetPanelName(), "PANEL1");
    reloaded->Devices().ClearAllDevices();
}

TEST_F(ReadMergeTest, NoLeavesTheProjectFileAndSavesTheReadCopy)
{
    // No answer is scripted in this test, and the question then ends as a No.
    const QByteArray before = Bytes(Xml());
    Merge.WMTovraReadComplete();
    EXPECT_EQ(Bytes(Xml()), before);
    // The read copy is saved even so, but to its own file. That file began as a default document,
    // so the banner can only come from this save.
    EXPECT_TRUE(Bytes(Actual()).contains("PANEL BANNER"));
    EXPECT_EQ(Steps, QStringList{"status Read"});
}

TEST_F(ReadMergeTest, FailedReadSkipsTheCompleteTextButStillAsks)
{
    Session.Error = true;
    // The error holds back only the notice. The question still comes, so a partly read copy can
    // still be refused or accepted.
    Merge.WMTovraReadComplete();
    EXPECT_EQ(Prompter.Texts(), QStringList{"Overwrite QORV data with panel data?"});
}

TEST_F(ReadMergeTest, ReadClearsTheReadCopyAndStartsTheJob)
{
    // One device goes into each panel so that the counts below show which of them is emptied: only
    // the read copy, never the project's.
    Panel.Create(1, 5, TDeviceModel::Wexo_M01);
    ReadCopy->Devices().CreateDevice({1, 7, 1, true, Ord(TDeviceModel::Wexo_M01)});
    QObject::connect(&Merge, &TReadMerge::ReadStarting, &Listening, [this] { Steps << "reload"; });
    Merge.ReadFromPanel();
    EXPECT_EQ(ReadCopy->Devices().DeviceCount(1), 0);
    EXPECT_EQ(Panel.Panel().Devices().DeviceCount(1), 1);
    EXPECT_EQ(Steps, QStringList{"reload"});
    // The lists are cleared before the read is asked for, so nothing from an earlier read mixes
    // with the new answer.
    EXPECT_EQ(Session.Calls, (QStringList{"clear lists", "read"}));
    // The fake keeps the end of the job until now. Running it only posts 1054; the merge itself
    // waits for a message handler.
    Session.Done();
    EXPECT_EQ(Window.Posted, QList<int>{1054});
}

TEST_F(ReadMergeTest, ReadForDifferenceEmptiesTheReadCopyAndEndsWithTheReport)
{
    Panel.Create(1, 5, TDeviceModel::Wexo_M01);
    ReadCopy->Devices().CreateDevice({1, 7, 1, true, Ord(TDeviceModel::Wexo_M01)});
    // This change is only in memory. Finding it in the project file later proves that the end of
    // the job saved the panel.
    Panel.Panel().Banner().SetLine_1(QStringLiteral("UNSAVED"));
    Merge.ReadForDifference();
    EXPECT_EQ(ReadCopy->Devices().DeviceCount(1), 0);
    EXPECT_EQ(Panel.Panel().Devices().DeviceCount(1), 1);
    EXPECT_EQ(Session.Calls, (QStringList{"clear lists", "read"}));
    Session.Done();
    // The closing line, the current panel saved, then message 1060.
    EXPECT_EQ(Window.Calls, QStringList{"closing Read from panel complete"});
    EXPECT_TRUE(Bytes(Xml()).contains("UNSAVED"));
    // The end of this job posts 1060 instead of the 1054 of a plain read, which leads to the
    // report and not to the overwrite question.
    EXPECT_EQ(Window.Posted, QList<int>{1060});

    // 1060: the report prints with the inspector hidden, which shows again afterwards.
    Window.Visible[int(TFloating::Inspector)] = true;
    // The lambda runs while the signal is being sent, so it sees whether the inspector is hidden
    // at that very moment; looking afterwards would only show it restored.
    QObject::connect(&Merge, &TReadMerge::DifferenceReportDue, &Listening, [this] {
        Steps << (Window.Visible[int(TFloating::Inspector)] ? "report over the inspector" : "report");
    });
    Merge.WMTovraReadForDifference();
    EXPECT_EQ(Steps, (QStringList{"status Read", "report"}));
    EXPECT_TRUE(Window.Visible[int(TFloating::Inspector)]);
}

} // namespace
} // namespace qorv
