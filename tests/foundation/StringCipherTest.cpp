/*
 * Checks EncryptString and DecryptString as a pair: text goes in as one byte per character, is
 * encrypted in 16-byte blocks and comes out as Base64. Encrypting throws on a character above
 * U+00FF, while decrypting answers malformed input with empty text. Equal texts give different
 * cipher texts, so the tests compare sizes and decrypted text, not fixed output.
 */
#include <gtest/gtest.h>

#include "FailureOf.h"

#include "foundation/StringCipher.h"

#include <QByteArray>
#include <QStringList>

using namespace qorv;

namespace {

QByteArray Decoded(const QString &cipherText)
{
    return QByteArray::fromBase64(cipherText.toLatin1());
}

} // namespace

TEST(StringCipher, EmptyInEmptyOut)
{
    EXPECT_EQ(EncryptString(QString()), QString());
    EXPECT_EQ(DecryptString(QString()), QString());
}

TEST(StringCipher, RoundTripOfEveryLengthWithItsSize)
{
    InitStringCipher();
    for (int n = 0; n <= 40; ++n) {
        QString text;
        // Steps of 7 through 26 letters repeat only after 26 characters, so swapped or lost blocks
        // would show.
        for (int i = 0; i < n; ++i)
            text += QChar('a' + (i * 7 + n) % 26);
        if (n == 0)
            continue; // empty text has no cipher text
        const QString cipher = EncryptString(text);
        SCOPED_TRACE(n);
        // The text is padded by 1 to 16 bytes and one more block is added: 15 characters give 32
        // bytes, 16 give 48.
        EXPECT_EQ(Decoded(cipher).size(), 16 * (n / 16 + 2));
        EXPECT_FALSE(cipher.contains(QLatin1Char('\n')));
        EXPECT_EQ(DecryptString(cipher), text);
    }
}

TEST(StringCipher, ACharacterBeyondLatin1IsRefusedNotReplaced)
{
    // The last text is one symbol stored as two QChars, both above 0xFF.
    for (const QString &text : {QStringLiteral("\u20ac"), QStringLiteral("pass\u20ac1"), QStringLiteral("\U0001F600")}) {
        EXPECT_FALSE(IsEncryptable(text));
        EXPECT_EQ(FailureOf([&] { EncryptString(text); }), NotEncryptableMessage);
    }
    EXPECT_TRUE(IsEncryptable(QStringLiteral("Zoé\u00ff")));
    EXPECT_TRUE(IsEncryptable(QString()));
}

TEST(StringCipher, EightBitCharacters)
{
    QString text;
    for (int c = 0x80; c <= 0xFF; ++c)
        text += QChar(c);
    EXPECT_EQ(DecryptString(EncryptString(text)), text);
    // A zero character must not end the text early.
    const QString withZero = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(DecryptString(EncryptString(withZero)), withZero);
}

TEST(StringCipher, SameTextTwiceGivesTwoCipherTexts)
{
    const QString first = EncryptString(QStringLiteral("8053"));
    const QString second = EncryptString(QStringLiteral("8053"));
    EXPECT_NE(first, second);
    EXPECT_EQ(DecryptString(first), "8053");
    EXPECT_EQ(DecryptString(second), "8053");
}

TEST(StringCipher, MalformedCipherTextGivesEmptyText)
{
    const QString good = EncryptString(QStringLiteral("secret"));
    const QByteArray bytes = Decoded(good);
    // "secret" encrypts to 32 bytes, or 44 Base64 characters. Cutting the last 4 removes 2 bytes
    // and leaves 30, not whole blocks. The added "@" must be refused, although Qt's default Base64
    // decoding would skip it.
    const QStringList bad = {
        QStringLiteral("abc"),
        QString::fromLatin1(QByteArray(16, 'x').toBase64()),           // one block
        QString::fromLatin1(QByteArray(40, 'x').toBase64()),           // not whole blocks
        QString::fromLatin1(bytes.left(bytes.size() - 1).toBase64()),  // truncated
        QStringLiteral("!!!not base64 at all!!!"),
        good.left(good.size() - 4),
        good + QStringLiteral("@"),
        QString(64, QChar(0x20AC)),
    };
    for (const QString &text : bad)
        EXPECT_EQ(DecryptString(text), QString()) << text.toStdString();
}

TEST(StringCipher, DamagedLastBlockNeverThrows)
{
    // Flipping bits can make the count byte say anything: the result is empty or some text,
    // never a failure.
    const QByteArray bytes = Decoded(EncryptString(QStringLiteral("0123456789")));
    // The loop damages each of the 32 bytes in turn, not just those of the last block. Only one
    // block can hold text, hence the limit of 16.
    for (int i = 0; i < bytes.size(); ++i) {
        QByteArray damaged = bytes;
        damaged[i] = char(damaged[i] ^ 0x5A);
        const QString plain = DecryptString(QString::fromLatin1(damaged.toBase64()));
        EXPECT_LE(plain.size(), 16);
    }
}
