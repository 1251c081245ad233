#pragma once
// What the addressable link needs of the panel it talks to.
#include "properties/PropertyType.h"

#include <QString>

#include <array>

namespace qorv {

class ITovraLinkPanel
{
public:
    virtual ~ITovraLinkPanel() = default;
    virtual QString Password() const = 0;
    virtual void SetOld_Password(const QString &value) = 0;
    virtual TConnectionType Connection_Type() const = 0;
    // The COM-port settings: the port's number, 0-based (COM1 is 0).
    virtual int Com_Port_Number() const = 0;
    // The TCP/IP settings: the four parts of the panel's address (IP1 to IP4) and its port.
    virtual std::array<int, 4> IP() const = 0;
    virtual int TCP_IP_Port() const = 0;
    // The dialer settings: the number the modem dials.
    virtual QString Phone_Number() const = 0;
};

// Stand-in for the addressable panel until the panel class exists: holds the values the link reads.
// The panel class will implement ITovraLinkPanel over its settings objects (COM port, TCP/IP and
// dialer).
class TLinkPanelStandIn : public ITovraLinkPanel
{
public:
    QString Password() const override { return FPassword; }
    void SetPassword(const QString &value) { FPassword = value; }
    QString Old_Password() const { return FOldPassword; }
    void SetOld_Password(const QString &value) override { FOldPassword = value; }
    TConnectionType Connection_Type() const override { return FConnectionType; }
    void SetConnection_Type(TConnectionType value) { FConnectionType = value; }
    int Com_Port_Number() const override { return FComPortNumber; }
    void SetCom_Port_Number(int value) { FComPortNumber = value; }
    std::array<int, 4> IP() const override { return FIP; }
    void SetIP(const std::array<int, 4> &value) { FIP = value; }
    int TCP_IP_Port() const override { return FTcpIpPort; }
    void SetTCP_IP_Port(int value) { FTcpIpPort = value; }
    QString Phone_Number() const override { return FPhoneNumber; }
    void SetPhone_Number(const QString &value) { FPhoneNumber = value; }

private:
    QString FPassword;
    QString FOldPassword;
    TConnectionType FConnectionType = TConnectionType::ctComPort;
    int FComPortNumber = 0;
    std::array<int, 4> FIP{};
    int FTcpIpPort = 0;
    QString FPhoneNumber;
};

} // namespace qorv
