#pragma once
// What the addressable link needs of the panel it talks to. Declared here, below the link, so that
// the addressable panel implements it over its settings objects without knowing the link.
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

} // namespace qorv
