// The cipher of the stored FTP password.
#include "ftp/modCrypt.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ModCrypt, TheBuildsKeyIsTheDefault) {
    EXPECT_EQ(modCrypt::Key(), QStringLiteral("vop"));
}

// The key's character codes are written out in decimal, and each text byte is XORed with the next
// digit character, starting over after the last: "vop" gives 118111112, so "s" (0x73) with "1"
// (0x31) becomes 42 and "c" (0x63) with "8" (0x38) becomes 5B.
TEST(ModCrypt, EnciphersByTheDigitsOfTheKeysCodes) {
    struct Case {
        QString plain, key, cipher;
    };
    const std::vector<Case> cases = {
        {"", "vop", ""},
        {"secret", "vop", "42545B435445"},
        // Digits meet digits: values below 16 keep their leading "0".
        {"0123456789", "vop", "01000A02050407060A08"},
        {QString::fromUtf8("Pässwort €"), "vop", "61D54B42465E434512B1"},
        {"abc", "A", "575755"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modCrypt::Encrypt(c.plain, c.key), c.cipher) << c.plain.toStdString();
        EXPECT_EQ(modCrypt::Decrypt(c.cipher, c.key), c.plain) << c.cipher.toStdString();
    }
}

TEST(ModCrypt, RoundTripsEverySingleByteCharacterWithAnyKey) {
    QString every;
    for (int code = 0; code < 256; ++code)
        every += QString::fromLatin1(QByteArray(1, static_cast<char>(code)), 1);
    // Codes 0x80 to 0x9F are taken out because the cipher's single-byte code page holds other
    // characters there, such as the euro sign at 0x80, which "1" turns into B1.
    every = QString::fromUtf8("€Šœ") + every.remove(QRegularExpression(QStringLiteral("[\\x80-\\x9f]")));
    for (const QString& key :
         {QStringLiteral("vop"), QStringLiteral("k"), QStringLiteral("ÿ long key 123")}) {
        const QString cipher = modCrypt::Encrypt(every, key);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^([0-9A-F]{2})*$")).match(cipher).hasMatch());
        EXPECT_EQ(modCrypt::Decrypt(cipher, key), every) << key.toStdString();
    }
}

TEST(ModCrypt, DamagedValuesDecipherToOtherTextWithoutError) {
    struct Case {
        QString cipher, plain;
    };
    // This key's first digit is "1" (0x31), so a value of 04 reads as "5" (0x35) and a pair
    // without digits, taken as 00, as "1".
    const std::vector<Case> cases = {
        {"42545b435445", "secret"}, // lower-case digits read the same
        {"4", "5"},                 // an odd last digit is read alone
        {"4G", "5"},                // leading digits of a pair
        {"G1", "1"},                // no digit at all: 0
        {"ZZZZ", "11"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modCrypt::Decrypt(c.cipher, QStringLiteral("vop")), c.plain) << c.cipher.toStdString();
    // The digits of the two keys first differ at the third place, 8 against 1, so the "c" of
    // "secret" comes back as "j".
    EXPECT_NE(modCrypt::Decrypt(modCrypt::Encrypt(QStringLiteral("secret"), QStringLiteral("vop")),
                                QStringLiteral("other")),
              QStringLiteral("secret"));
}

} // namespace
