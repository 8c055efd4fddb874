/*
 * Checks the three lookups behind the help: window and control name to topic number, topic number
 * to anchor, and language code to page file. A control without help gives 0, and 0 gives an empty
 * anchor, so the first two can be chained without a special case. The page tests work on the help
 * folder of the fixture, where pages can be removed.
 */
#include "core/HelpTopics.h"

#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>

namespace {

TEST(HelpTopicsTest, NumbersAndTheirAnchors) {
    struct Case {
        int number;
        const char* anchor;
    };
    // The thousands choose the letter and the rest is the index, so 2014 becomes M14. The second
    // row holds the neighbours of each range, such as 1004 and 2015, which give no anchor.
    const Case cases[] = {{1000, "N0"}, {1003, "N3"}, {2000, "M0"}, {2014, "M14"}, {3000, "X0"}, {3001, "X1"},
                          {0, ""},      {999, ""},    {1004, ""},   {2015, ""},    {3002, ""},   {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(core::helpAnchor(c.number), QString::fromLatin1(c.anchor));
    }
}

// The same control name can have help in one window and none in another: cmdClose_906 is 3000 in
// frmFTP and 0 in frmMain.
TEST(HelpTopicsTest, ControlsCarryTheirNumbersInTheirOwnWindowOnly) {
    EXPECT_EQ(core::helpNumber("frmMain", "txtFileMask"), 2000);
    EXPECT_EQ(core::helpNumber("frmMain", "updPicResolutionY"), 2007);
    EXPECT_EQ(core::helpNumber("frmFTP", "cmdClose_906"), 3000);
    EXPECT_EQ(core::helpNumber("frmEinstellungen", "cbiLanguage"), 3001);
    EXPECT_EQ(core::helpNumber("frmMain", "cmdClose_906"), 0);
    EXPECT_EQ(core::helpNumber("frmHelp", "txtFileMask"), 0);
    EXPECT_EQ(core::helpNumber("frmMain", "lblMask_064"), 0);
    EXPECT_EQ(core::helpNumber("frmMain", ""), 0);
}

class HelpPageTest : public testing_support::ProgramFolderTest {};

TEST_F(HelpPageTest, ThePageOfTheLanguageElseTheEnglishOne) {
    const QString help = path(QStringLiteral("help"));
    EXPECT_EQ(core::helpPage("DE"), help + "/content_DE.htm");
    EXPECT_EQ(core::helpPage("de"), help + "/content_DE.htm"); // found whatever the case
    EXPECT_EQ(core::helpPage("EN"), help + "/content_EN.htm");
    EXPECT_EQ(core::helpPage("FR"), help + "/content_EN.htm");
    // A code with path parts is handled like an unknown language and does not lead out of the help
    // folder.
    EXPECT_EQ(core::helpPage("../DE"), help + "/content_EN.htm");

    ASSERT_TRUE(QFile::remove(help + "/content_DE.htm"));
    EXPECT_EQ(core::helpPage("DE"), help + "/content_EN.htm");
    ASSERT_TRUE(QFile::remove(help + "/content_EN.htm"));
    // With both pages gone the result is still a path, now ending in lower case. A filled result
    // therefore does not prove that the file exists.
    EXPECT_EQ(core::helpPage("DE"), help + "/content_en.htm");
}

TEST_F(HelpPageTest, EveryShippedPageCarriesEveryAnchor) {
    const QStringList pages = QDir(path(QStringLiteral("help"))).entryList({"content_*.htm"}, QDir::Files);
    // A new language page makes this fail until it is added to the list here.
    EXPECT_EQ(pages, QStringList({"content_DE.htm", "content_EN.htm"}));
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        // An unreadable page becomes empty text, so it fails at each anchor below instead of
        // ending the test early.
        const QString html =
            platform::decodeCp1252(platform::loadFile(path("help/" + page)).value_or(QByteArray()));
        for (int number : {1000, 1001, 1002, 1003, 2000, 2001, 2002, 2003, 2004, 2005, 2006,
                           2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 3000, 3001}) {
            const QString anchor = core::helpAnchor(number);
            // The closing quote belongs to the search, otherwise M1 would also be counted in M10
            // to M14.
            EXPECT_EQ(html.count(QStringLiteral("name=\"%1\"").arg(anchor)), 1) << anchor.toStdString();
        }
    }
}

} // namespace
