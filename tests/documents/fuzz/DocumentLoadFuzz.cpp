// Feeds arbitrary bytes to the document loader. Whatever loads is read and changed through a
// binding and saved; the saved text must load again.
#include "documents/IStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    QByteArray saved;
    try {
        const qorv::IStatus::IXMLStatus root = qorv::LoadDocumentFromText<qorv::IStatus::IXMLStatus>(bytes, "Status");
        root.StatusPanel().Version();
        if (root.StatusNACs().Count() > 0)
            root.StatusNACs().Delete(0);
        root.StatusIDCs().Add().SetIDCName(QStringLiteral("\u20ac\r\n\t<&\""));
        saved = root.OwnerDocument()->SaveToText();
    } catch (const qorv::Exception &) {
        return 0; // a clear error is the answer to bad input
    }
    try {
        qorv::LoadDocumentFromText<qorv::IStatus::IXMLStatus>(saved, "Status");
    } catch (const qorv::Exception &e) {
        std::fprintf(stderr, "saved document does not load: %s\n", e.what());
        std::abort();
    }
    return 0;
}
