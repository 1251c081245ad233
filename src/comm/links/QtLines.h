#pragma once
// The byte links of the program: a serial line over QSerialPort and a TCP connection over
// QTcpSocket, both made by the links module (LinkBackends.h) when the line is first opened (a line
// is made at the logon; most sessions never open one). Both raise their events on the GUI thread
// from the Qt event loop.
#include "comm/ByteLink.h"
#include "comm/links/LinkBackends.h"

namespace qorv {

// "Cannot open /dev/ttyUSB0: Permission denied": why a serial device could not be opened.
QString SerialOpenFailureText(const QString &Device, const QString &Reason);

class TSerialLine : public ISerialLine
{
public:
    TSerialLine();
    // Hands the bytes to the device before it returns, as far as the device takes them at once.
    bool Write(const QByteArray &bytes) override;
    bool IsOpen() const override { return FPort && FPort->IsOpen(); }

    void SetDevice(const QString &device) override { FDevice = device; }
    void SetBaudRate(int baud) override;
    QString Device() const override { return FDevice; }
    int BaudRate() const override { return FBaud; }
    std::optional<bool> CarrierDetect() const override;

protected:
    // 8 data bits, no parity, one stop bit, no flow control, at the baud rate set. On failure the
    // reason names the device and what the system said (SerialOpenFailureText).
    bool OpenPipe(QString &errorText) override;
    // Writes out what is still buffered first (a hang-up command right before the close).
    void ClosePipe() override;

private:
    std::unique_ptr<ISerialPortBackend> FPort;
    QString FDevice;
    int FBaud = 115200;
};

class TTcpLine : public INetworkLine
{
public:
    TTcpLine();
    bool Write(const QByteArray &bytes) override;
    bool IsOpen() const override { return FSocket && !FSocket->IsUnconnected(); }
    void SetAddress(const QString &host, quint16 port) override;

protected:
    bool OpenPipe(QString &errorText) override;
    void ClosePipe() override;

private:
    void ListenToSocket();

    std::unique_ptr<ITcpSocketBackend> FSocket;
    QString FHost;
    quint16 FPort = 0;
    bool FUp = false; // connected, so that a drop is a close and not a failed open
};

} // namespace qorv
