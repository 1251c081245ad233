#pragma once
// Fakes of what the addressable session manager talks to: a panel object as the session sees it, the
// diagnostics dispatcher, the main window, the status window, the loop-status history, the report
// objects and the busy wait. For the session's tests and its benchmark.
#include "comm/TovraBusyWait.h"
#include "comm/TovraSessionManager.h"
#include "comm/LinkPanel.h"
#include "foundation/Exception.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace qorv::test {

// A panel object as the session sees it: counts and devices from tables, images as short tagged
// bytes, every decode recorded.
class TFakeSessionPanel : public ITovraSessionPanel
{
public:
    TLinkPanelStandIn Link;
    QString Name = QStringLiteral("P1");
    TPanelType Type = TPanelType::TarnD;
    TConnectionType Connection = TConnectionType::ctTcpIp;
    int RefreshRate = 5;
    QString Database = QStringLiteral("16");
    QString Firmware;
    int Loops = 1;
    QMap<int, QList<int>> Addresses; // loop -> device addresses, ascending
    QString Refusal;                 // the firmware checks' message
    QString ThrowOnIPDialer;         // set: encoding an OH image fails with this text
    QStringList Decoded;
    int Cleared = 0;
    int Rebuilt = 0;
    int WritesCompleted = 0;

    ITovraLinkPanel &LinkPanel() override { return Link; }
    QString PanelName() override { return Name; }
    TPanelType Model() override { return Type; }
    TConnectionType ConnectionType() override { return Connection; }
    int RefreshRateSeconds() override { return RefreshRate; }
    QString DatabaseVersion() override { return Database; }
    void SetDatabaseVersion(const QString &v) override { Database = v; }
    QString FirmwareVersion() override { return Firmware; }
    void SetFirmwareVersion(const QString &v) override { Firmware = v; }
    int LoopCount() override { return Loops; }
    int DeviceCount(int loop) override { return int(Addresses.value(loop).size()); }
    int DeviceAddressAt(int loop, int index) override { return Addresses.value(loop).value(index); }
    bool DeviceExists(int loop, int address) override { return Addresses.value(loop).contains(address); }
    void ClearAllDevices() override { ++Cleared; }
    QString FirmwareRefusal(int) override { return Refusal; }

    QByteArray EncodePanelImage() override { return "panel"; }
    void WriteCompleted() override { ++WritesCompleted; }
    QByteArray EncodeDialerImage() override { return "dact"; }
    QByteArray EncodeOffPremiseImage() override { return "op"; }
    QByteArray EncodeIPDialerImage(int account) override
    {
        if (!ThrowOnIPDialer.isEmpty())
            throw Exception(ThrowOnIPDialer);
        return "oh" + QByteArray::number(account);
    }
    // Like the real image, it starts with the key's number.
    QByteArray EncodeUserKeyImage(int key) override
    {
        return QByteArray(1, char(key + 1)) + "key" + QByteArray::number(key);
    }
    QByteArray EncodeConfigRecord(int kind, int number, bool first, int index) override
    {
        return QStringLiteral("point %1 %2 %3 %4").arg(kind).arg(number).arg(first).arg(index).toLatin1();
    }
    QByteArray EncodeDeviceImage(int loop, int index) override
    {
        return QStringLiteral("device %1 %2").arg(loop).arg(index).toLatin1();
    }
    QByteArray BlankDeviceImage(int loop, int address) override
    {
        return QStringLiteral("blank %1 %2").arg(loop).arg(address).toLatin1();
    }

    void DecodePanelImage(const QByteArray &r) override { Decoded << "panel " + r; }
    void DecodeDialerImage(const QByteArray &r) override { Decoded << "dact " + r; }
    void DecodeOffPremiseImage(const QByteArray &r) override { Decoded << "op " + r; }
    void DecodeIPDialerImage(int account, const QByteArray &r) override
    {
        Decoded << QStringLiteral("oh %1 ").arg(account) + r;
    }
    void DecodeUserKeyImage(int key, const QByteArray &r) override { Decoded << QStringLiteral("key %1 ").arg(key) + r; }
    void DecodeConfigRecord(int kind, int number, const QByteArray &r, int index) override
    {
        Decoded << QStringLiteral("point %1 %2 %3 ").arg(kind).arg(number).arg(index) + r;
    }
    // A device record here: address and model in the first two bytes.
    TDeviceRecordHead LoadDeviceRecord(const QByteArray &r) override
    {
        return {r.size() > 0 ? quint8(r[0]) : 0, r.size() > 1 ? quint8(r[1]) : 0};
    }
    int NumberAddresses(int model) override { return model == 9 ? 2 : 1; }
    void DecodeDevice(int loop, int address, int model, int sub, const QByteArray &) override
    {
        if (address == 0xEE)
            throw Exception("bad device");
        Decoded << QStringLiteral("device %1 %2 %3 %4").arg(loop).arg(address).arg(model).arg(sub);
    }
    void StoreActualDevice(int loop, int address, int model, int sub, const QByteArray &, bool clean) override
    {
        if (FailActual)
            throw Exception("Device Address 0");
        Decoded << QStringLiteral("actual %1 %2 %3 %4 %5").arg(loop).arg(address).arg(model).arg(sub).arg(clean);
    }
    void RebuildLegacyUserKeys() override { ++Rebuilt; }
    // Every actual device record fails to be taken in.
    bool FailActual = false;
};

struct TDispatched
{
    int Type;
    QByteArray Data;
};

class TRecordingDispatcher : public IDiagnosticDispatcher
{
public:
    void DispatchDiagnosticStream(quint8 type, const QByteArray &answer) override
    {
        Dispatched.append({type, answer});
        if (!Failure.isEmpty())
            throw Exception(Failure);
    }
    QList<int> Types() const
    {
        QList<int> types;
        for (const auto &d : Dispatched)
            types << d.Type;
        return types;
    }
    QList<TDispatched> Dispatched;
    // A parser's error for every answer (none: every answer is read).
    QString Failure;
};

// The main window as the session reaches it: answers the connect question, connects and disconnects
// through the manager, handles the posted disconnect.
class TFakeHost : public ITovraSessionHost, public TCollectingPrompter
{
public:
    bool Allowed = true;
    bool AnswerYes = true;
    QStringList Boxes;
    int Toggles = 0;
    int Resets = 0;
    TTovraSessionManager *Manager = nullptr;
    std::function<void(TTovraSessionManager::TStep)> Connect; // set by the fixture

    bool MayCommunicate() override { return Allowed; }
    void Information(const QString &, const QString &t) override { Boxes << "info: " + t; }
    void Error(const QString &c, const QString &t) override { Boxes << "error: " + c + ": " + t; }
    void Warning(const QString &, const QString &t) override { Boxes << "warning: " + t; }
    bool YesNo(const QString &, const QString &) override { return AnswerYes; }
    void ShowConnectHint() override {}
    void ConnectThen(std::function<void()> step) override { Connect(std::move(step)); }
    void DisconnectThen(std::function<void()> step) override { Manager->DisconnectFromPanel(std::move(step)); }
    void ToggleConnection() override
    {
        ++Toggles;
        Manager->DisconnectFromPanel({});
    }
    void ResetToDisconnected() override
    {
        ++Resets;
        if (Manager->State() == TTovraSessionManager::ssConnecting)
            Manager->SetState(TTovraSessionManager::ssIdle);
    }
    void EnableCommControls(bool) override {}
    void EnableConnectionChoice(bool) override {}
    void ReleaseConventionalLink() override {}
};

// The Communication Status window as the session drives it: its lines and closing texts are kept;
// a test of the real window has every call passed on to it (PassTo).
class TFakeStatusWindow : public ITovraStatusWindow
{
public:
    ITovraStatusWindow *PassTo = nullptr;
    QStringList Lines;
    QStringList Finishes;
    int Shown = 0;

    void ShowForJob() override
    {
        ++Shown;
        FFinished = false;
        if (PassTo)
            PassTo->ShowForJob();
    }
    void HideWindow() override
    {
        if (PassTo)
            PassTo->HideWindow();
    }
    void CloseWindow() override
    {
        if (PassTo)
            PassTo->CloseWindow();
    }
    void AttachLink(TTovraBaseCommunication *Link, bool Detach) override
    {
        if (PassTo)
            PassTo->AttachLink(Link, Detach);
    }
    void Finish(const QString &Text) override
    {
        Finishes << Text;
        FFinished = true;
        if (PassTo)
            PassTo->Finish(Text);
    }
    bool Finished() const override { return PassTo ? PassTo->Finished() : FFinished; }
    void ResetProgress() override
    {
        if (PassTo)
            PassTo->ResetProgress();
    }
    void StepProgress() override
    {
        if (PassTo)
            PassTo->StepProgress();
    }
    void SetProgressPosition(int Position) override
    {
        if (PassTo)
            PassTo->SetProgressPosition(Position);
    }
    void AddLine(const QString &Text) override
    {
        Lines << Text;
        if (PassTo)
            PassTo->AddLine(Text);
    }

private:
    bool FFinished = false;
};

class TFakeLoopStatus : public ITovraLoopStatus
{
public:
    bool InProgress() override { return Busy; }
    bool SecondLoop() override { return Second; }
    bool Busy = false;
    bool Second = false;
};

class TFakeReports : public ITovraReportObjects
{
public:
    void ClearReport(TReportUpload r) override { Calls << QStringLiteral("clear %1").arg(int(r)); }
    void SaveReport(TReportUpload r) override { Calls << QStringLiteral("save %1").arg(int(r)); }
    QStringList Calls;
};

// The busy wait: its rule on the test's clock with its lines in the status window, or the window a
// test passes the wait to (PassTo).
class TFakeBusyWaiter : public ITovraBusyWaiter
{
public:
    TFakeBusyWaiter(IClock &Clock, ITovraStatusWindow &Log)
        : Rule(Clock, [&Log](const QString &Line) { Log.AddLine(Line); })
    {
    }
    void Wait(TTovraBaseCommunication &Link, std::function<void(bool Completed)> Then) override
    {
        if (PassTo)
            PassTo->Wait(Link, std::move(Then));
        else
            Rule.Wait(Link, std::move(Then));
    }
    ITovraBusyWaiter *PassTo = nullptr;
    TTovraBusyWait Rule;
};

// Everything above a session manager under test.
struct TFakeSessionServices
{
    explicit TFakeSessionServices(IClock &Clock) : BusyWaiter(Clock, StatusWindow) {}
    TTovraSessionServices Services() { return {Host, Host, StatusWindow, LoopStatus, Reports, BusyWaiter}; }

    TFakeHost Host;
    TFakeStatusWindow StatusWindow;
    TFakeLoopStatus LoopStatus;
    TFakeReports Reports;
    TFakeBusyWaiter BusyWaiter;
};

} // namespace qorv::test
