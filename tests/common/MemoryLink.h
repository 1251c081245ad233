#pragma once
// In-memory byte links: keep what the link writes, hand the test's bytes to the link. One for each
// kind of line, so that the transports run without a device.
#include "comm/ByteLink.h"

#include <QList>

namespace qorv::test {

template <class Base>
class TMemoryLinkOf : public Base
{
public:
    bool Write(const QByteArray &bytes) override
    {
        Written.append(bytes);
        return FOpen;
    }
    bool IsOpen() const override { return FOpen; }

    void Deliver(const QByteArray &bytes) { this->RaiseBytesArrived(bytes); }
    void PeerClose()
    {
        FOpen = false;
        this->RaiseClosed();
    }

    QList<QByteArray> Written;
    QString OpenError; // set: Open fails with this text
    int Opens = 0;

protected:
    bool OpenPipe(QString &errorText) override
    {
        ++Opens;
        if (!OpenError.isEmpty()) {
            errorText = OpenError;
            return false;
        }
        FOpen = true;
        return true;
    }
    void ClosePipe() override { FOpen = false; }

    bool FOpen = false;
};

using TMemoryByteLink = TMemoryLinkOf<IByteLink>;

class TMemorySerialLine : public TMemoryLinkOf<ISerialLine>
{
public:
    void SetDevice(const QString &device) override { FDevice = device; }
    void SetBaudRate(int baud) override { FBaud = baud; }
    QString Device() const override { return FDevice; }
    int BaudRate() const override { return FBaud; }
    std::optional<bool> CarrierDetect() const override { return Carrier; }

    std::optional<bool> Carrier; // nothing: a line without modem signals

private:
    QString FDevice;
    int FBaud = 0;
};

// Opening finishes when the test says so (FinishOpen), as a TCP connection does.
class TMemoryNetworkLine : public TMemoryLinkOf<INetworkLine>
{
public:
    void SetAddress(const QString &host, quint16 port) override
    {
        Host = host;
        Port = port;
    }
    void FinishOpen(bool ok, const QString &error = {})
    {
        FOpen = ok;
        RaiseOpenFinished(ok, error);
    }

    QString Host;
    quint16 Port = 0;
};

} // namespace qorv::test
