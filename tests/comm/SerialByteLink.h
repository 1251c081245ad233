/*
 * Opens the named port for reading and writing and hands the waiting bytes to RaiseBytesArrived. A
 * resource or read error closes the port before RaiseClosed runs, so IsOpen is already false for
 * whoever is told.
 */
#pragma once
// A byte link over QSerialPort (the test's own; the serial transport brings the program's).
#include "comm/ByteLink.h"

#include <QSerialPort>

namespace qorv::test {

class TSerialByteLink : public IByteLink
{
public:
    explicit TSerialByteLink(const QString &path)
    {
        FPort.setPortName(path);
        QObject::connect(&FPort, &QSerialPort::readyRead, [this] {
            RaiseBytesArrived(FPort.readAll());
        });
        QObject::connect(&FPort, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
            // Other errors, such as a port that is not found, close nothing here; Open reports its
            // own failure through errorText.
            if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError)
                return;
            FPort.close();
            RaiseClosed();
        });
    }
    bool Open(QString &errorText) override
    {
        if (FPort.open(QIODevice::ReadWrite))
            return true;
        errorText = FPort.errorString();
        return false;
    }
    bool Write(const QByteArray &bytes) override { return FPort.write(bytes) == bytes.size(); }
    void Close() override { FPort.close(); }
    bool IsOpen() const override { return FPort.isOpen(); }

private:
    QSerialPort FPort;
};

} // namespace qorv::test
