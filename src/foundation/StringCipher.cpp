#include "foundation/StringCipher.h"

#include "foundation/Exception.h"
#include "foundation/LateLibrary.h"
#include "foundation/RegIniObj.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <memory>

namespace qorv {

namespace {

constexpr int BlockSize = 16;

// libcrypto is loaded when the first text is ciphered: most starts cipher nothing before the logon.
struct TCryptoFunctions
{
    TLateLibrary Library{QORV_LIBCRYPTO_SONAME};
    QORV_LATE_FUNCTION(EVP_CIPHER_CTX_new);
    QORV_LATE_FUNCTION(EVP_CIPHER_CTX_free);
    QORV_LATE_FUNCTION(EVP_CipherInit_ex);
    QORV_LATE_FUNCTION(EVP_aes_256_cbc);
    QORV_LATE_FUNCTION(EVP_CIPHER_CTX_set_padding);
    QORV_LATE_FUNCTION(EVP_CipherUpdate);
    QORV_LATE_FUNCTION(EVP_CipherFinal_ex);
    QORV_LATE_FUNCTION(EVP_Digest);
    QORV_LATE_FUNCTION(EVP_sha256);
    QORV_LATE_FUNCTION(RAND_bytes);
};

const TCryptoFunctions &Crypto()
{
    static const TCryptoFunctions functions;
    return functions;
}

struct TCipherKey
{
    std::array<unsigned char, 32> Bytes{};
    bool Ready = false;
};

TCipherKey &StringCipherKey()
{
    static TCipherKey key;
    return key;
}

const TCipherKey &ReadyKey()
{
    if (!StringCipherKey().Ready)
        InitStringCipher();
    return StringCipherKey();
}

// AES-256-CBC over whole blocks, no padding, chained from a zero vector: the data's own first block is
// random, so its cipher block serves as the unpredictable chaining start of the rest.
bool RunCipher(bool encrypt, const QByteArray &input, QByteArray &output)
{
    const TCipherKey &key = ReadyKey();
    if (!key.Ready)
        return false;
    const TCryptoFunctions &crypto = Crypto();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(crypto.EVP_CIPHER_CTX_new(),
                                                                            crypto.EVP_CIPHER_CTX_free);
    static const unsigned char ZeroVector[BlockSize] = {};
    if (!context
        || crypto.EVP_CipherInit_ex(context.get(), crypto.EVP_aes_256_cbc(), nullptr, key.Bytes.data(), ZeroVector,
                                    encrypt ? 1 : 0) != 1
        || crypto.EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return false;
    output.resize(input.size());
    int written = 0;
    int finalWritten = 0;
    if (crypto.EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char *>(output.data()), &written,
                                reinterpret_cast<const unsigned char *>(input.constData()), int(input.size()))
            != 1
        || crypto.EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char *>(output.data()) + written,
                                     &finalWritten)
               != 1)
        return false;
    return written + finalWritten == input.size();
}

} // namespace

void InitStringCipher()
{
    static const QString DefaultPassPhrase =
        QStringLiteral("Mossy Buckets Carrying Quiet Orchid Under Violets");
    const QByteArray passPhrase =
        ReadSettingText(QStringLiteral("CipherPassPhrase"), DefaultPassPhrase).toUtf8();
    TCipherKey &key = StringCipherKey();
    unsigned int size = 0;
    const TCryptoFunctions &crypto = Crypto();
    key.Ready = crypto.EVP_Digest(passPhrase.constData(), size_t(passPhrase.size()), key.Bytes.data(), &size,
                                  crypto.EVP_sha256(), nullptr)
                    == 1
                && size == key.Bytes.size();
}

void PrepareStringCipher() noexcept
{
    try {
        ReadyKey();
    } catch (const std::exception &) {
        // Said by the first operation that needs the cipher.
    }
}

void RekeyStringCipherOnNextUse()
{
    StringCipherKey().Ready = false;
}

bool IsEncryptable(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

QString EncryptString(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // toLatin1 would store "?" in its place, and the password would change without a word.
    if (!IsEncryptable(text))
        throw Exception(NotEncryptableMessage);
    const QByteArray plain = text.toLatin1();
    const qsizetype remainder = plain.size() % BlockSize;
    // Random first block, the text, then a last block carrying the remainder and its count.
    QByteArray blocks(BlockSize * (plain.size() / BlockSize + 2), '\0');
    if (Crypto().RAND_bytes(reinterpret_cast<unsigned char *>(blocks.data()), BlockSize) != 1)
        return QString();
    std::memcpy(blocks.data() + BlockSize, plain.constData(), size_t(plain.size()));
    blocks[blocks.size() - 1] = char(remainder);
    QByteArray cipher;
    if (!RunCipher(true, blocks, cipher))
        return QString();
    return QString::fromLatin1(cipher.toBase64());
}

QString DecryptString(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &cipher = decoded.decoded;
    if (!decoded || cipher.size() < 2 * BlockSize || cipher.size() % BlockSize != 0)
        return QString();
    QByteArray blocks;
    try {
        if (!RunCipher(false, cipher, blocks))
            return QString();
    } catch (const Exception &) { // no cipher library: nothing can be read, as with another key
        return QString();
    }
    const int remainder = quint8(blocks.at(blocks.size() - 1));
    if (remainder >= BlockSize) // another key, or damaged cipher text
        return QString();
    return QString::fromLatin1(blocks.mid(BlockSize, blocks.size() - 2 * BlockSize + remainder));
}

} // namespace qorv
