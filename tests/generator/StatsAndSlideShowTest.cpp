#include "PagesFixture.h"

#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "generator/DiaShow.h"
#include "generator/PageValues.h"
#include "generator/StatsPage.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using modHTML::PageSwitches;
using pages_test::PagesTest;

QString q(const char* text) {
    return QString::fromUtf8(text);
}

PageSwitches switches(int indexStyle, bool center, bool border, bool topLine) {
    PageSwitches s;
    s.indexStyle = indexStyle;
    s.center = center;
    s.showPicBorder = border;
    s.showTopLine = topLine;
    return s;
}

class StatsAndSlideShowTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        setIcon("IconIndex", "/opt/mirovant/GalleryImages/gindex.gif");
        setIcon("IconStart", "/opt/mirovant/GalleryImages/gstart.gif");
        setIcon("IconPause", "/opt/mirovant/GalleryImages/gpause.gif");
    }

    void setIcon(const char* key, const char* path) {
        ASSERT_NE(modIni::WriteIni(gCurrentGallery, q(key), q(path), QString()), 0);
    }

    void freshGalleryFolder() {
        QDir(galleryFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(galleryFolder()));
    }

    QString written(const char* name) const { return galleryFolder() + u'/' + q(name); }
};

TEST_F(StatsAndSlideShowTest, StatisticsPageMatchesTheExpectedPageByteForByte) {
    const struct {
        const char* title;
        const char* targetFrame;
        const char* thumbPattern;
        const char* aspFile;
        PageSwitches switches;
        const char* showFooter;
        const char* backImageUrl;
        const char* golden;
    } cases[] = {
        // Margin cell, border, footer, no frameset; a title outside ASCII stays one byte per letter.
        {"Urlaub in Köln", "", "th_pic#.jpg", "kivRYXFunctions.asp", switches(0, false, true, true), "", "",
         "stats_plain.asp"},
        // Quotes of both kinds in the title keep the query and its VBScript string whole; centred,
        // no border, background picture, no footer, a target frame.
        {"Anna's \"Best\" Trip", "main", "t_Bild #.jpeg", "counter.asp", switches(0, true, false, false), "0",
         "images/backpic.gif", "stats_quotes.asp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        freshGalleryFolder();
        setPageValues(c.switches, q(c.showFooter));
        m_values.gBackImageUrl = q(c.backImageUrl);
        modHTML::PageError error;
        EXPECT_EQ(modHTML::CreateStatsPage(m_values, galleryFolder(), q(c.title), q(c.targetFrame),
                                           q(c.thumbPattern), q(c.aspFile), &error),
                  0);
        EXPECT_EQ(QDir(galleryFolder()).entryList(QDir::Files), QStringList{q("stats.asp")});
        expectSameAsGolden(written("stats.asp"), q(c.golden));
    }
}

TEST_F(StatsAndSlideShowTest, SlideShowMatchesTheExpectedPageByteForByte) {
    const struct {
        const char* title;
        int interval;
        const char* fileMask;
        bool showTitle;
        PageSwitches switches;
        const char* showFooter;
        const char* backImageUrl;
        const char* startIcon;
        const char* golden;
    } cases[] = {
        // Index pages (index cell), margin cell, title, top line, border, footer.
        {"Urlaub in Köln", 5, "pic#.jpg", true, switches(1, false, true, true), "1", "",
         "/opt/mirovant/GalleryImages/gstart.gif", "diashow_plain.htm"},
        // Index style 0 (no index cell), centred, title hidden, no top line, no border, background
        // picture, no footer; an apostrophe in an icon name is escaped inside the script's strings.
        {"Anna's Trip", 10, "foto#.jpg", false, switches(0, true, false, false), "0", "images/backpic.jpg",
         "/home/anna/icons/anna's play.gif", "diashow_centred.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        freshGalleryFolder();
        setPageValues(c.switches, q(c.showFooter));
        m_values.gBackImageUrl = q(c.backImageUrl);
        setIcon("IconStart", c.startIcon);
        modHTML::PageError error;
        EXPECT_EQ(modHTML::CreateDiaShow(m_values, galleryFolder(), q(c.title), 3, c.interval, q(c.fileMask),
                                         c.showTitle, &error),
                  0);
        EXPECT_EQ(QDir(galleryFolder()).entryList(QDir::Files), QStringList{q("diashow.htm")});
        expectSameAsGolden(written("diashow.htm"), q(c.golden));
    }
}

TEST_F(StatsAndSlideShowTest, PagesThatCannotBeFormedOrWrittenReportWhyAndLeaveOldPagesWhole) {
    setPageValues(switches(1, false, true, true), QString());
    writeBytes(q("gallery/stats.asp"), "old stats");
    writeBytes(q("gallery/diashow.htm"), "old show");

    // A mask without "#" gives no place for the picture number: nothing is written.
    modHTML::PageError error;
    EXPECT_EQ(modHTML::CreateStatsPage(m_values, galleryFolder(), q("T"), QString(), q("th_pic.jpg"),
                                       q("f.asp"), &error),
              5);
    EXPECT_EQ(error.number, 5);
    EXPECT_FALSE(error.text.isEmpty());
    error = {};
    EXPECT_EQ(modHTML::CreateDiaShow(m_values, galleryFolder(), q("T"), 3, 5, q("pic.jpg"), true, &error), 5);
    EXPECT_EQ(error.number, 5);
    EXPECT_EQ(readBytes(q("gallery/stats.asp")), QByteArray("old stats"));
    EXPECT_EQ(readBytes(q("gallery/diashow.htm")), QByteArray("old show"));

    // The gallery folder has gone.
    const QString missing = path(q("missing"));
    error = {};
    const QString reason = q("\" cannot be written: No such file or directory");
    EXPECT_EQ(
        modHTML::CreateStatsPage(m_values, missing, q("T"), QString(), q("th_pic#.jpg"), q("f.asp"), &error),
        76);
    EXPECT_EQ(error.text, q("Path not found: \"") + missing + q("/stats.asp") + reason);
    error = {};
    EXPECT_EQ(modHTML::CreateDiaShow(m_values, missing, q("T"), 3, 5, q("pic#.jpg"), true, &error), 76);
    EXPECT_EQ(error.text, q("Path not found: \"") + missing + q("/diashow.htm") + reason);
    EXPECT_FALSE(QDir(missing).exists());
}

// The functions file that the ASP box proposes is shipped with the program.
TEST_F(StatsAndSlideShowTest, ShippedAspFunctionsFileProvidesTheCounterFunctions) {
    QFile file(q(MIROVANT_DATA_DIR "/kivRYXFunctions.asp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(QFile::exists(path(q("kivRYXFunctions.asp")))) << "not copied into the program folder";

    // Windows-1252 with CR LF: no byte that code page leaves undefined, no bare CR or LF.
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
        EXPECT_FALSE(bytes.contains(undefined));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r"), bytes.count("\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));

    const QString text = QString::fromLatin1(bytes);
    for (const char* name : {"SetHitCounter", "GetHitCount", "InitSessionDSN"}) {
        const QRegularExpression definition(
            QStringLiteral(R"(^\s*(Public\s+)?(Sub|Function)\s+%1\b)").arg(q(name)),
            QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
        EXPECT_TRUE(definition.match(text).hasMatch()) << name;
    }
    EXPECT_TRUE(text.contains(q("Session(\"DBDSN\")"), Qt::CaseInsensitive));

    // The counter's statements take the key as a parameter: no statement on the table joins text.
    const QStringList lines = text.split(q("\r\n"));
    int statements = 0;
    for (const QString& line : lines) {
        if (!line.contains(q("tblCountHits")) || line.trimmed().startsWith(u'\''))
            continue;
        if (!line.contains(QRegularExpression(q(R"(\b(SELECT|UPDATE|INSERT)\b)"))))
            continue;
        ++statements;
        EXPECT_FALSE(line.contains(u'&')) << line.toStdString();
        EXPECT_TRUE(line.contains(u'?')) << line.toStdString();
    }
    EXPECT_GE(statements, 3) << "select, update and insert of a hit";
}

} // namespace
