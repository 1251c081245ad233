#pragma once
// The two direct transports of the addressable link: the COM-port cable (serial frames, 115200 8N1)
// and the panel's network interface (bare length-prefixed packets over TCP, no frame, no CRC).
#include "comm/TovraBaseCommunication.h"

namespace qorv {

// The device of COM port `comPortNumber` (0-based): the setting "ComPortDevice<n+1>", by default
// "/dev/ttyS<n>". A pseudo-terminal is set as its path.
QString ComPortDevice(int comPortNumber);

// The panel's network address as the connection names it: "%d.%d.%d.%d".
QString NetworkAddressText(const std::array<int, 4> &ip);

class TTovraSerialCommunication : public TTovraBaseCommunication
{
    Q_OBJECT

public:
    static constexpr int BaudRate = 115200;

    explicit TTovraSerialCommunication(ISerialLine *port, IClock &clock = SystemClock(), QObject *parent = nullptr);

    void Connect() override;
    TConnectionType ConnectionType() const override { return TConnectionType::ctComPort; }
    void ConfigurePort();

private:
    ISerialLine *FLine;
};

class TTovraTcpIpCommunication : public TTovraBaseCommunication
{
    Q_OBJECT

public:
    explicit TTovraTcpIpCommunication(INetworkLine *port, IClock &clock = SystemClock(), QObject *parent = nullptr);
    ~TTovraTcpIpCommunication() override;

    // How long a connection may take to come up; a dead address would otherwise keep the user
    // waiting for the system's own limit (minutes).
    static constexpr int DefaultConnectTimeoutMs = 20000;

    // Starts connecting; OnConnected follows once the connection is up, result 3 when it fails or
    // is not up within the connect time-out.
    void Connect() override;
    void ClosePort() override;
    void SetConnectTimeoutMs(int ms) { FConnectTimeoutMs = ms; }
    TConnectionType ConnectionType() const override { return TConnectionType::ctTcpIp; }
    void ConfigurePort();
    void BuildFrame() override;
    bool ValidateFrame() override;
    void DataAvailable(const QByteArray &bytes) override;

protected:
    bool FramedWire() const override { return false; }

private:
    void OpenFinished(bool ok, const QString &error);
    void ConnectFailed(const QString &error);

    INetworkLine *FLine;
    TPacketStreamReceiver FStream;
    std::unique_ptr<ITimer> FConnectTimer;
    int FConnectTimeoutMs = DefaultConnectTimeoutMs;
};

} // namespace qorv
