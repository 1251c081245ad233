#pragma once
// What the addressable link needs of the panel it talks to.
#include "properties/PropertyType.h"

#include <QString>

namespace qorv {

class ITovraLinkPanel
{
public:
    virtual ~ITovraLinkPanel() = default;
    virtual QString Password() const = 0;
    virtual void SetOld_Password(const QString &value) = 0;
    virtual TConnectionType Connection_Type() const = 0;
};

// Stand-in for the addressable panel until the panel class exists: holds the values the link reads.
// The panel class will implement ITovraLinkPanel over its settings object.
class TLinkPanelStandIn : public ITovraLinkPanel
{
public:
    QString Password() const override { return FPassword; }
    void SetPassword(const QString &value) { FPassword = value; }
    QString Old_Password() const { return FOldPassword; }
    void SetOld_Password(const QString &value) override { FOldPassword = value; }
    TConnectionType Connection_Type() const override { return FConnectionType; }
    void SetConnection_Type(TConnectionType value) { FConnectionType = value; }

private:
    QString FPassword;
    QString FOldPassword;
    TConnectionType FConnectionType = TConnectionType::ctComPort;
};

} // namespace qorv
