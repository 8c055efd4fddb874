/*
 * Covers reading, writing and deleting ini values and the gallery list made from the section
 * names. An empty file name stands for the program's own Mirovant.ini, whose path goes into
 * gProgramIniFile on the first such access and stays there. Writing QString() as value deletes a
 * key, and as key it deletes the section. Several tests compare the file's bytes, so order and
 * line ends count too.
 */
#include "core/modIni.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::ProgramFolderTest;

class ModIniTest : public ProgramFolderTest {};

TEST_F(ModIniTest, ProgramIniFileIsFixedByTheFirstAccessWithoutAFileName) {
    EXPECT_TRUE(gProgramIniFile.isEmpty());
    // A read that names its own file must not settle the path of the program's settings.
    modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("X"), QString(), path(QStringLiteral("other.ini")));
    EXPECT_TRUE(gProgramIniFile.isEmpty());
    modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("X"), QString(), QString());
    EXPECT_EQ(gProgramIniFile, iniPath());

    // Moving the program folder later does not move the settings file of this run.
    platform::setProgramFolder(path(QStringLiteral("elsewhere")));
    // Written after the move, yet the bytes below show that it lands in the first folder.
    modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("X"), QStringLiteral("1"), QString());
    EXPECT_EQ(gProgramIniFile, iniPath());
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Main]\r\nX=1\r\n"));
}

TEST_F(ModIniTest, ProgramFolderAtTheRootGetsOneSeparator) {
    platform::setProgramFolder(QStringLiteral("/"));
    // Simply adding "/Mirovant.ini" to the root would give two slashes.
    EXPECT_EQ(modIni::ProgramIniPath(), QStringLiteral("/Mirovant.ini"));
}

TEST_F(ModIniTest, WriteTableDeletesKeysAndSections) {
    // Empty, so the calls below work on the program's own file.
    const QString f;
    // WriteIni returns a value other than 0 on success. The refused write at the end of this test
    // returns 0.
    EXPECT_NE(modIni::WriteIni(QStringLiteral("Gal"), QStringLiteral("A"), QStringLiteral("1"), f), 0);
    EXPECT_NE(modIni::WriteIni(QStringLiteral("Gal"), QStringLiteral("B"), QStringLiteral("2"), f), 0);
    EXPECT_NE(modIni::WriteIni(QStringLiteral("Other"), QStringLiteral("C"), QStringLiteral("3"), f), 0);

    modIni::WriteIni(QStringLiteral("Gal"), QStringLiteral("A"), QString(), f);
    // Getting the default back shows that the key is gone and not just empty.
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("Gal"), QStringLiteral("A"), QStringLiteral("d"), f), QStringLiteral("d"));

    // Sections are found without letter case, so GAL removes [Gal] along with its remaining key B.
    modIni::WriteIni(QStringLiteral("GAL"), QString(), QString(), f);
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Other]\r\nC=3\r\n"));

    // A write without a section name is refused and leaves the file as it was.
    EXPECT_EQ(modIni::WriteIni(QString(), QStringLiteral("K"), QStringLiteral("v"), f), 0);
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Other]\r\nC=3\r\n"));
}

TEST_F(ModIniTest, GalleryListFollowsFileOrderAndTheExactMainRule) {
    writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nLastGallery1=x\r\n"
                                               "[Holiday]\r\nA=1\r\n"
                                               "[MAIN]\r\n"
                                               "  [Indented]\r\n"
                                               "[main]\r\n"
                                               "[a [b] c] tail\r\n"
                                               "[one|two]\r\n"
                                               "[x][Main]\r\n");
    // Only the exact spelling [Main] is left out, so MAIN and main count as galleries. The
    // indented header is not listed, and neither is [x][Main]. Brackets inside a line are dropped,
    // which turns "[a [b] c] tail" into "a b c tail". A bar in a title is not escaped, so
    // [one|two] reads like two galleries.
    EXPECT_EQ(modIni::GetGalleryList(), QStringLiteral("Holiday|MAIN|main|a b c tail|one|two"));
}

TEST_F(ModIniTest, GalleryListIsEmptyWithoutFileOrGalleries) {
    // No settings file exists yet, and that gives an empty list and not an error.
    EXPECT_EQ(modIni::GetGalleryList(), QString());
    writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nA=1\r\n");
    EXPECT_EQ(modIni::GetGalleryList(), QString());
}

TEST_F(ModIniTest, NewAndRetitledGalleriesComeLast) {
    const QString f;
    modIni::WriteIni(QStringLiteral("First"), QStringLiteral("K"), QStringLiteral("1"), f);
    modIni::WriteIni(QStringLiteral("Second"), QStringLiteral("K"), QStringLiteral("1"), f);
    // A new title means deleting the old section and writing a new one, which is added at the end.
    // The gallery therefore loses its first place.
    modIni::WriteIni(QStringLiteral("First"), QString(), QString(), f);
    modIni::WriteIni(QStringLiteral("First again"), QStringLiteral("K"), QStringLiteral("1"), f);
    EXPECT_EQ(modIni::GetGalleryList(), QStringLiteral("Second|First again"));
}

TEST_F(ModIniTest, GalleryTitledMainSharesTheMainSection) {
    const QString f;
    modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"), QStringLiteral("EN"), f);
    // Section names match without letter case on writing, so this key joins the existing [Main].
    // No header of its own appears, and the gallery is missing from the list.
    modIni::WriteIni(QStringLiteral("main"), QStringLiteral("PicFolder"), QStringLiteral("/p"), f);
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Main]\r\nActualLanguage=EN\r\nPicFolder=/p\r\n"));
    EXPECT_EQ(modIni::GetGalleryList(), QString());
}

TEST_F(ModIniTest, QuotedValueIsReadWithoutItsQuotes) {
    // The quotes are lost on reading, so a value that starts and ends with them does not come back
    // as it was written.
    modIni::WriteIni(QStringLiteral("G"), QStringLiteral("K"), QStringLiteral("'x'"), QString());
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("G"), QStringLiteral("K"), QString(), QString()), QStringLiteral("x"));
}

} // namespace
