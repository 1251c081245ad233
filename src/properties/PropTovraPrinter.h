#pragma once
// The printer of an addressable panel. It has no default notification rows.
#include "properties/PropTovraNotifications.h"

namespace qorv {

#define QORV_PROPERTIES_TPropTovraPrinter(P, C, R)  \
    P(TPrinterType, Printer_Type)                   \
    P(QString, Byte_Pool)

class TPropTovraPrinter : public TPropTovraNotifications
{
    QORV_PUBLISHED(TPropTovraPrinter, TPropTovraNotifications)
public:
    explicit TPropTovraPrinter(const TPropClass &cls = Class());
};

} // namespace qorv
