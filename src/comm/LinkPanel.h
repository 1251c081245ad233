#pragma once
// The link's view of the panel it talks to (ITovraLinkPanel, declared with the panels) and a
// stand-in that tests fill by hand.
#include "panels/TovraLinkPanel.h"

namespace qorv {

// Holds the values the link reads, for tests and tools that talk to a panel without a panel
// document; the addressable panel (TTovraPanel) implements ITovraLinkPanel over its settings objects.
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
