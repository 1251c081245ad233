// Any bytes as a language file: a clear error or a list whose entries fill to a bounded length.
#include "foundation/Exception.h"
#include "foundation/ResStrings.h"
#include "properties/TextFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    QStringList entries;
    try {
        entries = qorv::ParseStringList(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)),
                                        QStringLiteral("fuzz.FRC"));
    } catch (const qorv::Exception &) {
        return 0;
    }
    for (const QString &entry : entries) {
        const QString filled = qorv::FormatText(entry, {QStringLiteral("text"), 12345, -7});
        // Every placeholder takes at least two characters and fills at most 1024 plus an argument.
        if (filled.size() > entry.size() + (entry.size() / 2 + 1) * 1100) {
            std::fprintf(stderr, "an entry of %lld characters filled to %lld\n", qlonglong(entry.size()),
                         qlonglong(filled.size()));
            std::abort();
        }
    }
    return 0;
}
