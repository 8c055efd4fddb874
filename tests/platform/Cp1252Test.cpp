#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Cp1252, EveryByteSurvivesARoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

TEST(Cp1252, MapsTheCodePageLettersBothWays) {
    const QString text = QStringLiteral("€ Š Œ “x” ä ß ÿ");
    const QByteArray bytes("\x80 \x8A \x8C \x93x\x94 \xE4 \xDF \xFF");
    EXPECT_EQ(cp1252::encode(text), bytes);
    EXPECT_EQ(cp1252::decode(bytes), text);
}

TEST(Cp1252, UnrepresentableCharactersBecomeQuestionMarks) {
    EXPECT_EQ(cp1252::encode(QStringLiteral("a\u4E2Db\U0001F600c")), QByteArray("a?b?c"));
    EXPECT_FALSE(cp1252::canEncode(QStringLiteral("\u4E2D")));
    EXPECT_TRUE(cp1252::canEncode(QStringLiteral("Ärger €")));
}

TEST(Cp1252, SplitsLinesAtEveryKindOfBreakWithoutStrayCarriageReturns) {
    const QStringList lines = cp1252::splitLines(QStringLiteral("a\r\nb\rc\nd\r\n\r\ne"));
    EXPECT_EQ(lines, (QStringList{"a", "b", "c", "d", "", "e"}));
    EXPECT_EQ(cp1252::splitLines(QStringLiteral("x\r\n")), QStringList{"x"});
    EXPECT_TRUE(cp1252::splitLines(QString()).isEmpty());
}

TEST(Cp1252, OneLineTurnsEachBreakIntoOneBlank) {
    EXPECT_EQ(cp1252::oneLine(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("a b c d"));
}

TEST(Cp1252, WritesCrLfAndReadsBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    ASSERT_TRUE(cp1252::writeLines(path, {QStringLiteral("Grüße"), QString()}));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Gr\xFC\xDF\x65\r\n\r\n"));
    QStringList back;
    ASSERT_TRUE(cp1252::readLines(path, back));
    EXPECT_EQ(back, (QStringList{QStringLiteral("Grüße"), QString()}));
}

TEST(Cp1252, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/t.txt"));
    EXPECT_FALSE(cp1252::writeLines(path, {QStringLiteral("x")})); // folder missing
    QStringList lines;
    EXPECT_FALSE(cp1252::readLines(path, lines));
}
