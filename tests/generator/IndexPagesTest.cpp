/*
 * Runs the index page writers on small galleries and checks both what they return and which files
 * they leave. A test first fills the fixture's m_values through setPageValues, then builds an
 * IndexPageArgs with the local helper, points it at a gallery folder and calls a writer. The
 * writers return 0 on success, 999 after a cancel and otherwise an error number whose text arrives
 * in PageError. Expected pages are compared byte for byte, while file stamps tell a page that was
 * left alone from one written again with the same text.
 */
#include "PagesFixture.h"

#include "generator/IndexPages.h"
#include "generator/PageValues.h"
#include "platform/FileBuffer.h"

#include <QDir>
#include <QFileInfo>

namespace {

using modHTML::IndexPageArgs;
using modHTML::PageSwitches;
using pages_test::PagesTest;

// Decodes the literal as UTF-8, since titles such as "Ærø 2024" hold letters outside ASCII.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

using Writer = int (*)(const modHTML::PageValues&, const IndexPageArgs&, modHTML::PageError*);

// One run of a writer together with the pages it must produce. The gallery folder is not part of
// it, because only the running fixture knows that path.
struct GoldenCase {
    const char* name;
    Writer writer;
    IndexPageArgs args;
    PageSwitches switches;
    // Goes to setPageValues as the stored ShowFooter: "0" hides the footer, and an empty text
    // removes the entry, which counts as shown.
    const char* showFooter;
    const char* backImageUrl;
    // Number of files the folder must hold afterwards, which is the pictures divided by rows times
    // perRow, rounded up. 13 pictures in 2 rows of 4 fill one page with 8 and a second with 5,
    // while 1 row of 2 needs 7 pages.
    int pagesWritten;
    // Written page -> expected page.
    std::vector<std::pair<const char*, const char*>> compared;
};

// Leaves galleryFolder, onlyNew and cancelRequested at their defaults. Each test must set
// galleryFolder itself before it calls a writer.
IndexPageArgs args(const char* title, int pictures, int rows, int perRow, const char* target, int asp,
                   bool slideShow, bool showTitle) {
    IndexPageArgs a;
    a.title = q(title);
    a.pictureCount = pictures;
    a.thumbPattern = q("th_pic#.jpg");
    a.rows = rows;
    a.perRow = perRow;
    a.targetFrame = q(target);
    a.aspMode = asp;
    a.showTitle = showTitle;
    a.slideShow = slideShow;
    return a;
}

// Sets the switches these tests vary; the others in PageSwitches keep their defaults.
PageSwitches switches(int style, bool center, bool numbers, bool border, bool topLine) {
    PageSwitches s;
    s.indexStyle = style;
    s.center = center;
    s.showPicNrs = numbers;
    s.showPicBorder = border;
    s.showTopLine = topLine;
    return s;
}

TEST_F(PagesTest, IndexPagesMatchTheExpectedPagesByteForByte) {
    const GoldenCase cases[] = {
        // Three pictures: one page with fillers, margin cell, footer, no links to other pages.
        {"numbers, 3 pictures",
         modHTML::CreateIndexPagesNumbers,
         args("Sommer in Köln – Straße", 3, 2, 3, "", 0, false, true),
         switches(1, false, false, true, true),
         "",
         "",
         1,
         {{"index.htm", "s1_three_index.htm"}}},
        // Centred, ASP photo pages, statistics and slide show, numbers shown, no border, no footer.
        {"numbers, 13 pictures",
         modHTML::CreateIndexPagesNumbers,
         args("Sommer in Köln – Straße", 13, 2, 4, "main", 1, true, false),
         switches(1, true, true, false, false),
         "0",
         "images/backpic.JPG",
         2,
         {{"index.htm", "s1_thirteen_index.htm"}, {"index02.htm", "s1_thirteen_index02.htm"}}},
        // Seven pages: the window of nine pages at the start, around page 5 and at the end.
        {"icons, 13 pictures",
         modHTML::CreateIndexPagesIcons,
         args("Herbst & Laub", 13, 1, 2, "", 1, false, true),
         switches(2, false, false, false, true),
         "1",
         "",
         7,
         {{"index.htm", "s2_seven_index.htm"},
          {"index05.htm", "s2_seven_index05.htm"},
          {"index07.htm", "s2_seven_index07.htm"}}},
        {"select list, 13 pictures",
         modHTML::CreateIndexPagesSelect,
         args("Ærø 2024", 13, 1, 7, "main", 0, true, true),
         switches(3, true, true, false, true),
         "0",
         "",
         2,
         {{"index.htm", "s3_two_index.htm"}, {"index02.htm", "s3_two_index02.htm"}}},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case writes an index.htm, so pages of the case before must go first. Otherwise the
        // file count below would include them, as when 2 pages follow the 7 of the icons case.
        QDir(galleryFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(galleryFolder()));
        setPageValues(c.switches, q(c.showFooter));
        // Must come after setPageValues, which replaces m_values as a whole and would drop this
        // address.
        m_values.gBackImageUrl = q(c.backImageUrl);
        // The cases are const, so the folder is filled in on a copy.
        IndexPageArgs a = c.args;
        a.galleryFolder = galleryFolder();
        modHTML::PageError error;
        EXPECT_EQ(c.writer(m_values, a, &error), 0);
        // Counts all files in the folder, so a page too many fails here even when the compared
        // pages are right.
        EXPECT_EQ(QDir(galleryFolder()).entryList(QDir::Files).size(), c.pagesWritten);
        for (const auto& [written, expected] : c.compared)
            expectSameAsGolden(galleryFolder() + u'/' + q(written), q(expected));
    }
}

TEST_F(PagesTest, NoPicturesWriteNoIndexPage) {
    setPageValues(switches(1, false, false, true, true), QString());
    IndexPageArgs a = args("Leer", 0, 5, 8, "", 0, false, true);
    a.galleryFolder = galleryFolder();
    // The writers are handed no PageError here, so the return value alone tells the result.
    for (Writer w :
         {modHTML::CreateIndexPagesNumbers, modHTML::CreateIndexPagesIcons, modHTML::CreateIndexPagesSelect})
        EXPECT_EQ(w(m_values, a, nullptr), 0);
    EXPECT_TRUE(QDir(galleryFolder()).entryList(QDir::Files).isEmpty());
}

// Only new photos leaves an index page that holds its text as it is (the same file: its node and
// time stay) and writes one whose text differs, so the pages are a full run's, byte for byte.
TEST_F(PagesTest, OnlyNewLeavesTheIndexPagesThatHoldTheirTextAsTheyAre) {
    setPageValues(switches(1, false, false, true, true), QString());
    // 20 pictures at 8 to a page give three pages of 8, 8 and 4, so index03.htm is the last one.
    IndexPageArgs a = args("Mosel", 20, 1, 8, "", 0, false, true);
    a.galleryFolder = galleryFolder();
    ASSERT_EQ(modHTML::CreateIndexPagesNumbers(m_values, a, nullptr), 0);
    // Reads the stamp of a page by its name. The result is dereferenced at once, so the page must
    // exist when this is called.
    const auto stampOf = [this](const char* name) {
        return *platform::fileStamp(galleryFolder() + u'/' + q(name));
    };
    const platform::FileStamp first = stampOf("index.htm");

    // The third page edited by hand: it alone is written again.
    writeBytes(galleryFolder() + q("/index03.htm"), "edited\r\n");
    // Taken after the edit by hand, so a later difference can only come from the writer and not
    // from the edit itself.
    const platform::FileStamp edited = stampOf("index03.htm");
    a.onlyNew = true;
    ASSERT_EQ(modHTML::CreateIndexPagesNumbers(m_values, a, nullptr), 0);
    EXPECT_EQ(stampOf("index.htm"), first);
    EXPECT_NE(stampOf("index03.htm"), edited);

    // Kept for comparison with the full run below, which must give the same bytes as the run that
    // wrote only changed pages.
    const QByteArray onlyNew = readBytes(galleryFolder() + q("/index03.htm"));
    a.onlyNew = false;
    ASSERT_EQ(modHTML::CreateIndexPagesNumbers(m_values, a, nullptr), 0);
    EXPECT_EQ(readBytes(galleryFolder() + q("/index03.htm")), onlyNew);
    // A full run writes the first page again although its text is the same. This also shows that a
    // rewrite changes the stamp, which the equality check after the only-new run relies on.
    EXPECT_NE(stampOf("index.htm"), first);
}

TEST_F(PagesTest, CancelRequestStopsAfterTheFirstPage) {
    setPageValues(switches(2, false, false, true, true), QString());
    IndexPageArgs a = args("Abbruch", 13, 1, 2, "", 0, false, true);
    a.galleryFolder = galleryFolder();
    int polls = 0;
    // Asks for the cancel on the first poll and counts the polls. The seven pages planned here
    // shrink to index.htm alone, so the writer polls after writing a page and not before the
    // first.
    a.cancelRequested = [&polls] { return ++polls > 0; };
    EXPECT_EQ(modHTML::CreateIndexPagesIcons(m_values, a, nullptr), 999);
    EXPECT_EQ(polls, 1);
    EXPECT_EQ(QDir(galleryFolder()).entryList(QDir::Files), QStringList{q("index.htm")});
}

TEST_F(PagesTest, UnwritablePagesReportAnErrorNumberAndText) {
    setPageValues(switches(3, false, false, true, true), QString());
    // 13 pictures at 7 to a page need two pages, so the second can fail after the first has been
    // written.
    IndexPageArgs a = args("Fehler", 13, 1, 7, "", 0, false, true);

    // The gallery folder has gone.
    a.galleryFolder = path(q("missing"));
    modHTML::PageError error;
    EXPECT_EQ(modHTML::CreateIndexPagesSelect(m_values, a, &error), 76);
    EXPECT_EQ(error.number, 76);
    // The text names the page and the system's reason.
    EXPECT_EQ(error.text, q("Path not found: \"%1/index.htm\" cannot be written: No such file or directory")
                              .arg(path(q("missing"))));

    // The second page's name is taken by a folder: the first page stays, the error is reported.
    a.galleryFolder = galleryFolder();
    ASSERT_TRUE(QDir().mkpath(galleryFolder() + q("/index02.htm")));
    // Cleared so that the text of the first failure cannot pass for that of the second.
    error = {};
    EXPECT_EQ(modHTML::CreateIndexPagesSelect(m_values, a, &error), 75);
    EXPECT_EQ(error.text, q("Path/File access error: \"%1/index02.htm\" cannot be written: Is a directory")
                              .arg(galleryFolder()));
    EXPECT_TRUE(QFileInfo(galleryFolder() + q("/index.htm")).isFile());
}

TEST_F(PagesTest, PictureNumbersPastTheSixteenBitLimitOverflow) {
    setPageValues(switches(1, false, false, true, true), QString());
    // 32768 is one more than 32767, the largest signed 16-bit number. The writer must refuse
    // before it writes anything, hence the check for an empty folder.
    IndexPageArgs a = args("Viele", 32768, 20, 8, "", 0, false, true);
    a.galleryFolder = galleryFolder();
    modHTML::PageError error;
    EXPECT_EQ(modHTML::CreateIndexPagesNumbers(m_values, a, &error), 6);
    EXPECT_EQ(error.text, q("Overflow"));
    EXPECT_TRUE(QDir(galleryFolder()).entryList(QDir::Files).isEmpty());
}

} // namespace
