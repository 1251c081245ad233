#pragma once
// The session manager under test: a TCP/IP link over an in-memory line whose far end answers as a
// panel does (from tables the test fills), a fake panel view, fakes of the main window and the other
// services above the session, and a recording dispatcher. The link's reply timer, the poll timer and
// the busy wait run on a fake clock.
#include "comm/TovraDirectLinks.h"
#include "comm/TovraSessionManager.h"

#include "FakeClock.h"
#include "LinkFixture.h"
#include "MemoryLink.h"
#include "SessionFakes.h"
#include "QStringPrinter.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace qorv::test {

// The far end of a line: logs each request and answers it from its tables. Over TCP/IP the packets
// are bare; over the serial line they are framed (the only way a reply with no data can come).
template <class Base>
class TPanelLineOf : public Base
{
public:
    bool Write(const QByteArray &bytes) override
    {
        Base::Write(bytes);
        if (Framed)
            FFrames.Deliver(bytes, [this](const QByteArray &frame) { Handle(UnframePacket(frame).Packet); });
        else
            FStream.Deliver(bytes, [this](const QByteArray &packet) { Handle(packet); });
        return this->IsOpen();
    }

    // What the panel answers; nothing: it keeps quiet.
    std::function<std::optional<QByteArray>(quint8 Command, const QByteArray &Arguments)> Answer;
    QStringList Log;
    int DropNext = 0;    // requests lost on the way (not logged, not answered)
    int SilentFrom = -1; // from this many logged requests on nothing is answered
    bool CloseOnSilence = false;
    bool Framed = false;
    int CorruptNext = 0; // replies sent with a wrong CRC (framed only)

private:
    void Handle(const QByteArray &packet)
    {
        if (packet.size() < 4)
            return;
        if (DropNext > 0) {
            --DropNext;
            return;
        }
        const quint8 sequence = quint8(packet[2]);
        const quint8 command = quint8(packet[3]);
        const QByteArray arguments = packet.mid(4);
        Log.append(Describe(command, arguments));
        if (SilentFrom >= 0 && Log.size() > SilentFrom) {
            if (CloseOnSilence)
                this->PeerClose();
            return;
        }
        const std::optional<QByteArray> reply = Answer ? Answer(command, arguments) : std::nullopt;
        if (reply) {
            const QByteArray out = MakePacket(sequence, *reply);
            QByteArray wire = Framed ? FramePacket(out) : out;
            if (Framed && CorruptNext > 0) {
                --CorruptNext;
                wire[wire.size() - 2] = char(wire[wire.size() - 2] ^ 0x01);
            }
            this->Deliver(wire);
        }
    }

    static int Word(const QByteArray &a, int at)
    {
        return at + 1 < a.size() ? (quint8(a[at]) << 8) | quint8(a[at + 1]) : 0;
    }

    static QString Describe(quint8 command, const QByteArray &a)
    {
        const auto b = [&](int i) { return QString::number(i < a.size() ? quint8(a[i]) : 0); };
        switch (command) {
        case cmdConfigurationDownload:
        case cmdConfigurationUpload:
            return QStringLiteral("%1/%2/%3/%4").arg(command).arg(b(0), b(1)).arg(Word(a, 2));
        case cmdEventHistoryReport:
        case cmdWalkTestReport: return QStringLiteral("%1/%2").arg(command).arg(Word(a, 0));
        case cmdDeviceStatusReport:
        case cmdDeviceSensitivityReport:
            return QStringLiteral("%1/%2/%3/%4").arg(command).arg(b(0), b(1)).arg(Word(a, 2));
        case cmdDeviceActualConfiguration: return QStringLiteral("151/%1/%2").arg(b(0)).arg(Word(a, 1));
        case cmdMessageCountersReport: return QStringLiteral("155/%1/%2").arg(b(0), b(1));
        case cmdLoopProgressReport:
        case cmdMappingErrorsReport:
        case cmdValidDeviceListReport:
        case cmdInternalPointRange: return QStringLiteral("%1/%2").arg(command).arg(b(0));
        default: return QString::number(command);
        }
    }

    TPacketStreamReceiver FStream;
    TFrameReceiver FFrames;
};

using TPanelLine = TPanelLineOf<TMemoryNetworkLine>;

class TPanelSerialLine : public TPanelLineOf<TMemorySerialLine>
{
public:
    TPanelSerialLine() { Framed = true; }
};

class TSessionFixture : public ::testing::Test
{
protected:
    TSessionFixture()
        : Manager(Dispatcher, Fakes.Services(),
                  [this](TConnectionType type) -> std::unique_ptr<TTovraBaseCommunication> {
                      if (type == TConnectionType::ctComPort)
                          return std::make_unique<TTovraSerialCommunication>(&Serial, Clock);
                      return std::make_unique<TTovraTcpIpCommunication>(&Line, Clock);
                  },
                  Clock)
    {
        Host.Manager = &Manager;
        Host.Connect = [this](TTovraSessionManager::TStep step) { ConnectWith(std::move(step)); };
        QObject::connect(&Manager, &TTovraSessionManager::DisconnectRequested, [this] {
            ++DisconnectPosts;
            Manager.DisconnectFromPanel({});
        });
        QObject::connect(&Manager, &TTovraSessionManager::ReadEndRequested, [this] {
            ++ReadEndPosts;
            Manager.DisconnectFromPanel([this] { Manager.FinishRead(); });
        });
        Line.Answer = [this](quint8 c, const QByteArray &a) { return Answer(c, a); };
        Serial.Answer = Line.Answer;
    }

    void ConnectWith(TTovraSessionManager::TStep step)
    {
        Manager.ConnectToPanel(&Mapping, &Read, std::move(step),
                               [this](const QString &t, bool alert) { Shown << (alert ? "! " + t : t); }, &Current,
                               &Diagnostics);
        if (Current.Connection == TConnectionType::ctTcpIp)
            Line.FinishOpen(true);
    }

    // Connects and lets the session open; true once connected.
    bool Connect()
    {
        ConnectWith({});
        return Settle() && Manager.State() == TTovraSessionManager::ssConnected;
    }

    // Runs the posted messages until nothing more happens.
    bool Settle()
    {
        for (int i = 0; i < 2000; ++i)
            RunPostedEvents();
        return true;
    }

    // The panel's answers: the status record, acknowledgements, stored images and the tables below.
    virtual std::optional<QByteArray> Answer(quint8 command, const QByteArray &a)
    {
        switch (command) {
        case cmdInitiateSession: return Hex("00 01");
        case cmdStatusRequest: return Status;
        case cmdConfigurationDownload: return Hex("00");
        case cmdTerminateCommunications: return Hex("00");
        case cmdInternalPointRange: {
            const int category = quint8(a[0]);
            return Ranges.value(category, Hex("00 FF FF 00 00"));
        }
        case cmdValidDeviceListReport: return DeviceList.value(quint8(a[0]), QByteArray(66, '\0'));
        case cmdConfigurationUpload: {
            const QString key = QStringLiteral("%1/%2/%3").arg(quint8(a[0])).arg(quint8(a[1])).arg(
                (quint8(a[2]) << 8) | quint8(a[3]));
            return Images.value(key, QByteArray("img ") + key.toLatin1());
        }
        default: return Others.value(command, Hex("00"));
        }
    }

    // A 65-byte status record: model, brand, database bytes.
    static QByteArray StatusRecord(int model, int brand, QByteArray database = Hex("00 00 00 10"))
    {
        QByteArray s(65, '\0');
        s[0] = char(model);
        s[1] = 2;
        s[2] = 1;
        s[3] = 7;
        for (int i = 0; i < 4; ++i)
            s[4 + i] = database[i];
        s[29] = char(brand);
        return s;
    }

    // A Valid Device List reply with the given valid and actual indices.
    static QByteArray DeviceListReply(const QList<int> &valid, const QList<int> &actual)
    {
        QByteArray r(66, '\0');
        for (int n : valid)
            r[1 + n / 8] = char(quint8(r[1 + n / 8]) | (0x80 >> (n % 8)));
        for (int n : actual)
            r[34 + n / 8] = char(quint8(r[34 + n / 8]) | (0x80 >> (n % 8)));
        return r;
    }

    TFakeClock Clock;
    TPanelLine Line;
    TPanelSerialLine Serial; // the line of panels set to ctComPort
    TRecordingDispatcher Dispatcher;
    TFakeSessionServices Fakes{Clock};
    TFakeHost &Host = Fakes.Host;
    TFakeStatusWindow &StatusWindow = Fakes.StatusWindow;
    TFakeLoopStatus &LoopStatus = Fakes.LoopStatus;
    TFakeReports &Reports = Fakes.Reports;
    TFakeBusyWaiter &BusyWaiter = Fakes.BusyWaiter;
    TFakeSessionPanel Current, Read, Mapping, Diagnostics;
    TTovraSessionManager Manager;
    QStringList Shown;
    int DisconnectPosts = 0;
    int ReadEndPosts = 0;

    QByteArray Status = StatusRecord(100, 3);
    QMap<int, QByteArray> Ranges;     // category -> reply (default: not in use)
    QMap<int, QByteArray> DeviceList; // loop -> reply (default: empty)
    QMap<QString, QByteArray> Images; // "type/number/index" -> reply
    QMap<int, QByteArray> Others;     // command -> reply
};

} // namespace qorv::test
