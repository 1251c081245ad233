#pragma once
// An in-memory byte link: keeps what the link writes, hands the test's bytes to the link.
#include "comm/ByteLink.h"

#include <QList>

namespace qorv::test {

class TMemoryByteLink : public IByteLink
{
public:
    bool Open(QString &) override
    {
        FOpen = true;
        return true;
    }
    bool Write(const QByteArray &bytes) override
    {
        Written.append(bytes);
        return FOpen;
    }
    void Close() override { FOpen = false; }
    bool IsOpen() const override { return FOpen; }

    void Deliver(const QByteArray &bytes) { RaiseBytesArrived(bytes); }
    void PeerClose()
    {
        FOpen = false;
        RaiseClosed();
    }

    QList<QByteArray> Written;

private:
    bool FOpen = false;
};

} // namespace qorv::test
