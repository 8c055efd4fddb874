/*
 * Pins how the start settles on a language file, how numbered texts are read from it and how the
 * files on offer are listed. InitLanguageFile takes the wanted code from gLanguageCode and leaves
 * the path it chose in gLanguageFile, which GetLangText then reads. If the wanted language cannot
 * be used, English takes its place and is stored in Mirovant.ini. If English fails too, the start
 * is refused with one message box. ScriptedDialogs has to exist before such a call, so that it can
 * record the box.
 */
#include "core/Language.h"
#include "core/modIni.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testing_support::ProgramFolderTest;

// The default can be told apart from any stored code, so the tests see whether the key was written
// at all.
QString actualLanguage() {
    return modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"), QStringLiteral("<none>"),
                           QString());
}

class LanguageTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Both globals outlive a test, so a path or code left by an earlier one could decide the
        // outcome of the next.
        gLanguageCode.clear();
        gLanguageFile.clear();
    }
    void TearDown() override {
        gLanguageCode.clear();
        gLanguageFile.clear();
        ProgramFolderTest::TearDown();
    }
    // Puts the given lines under [Translations]. They must bring their own CR LF, as nothing is
    // added after them.
    void writeLanguage(const QString& name, const QByteArray& translations) {
        writeBytes(name, "[Language]\r\nName=Test\r\n[Translations]\r\n" + translations);
    }
};

TEST_F(LanguageTest, MissingLanguageFallsBackToEnglishAndStoresIt) {
    // Stores the unusable code first, so the check below shows that it is replaced and not merely
    // filled in.
    writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nActualLanguage=FR\r\n");
    gLanguageCode = QStringLiteral("FR");
    testing_support::ScriptedDialogs dialogs;

    ASSERT_TRUE(modMain::InitLanguageFile());

    EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
    EXPECT_EQ(gLanguageFile, path(QStringLiteral("kivryx_en.lng")));
    EXPECT_EQ(actualLanguage(), QStringLiteral("EN"));
    // Falling back is silent: the user gets a message only when English cannot be used either.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(modTools::GetLangText(908), QStringLiteral("OK"));
}

TEST_F(LanguageTest, ExistingLanguageKeepsItsStoredCodeAndTouchesNoSettings) {
    struct Case {
        const char* code;
        const char* fileOnDisk;
    };
    // Code and file name may differ in letter case. Pt_Br finds KIVRYX_PT_BR.LNG, and
    // gLanguageFile then holds the name as it is spelled on disk.
    for (const Case& c :
         {Case{"de", "kivryx_de.lng"}, Case{"DE", "kivryx_de.lng"}, Case{"Pt_Br", "KIVRYX_PT_BR.LNG"}}) {
        const QString file = QString::fromLatin1(c.fileOnDisk);
        writeLanguage(file, "908=Gut\r\n");
        gLanguageCode = QString::fromLatin1(c.code);

        ASSERT_TRUE(modMain::InitLanguageFile()) << c.code;

        // The code is kept exactly as it was set and not brought to upper case.
        EXPECT_EQ(gLanguageCode, QString::fromLatin1(c.code));
        EXPECT_EQ(gLanguageFile, path(file)) << c.code;
        EXPECT_EQ(modTools::GetLangText(908), QStringLiteral("Gut"));
        // Nothing has been stored in this test, so the default coming back shows that a successful
        // load writes no setting.
        EXPECT_EQ(actualLanguage(), QStringLiteral("<none>"));
        // Removed so that the next case has to find its own file.
        QFile::remove(path(file));
    }
}

TEST_F(LanguageTest, AFolderNamedLikeTheLanguageFileDoesNotCount) {
    // A test for mere existence would accept this folder, so the search has to ask for a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("kivryx_it.lng")));
    gLanguageCode = QStringLiteral("IT");
    ASSERT_TRUE(modMain::InitLanguageFile());
    EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
    EXPECT_EQ(gLanguageFile, path(QStringLiteral("kivryx_en.lng")));
}

// The one box the start shows when no language file can be used, before it gives up.
void expectFatalLanguageBox(const testing_support::ScriptedDialogs& dialogs) {
    // Stops before messages[0] is read from an empty list, and also rules out a second box.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Error loading default language file 'kivryx_en.lng'...!"
                             "\r\n\r\nApplication could not be started!"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(dialogs.messages[0].buttons, platform::MsgButtons::Ok);
}

TEST_F(LanguageTest, WithoutEnglishTheStartIsRefusedWithTheFatalBox) {
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("kivryx_en.lng"))));
    gLanguageCode = QStringLiteral("FR");
    testing_support::ScriptedDialogs dialogs;

    EXPECT_FALSE(modMain::InitLanguageFile());

    expectFatalLanguageBox(dialogs);
    // The switch to English happens before the failure is known, so the code stays EN even though
    // the start was refused.
    EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
}

// Language files that hold no text the program could show: each one would put "???" on every caption
// and every published page.
const struct TextlessFile {
    const char* name;
    QByteArray bytes;
} kTextlessFiles[] = {
    {"empty file", ""},
    {"only the language section", "[Language]\r\nName=Test\r\nVersion=1.4\r\n"},
    {"empty texts", "[Language]\r\nName=Test\r\n[Translations]\r\n002=\r\n908=  \r\n050=\"\"\r\n"},
    {"keys no text number reads", "[Translations]\r\n8=OK\r\nOK=908\r\n; 908=OK\r\n"},
    {"texts outside the translations", "[Language]\r\n908=OK\r\n[Translation]\r\n908=OK\r\n"},
};

TEST_F(LanguageTest, LanguageWithoutTextsFallsBackToEnglishAndStoresIt) {
    for (const TextlessFile& c : kTextlessFiles) {
        SCOPED_TRACE(c.name);
        // Written anew in each round, because the round before has turned FR into EN.
        writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nActualLanguage=FR\r\n");
        writeBytes(QStringLiteral("kivryx_fr.lng"), c.bytes);
        gLanguageCode = QStringLiteral("FR");
        testing_support::ScriptedDialogs dialogs;

        ASSERT_TRUE(modMain::InitLanguageFile());

        EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
        EXPECT_EQ(gLanguageFile, path(QStringLiteral("kivryx_en.lng")));
        // Comparing the whole file shows that only the value changed and that no line or section
        // was added.
        EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Main]\r\nActualLanguage=EN\r\n"));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(modTools::GetLangText(908), QStringLiteral("OK"));
        // The rejected language file is left as it was, byte for byte.
        EXPECT_EQ(readBytes(QStringLiteral("kivryx_fr.lng")), c.bytes);
    }

    // One text among empty ones is a language file that counts.
    writeLanguage(QStringLiteral("kivryx_fr.lng"), "002=\r\n908=Bien\r\n");
    gLanguageCode = QStringLiteral("FR");
    ASSERT_TRUE(modMain::InitLanguageFile());
    EXPECT_EQ(gLanguageCode, QStringLiteral("FR"));
    EXPECT_EQ(modTools::GetLangText(908), QStringLiteral("Bien"));
}

TEST_F(LanguageTest, EnglishWithoutTextsRefusesTheStartWithTheFatalBox) {
    const struct {
        const char* code;
        // The three ways to reach a textless English file: the chosen language has no file, its
        // file has no texts either, or English itself was chosen.
        const char* fileOnDisk; // the chosen language's file, nothing for none
    } chosen[] = {{"FR", nullptr}, {"FR", "kivryx_fr.lng"}, {"EN", nullptr}};
    for (const TextlessFile& english : kTextlessFiles) {
        for (const auto& c : chosen) {
            SCOPED_TRACE(std::string(english.name) + ", chosen " + c.code);
            writeBytes(QStringLiteral("kivryx_en.lng"), english.bytes);
            // The second case leaves this file behind, and the first case of the next round needs
            // it gone.
            QFile::remove(path(QStringLiteral("kivryx_fr.lng")));
            if (c.fileOnDisk)
                writeBytes(QString::fromLatin1(c.fileOnDisk), english.bytes);
            gLanguageCode = QString::fromLatin1(c.code);
            testing_support::ScriptedDialogs dialogs;

            EXPECT_FALSE(modMain::InitLanguageFile());

            expectFatalLanguageBox(dialogs);
            EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
        }
    }
}

TEST_F(LanguageTest, TextsByNumberAreReadAnewEveryTime) {
    writeLanguage(QStringLiteral("kivryx_xx.lng"), "005=five\r\n012=\r\n1000=thousand\r\n");
    // Set directly, without InitLanguageFile, because the path is all that GetLangText needs here.
    gLanguageFile = path(QStringLiteral("kivryx_xx.lng"));

    EXPECT_EQ(modTools::GetLangText(5), QStringLiteral("five"));
    EXPECT_EQ(modTools::GetLangText(1000), QStringLiteral("thousand"));
    // An empty value, a missing key and, further down, a missing file all give the same three
    // question marks, so callers cannot tell them apart.
    EXPECT_EQ(modTools::GetLangText(12), QStringLiteral("???")); // empty value
    EXPECT_EQ(modTools::GetLangText(6), QStringLiteral("???"));  // missing key

    // No caching: a changed file is read anew.
    writeLanguage(QStringLiteral("kivryx_xx.lng"), "005=changed\r\n");
    EXPECT_EQ(modTools::GetLangText(5), QStringLiteral("changed"));

    gLanguageFile = path(QStringLiteral("gone.lng"));
    EXPECT_EQ(modTools::GetLangText(5), QStringLiteral("???"));
}

TEST(LanguageFilesTest, ListsEveryFileWhoseExtensionIsAPieceOfLng) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The extension has to be contained in "lng" with the same letter case. So ng, l and even
    // nothing pass, while LNG and the longer lngx do not. The folder sub.lng is left out whatever
    // its name.
    for (const char* name : {"x.lng", "a.ng", "c.LNG", "b.txt", "Kivryx_en.lng", "d.l", "e.", "f.lngx"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub.lng")));
    platform::setProgramFolder(dir.path());

    // The names are joined with a bar and sorted without letter case, which puts Kivryx_en.lng
    // between e. and x.lng.
    EXPECT_EQ(modMain::GetLanguageFiles(), QStringLiteral("a.ng|d.l|e.|Kivryx_en.lng|x.lng"));

    // The program folder is global. Left alone it would point later tests at a temporary folder
    // that is deleted when this one ends.
    platform::setProgramFolder(QString());
}

TEST(LanguageCodeTest, CodeOfAFileName) {
    // The cases together say that the name is cut at its first dot, then at its first underscore,
    // and the rest is put in upper case. So lang.v2_de.lng is LANG and not DE, and
    // kivryx_pt_br.lng keeps both parts. Without an underscore the whole name is the code.
    const struct {
        const char* file;
        const char* code;
    } cases[] = {
        {"kivryx_en.lng", "EN"},    {"kivryx_pt_br.lng", "PT_BR"},
        {"english.lng", "ENGLISH"}, {"other_fr.lng", "FR"},
        {"lang.v2_de.lng", "LANG"}, {"kivryx_de", "DE"},
        {"kivryx_.lng", ""},        {"x.lng", "X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMain::LanguageCodeOfFile(QString::fromLatin1(c.file)), QString::fromLatin1(c.code))
            << c.file;
}

TEST(LanguageCodeTest, FlagOfACode) {
    // The two-letter codes here are their own flag. Shorter, longer, joined and empty ones get the
    // neutral XX.
    const struct {
        const char* code;
        const char* flag;
    } cases[] = {{"DE", "DE"}, {"UK", "UK"},    {"CA", "CA"}, {"PT_BR", "XX"},
                 {"E", "XX"},  {"DE|EN", "XX"}, {"", "XX"}};
    for (const auto& c : cases)
        EXPECT_EQ(modMain::FlagOfLanguageCode(QString::fromLatin1(c.code)), QString::fromLatin1(c.flag))
            << c.code;
}

} // namespace
