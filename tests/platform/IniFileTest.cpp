/*
 * Exercises reading and writing of settings files in the ini format, from single values to batches
 * of writes. The tests put raw bytes on disk or write through the platform functions, then compare
 * values read back or the whole file byte by byte, so that line breaks, code page bytes and
 * untouched lines count too. Several tests change the file behind the reader's back to show that
 * nothing remembered from an earlier read is served as current. Lookup cost is measured with a
 * running counter of compared key lines, of which only the difference between two readings means
 * anything.
 */
#include "platform/IniFile.h"
#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Each test gets a temporary folder of its own, and m_file does not exist until put or one of the
// platform functions creates it.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Built from m_dir, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    QString m_file = m_dir.filePath(QStringLiteral("t.ini"));

    // Writes with plain QFile and not through the ini functions, so it also plays the part of
    // another program editing the file. The bytes are on their way to the system once f is
    // destroyed at the end of the call, before the next read.
    void put(const QByteArray& bytes) {
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // A missing file and an empty one both give an empty array here; a test that has to tell them
    // apart must ask QFile::exists as well.
    QByteArray bytes() {
        QFile f(m_file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The default is a marker that no test file holds as a value, so a key that is absent can be
    // told from a key whose value is empty.
    QString get(const QString& s, const QString& k, const QString& def = QStringLiteral("<def>")) {
        return platform::readIniValue(m_file, s, k, def);
    }
};

TEST_F(IniFileTest, ReadsByTheClassicRules) {
    put("[Main]\r\n"
        "  Plain =  some value  \r\n"
        "Quoted=\"  kept  \"\r\n"
        "Single='x'\r\n"
        "Half=\"x\r\n"
        "Empty=\r\n"
        "NoEquals\r\n"
        "; comment=1\r\n"
        "Twice=first\r\n"
        "twice=second\r\n"
        "  [ Other ]  \r\n"
        "Plain=other\r\n");
    // One pair of matching quotes is taken off and the blanks inside it are kept, while the lone
    // quote of Half stays part of the value. A line without an equals sign counts as a key with an
    // empty value, a comment line is no key even when asked for by its text, and of two lines with
    // the same name the first wins.
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Main", "Plain", "some value"}, {"MAIN", "plain", "some value"}, {"Main", "Quoted", "  kept  "},
        {"Main", "Single", "x"},         {"Main", "Half", "\"x"},         {"Main", "Empty", ""},
        {"Main", "NoEquals", ""},        {"Main", "Missing", "<def>"},    {"Main", "; comment", "<def>"},
        {"Main", "Twice", "first"},      {"other", "Plain", "other"},     {"Nowhere", "Plain", "<def>"},
        {"", "Plain", "<def>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.section, c.key), QString::fromUtf8(c.expected)) << c.section << "/" << c.key;
}

TEST_F(IniFileTest, MissingFileGivesTheDefault) {
    EXPECT_EQ(get(QStringLiteral("Main"), QStringLiteral("A")), QStringLiteral("<def>"));
    // QString treats null and empty as equal, so this pins down that an empty default comes back
    // as no text.
    EXPECT_EQ(get(QStringLiteral("Main"), QStringLiteral("A"), QString()), QString());
}

TEST_F(IniFileTest, ReadsAtMost2047Characters) {
    // All 3000 characters are accepted by the write; the cut to 2047 shows in the value that is
    // read.
    ASSERT_TRUE(platform::writeIniKey(m_file, QStringLiteral("S"), QStringLiteral("K"), QString(3000, u'v')));
    EXPECT_EQ(get(QStringLiteral("S"), QStringLiteral("K")), QString(2047, u'v'));
}

TEST_F(IniFileTest, WritesAppendReplaceAndDeleteInPlace) {
    ASSERT_TRUE(
        platform::writeIniKey(m_file, QStringLiteral("A"), QStringLiteral("one"), QStringLiteral("1")));
    ASSERT_TRUE(platform::writeIniKey(m_file, QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("y")));
    // Section "a" is the existing [A], so the key joins that section, ahead of [B], instead of
    // opening a new one at the end.
    ASSERT_TRUE(
        platform::writeIniKey(m_file, QStringLiteral("a"), QStringLiteral("two"), QStringLiteral("2")));
    // Only the value changes: the line keeps its spelling "one", as the expected bytes show.
    ASSERT_TRUE(
        platform::writeIniKey(m_file, QStringLiteral("A"), QStringLiteral("ONE"), QStringLiteral("uno")));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\none=uno\r\ntwo=2\r\n[B]\r\nx=y\r\n"));

    // A null value deletes the key's line, while the section's header and its other keys stay.
    ASSERT_TRUE(platform::writeIniKey(m_file, QStringLiteral("A"), QStringLiteral("one"), QString()));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\ntwo=2\r\n[B]\r\nx=y\r\n"));

    ASSERT_TRUE(platform::deleteIniSection(m_file, QStringLiteral("a")));
    EXPECT_EQ(bytes(), QByteArray("[B]\r\nx=y\r\n"));
}

TEST_F(IniFileTest, NewKeyGoesBeforeTheBlankLinesThatSeparateSections) {
    put("[A]\r\nk=1\r\n\r\n[B]\r\nx=y\r\n");
    // The new line goes right behind k=1, so the blank line still stands between the two sections
    // afterwards.
    ASSERT_TRUE(platform::writeIniKey(m_file, QStringLiteral("A"), QStringLiteral("n"), QStringLiteral("2")));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nk=1\r\nn=2\r\n\r\n[B]\r\nx=y\r\n"));
}

TEST_F(IniFileTest, LineBreaksInNamesAndValuesCannotAddLines) {
    // CRLF, a lone LF and a lone CR each turn into one blank. Written out as they are, the breaks
    // in this value would make "[Main]" a header of its own and "X=1" a key in it.
    ASSERT_TRUE(platform::writeIniKey(m_file, QStringLiteral("S"), QStringLiteral("K"),
                                      QStringLiteral("a\r\n[Main]\nX=1\rb")));
    EXPECT_EQ(bytes(), QByteArray("[S]\r\nK=a [Main] X=1 b\r\n"));
    ASSERT_TRUE(
        platform::writeIniKey(m_file, QStringLiteral("S\r\nT"), QStringLiteral("K"), QStringLiteral("v")));
    // The break in the name became a blank too, so "S T" is a second section beside S and the file
    // gains no stray line.
    EXPECT_EQ(platform::iniSectionNames(m_file), (QStringList{"S", "S T"}));
}

TEST_F(IniFileTest, EmptySectionNameIsRefusedAndChangesNothing) {
    put("[A]\r\nk=1\r\n");
    // Both calls must return false as well as leave the bytes alone, so a caller can tell a
    // refusal from a change that was made.
    EXPECT_FALSE(platform::writeIniKey(m_file, QString(), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(platform::deleteIniSection(m_file, QString()));
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nk=1\r\n"));
}

TEST_F(IniFileTest, StoresWindows1252AndLeavesOtherLinesAlone) {
    // The byte E9 in the comment and the line without an equals sign must survive the rewrite
    // exactly, although neither has anything to do with the key being written.
    put("; hand-written \xE9\r\n[A]\r\nweird line\r\n");
    ASSERT_TRUE(
        platform::writeIniKey(m_file, QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("Grüße €")));
    EXPECT_EQ(bytes(), QByteArray("; hand-written \xE9\r\n[A]\r\nweird line\r\nT=Gr\xFC\xDF\x65 \x80\r\n"));
    EXPECT_EQ(get(QStringLiteral("A"), QStringLiteral("T")), QStringLiteral("Grüße €"));
}

TEST_F(IniFileTest, KeyNamesOfASectionComeInFileOrder) {
    put("[A]\r\n  b = 1\r\nNoEquals\r\n; c=2\r\n\r\nB=3\r\n[Other]\r\nx=1\r\n[a]\r\ny=2\r\n");
    // Only the first of the two sections named "a" is listed, so y is absent. A repeated key such
    // as B appears again in its own spelling, whereas comments and blank lines are left out.
    EXPECT_EQ(platform::iniKeyNames(m_file, QStringLiteral("a")), (QStringList{"b", "NoEquals", "B"}));
    EXPECT_EQ(platform::iniKeyNames(m_file, QStringLiteral("Other")), QStringList{"x"});
    EXPECT_TRUE(platform::iniKeyNames(m_file, QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(
        platform::iniKeyNames(m_dir.filePath(QStringLiteral("none.ini")), QStringLiteral("A")).isEmpty());
}

// Some editors save a settings file with the UTF-8 byte order mark in front. The mark belongs to no
// line: the first section is found, and a rewrite keeps the mark and every other line as they were.
TEST_F(IniFileTest, AByteOrderMarkAtTheStartHidesNoSectionAndStaysOnRewrite) {
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray file("[Main]\r\nLastGallery1=Trip\r\n\r\n[Trip]\r\nFolder=/home/anna/trip\r\n");
    put(bom + file);
    EXPECT_EQ(get(QStringLiteral("Main"), QStringLiteral("LastGallery1")), QStringLiteral("Trip"));
    EXPECT_EQ(platform::iniSectionNames(m_file), (QStringList{"Main", "Trip"}));

    const QString main = QStringLiteral("Main");
    const struct {
        const char* name;
        std::function<bool(const QString&)> change;
        QByteArray expected; // after the mark
    } cases[] = {
        {"new key in the first section",
         [&](const QString& f) {
             return platform::writeIniKey(f, main, QStringLiteral("Width"), QStringLiteral("800"));
         },
         "[Main]\r\nLastGallery1=Trip\r\nWidth=800\r\n\r\n[Trip]\r\nFolder=/home/anna/trip\r\n"},
        {"key replaced in the first section",
         [&](const QString& f) {
             return platform::writeIniKey(f, QStringLiteral("MAIN"), QStringLiteral("lastgallery1"),
                                          QStringLiteral("Sea"));
         },
         "[Main]\r\nLastGallery1=Sea\r\n\r\n[Trip]\r\nFolder=/home/anna/trip\r\n"},
        {"key deleted from the first section",
         [&](const QString& f) {
             return platform::writeIniKey(f, main, QStringLiteral("LastGallery1"), QString());
         },
         "[Main]\r\n\r\n[Trip]\r\nFolder=/home/anna/trip\r\n"},
        {"first section renamed",
         [&](const QString& f) { return platform::renameIniSection(f, main, QStringLiteral("Start")); },
         "[Start]\r\nLastGallery1=Trip\r\n\r\n[Trip]\r\nFolder=/home/anna/trip\r\n"},
        {"first section deleted", [&](const QString& f) { return platform::deleteIniSection(f, main); },
         "[Trip]\r\nFolder=/home/anna/trip\r\n"},
        {"key in a later section",
         [&](const QString& f) {
             return platform::writeIniKey(f, QStringLiteral("Trip"), QStringLiteral("Rows"),
                                          QStringLiteral("5"));
         },
         "[Main]\r\nLastGallery1=Trip\r\n\r\n[Trip]\r\nFolder=/home/anna/trip\r\nRows=5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the same bytes, so none depends on the change made by the
        // one before it.
        put(bom + file);
        ASSERT_TRUE(c.change(m_file));
        EXPECT_EQ(bytes(), bom + c.expected);
    }

    // A file of nothing but the mark is an empty file that keeps its mark.
    put(bom);
    ASSERT_TRUE(platform::writeIniKey(m_file, main, QStringLiteral("A"), QStringLiteral("1")));
    EXPECT_EQ(bytes(), bom + "[Main]\r\nA=1\r\n");

    // Only at the very start is it a mark; elsewhere the bytes are Windows-1252 text like any other.
    put("[A]\r\nk=\xEF\xBB\xBF\r\n\xEF\xBB\xBF[B]\r\n");
    EXPECT_EQ(get(QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("\u00EF\u00BB\u00BF"));
    // Here the three bytes stand in front of "[B]" in the middle of the file, so the line begins
    // with a letter and not with a bracket: it is no header, and A remains the only section.
    EXPECT_EQ(platform::iniSectionNames(m_file), QStringList{"A"});
}

TEST_F(IniFileTest, AFailedWriteReportsFailureAndKeepsTheOldFile) {
    const QString bad = m_dir.filePath(QStringLiteral("missing/t.ini"));
    // The folder "missing" does not exist, so there is nowhere to create the file and the write
    // has to report that.
    EXPECT_FALSE(platform::writeIniKey(bad, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v")));
    put("[A]\r\nk=1\r\n");
    bool wrote = true;
    {
        // A disk with room for nothing more: the new file cannot be written out.
        testing_support::FileSizeLimit full(4);
        ASSERT_TRUE(full.active());
        // The new content would be 10 bytes long, which is more than the 4 that the limit allows.
        // The result is stored and checked only after the block, when the limit object is gone.
        wrote = platform::writeIniKey(m_file, QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("2"));
    }
    EXPECT_FALSE(wrote);
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nk=1\r\n"));
    // Hidden files are counted too, so a temporary file left beside the settings file would make
    // this two.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace

namespace {

TEST_F(IniFileTest, RenameSectionKeepsPlaceAndEveryKey) {
    put("[a]\r\nx=1\r\n[Holiday]\r\nk=v\r\n; note\r\nz=2\r\n[b]\r\n");
    // The new name differs from the old one only in letter case; that must count as a rename and
    // not as a clash with a section that is already there.
    ASSERT_TRUE(platform::renameIniSection(m_file, QStringLiteral("holiday"), QStringLiteral("HOLIDAY")));
    EXPECT_EQ(bytes(), QByteArray("[a]\r\nx=1\r\n[HOLIDAY]\r\nk=v\r\n; note\r\nz=2\r\n[b]\r\n"));
    EXPECT_FALSE(platform::renameIniSection(m_file, QStringLiteral("missing"), QStringLiteral("x")));
    // An empty new name is refused even though the section exists.
    EXPECT_FALSE(platform::renameIniSection(m_file, QStringLiteral("a"), QString()));
}

} // namespace

namespace {

TEST_F(IniFileTest, KeysThatCouldNotBeReadBackAreRefused) {
    put("[PicText]\r\na.jpg=x\r\n");
    // Written as lines, the first would read back as a section header, the second as a comment and
    // the third as a key named "d"; the last has nothing left once its blanks are trimmed.
    for (const char* key : {"[b].jpg", "; c.jpg", "d=e.jpg", "  "})
        EXPECT_FALSE(platform::writeIniKey(m_file, QStringLiteral("PicText"), QString::fromLatin1(key),
                                           QStringLiteral("v")))
            << key;
    EXPECT_EQ(bytes(), QByteArray("[PicText]\r\na.jpg=x\r\n"));
}

} // namespace

namespace {

TEST_F(IniFileTest, EveryChangeOfTheFileIsSeenByTheNextRead) {
    // Each change below comes after a read of the older content, so a value remembered from that
    // read would show up as a failure at the next one.
    put("[Main]\r\nA=1\r\n");
    EXPECT_EQ(get("Main", "A"), "1");
    // Stored by the engine, replaced whole by another writer, deleted, written again in place.
    ASSERT_TRUE(platform::writeIniKey(m_file, "Main", "A", "2"));
    EXPECT_EQ(get("Main", "A"), "2");
    ASSERT_TRUE(platform::storeFile(m_file, "[Main]\r\nA=3\r\n"));
    EXPECT_EQ(get("Main", "A"), "3");
    ASSERT_TRUE(QFile::remove(m_file));
    EXPECT_EQ(get("Main", "A"), "<def>");
    put("[Main]\r\nA=44\r\n");
    EXPECT_EQ(get("Main", "A"), "44");
    EXPECT_EQ(get("Main", "B"), "<def>");
}

// Rewrites the file in its own node with bytes of the same size and gives it back the modification
// time it had, as a program that keeps a file's times does.
void rewriteKeepingTime(const QString& path, const QByteArray& bytes) {
    struct stat before {};
    // A failed assertion in this helper leaves only the helper, not the test that called it; the
    // test goes on to its next line.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    QFile f(path);
    // ReadWrite opens the file without truncating it, so the bytes are written over the old ones
    // in the same node. The size check that follows makes sure that the length cannot give the
    // edit away.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.size(), bytes.size());
    ASSERT_EQ(f.write(bytes), bytes.size());
    // The file must be closed before its times are set: buffered bytes written out later would
    // move the modification time again.
    f.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    // Afterwards node, size and modification time are as they were. The file's change time still
    // moves, since this call sets only the access and modification times.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

TEST_F(IniFileTest, AnEditOfTheSameSizeWithTheOldModificationTimeIsSeen) {
    // Right after a write of ours or a read, often within one step of the file system's clock.
    for (int round = 0; round < 20; ++round) {
        // Even rounds let the ini functions write the file and odd rounds write it from outside.
        // Both must end with the same 13 bytes, because rewriteKeepingTime insists on an unchanged
        // size.
        if (round % 2 == 0)
            ASSERT_TRUE(platform::writeIniKey(m_file, "Main", "A", "1"));
        else
            put("[Main]\r\nA=1\r\n");
        ASSERT_EQ(get("Main", "A"), "1") << round;
        rewriteKeepingTime(m_file, "[Main]\r\nA=2\r\n");
        EXPECT_EQ(get("Main", "A"), "2") << round;
    }
    // And long after the last change, when the file's identity alone is trusted.
    put("[Main]\r\nA=3\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(get("Main", "A"), "3");
    // The repeated read gives the reader the chance to answer from what it already holds, which is
    // the state the edit below has to break through.
    ASSERT_EQ(get("Main", "A"), "3");
    rewriteKeepingTime(m_file, "[Main]\r\nA=4\r\n");
    EXPECT_EQ(get("Main", "A"), "4");
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineAndReadsGiveWhatTheFileHolds) {
    // The fixture mixes the awkward forms: a key before the first header, text after a closing
    // bracket, two sections of one name in different case, and a letter outside ASCII. The literal
    // is broken after \xDF because the "e" that follows would otherwise be read as a further hex
    // digit.
    put("\xEF\xBB\xBF; top\r\nloose=1\r\n[Main]\r\nLastGallery1=A\r\n\r\n  [a] note\r\nk=1\r\n\r\n"
        "[A]\r\nk=2\r\n[b]x ]\nz=1\r\n[Stra\xDF"
        "e]\r\ns=1\r\n\r\n");
    // Two sections match "A"; the first one, headed "  [a] note", gets the value, and k=2 under
    // [A] is left as it is.
    ASSERT_TRUE(platform::writeIniKey(m_file, "A", "K", "new"));
    EXPECT_EQ(get("a", "k"), "new");
    // "[b]x ]" is the section "b"; "b]x" finds no section and gets one at the end, whose header
    // reads as "b" again.
    ASSERT_TRUE(platform::writeIniKey(m_file, "b]x", "y", "2"));
    // The sharp s is not folded to "SS": STRASSE finds no section and gets one of its own at the
    // end, while STRAßE on the next line finds the existing one.
    ASSERT_TRUE(platform::writeIniKey(m_file, "STRASSE", "t", "3"));
    ASSERT_TRUE(platform::writeIniKey(m_file, QStringLiteral("STRAßE"), "u", QStringLiteral("Ω €")));
    // The code page has no "Ω": the file holds "?", and so does every read after the write.
    EXPECT_EQ(get(QStringLiteral("straße"), "U"), QStringLiteral("? €"));
    // This removes the first match with its key and the blank line after it. The second match,
    // [A], then becomes the section that the rename finds, which is why k reads as 2 and not as
    // "new".
    ASSERT_TRUE(platform::deleteIniSection(m_file, "a"));
    ASSERT_TRUE(platform::renameIniSection(m_file, "a", "Renamed"));
    EXPECT_EQ(get("renamed", "k"), "2");
    ASSERT_TRUE(platform::writeIniKey(m_file, "New", "n", "1"));
    // An empty value deletes the line just as a null one does, so [Main] is left with only its
    // blank line.
    ASSERT_TRUE(platform::writeIniKey(m_file, "main", "LastGallery1", ""));
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF; top\r\nloose=1\r\n[Main]\r\n\r\n[Renamed]\r\nk=2\r\n"
                                  "[b]x ]\r\nz=1\r\n[Stra\xDF"
                                  "e]\r\ns=1\r\nu=? \x80\r\n\r\n[b]x]\r\ny=2\r\n[STRASSE]\r\nt=3\r\n"
                                  "[New]\r\nn=1\r\n"));
    // Names are listed for every header in file order without merging equal ones, hence "b" twice:
    // once from "[b]x ]" and once from "[b]x]".
    EXPECT_EQ(platform::iniSectionNames(m_file),
              (QStringList{"Main", "Renamed", "b", QStringLiteral("Straße"), "b", "STRASSE", "New"}));
    QStringList headers;
    // Unlike the names, the header lines come back with their text as it stands in the file,
    // including what follows the first closing bracket.
    ASSERT_TRUE(platform::readIniHeaderLines(m_file, headers));
    EXPECT_EQ(headers, (QStringList{"[Main]", "[Renamed]", "[b]x ]", QStringLiteral("[Straße]"), "[b]x]",
                                    "[STRASSE]", "[New]"}));
}

TEST_F(IniFileTest, ValuesOfManySectionsAreEachWhatAReadGives) {
    put("[A]\r\nCategory=Trip\r\n[b]\r\nCategory= 'Zoo' \r\n[a]\r\nCategory=second\r\n[C]\r\nOther=1\r\n");
    // The list covers another letter case, a section without the key, an unknown section, an empty
    // name, a name with blanks around it, and a letter outside ASCII.
    const QStringList sections{"a", "B", "C", "Missing", "", " A ", "Ä"};
    QStringList oneByOne;
    for (const QString& s : sections)
        oneByOne.append(get(s, "Category"));
    EXPECT_EQ(oneByOne, (QStringList{"Trip", "Zoo", "<def>", "<def>", "<def>", "Trip", "<def>"}));
    // The answers come in the order of the sections asked for, with the default in each gap, so a
    // caller can pair them up by index.
    EXPECT_EQ(platform::readIniValues(m_file, sections, "Category", "<def>"), oneByOne);
    // An empty key name matches nothing, so even the sections that exist give the default.
    EXPECT_EQ(platform::readIniValues(m_file, sections, "", "<def>"), QStringList(sections.size(), "<def>"));
    EXPECT_EQ(platform::readIniValues(m_dir.filePath("none.ini"), {"A"}, "Category", "<def>"),
              QStringList{"<def>"});
}

TEST_F(IniFileTest, ValuesOfKeysInTheirOwnSectionsAreEachWhatAReadGives) {
    put("[Main]\r\nCompressPicture=85\r\n OptimizePicture = \"1\" \r\n[Trip]\r\nColorBack=255\r\n"
        "[main]\r\nCompressPicture=10\r\n");
    // The pairs are independent of each other: Trip has no CompressPicture and must not borrow the
    // 85 of [Main], and the later [main] with its 10 is never reached because the first section of
    // that name wins.
    const QList<platform::IniKey> keys{{"Main", "CompressPicture"}, {"MAIN", "optimizepicture"},
                                       {"Trip", "ColorBack"},       {"Trip", "CompressPicture"},
                                       {"", "ColorBack"},           {"Trip", ""},
                                       {" Trip ", " ColorBack "},   {"Missing", "ColorBack"}};
    QStringList oneByOne;
    for (const platform::IniKey& k : keys)
        oneByOne.append(get(k.section, k.key));
    EXPECT_EQ(oneByOne, (QStringList{"85", "1", "255", "<def>", "<def>", "<def>", "255", "<def>"}));
    EXPECT_EQ(platform::readIniValues(m_file, keys, "<def>"), oneByOne);
    // A missing file still gives one default for each key, so the result is as long as the list.
    EXPECT_EQ(platform::readIniValues(m_dir.filePath("none.ini"), keys, "<def>"),
              QStringList(keys.size(), "<def>"));
    EXPECT_EQ(platform::readIniValues(m_file, QList<platform::IniKey>{}, "<def>"), QStringList{});
}

// A build reads the settings of its two picture steps in turn for every picture: from a file that
// stays as it was, each set of keys is looked up once, and every change is still seen by the next read.
TEST_F(IniFileTest, KeysReadAgainFromAnUnchangedFileAreNotLookedUpAgainAndEveryChangeIsSeen) {
    put("[Main]\r\nCompressThumbnail=70\r\nCompressPicture=85\r\n[Trip]\r\nColorBack=255\r\n");
    const QList<platform::IniKey> thumbnail{{"Main", "CompressThumbnail"}, {"Trip", "ColorBack"}};
    const QList<platform::IniKey> picture{{"Main", "CompressPicture"}, {"Trip", "ColorBack"}};
    // Long after the last change, when the file's identity alone is trusted.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // These three reads may compare lines. They go through both key sets and a second default
    // before the counting starts.
    ASSERT_EQ(platform::readIniValues(m_file, thumbnail, "<def>"), (QStringList{"70", "255"}));
    ASSERT_EQ(platform::readIniValues(m_file, picture, "<def>"), (QStringList{"85", "255"}));
    ASSERT_EQ(platform::readIniValues(m_file, picture, "<other>"), (QStringList{"85", "255"}));
    const quint64 before = platform::iniKeyLinesCompared();
    for (int step = 0; step < 100; ++step) {
        ASSERT_EQ(platform::readIniValues(m_file, thumbnail, "<def>"), (QStringList{"70", "255"}));
        // The two key sets take turns, so remembering only the set asked for last would not be
        // enough to keep the count at zero.
        ASSERT_EQ(platform::readIniValues(m_file, picture, "<def>"), (QStringList{"85", "255"}));
        ASSERT_EQ(platform::readIniValues(m_file, picture, "<other>"), (QStringList{"85", "255"}));
    }
    // That makes 300 calls without a single key line compared.
    EXPECT_EQ(platform::iniKeyLinesCompared() - before, 0u);

    // Another program's edit of the same size that keeps the old modification time, our own write,
    // and a batch of writes not yet committed.
    rewriteKeepingTime(m_file,
                       "[Main]\r\nCompressThumbnail=71\r\nCompressPicture=85\r\n[Trip]\r\nColorBack=255\r\n");
    // The edit turned 70 into 71, which leaves the size unchanged, so neither size nor
    // modification time could have revealed it.
    EXPECT_EQ(platform::readIniValues(m_file, thumbnail, "<def>"), (QStringList{"71", "255"}));
    ASSERT_TRUE(platform::writeIniKey(m_file, "Trip", "ColorBack", "0"));
    EXPECT_EQ(platform::readIniValues(m_file, picture, "<def>"), (QStringList{"85", "0"}));
    {
        platform::IniWriteBatch batch(m_file);
        ASSERT_TRUE(platform::writeIniKey(m_file, "Main", "CompressPicture", "90"));
        EXPECT_EQ(platform::readIniValues(m_file, picture, "<def>"), (QStringList{"90", "0"}));
    }
    // The batch went out of scope without a commit, so its 90 is dropped and the 85 on disk counts
    // again.
    EXPECT_EQ(platform::readIniValues(m_file, picture, "<def>"), (QStringList{"85", "0"}));
}

} // namespace

namespace {

// One step of a run of writes: a key write (an empty value deletes), a section delete or a section
// rename.
struct IniStep {
    enum Kind { Write, DeleteSection, RenameSection } kind;
    const char* section;
    // For a rename this holds the new section name; a section delete does not use it.
    const char* key = "";
    const char* value = "";

    bool apply(const QString& file) const {
        // Latin-1 turns each byte of a literal into the character with the same code, so \xE9 in a
        // step means é.
        const QString s = QString::fromLatin1(section), k = QString::fromLatin1(key),
                      v = QString::fromLatin1(value);
        switch (kind) {
        case Write:
            return platform::writeIniKey(file, s, k, v);
        case DeleteSection:
            return platform::deleteIniSection(file, s);
        case RenameSection:
            return platform::renameIniSection(file, s, k);
        }
        // Reached only if kind holds none of the three listed values.
        return false;
    }
};

TEST_F(IniFileTest, ABatchOfWritesGivesTheBytesOfTheWritesOneByOne) {
    const struct {
        const char* name;
        const char* before; // null: no file
        std::vector<IniStep> steps;
    } cases[] = {
        {"new file",
         nullptr,
         {{IniStep::Write, "A", "one", "1"},
          {IniStep::Write, "B", "x", "y"},
          {IniStep::Write, "a", "two", "2"},
          {IniStep::Write, "A", "ONE", "uno"},
          {IniStep::Write, "A", "one", ""},
          {IniStep::Write, "B", "gone", ""}}},
        {"nothing but deletes of what is missing",
         nullptr,
         {{IniStep::DeleteSection, "A"}, {IniStep::Write, "A", "k", ""}}},
        {"blank lines, comments and a byte order mark",
         "\xEF\xBB\xBF[Main]\r\nLastGallery1=A\r\n\r\n[A]\r\n; note\r\nk = \"v\" "
         "\r\nloose\r\n\r\n[B]\r\nz=1\r\n",
         {{IniStep::Write, "Main", "LastGallery1", "B"},
          {IniStep::Write, "Main", "LastGallery2", "A"},
          {IniStep::Write, "a", "K", "w"},
          {IniStep::Write, "A", "new", "\xE9t\xE9"},
          {IniStep::Write, "A", "loose", ""},
          {IniStep::RenameSection, "b", "Beta"},
          {IniStep::Write, "C", "c", "3"}}},
        {"a section deleted and made again, refused writes between",
         "[A]\r\nk=1\r\n[B]\r\nx=2\r\n",
         {{IniStep::DeleteSection, "A"},
          {IniStep::Write, "", "k", "v"},
          {IniStep::Write, "B", "[k", "v"},
          {IniStep::RenameSection, "missing", "M"},
          {IniStep::Write, "A", "k", "again"},
          {IniStep::DeleteSection, "B"}}},
    };
    for (const auto& c : cases) {
        // The file is removed first, so that a case with a null start really begins without one
        // and no case inherits the file of another.
        const auto start = [&] {
            QFile::remove(m_file);
            if (c.before)
                put(c.before);
        };
        start();
        // First pass: each step goes straight to disk, and its result and the bytes after it are
        // recorded as the yardstick for the batched pass.
        std::vector<bool> oneByOne;
        QList<QByteArray> seen;
        for (const IniStep& step : c.steps) {
            oneByOne.push_back(step.apply(m_file));
            seen.append(bytes());
        }
        const QByteArray expected = bytes();
        // Steps that delete only what is missing must not create a file, and bytes() alone could
        // not show the difference between no file and an empty one.
        const bool existed = QFile::exists(m_file);

        start();
        std::vector<bool> batched;
        {
            platform::IniWriteBatch batch(m_file);
            for (qsizetype i = 0; i < qsizetype(c.steps.size()); ++i) {
                batched.push_back(c.steps[i].apply(m_file));
                // Reads see the writes so far; the disk still holds the old file.
                QStringList lines;
                platform::readIniLines(m_file, lines);
                const QByteArray& then = seen[i];
                // The joined lines carry no byte order mark, so its three bytes are cut from the
                // recorded content before the two are compared.
                EXPECT_EQ(platform::joinLines(lines), then.startsWith("\xEF\xBB\xBF") ? then.mid(3) : then)
                    << c.name << " step " << i;
                // For a null start this compares against an empty array, which is also what
                // bytes() returns while no file exists.
                EXPECT_EQ(bytes(), QByteArray(c.before)) << c.name << " step " << i;
            }
            // The commit has to succeed even when the steps changed nothing and there is no file
            // to write.
            EXPECT_TRUE(batch.commit()) << c.name;
        }
        // The results are compared step by step, so a write refused on its own must be refused
        // inside a batch as well, without spoiling the steps after it.
        EXPECT_EQ(batched, oneByOne) << c.name;
        EXPECT_EQ(bytes(), expected) << c.name;
        EXPECT_EQ(QFile::exists(m_file), existed) << c.name;
    }
}

TEST_F(IniFileTest, ABatchThatCannotBeWrittenOrIsNotCommittedLeavesTheFileWhollyOld) {
    const auto reason = [](int code) {
        return QString::fromStdString(std::generic_category().message(code));
    };
    QString error;
    const QByteArray before = "[Main]\r\nA=1\r\n[S]\r\nk=1\r\n";
    put(before);
    {
        // Leaving this block without a commit must throw the write away: get sees 2 inside it and
        // 1 again after it.
        platform::IniWriteBatch dropped(m_file);
        ASSERT_TRUE(platform::writeIniKey(m_file, "S", "k", "2"));
        EXPECT_EQ(get("S", "k"), "2");
    }
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(get("S", "k"), "1");

    bool committed = true;
    {
        platform::IniWriteBatch batch(m_file);
        // The first write keeps the size, the second grows the file past what the disk holds.
        ASSERT_TRUE(platform::writeIniKey(m_file, "Main", "A", "2"));
        ASSERT_TRUE(platform::writeIniKey(m_file, "S", "more", "a longer value"));
        // The old file has 23 bytes, so the limit is 27, while the new content needs 44. The limit
        // is set only after both writes, so that the commit alone runs into it.
        testing_support::FileSizeLimit full(before.size() + 4);
        ASSERT_TRUE(full.active());
        committed = batch.commit(&error);
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(error, QStringLiteral("\"%1\" cannot be written: %2").arg(m_file, reason(EFBIG)));
    // The change to A would have fitted by itself, yet it must not reach the file either: the
    // batch is written whole or not at all.
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A folder in the file's place: no write reaches it, and the commit says why.
    ASSERT_TRUE(QFile::remove(m_file));
    ASSERT_TRUE(QDir().mkdir(m_file));
    // The batch reads its file when it is made, so the reason is already available from failure()
    // before any write. The refused write and the commit after it leave that reason unchanged.
    platform::IniWriteBatch batch(m_file);
    const QString unreadable = QStringLiteral("\"%1\" cannot be read: %2").arg(m_file, reason(EISDIR));
    EXPECT_EQ(batch.failure(), unreadable);
    EXPECT_FALSE(platform::writeIniKey(m_file, "S", "k", "2"));
    EXPECT_FALSE(batch.commit(&error));
    EXPECT_EQ(error, unreadable);
    EXPECT_TRUE(QFileInfo(m_file).isDir());
}

} // namespace

namespace {

// A caption file of n pictures in the section between two others, its last key repeated in another
// spelling further down.
QByteArray captionFile(int n) {
    QByteArray text = "[Main]\r\nA=1\r\n\r\n[PicText]\r\n";
    for (int i = 1; i <= n; ++i)
        text += QByteArray("IMG_") + QByteArray::number(i).rightJustified(5, '0') + ".jpg=caption " +
                QByteArray::number(i) + "\r\n";
    // Compared without regard to case this key equals the last one of the loop, so a lookup must
    // stop at "caption n" and never return "later".
    text += "img_" + QByteArray::number(n).rightJustified(5, '0') + ".JPG=later\r\n\r\n[Zoo]\r\nz=1\r\n";
    return text;
}

TEST_F(IniFileTest, AKeyIsFoundWithoutWalkingItsSection) {
    // What a build asks of a caption file for each page, and what the caption box writes.
    quint64 compared[2] = {};
    // The same calls run on a small and a large section; a lookup that walks the lines would
    // compare far more of them in the second.
    const int sizes[2] = {10, 20000};
    for (int s = 0; s < 2; ++s) {
        const int n = sizes[s];
        put(captionFile(n));
        // Five digits padded with zeros, matching captionFile: 10 gives IMG_00010.jpg and 20000
        // gives IMG_20000.jpg.
        const QString last = QStringLiteral("IMG_%1.jpg").arg(n, 5, 10, QChar(u'0'));
        const quint64 before = platform::iniKeyLinesCompared();
        EXPECT_EQ(get("PicText", "/img_00001.jpg"), "<def>");
        EXPECT_EQ(get("PicText", "img_00001.JPG"), "caption 1");
        EXPECT_EQ(get("pictext", last), QStringLiteral("caption %1").arg(n));
        EXPECT_EQ(get("PicText", "missing.jpg"), "<def>");
        ASSERT_TRUE(platform::writeIniKey(m_file, "PicText", last, "changed"));
        EXPECT_EQ(get("PicText", last.toLower()), "changed");
        // Deleting a key that is not there counts as success, and finding out that it is missing
        // must not cost a walk either.
        ASSERT_TRUE(platform::writeIniKey(m_file, "PicText", "missing.jpg", ""));
        compared[s] = platform::iniKeyLinesCompared() - before;
    }
    EXPECT_EQ(compared[0], compared[1]);
    // Seven operations run between the two readings of the counter, five reads and two writes, so
    // this allows one compared line for each.
    EXPECT_LE(compared[1], 7u);
}

// Writes that move a section's lines (a repeated key's first line deleted, lines inserted and
// deleted in the middle) leave every key where a fresh read of the same lines finds it: the first
// line of its name, without regard to letter case.
TEST_F(IniFileTest, AfterEveryWriteAKeyIsWhereAFreshReadFindsIt) {
    const QByteArray start = "[PicText]\r\nA.jpg=1\r\n; b.jpg=note\r\nb.jpg=2\r\na.JPG=3\r\n\r\nC.jpg=4\r\n"
                             "A.JPG=5\r\n\r\n[Next]\r\na.jpg=other\r\n";
    // PicText starts with three lines named a.jpg in different spellings. Step 1 changes the
    // first, step 2 removes it so that a.JPG=3 takes over, and step 3 removes that one so that
    // A.JPG=5 does. Step 8 deletes the last, and step 9 then appends a new line instead of
    // bringing an old place back.
    const std::vector<IniStep> steps{
        {IniStep::Write, "PicText", "a.jpg", "x"},    // the first of three lines
        {IniStep::Write, "pictext", "A.JPG", ""},     // the second becomes the first
        {IniStep::Write, "PicText", "a.jpg", ""},     // and then the third
        {IniStep::Write, "PicText", "d.jpg", "6"},    // appended before the blank line
        {IniStep::Write, "PicText", "B.JPG", ""},     // a line from the middle
        {IniStep::Write, "PicText", "\xC4.jpg", "7"}, // read back as "\xE4.JPG"
        {IniStep::Write, "PicText", "c.JPG", "8"},
        {IniStep::Write, "PicText", "a.jpg", ""}, // the last of its name
        {IniStep::Write, "PicText", "a.jpg", "9"},
        {IniStep::Write, "PicText", "C.jpg", ""},
        {IniStep::Write, "PicText", "b.jpg", "10"},
    };
    // The spellings differ from those in the steps on purpose, and the last name is in neither
    // section.
    const QStringList keys{"a.jpg", "B.jpg", "c.jpg", "D.JPG", QStringLiteral("\u00E4.JPG"), "missing.jpg"};
    int fresh = 0;
    // Each step's lines in a file of their own that no read has seen before.
    const auto check = [&](const char* mode, size_t step) {
        QStringList lines;
        ASSERT_TRUE(platform::readIniLines(m_file, lines));
        // A new file name each time means that nothing remembered about an earlier copy can colour
        // the comparison.
        const QString copy = m_dir.filePath(QStringLiteral("fresh%1.ini").arg(++fresh));
        ASSERT_TRUE(platform::storeFile(copy, platform::joinLines(lines)));
        // Next is checked as well because its lines move up and down whenever a line is added to
        // or removed from PicText above it.
        for (const QString& section : {QStringLiteral("PicText"), QStringLiteral("Next")}) {
            for (const QString& key : keys) {
                const quint64 before = platform::iniKeyLinesCompared();
                // The counter is read again before the copy is looked at, since it is not tied to
                // one file and the lookup there would add to it.
                const QString value = get(section, key);
                // Straight to the line, with no walk of the section to make up for a lost place.
                EXPECT_LE(platform::iniKeyLinesCompared() - before, 1u) << mode << " step " << step;
                EXPECT_EQ(value, platform::readIniValue(copy, section, key, "<def>"))
                    << mode << " step " << step << " [" << section.toStdString() << "] " << key.toStdString();
            }
        }
    };
    for (const bool batched : {false, true}) {
        const char* mode = batched ? "in a batch" : "one by one";
        put(start);
        // Empty in the first round, so the writes go to disk one by one; in the second it holds
        // them back until the commit below.
        std::optional<platform::IniWriteBatch> batch;
        if (batched)
            batch.emplace(m_file);
        // Step 0 checks the untouched start, so a fault in the first read is not blamed on a
        // write.
        check(mode, 0);
        for (size_t i = 0; i < steps.size(); ++i) {
            ASSERT_TRUE(steps[i].apply(m_file));
            check(mode, i + 1);
        }
        EXPECT_EQ(get("PicText", "A.JPG"), "9") << mode;
        EXPECT_EQ(get("PicText", "b.jpg"), "10") << mode;
        if (batch) {
            ASSERT_TRUE(batch->commit());
        }
        // Both rounds must end with the same bytes. The comment line that mentions b.jpg stays,
        // and the new b.jpg is appended before the blank line that precedes [Next].
        EXPECT_EQ(bytes(), QByteArray("[PicText]\r\n; b.jpg=note\r\n\r\nd.jpg=6\r\n\xC4.jpg=7\r\na.jpg=9\r\n"
                                      "b.jpg=10\r\n\r\n[Next]\r\na.jpg=other\r\n"))
            << mode;
    }
}

// Until a batch is written, its lines may hold names the code page cannot; such a key is found by
// the case-blind rule like any other, and the keys beside it too.
TEST_F(IniFileTest, AKeyTheCodePageCannotHoldIsFoundInABatch) {
    put("[PicText]\r\na.jpg=1\r\n");
    platform::IniWriteBatch batch(m_file);
    // The emoji has no place in Windows-1252 and would become a question mark in the file. Inside
    // the batch the name is still held in full, so it can be found again.
    ASSERT_TRUE(platform::writeIniKey(m_file, "PicText", QStringLiteral("\U0001F600x.jpg"), "smile"));
    ASSERT_TRUE(platform::writeIniKey(m_file, "PicText", "b.jpg", "2"));
    EXPECT_EQ(get("PicText", QStringLiteral("\U0001F600X.JPG")), "smile");
    EXPECT_EQ(get("PicText", "A.JPG"), "1");
    EXPECT_EQ(get("PicText", "B.jpg"), "2");
    // The delete uses a spelling that differs from the stored one in the x after the emoji, and
    // the key next to it must still be found once the line is gone.
    ASSERT_TRUE(platform::writeIniKey(m_file, "PicText", QStringLiteral("\U0001F600X.jpg"), ""));
    EXPECT_EQ(get("PicText", QStringLiteral("\U0001F600x.jpg")), "<def>");
    EXPECT_EQ(get("PicText", "b.JPG"), "2");
}

} // namespace
