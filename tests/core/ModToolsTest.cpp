/*
 * Pins down the small helpers of modTools: fallback for empty values, colour and file-name text,
 * number masks, key filtering, sorting, null trimming and size text. Each test calls a helper
 * directly with literal input, and the larger sets run as tables whose failing row is printed
 * after the check. The tests near the end touch the platform layer: one compares a folder with
 * platform::tempFolder, one sets a screen size and takes it back, and one records the target
 * handed to the shell.
 */
#include "core/modTools.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

// A null string, an empty string, an invalid variant and a variant holding a null string count as
// empty. Zero does not, as text or as number, so a stored 0 is kept and not replaced by the
// default.
TEST(ModTools, IfEmpty) {
    EXPECT_EQ(modTools::IfEmpty(QString(), QStringLiteral("100")), QStringLiteral("100"));
    EXPECT_EQ(modTools::IfEmpty(QStringLiteral(""), QStringLiteral("100")), QStringLiteral("100"));
    EXPECT_EQ(modTools::IfEmpty(QStringLiteral("0"), QStringLiteral("100")), QStringLiteral("0"));
    EXPECT_EQ(modTools::IfEmpty(QVariant(), QVariant(7)).toInt(), 7);
    EXPECT_EQ(modTools::IfEmpty(QVariant(0), QVariant(7)).toInt(), 0);
    EXPECT_EQ(modTools::IfEmpty(QVariant(QString()), QVariant(7)).toInt(), 7);
}

TEST(ModTools, ColorToHtml) {
    // The lowest byte is red and the third is blue, so the bytes come out reversed: 15754340 is
    // 0xF06464 and gives #6464F0. The negative row ends in the bytes 00 00 0F, hence #0F0000.
    const struct {
        qint64 color;
        const char* html;
    } cases[] = {
        {0, "#000000"},          {255, "#FF0000"},       {16777215, "#FFFFFF"},
        {15754340, "#6464F0"},   {0x0A0B0C, "#0C0B0A"},  {0x7F0A0B0CLL, "#0C0B0A"},
        {-2147483633LL, "#0F0000"}, // a system colour: only its lower three bytes count
    };
    for (const auto& c : cases)
        EXPECT_EQ(modTools::ColorToHtml(c.color), QString::fromLatin1(c.html)) << c.color;
}

TEST(ModTools, SafeFileName) {
    // Dots and apostrophes go as well as the path characters, so a name made of dots alone comes
    // back empty and a caller has to expect that.
    EXPECT_EQ(modTools::SafeFileName(QStringLiteral("a/b\\c:d*e?f<g>h|i.j'k\"")), QStringLiteral("abcdefghijk"));
    EXPECT_EQ(modTools::SafeFileName(QStringLiteral("...")), QString());
    EXPECT_EQ(modTools::SafeFileName(QStringLiteral("Grüße 2024")), QStringLiteral("Grüße 2024"));
}

TEST(ModTools, FillNumberMask) {
    // The first run of "#" sets the least width: 5 in "###" gives 005, and 1234 in "#" is not cut.
    // The sign stands before the padded digits, so -5 takes four places. A second run stays as it
    // is, and without a run the number is dropped.
    const struct {
        const char* templ;
        qint64 number;
        const char* expected;
    } cases[] = {
        {"pic###", 5, "pic005"}, {"##-", 7, "07-"},     {"#", 1234, "1234"},   {"a#b#", 3, "a3b#"},
        {"pic", 3, "pic"},       {"x###", -5, "x-005"}, {"", 1, ""},           {"###", 0, "000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modTools::FillNumberMask(QString::fromLatin1(c.templ), u'#', c.number), QString::fromLatin1(c.expected))
            << c.templ << " " << c.number;
}

TEST(ModTools, FilterKeyPressNumbersOnly) {
    // The result is the key itself when it is accepted and 0 when it is swallowed. Key 8 is
    // Backspace.
    for (int key : {int('5'), 8, int(','), int('-'), int('.')})
        EXPECT_EQ(modTools::FilterKeyPress(true, QString(), 0, 0, key, 0), key) << key;
    for (int key : {int('a'), int(' ')})
        EXPECT_EQ(modTools::FilterKeyPress(true, QString(), 0, 0, key, 0), 0) << key;
    EXPECT_EQ(modTools::FilterKeyPress(false, QStringLiteral("ab"), 2, 0, 'x', 0), int('x'));
}

// The last argument is the greatest length, and 0 sets no limit. Selected text is replaced by the
// key, so with all of "123" selected the new length is 1 and "4" passes. Backspace passes even in
// a full box.
TEST(ModTools, FilterKeyPressLengthLimit) {
    EXPECT_EQ(modTools::FilterKeyPress(true, QStringLiteral("12"), 2, 0, '3', 3), int('3'));
    EXPECT_EQ(modTools::FilterKeyPress(true, QStringLiteral("123"), 3, 0, '4', 3), 0);
    EXPECT_EQ(modTools::FilterKeyPress(true, QStringLiteral("123"), 0, 3, '4', 3), int('4'));
    EXPECT_EQ(modTools::FilterKeyPress(true, QStringLiteral("123"), 3, 0, 8, 3), 8);
}

TEST(ModTools, SortStringsByCodePageBytes) {
    QStringList a{"b", "B", "a"};
    // Both indexes are inclusive. Capitals sort first because "B" is byte 0x42 and "a" is 0x61.
    modTools::SortStrings(a, 0, 2, false);
    EXPECT_EQ(a, (QStringList{"B", "a", "b"}));

    // "€" is byte 0x80 in the stored code page, above "z" and below "ä"; UTF-16 order would differ.
    QStringList b{QStringLiteral("ä"), QStringLiteral("€"), QStringLiteral("z")};
    modTools::SortStrings(b, 0, 2, false);
    EXPECT_EQ(b, (QStringList{QStringLiteral("z"), QStringLiteral("€"), QStringLiteral("ä")}));
    modTools::SortStrings(b, 0, 2, true);
    EXPECT_EQ(b, (QStringList{QStringLiteral("ä"), QStringLiteral("€"), QStringLiteral("z")}));

    QStringList c{"d", "c", "b", "a", "z"};
    modTools::SortStrings(c, 1, 3, false);
    EXPECT_EQ(c, (QStringList{"d", "a", "b", "c", "z"}));
}

TEST(ModTools, SortStringsIgnoresBadRanges) {
    const QStringList orig{"c", "b", "a"};
    // The list's last index is 2, so the first range ends past it, the second starts before 0 and
    // the third is reversed. None is clamped to a valid part; the list stays whole.
    for (auto [first, last] : {std::pair{0, 3}, std::pair{-1, 2}, std::pair{2, 1}}) {
        QStringList a = orig;
        modTools::SortStrings(a, first, last, false);
        EXPECT_EQ(a, orig) << first << ".." << last;
    }
}

TEST(ModTools, TrimNull) {
    // The explicit length 5 carries the null into the string. Without it the conversion would stop
    // at "ab" and there would be nothing left to trim.
    EXPECT_EQ(modTools::TrimNull(QString::fromUtf8("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(modTools::TrimNull(QStringLiteral("abc")), QStringLiteral("abc"));
}

TEST(ModTools, FormatByteSize) {
    // Three digits are shown and the rest is cut, not rounded: 1259 / 1024 is 1.229 and gives
    // 1.22. 1289748 lies just under 1.23 MB and still reads 1.22.
    const struct {
        qint64 size;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},       {532, "532 bytes"},   {1023, "1023 bytes"}, {1024, "1.00 KB"},
        {1259, "1.22 KB"},    {15 * 1024, "15.0 KB"}, {500 * 1024, "500 KB"}, {1290000, "1.23 MB"}, {1289748, "1.22 MB"},
        {5LL << 30, "5.00 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modTools::FormatByteSize(c.size), QString::fromLatin1(c.text)) << c.size;
}

TEST(ModTools, TempFolderKeepsItsCaseAndEndsWithTheSeparator) {
    const QString t = modTools::GetSystemFolder(3);
    EXPECT_TRUE(t.endsWith(u'/'));
    EXPECT_EQ(t, platform::tempFolder());
}

TEST(ModTools, ScreenSizeComesFromTheSeam) {
    // The override is dropped as soon as the size has been read, so that later tests do not
    // inherit it.
    platform::setScreenOverride(QSize(1920, 1080));
    int w = 0, h = 0;
    modTools::GetScreenSize(w, h);
    platform::clearScreenOverride();
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
}

TEST(ModTools, ShellOpenHandsTheTargetOverUnchanged) {
    // The recorder is not passed to ShellOpen, so it has to exist before the call to catch the
    // target.
    testing_support::RecordingShell shell;
    modTools::ShellOpen(QStringLiteral("/tmp/x y/index.htm; rm -rf ~"));
    EXPECT_EQ(shell.opened, QStringList{QStringLiteral("/tmp/x y/index.htm; rm -rf ~")});
}

} // namespace
