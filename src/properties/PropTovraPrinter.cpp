/*
 * Fixes what a new printer object starts with: its help location, its type, the captions shown and
 * the rows hidden.
 */
#include "properties/PropTovraPrinter.h"

namespace qorv {

TPropTovraPrinter::TPropTovraPrinter(const TPropClass &cls) : TPropTovraNotifications(cls)
{
    SetName(QStringLiteral("Printer"));
    FHelpFolder = QStringLiteral("Tovra\\");
    FHelpTopicPrefix = QStringLiteral("Printer_");
    FPrinter_Type = TPrinterType::ptSupervised;

    HideUserKeyFields();
    // Properties and values are named by plain strings, so a rename elsewhere still compiles here.
    SetPropCaption("Printer_Type", "Printer Type");
    SetEnumCaption("Printer_Type", "ptSupervised", "Supervised");
    SetEnumCaption("Printer_Type", "ptUnsupervised", "Unsupervised");
    SetEnumCaption("Printer_Type", "ptNone", "None / QORV");
    HideProperty("Byte_Pool");
}

} // namespace qorv
