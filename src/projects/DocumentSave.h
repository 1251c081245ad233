#pragma once
// The store's saves report failure as false, never as an exception.
#include "documents/XmlElement.h"
#include "documents/XmlDocument.h"

namespace qorv {

// Writes the element's whole document to FileName, or to its own file when FileName is empty
// (atomically). False when it cannot be written; Reason, when given, then says why (the file and the
// system's reason).
inline bool TrySaveDocument(const XmlElement &Element, const QString &FileName = QString(),
                            QString *Reason = nullptr)
{
    try {
        Element.OwnerDocument()->SaveToFile(FileName);
        return true;
    } catch (const std::exception &e) {
        if (Reason)
            *Reason = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace qorv
