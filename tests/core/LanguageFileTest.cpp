// The shipped English language file is the fallback of every other language: it must hold a text for
// every number the program asks for.
#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The macro is a string literal that the compiler joins with the file name. The tests read the
// file at that place and not a copy in a temporary folder.
const QString kEnglish = QStringLiteral(MIROVANT_DATA_DIR "/kivryx_en.lng");

// The default is empty, so a missing key and a key without a value look the same to the tests.
QString text(const QString& key) {
    return platform::readIniValue(kEnglish, QStringLiteral("Translations"), key, QString());
}

// Keys are padded to at least three digits: 5 becomes 005, while 1000 keeps its four digits
// because rightJustified does not cut longer text.
QString key(int number) {
    return QString::number(number).rightJustified(3, u'0');
}

TEST(EnglishLanguageFileTest, HasATextForEveryNumberInUse) {
    const auto bytes = platform::loadFile(QStringLiteral(MIROVANT_TEST_DATA_DIR "/text_ids.txt"));
    // Has to stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(bytes);
    const QStringList lines = platform::splitLines(platform::decodeCp1252(*bytes));
    int checked = 0;
    for (const QString& raw : std::as_const(lines)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        bool ok = false;
        const int number = line.toInt(&ok);
        // Without this stop a mistyped line would be checked as number 0, which is what toInt
        // returns on failure.
        ASSERT_TRUE(ok) << "not a text number: " << line.toStdString();
        EXPECT_FALSE(text(key(number)).isEmpty()) << "no text " << key(number).toStdString();
        ++checked;
    }
    // A list with nothing but blank lines and remarks would otherwise pass without having checked
    // a single text.
    EXPECT_GT(checked, 0);
}

TEST(EnglishLanguageFileTest, DescribesItselfForTheLanguageList) {
    for (const char* name : {"Name", "Version", "LastUpdate", "TranslationBy"})
        EXPECT_FALSE(
            platform::readIniValue(kEnglish, QStringLiteral("Language"), QString::fromLatin1(name), QString())
                .isEmpty())
            << name;
    EXPECT_EQ(platform::readIniValue(kEnglish, QStringLiteral("Language"), QStringLiteral("Name"), QString()),
              QStringLiteral("English"));
}

TEST(EnglishLanguageFileTest, PlaceholdersStandWhereTheCallersReplaceThem) {
    // Only the presence of these placeholders is tested, not their order or number. The two
    // spellings do not stand in for each other, as %var1% does not contain %var%.
    const struct {
        int number;
        QStringList placeholders;
    } cases[] = {
        {94, {QStringLiteral("%var1%"), QStringLiteral("%var2%")}},
        {95, {QStringLiteral("%var1%"), QStringLiteral("%var2%")}},
        {180, {QStringLiteral("%var%")}},
        {219, {QStringLiteral("%var1%"), QStringLiteral("%var2%")}},
        {226, {QStringLiteral("%var%")}},
        {818, {QStringLiteral("%var%")}},
    };
    for (const auto& c : cases)
        for (const QString& p : c.placeholders)
            EXPECT_TRUE(text(key(c.number)).contains(p)) << c.number << " lacks " << p.toStdString();
}

// Shared by both language files. It returns void for the sake of the ASSERT macros, and a failed
// one skips the remaining byte checks of that file.
void expectWindows1252WithCrLfLines(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Comparing both counts with the pairs finds a lone LF as well as a lone CR. For example,
    // "a\nb\r\n" has two LF but one pair, and fails here.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n"));
    // UTF-8 would show up as a lead byte followed by a continuation byte.
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        // An O with umlaut in UTF-8 is C3 96 and is caught. In Windows-1252 it is the single byte
        // D6, and in a word such as the German for "open" the next byte is the letter f, 66, which
        // is below 80 and passes.
        EXPECT_FALSE(lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF) << "UTF-8 at byte " << i;
    }
}

TEST(EnglishLanguageFileTest, IsWindows1252WithCrLfLines) {
    expectWindows1252WithCrLfLines(kEnglish);
}

// The German file is a complete second language: a text for every text of the English file, with the
// same placeholders for the callers to replace.
const QString kGerman = QStringLiteral(MIROVANT_DATA_DIR "/kivryx_de.lng");

QStringList placeholdersOf(const QString& text) {
    QStringList found;
    // Matches %var%, %var1% and %var2%. It is static, so the pattern is compiled once and not
    // again for each text.
    static const QRegularExpression placeholder(QStringLiteral("%var[12]?%"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Sorting lets a translation put the placeholders in another order. Repeated ones stay in the
    // list, so dropping one of two still shows.
    found.sort();
    return found;
}

TEST(GermanLanguageFileTest, TranslatesEveryEnglishTextKeepingItsPlaceholders) {
    // The keys come from the English file, so a key that only the German file has is not noticed
    // here.
    const QStringList keys = platform::iniKeyNames(kEnglish, QStringLiteral("Translations"));
    // With a wrong path or section the list would be empty and the loop would pass without
    // comparing anything.
    ASSERT_FALSE(keys.isEmpty());
    for (const QString& key : keys) {
        const QString english = text(key);
        const QString german =
            platform::readIniValue(kGerman, QStringLiteral("Translations"), key, QString());
        EXPECT_FALSE(german.isEmpty()) << "no German text " << key.toStdString();
        EXPECT_EQ(placeholdersOf(german), placeholdersOf(english)) << key.toStdString();
    }
}

TEST(GermanLanguageFileTest, DescribesItselfAndIsWindows1252WithCrLfLines) {
    EXPECT_EQ(platform::readIniValue(kGerman, QStringLiteral("Language"), QStringLiteral("Name"), QString()),
              QStringLiteral("Deutsch"));
    for (const char* name : {"Version", "LastUpdate", "TranslationBy"})
        EXPECT_FALSE(
            platform::readIniValue(kGerman, QStringLiteral("Language"), QString::fromLatin1(name), QString())
                .isEmpty())
            << name;
    // Umlauts are single Windows-1252 bytes.
    EXPECT_EQ(
        platform::readIniValue(kGerman, QStringLiteral("Translations"), QStringLiteral("050"), QString()),
        QStringLiteral("\u00d6ffnen"));
    expectWindows1252WithCrLfLines(kGerman);
}

} // namespace
