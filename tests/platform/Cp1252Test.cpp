/*
 * Pins down the conversion between QString and Windows-1252 bytes, and the helpers that split,
 * flatten and join lines.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>


// Five byte values have no character assigned in Windows-1252, yet they too must come back
// unchanged.
TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(platform::encodeCp1252(platform::decodeCp1252(all)), all);
}

TEST(Cp1252, MapsTheCodePageLettersBothWays) {
    const QString text = QStringLiteral("€ Š Œ “x” ä ß ÿ");
    const QByteArray bytes("\x80 \x8A \x8C \x93x\x94 \xE4 \xDF \xFF");
    EXPECT_EQ(platform::encodeCp1252(text), bytes);
    EXPECT_EQ(platform::decodeCp1252(bytes), text);
}

TEST(Cp1252, UnrepresentableCharactersBecomeQuestionMarks) {
    // The emoji takes two UTF-16 units in a QString but gives one question mark, not two.
    EXPECT_EQ(platform::encodeCp1252(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_FALSE(platform::canEncodeCp1252(QStringLiteral("\u4E2D")));
    EXPECT_TRUE(platform::canEncodeCp1252(QStringLiteral("Ärger €")));
}

TEST(Cp1252, SplitsLinesAtEveryKindOfBreakWithoutStrayCarriageReturns) {
    // The doubled CRLF gives one empty line between d and e, while a break at the very end adds
    // none.
    const QStringList lines = platform::splitLines(QStringLiteral("a\r\nb\rc\nd\r\n\r\ne"));
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(platform::splitLines(QStringLiteral("x\r\n")), QStringList{"x"});
    EXPECT_TRUE(platform::splitLines(QString()).isEmpty());
}

TEST(Cp1252, OneLineTurnsEachBreakIntoOneBlank) {
    EXPECT_EQ(platform::oneLine(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a b c d"));
}

TEST(Cp1252, JoinsLinesWithCrLfAndSplitsThemBack) {
    const QByteArray bytes = platform::joinLines({QStringLiteral("Grüße"), QString()});
    // The e is written as \x65 because a plain e would be read as a further digit of \xDF.
    EXPECT_EQ(bytes, QByteArray("Gr\xFC\xDF\x65\r\n\r\n"));
    EXPECT_EQ(platform::splitLines(platform::decodeCp1252(bytes)),
              (QStringList{QStringLiteral("Grüße"), QString()}));
}
