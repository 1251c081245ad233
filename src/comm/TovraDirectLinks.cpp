/*
 * Connects to the panel directly, over a serial port or a TCP/IP line, and reports either the
 * connection or the reason followed by result 3. The serial Connect knows the outcome as soon as
 * OpenPort returns; the network one learns it later, in OpenFinished or at the connect time-out.
 * Over TCP/IP the packets travel bare, so BuildFrame, ValidateFrame and DataAvailable replace the
 * serial framing, and received bytes pass through FStream before HandleFrame takes them.
 */
#include "comm/TovraDirectLinks.h"

#include "comm/ListenerFaults.h"
#include "foundation/Common.h"
#include "foundation/RegIniObj.h"

#include <QtDebug>

#include <exception>

namespace qorv {

QString ComPortDevice(int comPortNumber)
{
    // The setting's name counts from one, the default device from zero: port 1 reads
    // "ComPortDevice2" and falls back to "/dev/ttyS1".
    return ReadSettingText(QStringLiteral("ComPortDevice%1").arg(comPortNumber + 1),
                           QStringLiteral("/dev/ttyS%1").arg(comPortNumber));
}

QString NetworkAddressText(const std::array<int, 4> &ip)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

// ---- Serial ----

TTovraSerialCommunication::TTovraSerialCommunication(ISerialLine *port, IClock &clock, QObject *parent)
    : TTovraBaseCommunication(port, clock, parent), FLine(port)
{
}

void TTovraSerialCommunication::ConfigurePort()
{
    if (!FLine)
        return;
    FLine->Close();
    FLine->SetDevice(ComPortDevice(Panel() ? Panel()->Com_Port_Number() : 0));
    FLine->SetBaudRate(BaudRate);
}

void TTovraSerialCommunication::Connect()
{
    TTovraBaseCommunication::Connect();
    ConfigurePort();
    QString error;
    if (OpenPort(error)) {
        // Set before raising, since listeners run inside that call and may ask Connected().
        SetConnected(true);
        RaiseConnected();
        return;
    }
    ShowStatusText(error);
    RaiseResult(3);
    SetConnected(false);
}

// ---- TCP/IP ----

TTovraTcpIpCommunication::TTovraTcpIpCommunication(INetworkLine *port, IClock &clock, QObject *parent)
    : TTovraBaseCommunication(port, clock, parent), FLine(port), FConnectTimer(clock.CreateTimer())
{
    FConnectTimer->OnExpired = [this] {
        try {
            if (FLine)
                FLine->Close();
            ConnectFailed(Tx("Connection timed out"));
        } catch (const std::exception &e) {
            // The timer's event is the edge of the event loop: nothing may cross it.
            qWarning("Connect time-out: %s", e.what());
        }
    };
    if (FLine)
        ListenTo(FLine, &INetworkLine::OpenFinished, this,
                 [this](bool ok, const QString &error) { OpenFinished(ok, error); });
}

TTovraTcpIpCommunication::~TTovraTcpIpCommunication()
{
    // The handler captures this object, so it is detached before the members go away.
    FConnectTimer->OnExpired = nullptr;
}

void TTovraTcpIpCommunication::ConfigurePort()
{
    if (!FLine)
        return;
    FLine->Close();
    const ITovraLinkPanel *panel = Panel();
    FLine->SetAddress(panel ? NetworkAddressText(panel->IP()) : QString(), quint16(panel ? panel->TCP_IP_Port() : 0));
}

void TTovraTcpIpCommunication::Connect()
{
    TTovraBaseCommunication::Connect();
    // Bytes left over from an earlier connection would otherwise be joined to the first packet of
    // this one.
    FStream.Clear();
    ConfigurePort();
    SetConnected(false);
    QString error;
    if (!OpenPort(error)) {
        ConnectFailed(error);
        return;
    }
    // A successful OpenPort has only begun the connection; Connected() stays false until
    // OpenFinished reports success, and this timer limits the wait.
    FConnectTimer->Start(FConnectTimeoutMs);
}

void TTovraTcpIpCommunication::ClosePort()
{
    // Closed while connecting (the user ended it): no late time-out reports a failure.
    FConnectTimer->Stop();
    TTovraBaseCommunication::ClosePort();
}

void TTovraTcpIpCommunication::OpenFinished(bool ok, const QString &error)
{
    // Stopped on either outcome, or the time-out would later close an open line or report a second
    // failure.
    FConnectTimer->Stop();
    if (!ok) {
        ConnectFailed(error);
        return;
    }
    SetConnected(true);
    RaiseConnected();
}

void TTovraTcpIpCommunication::ConnectFailed(const QString &error)
{
    // As the serial link: the reason in the status log, then the connection error (3).
    SetConnected(false);
    ShowStatusText(error);
    RaiseResult(3);
}

void TTovraTcpIpCommunication::BuildFrame()
{
    TTovraBaseCommunication::BuildFrame(); // keeps the packet for retransmission
    // Has to follow the base call, whose serial frame it replaces with the bare packet.
    OutgoingFrame() = PacketBuffer();
}

bool TTovraTcpIpCommunication::ValidateFrame()
{
    PacketBuffer() = IncomingFrame();
    // The size is checked before the refusal check looks into the packet.
    if (!PacketSizeMatches(PacketBuffer())) {
        ReportLinkError(4, Tx("Packet Size Error"));
        return false;
    }
    return CheckRefusal();
}

void TTovraTcpIpCommunication::DataAvailable(const QByteArray &bytes)
{
    FStream.Deliver(
        bytes, [this](const QByteArray &packet) { HandleFrame(packet); },
        [this] {
            // A size error is reported only while the link counts as connected.
            if (Connected())
                ReportLinkError(4, Tx("Packet Size Error"));
        });
}

} // namespace qorv

#include "moc_TovraDirectLinks.cpp"
