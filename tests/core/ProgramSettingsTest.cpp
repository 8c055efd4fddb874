// The program's own settings as the settings dialog reads and stores them, and its language list.
#include "core/ProgramSettings.h"
#include "core/Language.h"
#include "core/modIni.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"
#include "support/UnwritableFile.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

using testing_support::ProgramFolderTest;

// Runs each test in a program folder with English as the current language. The language code and
// file path are globals that outlive a test, so they are set after the folder is ready and cleared
// before it is taken down.
class ProgramSettingsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gLanguageCode = QStringLiteral("EN");
        gLanguageFile = path(QStringLiteral("kivryx_en.lng"));
    }
    void TearDown() override {
        gLanguageCode.clear();
        gLanguageFile.clear();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ProgramSettingsTest, ReadsTheStoredValuesWithTheirDefaults) {
    // The first row holds the defaults for missing keys. A key that is present without a number
    // gives 0, not its default, which is why "True" unticks the footer. Qualities are not limited
    // to 0..100 here: 150 and -7 come back as stored, and only a value too large for an int is
    // held at INT_MAX.
    const struct {
        QByteArray main;
        int picture, thumbnail;
        bool optPicture, optThumbnail, footer;
    } cases[] = {
        {"", 100, 100, false, false, true},
        {"CompressPicture=85\r\nCompressThumbnail=150\r\nOptimizePicture=1\r\nShowFooter=0\r\n", 85, 150,
         true, false, false},
        // Halves go to the even neighbour; a text gives its leading number.
        {"CompressPicture=84.5\r\nCompressThumbnail= 85.5 %\r\n", 84, 86, false, false, true},
        {"CompressPicture=abc\r\nCompressThumbnail=-7\r\n", 0, -7, false, false, true},
        // Boxes read as the build reads them: any leading number but 0 ticks.
        {"OptimizePicture=2\r\nOptimizeThumbnail=yes\r\nShowFooter=True\r\n", 100, 100, true, false, false},
        {"CompressPicture=99999999999999999999\r\n", INT_MAX, 100, false, false, true},
    };
    for (const auto& c : cases) {
        // Each row rewrites the file and reads it again at once, so a value remembered from an
        // earlier read would fail the next row.
        writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\n" + c.main);
        const core::ProgramSettings s = core::readProgramSettings();
        EXPECT_EQ(s.compressPicture, c.picture) << c.main.toStdString();
        EXPECT_EQ(s.compressThumbnail, c.thumbnail) << c.main.toStdString();
        EXPECT_EQ(s.optimizePicture, c.optPicture) << c.main.toStdString();
        EXPECT_EQ(s.optimizeThumbnail, c.optThumbnail) << c.main.toStdString();
        EXPECT_EQ(s.showFooter, c.footer) << c.main.toStdString();
    }
}

TEST_F(ProgramSettingsTest, StoresTheFiveKeysInTheirOrderAndLeavesTheRest) {
    writeBytes(QStringLiteral("Mirovant.ini"),
               "[Main]\r\nShowFooter=1\r\nActualLanguage=DE\r\n[G]\r\nx=1\r\n");
    // The values are the two qualities, the two optimize boxes and the footer. ShowFooter is
    // changed on its own line, while the four missing keys are added at the end of [Main], before
    // [G]. With no language given, ActualLanguage stays DE.
    ASSERT_TRUE(core::storeProgramSettings({0, 55, true, false, false}));
    EXPECT_EQ(
        readBytes(QStringLiteral("Mirovant.ini")),
        QByteArray("[Main]\r\nShowFooter=0\r\nActualLanguage=DE\r\nCompressPicture=0\r\n"
                   "CompressThumbnail=55\r\nOptimizePicture=1\r\nOptimizeThumbnail=0\r\n[G]\r\nx=1\r\n"));
    // A language is stored in its place with the five keys.
    ASSERT_TRUE(core::storeProgramSettings({0, 55, true, false, true}, QStringLiteral("EN")));
    EXPECT_EQ(
        readBytes(QStringLiteral("Mirovant.ini")),
        QByteArray("[Main]\r\nShowFooter=1\r\nActualLanguage=EN\r\nCompressPicture=0\r\n"
                   "CompressThumbnail=55\r\nOptimizePicture=1\r\nOptimizeThumbnail=0\r\n[G]\r\nx=1\r\n"));
}

// A store that cannot replace the settings file leaves it as it was, language and all, and says why.
TEST_F(ProgramSettingsTest, AStoreThatCannotReplaceTheFileChangesNothingAndSaysWhy) {
    const QByteArray before = "[Main]\r\nActualLanguage=DE\r\nCompressPicture=90\r\n";
    writeBytes(QStringLiteral("Mirovant.ini"), before);
    const QString file = path(QStringLiteral("Mirovant.ini"));
    // The file is written once before the loop, so each kind also relies on the one before having
    // left it untouched. The refused store differs from the file in both language and quality,
    // which makes a partial write show in the byte comparison.
    for (const testing_support::Unwritable kind : testing_support::kUnwritableKinds) {
        SCOPED_TRACE(int(kind));
        QString error;
        testing_support::whileUnwritable(kind, file, 0, [&] {
            EXPECT_FALSE(
                core::storeProgramSettings({40, 55, true, true, false}, QStringLiteral("EN"), &error));
        });
        // The expected text is made for the same kind and file, so the message has to name the
        // actual cause and not just report a failure.
        EXPECT_EQ(error, testing_support::unwritableError(kind, file));
        EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), before);
    }
}

TEST_F(ProgramSettingsTest, ListsEachLanguageCodeOnceWithItsNameAndFlag) {
    writeBytes(QStringLiteral("kivryx_xx.lng"), "[Language]\r\nName=Testish\r\n[Translations]\r\n001=a\r\n");
    // 0xE7 is "ç" in Windows-1252. The literal is split because "a" is a hex digit and would
    // otherwise be read as part of the escape.
    writeBytes(QStringLiteral("other_fr.lng"), "[Language]\r\nName=Fran\xe7"
                                               "ais\r\n");
    writeBytes(QStringLiteral("nameless_zz.lng"), "[Translations]\r\n001=a\r\n");
    writeBytes(QStringLiteral("second_de.lng"), "[Language]\r\nName=Zweites Deutsch\r\n");
    // The ending in capitals keeps this file out of the list, so no IT entry is expected below.
    writeBytes(QStringLiteral("upper_it.LNG"), "[Language]\r\nName=Italiano\r\n");

    // Code, name and flag are joined into one string per entry, so a single comparison covers
    // content, order and duplicates. The code comes from the letters after the underscore. A code
    // without a flag of its own, such as ZZ, gets XX, and a file without a name still gets an
    // entry with empty text.
    QStringList listed;
    for (const core::LanguageListEntry& e : core::languageList())
        listed << e.code + u'|' + e.text + u'|' + e.flag;
    // In the order of the folder listing (by name, letter case aside); "second_de.lng" comes after
    // "kivryx_de.lng", whose code is already listed.
    EXPECT_EQ(listed, QStringList({"DE|Deutsch|DE", "EN|English|EN", "XX|Testish|XX", "ZZ||XX",
                                   QStringLiteral("FR|Fran\u00e7ais|FR")}));
}

TEST_F(ProgramSettingsTest, LanguageInformationComesFromTheCodesFileWhateverItsLetterCase) {
    QFile::rename(path(QStringLiteral("kivryx_de.lng")), path(QStringLiteral("KIVRYX_DE.LNG")));
    writeBytes(QStringLiteral("other_fr.lng"), "[Language]\r\nName=Fran\xe7"
                                               "ais\r\n");

    // Looking up a code's file ignores letter case, ending included, unlike the list, which passes
    // over a ".LNG" file.
    const core::LanguageFileInfo de = core::languageFileInfo(QStringLiteral("DE"));
    EXPECT_EQ(de.name, QStringLiteral("Deutsch"));
    EXPECT_EQ(de.version, QStringLiteral("1.4"));
    EXPECT_FALSE(de.lastUpdate.isEmpty());
    EXPECT_FALSE(de.translationBy.isEmpty());
    // The information of a code is read from "kivryx_" + code, not from the file that gave the code.
    EXPECT_TRUE(core::languageFileInfo(QStringLiteral("FR")).name.isEmpty());
}

TEST_F(ProgramSettingsTest, ApplyingAStoredLanguageUsesItOrFallsBackToEnglish) {
    writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nActualLanguage=EN\r\n");
    // The language is stored first and applied second; applying DE then leaves the stored code as
    // it is.
    ASSERT_TRUE(core::storeProgramSettings({}, QStringLiteral("DE")));
    ASSERT_TRUE(core::applyLanguage(QStringLiteral("DE")));
    EXPECT_EQ(gLanguageCode, QStringLiteral("DE"));
    EXPECT_EQ(modTools::GetLangText(909), QStringLiteral("Abbrechen"));
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"), QString(), QString()),
              QStringLiteral("DE"));

    // A code picked from "other_fr.lng" has no "kivryx_fr.lng" of its own.
    testing_support::ScriptedDialogs dialogs;
    // Falling back still counts as success. The stored code was DE before this call, so the EN
    // read below shows that the fallback also writes the settings file and does not just change
    // the globals.
    ASSERT_TRUE(core::applyLanguage(QStringLiteral("FR")));
    EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
    EXPECT_EQ(modTools::GetLangText(909), QStringLiteral("Cancel"));
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"), QString(), QString()),
              QStringLiteral("EN"));
    // The switch to English happens without a message box.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

} // namespace
