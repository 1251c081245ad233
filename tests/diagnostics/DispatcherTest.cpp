// The dispatcher as the session's reply steps call it, through its interface.
#include "DiagnosticsFixture.h"

#include "diagnostics/DiagnosticDispatcher.h"

using namespace qorv;
using namespace qorv::test;

namespace {

// Stands in for the addressable session manager, which is not built yet: its reply steps hand each
// answer to the dispatcher they were given, with the packet type of the request.
class TSessionRepliesStandIn
{
public:
    // Keeps a reference only, so the dispatcher must outlive this object; the fixture declares
    // FDispatcher before FSession for that reason.
    explicit TSessionRepliesStandIn(IDiagnosticDispatcher &Dispatcher) : FDispatcher(Dispatcher) {}
    void Reply(quint8 PacketType, const QByteArray &Answer) { FDispatcher.DispatchDiagnosticStream(PacketType, Answer); }

private:
    IDiagnosticDispatcher &FDispatcher;
};

// Records what the dispatcher asked the window to show.
class TViewRecorder : public IDiagnosticsView
{
public:
    void LightNewDataLed() override { Calls << "new data"; }
    void ShowLoopProgress() override { Calls << "progress"; }
    void ShowLoopStatusChanges() override { Calls << "status changes"; }
    // The text joins the recorded name, so a comparison of Calls checks the argument as well as
    // the order.
    void ShowLoopStatusRefreshed(const QString &LastUpdateText) override { Calls << "status refreshed " + LastUpdateText; }
    void ShowLatestAnalogSample() override { Calls << "analog"; }
    QStringList Calls;
};

class TReportDataRecorder : public IReportDataParser
{
public:
    void AddFromStream(const QByteArray &Answer) override { Answers << Answer; }
    QByteArrayList Answers;
};

class Dispatcher : public DiagnosticsFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it puts in the fresh registry, and managers opened before that
        // would be created in the one it replaces.
        DiagnosticsFixture::SetUp();
        OpenAllManagers();
        FDispatcher.SetView(&FView);
        // The LED bits are read while the signal is being sent, so a right value in FLedCalls also
        // proves that the status was stored before StatusTaken.
        QObject::connect(&FDispatcher, &TDiagnosticDispatcher::StatusTaken,
                         [this] { FLedCalls << TPanelStatus::Instance().LedBits(); });
    }

    TDiagnosticDispatcher FDispatcher;
    TSessionRepliesStandIn FSession{FDispatcher};
    TViewRecorder FView;
    QList<quint16> FLedCalls;
};

TEST_F(Dispatcher, ReservedAndUnknownTypesOnlyLightTheNewDataLed)
{
    // Taken from memory, not from the files, so a change that was never saved would show too.
    const QString before = AllDocuments();
    for (quint8 type : {3, 6, 11, 255}) {
        SCOPED_TRACE(int(type));
        FView.Calls.clear();
        // 65 bytes is the length the tests use for a status answer, and none of them is zero: a
        // type wrongly taken for a status would have something to store.
        FSession.Reply(type, QByteArray(65, '\x01'));
        EXPECT_EQ(FView.Calls, QStringList{"new data"});
    }
    EXPECT_EQ(AllDocuments(), before);
    EXPECT_TRUE(FLedCalls.isEmpty());
}

TEST_F(Dispatcher, MappingErrorsAndCountersChangeDocumentsButRefreshNothing)
{
    FSession.Reply(2, QByteArray(30, '\0'));
    FSession.Reply(5, QByteArray(55, '\0'));
    // Both documents start empty. An answer of zeros still adds its full set of entries: 8 mapping
    // errors, 4 counters.
    EXPECT_EQ(TMappingError::Instance().Document().Count(), 8);
    EXPECT_EQ(TMessageCounter::Instance().Document().Count(), 4);
    EXPECT_EQ(FView.Calls, QStringList({"new data", "new data"}));
}

TEST_F(Dispatcher, StatusAnswersRefreshTheWindowAndTheMainWindowLeds)
{
    QByteArray unchanged(65, '\0');
    unchanged[33] = 0x60;
    // Bytes 47 and 48 are the LED bits, high byte first: 0x12 and 0x34 give 0x1234.
    unchanged[47] = 0x12;
    unchanged[48] = 0x34;
    FSession.Reply(1, unchanged);
    EXPECT_EQ(FView.Calls, QStringList({"new data", "status refreshed " + FloatDateTextToDateTimeText(FixedNowText())}));
    EXPECT_EQ(FLedCalls, QList<quint16>{0x1234});

    FView.Calls.clear();
    QByteArray changed = unchanged;
    // Differs from the answer before in byte 32 alone, which is enough to turn the refresh into a
    // status change. The LEDs are reported in both cases.
    changed[32] = 1;
    FSession.Reply(1, changed);
    EXPECT_EQ(FView.Calls, QStringList({"new data", "status changes"}));
    EXPECT_EQ(FLedCalls.size(), 2);
}

TEST_F(Dispatcher, ProgressAndAnalogRefreshTheirDisplays)
{
    QByteArray progress(28, '\0');
    // Byte 0 is the number of the loop the record belongs to.
    progress[0] = 1;
    FSession.Reply(0, progress);
    FSession.Reply(4, QByteArray(10, '\0'));
    EXPECT_EQ(FView.Calls, QStringList({"new data", "progress", "new data", "analog"}));
    EXPECT_EQ(TAnalogStatus::Instance().Document().Count(), 1);
}

TEST_F(Dispatcher, WithoutAWindowOrMainWindowOnlyTheDocumentsChange)
{
    FDispatcher.SetView(nullptr);
    QObject::disconnect(&FDispatcher, &TDiagnosticDispatcher::StatusTaken, nullptr, nullptr);
    FSession.Reply(1, QByteArray(65, '\0'));
    FSession.Reply(4, QByteArray(10, '\0'));
    // A new status document already holds one item, so one answer makes two.
    EXPECT_EQ(TPanelStatus::Instance().Document().Count(), 2);
    EXPECT_TRUE(FView.Calls.isEmpty());
}

TEST_F(Dispatcher, ManagersThatMustExistRaiseWhenMissing)
{
    // Drops the registry with the managers that SetUp opened. The one to be restored at the end is
    // held by the base fixture and is not affected.
    ReplaceDiagnosticsRegistry();
    struct Case
    {
        quint8 Type;
        int Size;
        QString Error;
    };
    // Types 0 and 4 have no case here: their managers come from Instance() without a Create()
    // before it.
    const Case cases[] = {
        {1, 65, QStringLiteral("Call TPanelStatus.Create() to instantiate object")},
        {2, 30, QStringLiteral("Call Create() to instantiate TMappingError")},
        {5, 55, QStringLiteral("Call Create() to instantiate TMessageCounter")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FailureOf([&] { FSession.Reply(c.Type, QByteArray(c.Size, '\0')); }), c.Error);
    // The failure comes before StatusTaken is sent, so no LED bits are reported.
    EXPECT_TRUE(FLedCalls.isEmpty());
}

TEST_F(Dispatcher, ReportAnswersGoToTheRegisteredReportData)
{
    TReportDataRecorder history, walkTest, sensitivity, deviceStatus;
    SetReportDataParser(TReportDataKind::rdHistory, &history);
    SetReportDataParser(TReportDataKind::rdWalkTest, &walkTest);
    SetReportDataParser(TReportDataKind::rdSensitivity, &sensitivity);
    SetReportDataParser(TReportDataKind::rdDeviceStatus, &deviceStatus);
    // Each answer has its own letter, so two kinds swapped in the dispatcher would fail the
    // comparisons below.
    FSession.Reply(7, "h");
    FSession.Reply(8, "w");
    FSession.Reply(9, "s");
    FSession.Reply(10, "d");
    EXPECT_EQ(history.Answers, QByteArrayList{"h"});
    EXPECT_EQ(walkTest.Answers, QByteArrayList{"w"});
    EXPECT_EQ(sensitivity.Answers, QByteArrayList{"s"});
    EXPECT_EQ(deviceStatus.Answers, QByteArrayList{"d"});
}

TEST_F(Dispatcher, AReportAnswerWithoutItsReportDataIsIgnored)
{
    const QString before = AllDocuments();
    for (quint8 type : {7, 8, 9, 10})
        FSession.Reply(type, "x");
    EXPECT_EQ(AllDocuments(), before);
    // Four answers, four calls: the window is still told of answers that no report data takes.
    EXPECT_EQ(FView.Calls.size(), 4);
}

} // namespace
