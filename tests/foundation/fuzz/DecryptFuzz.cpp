// Any text as cipher text: decrypting never fails hard, and what decrypts encrypts again.
#include "foundation/StringCipher.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const QString plain = qorv::DecryptString(text);
    if (!plain.isEmpty() && qorv::DecryptString(qorv::EncryptString(plain)) != plain)
        std::abort();
    return 0;
}
