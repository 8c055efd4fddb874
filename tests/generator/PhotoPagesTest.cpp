#include "PagesFixture.h"

#include "core/Language.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "generator/BuildRecord.h"
#include "generator/PageValues.h"
#include "generator/PhotoPages.h"
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ExifJpeg.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

using modHTML::PageSwitches;
using modHTML::PhotoPageArgs;
using modHTML::PhotoProgress;

QString q(const char* text) {
    return QString::fromUtf8(text);
}

class PhotoPagesTest : public pages_test::PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        m_savedTextFile = gPicTextFile;
        gPicTextFile = gallery::pictureTextFile(gCurrentGallery);
        ASSERT_NE(modIni::WriteIni(gCurrentGallery, q("IconIndex"),
                                   q("/opt/mirovant/GalleryImages/gindex.gif"), QString()),
                  0);
    }
    void TearDown() override {
        gPicTextFile = m_savedTextFile;
        PagesTest::TearDown();
    }

    QString pagesFolder() const { return galleryFolder() + q("/pages"); }
    QString page(int n, const char* ext = "htm") const {
        return pagesFolder() + q("/page_") + QString::number(n).rightJustified(4, u'0') + u'.' + q(ext);
    }

    // A plain gallery of n pictures named IMG_0001.JPG and on.
    PhotoPageArgs plain(int n) const {
        PhotoPageArgs a;
        a.galleryFolder = galleryFolder();
        a.title = q("Mosel & Saar");
        a.pictureCount = n;
        a.thumbPrefix = q("th_");
        a.fileMask = q("pic#.jpg");
        a.rows = 5;
        a.perRow = 8;
        a.showTitle = true;
        for (int i = 1; i <= n; ++i)
            a.pictures << q("IMG_") + QString::number(i).rightJustified(4, u'0') + q(".JPG");
        return a;
    }

    void plainPageValues() {
        PageSwitches s;
        s.indexStyle = 1;
        setPageValues(s, QString());
    }

    // The lines of a written page that contain the text.
    QStringList linesWith(const QString& file, const char* text) const {
        QStringList found;
        for (const QByteArray& line : readBytes(file).split('\n'))
            if (line.contains(text))
                found << QString::fromLatin1(line.trimmed());
        return found;
    }

private:
    QString m_savedTextFile;
};

QByteArray smallJpeg(int width, int height) {
    const std::optional<platform::Picture> picture = platform::Picture::canvas(width, height, {200, 120, 40});
    if (!picture)
        return {};
    return platform::encodeJpeg(*picture, {}).value_or(QByteArray());
}

struct GoldenCase {
    const char* name;
    PhotoPageArgs args;
    PageSwitches switches;
    const char* showFooter;
    const char* backImageUrl;
    // Written page -> expected page.
    std::vector<std::pair<QString, const char*>> compared;
};

TEST_F(PhotoPagesTest, PhotoPagesMatchTheExpectedPagesByteForByte) {
    // Five pictures, two per index page, caption below the picture; picture 3 is listed under a name
    // of its own and is the only one with a caption and a picture file.
    PhotoPageArgs five = plain(5);
    five.rows = 1;
    five.perRow = 2;
    five.pictures[2] = q("Holiday.JPEG");
    PageSwitches fiveSwitches;
    fiveSwitches.indexStyle = 2;
    fiveSwitches.showTopLine = true;

    // An ASP gallery of two pictures, centred, with a background picture, a target frame, picture
    // numbers and borders, no title, no index pages and the caption above the picture.
    PhotoPageArgs two = plain(2);
    two.title = q("Urlaub \"Süd\"");
    two.thumbPrefix = q("t-");
    two.fileMask = q("urlaub_#.jpg");
    two.targetFrame = q("main");
    two.aspFile = q("kivRYXFunctions.asp");
    two.showTitle = false;
    two.pictures = QStringList{q("Strand 1.jpg"), q("Strand 2.jpg")};
    PageSwitches twoSwitches;
    twoSwitches.center = true;
    twoSwitches.showPicNrs = true;
    twoSwitches.showPicBorder = true;
    twoSwitches.showPicTextAbove = true;

    const GoldenCase cases[] = {
        {"htm, index pages, caption below",
         five,
         fiveSwitches,
         "1",
         "",
         {{page(1), "photo_a_0001.htm"}, {page(3), "photo_a_0003.htm"}, {page(5), "photo_a_0005.htm"}}},
        {"asp, centred, caption above",
         two,
         twoSwitches,
         "0",
         "images/backpic.JPG",
         {{page(2, "asp"), "photo_b_0002.asp"}}},
    };

    ASSERT_TRUE(gallery::storeCaption(gPicTextFile, q("Holiday.JPEG"), {},
                                      q("Café an der Mosel – Anna's Lieblingsplatz")));
    // Picture 3 of the first gallery is listed as Holiday.JPEG: the caption stored for its output
    // name must not be used.
    ASSERT_TRUE(gallery::storeCaption(gPicTextFile, q("pic0003.jpg"), {}, q("wrong key")));
    ASSERT_TRUE(gallery::storeCaption(gPicTextFile, q("Strand 2.jpg"), {}, q("Strand bei Nacht")));
    ASSERT_TRUE(QDir().mkpath(galleryFolder() + q("/pictures")));
    writeBytes(galleryFolder() + q("/pictures/pic0003.jpg"), smallJpeg(40, 30));

    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pagesFolder()).removeRecursively();
        setPageValues(c.switches, q(c.showFooter));
        m_values.gBackImageUrl = q(c.backImageUrl);
        modHTML::PageError error;
        EXPECT_EQ(modHTML::CreatePhotoPages(m_values, c.args, {}, &error), 0) << error.text.toStdString();
        EXPECT_EQ(QDir(pagesFolder()).entryList(QDir::Files).size(), c.args.pictureCount);
        for (const auto& [written, expected] : c.compared)
            expectSameAsGolden(written, q(expected));
    }
}

TEST_F(PhotoPagesTest, PicturesNamedAlikeButForLetterCaseCarryTheirOwnCaptions) {
    plainPageValues();
    // A.jpg's caption was stored while it was alone; a.jpg's beside it, under a key of its own.
    writeBytes(gPicTextFile, "[PicText]\r\nA.jpg=Gross A\r\n/a.jpg=klein a\r\n");
    PhotoPageArgs args = plain(2);
    args.pictures = QStringList{q("A.jpg"), q("a.jpg")};
    ASSERT_EQ(modHTML::CreatePhotoPages(m_values, args, {}, nullptr), 0);
    EXPECT_EQ(linesWith(page(1), "Gross A").size(), 1);
    EXPECT_TRUE(linesWith(page(1), "klein a").isEmpty());
    EXPECT_EQ(linesWith(page(2), "klein a").size(), 1);
    EXPECT_TRUE(linesWith(page(2), "Gross A").isEmpty());
}

TEST_F(PhotoPagesTest, IndexLinkFollowsThePicturesPerIndexPage) {
    plainPageValues();
    ASSERT_EQ(modHTML::CreatePhotoPages(m_values, plain(41), {}, nullptr), 0);
    const struct {
        int picture;
        const char* index;
    } cases[] = {{1, "../index.htm"}, {40, "../index.htm"}, {41, "../index02.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const QStringList links = linesWith(page(c.picture), "<a href=../index");
        ASSERT_EQ(links.size(), 1);
        EXPECT_TRUE(links[0].startsWith(q("<a href=") + q(c.index) + u'>')) << links[0].toStdString();
    }
}

TEST_F(PhotoPagesTest, PictureSizeComesFromThePictureFileHeader) {
    plainPageValues();
    ASSERT_TRUE(QDir().mkpath(galleryFolder() + q("/pictures")));
    // A GIF header is enough: the size is read, not decoded.
    const QByteArray gif = QByteArray("GIF89a") + QByteArray::fromHex("2c01c800") + QByteArray(16, '\0');
    const struct {
        const char* name;
        QByteArray bytes; // empty: no file
        const char* size;
    } cases[] = {
        {"jpeg", smallJpeg(33, 17), "width=33 height=17"},
        // A copied photo stored on its side is shown upright by the browser.
        {"jpeg to be turned a quarter",
         testing_support::withExifSegment(smallJpeg(33, 17), testing_support::orientationBlock(6)),
         "width=17 height=33"},
        {"jpeg mirrored",
         testing_support::withExifSegment(smallJpeg(33, 17), testing_support::orientationBlock(2)),
         "width=33 height=17"},
        {"gif", gif, "width=300 height=200"},
        {"not a picture", QByteArray("no picture in here"), "width=0 height=0"},
        {"missing", QByteArray(), "width=0 height=0"},
    };
    const int n = static_cast<int>(std::size(cases));
    for (int i = 1; i <= n; ++i)
        if (!cases[i - 1].bytes.isEmpty())
            writeBytes(galleryFolder() + q("/pictures/pic000") + QString::number(i) + q(".jpg"),
                       cases[i - 1].bytes);
    ASSERT_EQ(modHTML::CreatePhotoPages(m_values, plain(n), {}, nullptr), 0);
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(cases[i - 1].name);
        EXPECT_EQ(linesWith(page(i), "<img src=../pictures/"),
                  QStringList{q("<img src=../pictures/pic000") + QString::number(i) + q(".jpg ") +
                              q(cases[i - 1].size) + q(" style='border-width: 0'></td></tr>")});
    }
}

// An only-new run gives the pages of a full run: a page whose text changed (new neighbours in its film
// strip, a new caption, a page edited by hand) or that is missing is written; one whose file holds its
// text already is left as it is (the same file: its time and node stay).
TEST_F(PhotoPagesTest, OnlyNewWritesThePagesWhoseTextChangedAndLeavesTheRest) {
    plainPageValues();
    const struct {
        const char* name;
        int before;       // pictures of the full run before
        int after;        // pictures of the only-new run
        int captionOf;    // picture whose caption changes between the runs (0: none)
        int editedByHand; // page overwritten between the runs (0: none)
        int deleted;      // page deleted between the runs (0: none)
        std::set<int> written;
    } cases[] = {
        {"three new after ten", 10, 13, 0, 0, 0, {8, 9, 10, 11, 12, 13}},
        {"a caption changed", 4, 4, 2, 0, 0, {2}},
        {"a page edited and one deleted", 4, 4, 0, 3, 1, {1, 3}},
        {"nothing new", 4, 4, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pagesFolder()).removeRecursively();
        QFile::remove(gPicTextFile);
        ASSERT_TRUE(gallery::storeCaption(gPicTextFile, q("IMG_0002.JPG"), {}, q("Mosel")));
        ASSERT_EQ(modHTML::CreatePhotoPages(m_values, plain(c.before), {}, nullptr), 0);
        std::map<int, platform::FileStamp> stamps;
        for (int i = 1; i <= c.before; ++i)
            stamps[i] = *platform::fileStamp(page(i));
        if (c.captionOf) {
            ASSERT_TRUE(gallery::storeCaption(
                gPicTextFile, q("IMG_000") + QString::number(c.captionOf) + q(".JPG"), {}, q("Saar")));
        }
        if (c.editedByHand)
            writeBytes(page(c.editedByHand), "edited\r\n");
        if (c.deleted)
            QFile::remove(page(c.deleted));
        for (int i = 1; i <= c.after; ++i) {
            if (const auto now = platform::fileStamp(page(i)))
                stamps[i] = *now;
            else
                stamps.erase(i);
        }

        PhotoPageArgs a = plain(c.after);
        a.onlyNew = true;
        ASSERT_EQ(modHTML::CreatePhotoPages(m_values, a, {}, nullptr), 0);
        std::set<int> written;
        for (int i = 1; i <= c.after; ++i)
            if (!stamps.contains(i) || platform::fileStamp(page(i)) != stamps[i])
                written.insert(i);
        EXPECT_EQ(written, c.written);

        // What a full run writes, byte for byte.
        std::map<int, QByteArray> onlyNew;
        for (int i = 1; i <= c.after; ++i)
            onlyNew[i] = readBytes(page(i));
        ASSERT_EQ(modHTML::CreatePhotoPages(m_values, plain(c.after), {}, nullptr), 0);
        for (int i = 1; i <= c.after; ++i)
            EXPECT_EQ(onlyNew[i], readBytes(page(i))) << i;
    }
}

// With the build record, only new photos makes again just the pages whose inputs changed and passes
// over the rest without making or reading them; what it leaves is what a full run writes, byte for
// byte. Each kind of input that shows on a page is changed in turn.
TEST_F(PhotoPagesTest, OnlyNewMakesNoPageWhoseInputsAreAsTheRecordNotedThem) {
    ASSERT_TRUE(QDir().mkpath(galleryFolder() + q("/pictures")));
    for (int i = 1; i <= 11; ++i)
        writeBytes(galleryFolder() + q("/pictures/pic") + QString::number(i).rightJustified(4, u'0') +
                       q(".jpg"),
                   smallJpeg(40 + i, 30));
    const QString languageCopy = path(q("pages.lng"));
    writeBytes(languageCopy, readBytes(gLanguageFile));
    gLanguageFile = languageCopy;

    PageSwitches switches;
    switches.indexStyle = 1;
    const struct {
        const char* name;
        std::function<void(PhotoPageArgs&, PageSwitches&)> change;
        int made; // of the 10 pages (11 when a picture is added)
    } cases[] = {
        {"nothing", [](PhotoPageArgs&, PageSwitches&) {}, 0},
        {"a caption",
         [](PhotoPageArgs&, PageSwitches&) {
             ASSERT_TRUE(gallery::storeCaption(gPicTextFile, q("IMG_0004.JPG"), {}, q("Saar")));
         },
         1},
        // Pictures 8 to 10 show the new one in their film strip; 10 gets an active next icon.
        {"a picture added at the end",
         [](PhotoPageArgs& a, PageSwitches&) {
             a.pictureCount = 11;
             a.pictures << q("IMG_0011.JPG");
         },
         4},
        {"a picture of another size",
         [this](PhotoPageArgs&, PageSwitches&) {
             writeBytes(galleryFolder() + q("/pictures/pic0006.jpg"), smallJpeg(90, 20));
         },
         1},
        {"a page deleted and one edited by hand",
         [this](PhotoPageArgs&, PageSwitches&) {
             QFile::remove(page(3));
             writeBytes(page(7), "edited\r\n");
         },
         2},
        {"the title", [](PhotoPageArgs& a, PageSwitches&) { a.title = q("Saar & Mosel"); }, 10},
        // Two pictures per index page: pictures 3 to 10 link to other index pages than before (and
        // a setting that all pages share makes them all again).
        {"the pictures per index page",
         [](PhotoPageArgs& a, PageSwitches&) {
             a.rows = 1;
             a.perRow = 2;
         },
         10},
        {"the file mask", [](PhotoPageArgs& a, PageSwitches&) { a.fileMask = q("bild#.jpg"); }, 10},
        {"a look setting", [](PhotoPageArgs&, PageSwitches& s) { s.showPicNrs = true; }, 10},
        // Shows only on the page with a caption, yet every page is made again to find out.
        {"the caption above the picture", [](PhotoPageArgs&, PageSwitches& s) { s.showPicTextAbove = true; },
         10},
        {"a colour",
         [](PhotoPageArgs&, PageSwitches&) {
             ASSERT_NE(modIni::WriteIni(gCurrentGallery, q("ColorHover"), q("255"), QString()), 0);
         },
         10},
        {"an icon",
         [](PhotoPageArgs&, PageSwitches&) {
             ASSERT_NE(modIni::WriteIni(gCurrentGallery, q("IconNextActive"), q("/x/gnext2.gif"), QString()),
                       0);
         },
         10},
        {"a word of the language",
         [&languageCopy](PhotoPageArgs&, PageSwitches&) {
             ASSERT_NE(modIni::WriteIni(q("Translations"), q("122"), q("Zurueck"), languageCopy), 0);
         },
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pagesFolder()).removeRecursively();
        QFile::remove(gPicTextFile);
        ASSERT_TRUE(gallery::storeCaption(gPicTextFile, q("IMG_0002.JPG"), {}, q("Mosel")));
        const QString lookBefore = modIni::ReadIni(gCurrentGallery, q("ColorHover"), QString(), QString());
        const QString iconBefore =
            modIni::ReadIni(gCurrentGallery, q("IconNextActive"), QString(), QString());
        const QString wordBefore = modIni::ReadIni(q("Translations"), q("122"), QString(), languageCopy);
        const auto restore = qScopeGuard([&] {
            modIni::WriteIni(gCurrentGallery, q("ColorHover"), lookBefore, QString());
            modIni::WriteIni(gCurrentGallery, q("IconNextActive"), iconBefore, QString());
            modIni::WriteIni(q("Translations"), q("122"), wordBefore, languageCopy);
        });
        PageSwitches s = switches;
        setPageValues(s, QString());
        // Each build reads the record as the last one left it.
        const QString recordFile = path(q("Holiday.built"));
        QFile::remove(recordFile);
        generator::BuildRecord record;
        PhotoPageArgs a = plain(10);
        a.record = &record;
        ASSERT_EQ(modHTML::CreatePhotoPages(m_values, a, {}, nullptr), 0);
        ASSERT_TRUE(record.save(recordFile));

        c.change(a, s);
        setPageValues(s, QString());
        record = generator::BuildRecord::load(recordFile);
        a.onlyNew = true;
        int made = -1;
        a.pagesMade = &made;
        ASSERT_EQ(modHTML::CreatePhotoPages(m_values, a, {}, nullptr), 0);
        EXPECT_EQ(made, c.made);

        std::map<int, QByteArray> onlyNew;
        for (int i = 1; i <= a.pictureCount; ++i)
            onlyNew[i] = readBytes(page(i));
        PhotoPageArgs full = a;
        full.onlyNew = false;
        full.record = nullptr;
        ASSERT_EQ(modHTML::CreatePhotoPages(m_values, full, {}, nullptr), 0);
        for (int i = 1; i <= a.pictureCount; ++i)
            EXPECT_EQ(onlyNew[i], readBytes(page(i))) << i;
    }
}

TEST_F(PhotoPagesTest, ProgressShowsEveryPageWithItsPercentageAndIsHiddenAtTheEnd) {
    plainPageValues();
    QStringList seen;
    PhotoProgress progress;
    progress.show = [&] { seen << q("show"); };
    progress.update = [&](int percent, const QString& caption) {
        seen << QString::number(percent) + u'|' + caption;
    };
    progress.hide = [&] { seen << q("hide"); };
    PhotoPageArgs a = plain(8);
    a.aspFile = q("kivRYXFunctions.asp");
    ASSERT_EQ(modHTML::CreatePhotoPages(m_values, a, progress, nullptr), 0);
    ASSERT_EQ(seen.size(), 10);
    EXPECT_EQ(seen.first(), q("show"));
    // 12.5 goes to the even neighbour.
    EXPECT_EQ(seen[1], q("12|Creating photo page PAGE_0001.ASP (12%)"));
    EXPECT_EQ(seen[4], q("50|Creating photo page PAGE_0004.ASP (50%)"));
    EXPECT_EQ(seen[8], q("100|Creating photo page PAGE_0008.ASP (100%)"));
    EXPECT_EQ(seen.last(), q("hide"));
}

TEST_F(PhotoPagesTest, NoPicturesStillCreateThePagesFolder) {
    plainPageValues();
    EXPECT_EQ(modHTML::CreatePhotoPages(m_values, plain(0), {}, nullptr), 0);
    EXPECT_TRUE(QFileInfo(pagesFolder()).isDir());
    EXPECT_TRUE(QDir(pagesFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(PhotoPagesTest, CancelStopsAfterThePageInHand) {
    plainPageValues();
    const struct {
        const char* name;
        bool onlyNew;
        std::set<int> present;
        int cancelAt; // the progress update during which the cancel button is clicked
        std::set<int> written;
    } cases[] = {
        {"full run", false, {}, 2, {1, 2}},
        // Every page is made and compared, so a stale page before the cancel is brought up to date.
        {"only new", true, {1, 2, 3}, 4, {1, 2, 3, 4}},
    };
    const QByteArray old("kept from the last build\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pagesFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pagesFolder()));
        for (int i : c.present)
            writeBytes(page(i), old);
        bool cancel = false;
        bool hidden = false;
        PhotoProgress progress;
        progress.update = [&](int, const QString& caption) {
            if (caption.contains(QString::number(c.cancelAt).rightJustified(4, u'0')))
                cancel = true;
        };
        progress.cancelRequested = [&cancel] { return cancel; };
        progress.hide = [&] { hidden = true; };
        PhotoPageArgs a = plain(6);
        a.onlyNew = c.onlyNew;
        EXPECT_EQ(modHTML::CreatePhotoPages(m_values, a, progress, nullptr), 999);
        EXPECT_TRUE(hidden);
        std::set<int> written;
        for (int i = 1; i <= 6; ++i)
            if (QFileInfo(page(i)).isFile() && readBytes(page(i)) != old)
                written.insert(i);
        EXPECT_EQ(written, c.written);
    }
}

TEST_F(PhotoPagesTest, PagesThatCannotBeWrittenReportAnErrorAndLeaveTheProgressShowing) {
    plainPageValues();
    bool hidden = false;
    PhotoProgress progress;
    progress.hide = [&] { hidden = true; };

    // The gallery folder has gone: nothing is created, not even the folder.
    PhotoPageArgs a = plain(3);
    a.galleryFolder = path(q("missing"));
    modHTML::PageError error;
    EXPECT_EQ(modHTML::CreatePhotoPages(m_values, a, progress, &error), 76);
    EXPECT_EQ(error.text, q("Path not found"));
    EXPECT_FALSE(QFileInfo::exists(a.galleryFolder));

    // The second page's name is taken by a folder: the first page stays, the error is reported.
    ASSERT_TRUE(QDir().mkpath(page(2)));
    error = {};
    EXPECT_EQ(modHTML::CreatePhotoPages(m_values, plain(3), progress, &error), 75);
    EXPECT_EQ(error.text, q("Path/File access error: \"%1\" cannot be written: Is a directory").arg(page(2)));
    EXPECT_TRUE(QFileInfo(page(1)).isFile());
    EXPECT_FALSE(QFileInfo::exists(page(3)));

    // Picture numbers past the 16-bit limit.
    QDir(pagesFolder()).removeRecursively();
    error = {};
    PhotoPageArgs many = plain(0);
    many.pictureCount = 32768;
    EXPECT_EQ(modHTML::CreatePhotoPages(m_values, many, progress, &error), 6);
    EXPECT_FALSE(QFileInfo::exists(pagesFolder()));

    // A file in the pages folder's place: the folder cannot be made, and the system says why.
    ASSERT_TRUE(QFile(pagesFolder()).open(QIODevice::WriteOnly));
    error = {};
    EXPECT_EQ(modHTML::CreatePhotoPages(m_values, plain(3), progress, &error), 75);
    EXPECT_EQ(error.text, q("Path/File access error: \"%1\" cannot be made: File exists").arg(pagesFolder()));
    EXPECT_FALSE(hidden);
}

} // namespace
