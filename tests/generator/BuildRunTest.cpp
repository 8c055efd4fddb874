/*
 * Runs whole gallery builds over small generated photos and judges them by what they leave: files,
 * progress lines, calls to the window and the page writers, and the returned outcome. The fixture
 * fills one BuildSnapshot; a test sets tasks in it and hands it to runBuild with a recording host
 * and with recording or real page writers. Several tests repeat a build with a lookahead of 0 and
 * of some pictures, since working ahead must not change the result. The snapshot, the settings
 * file and the build record carry over from one build to the next within a test, so the order of
 * the builds matters.
 */
#include "generator/BuildRun.h"
#include "core/Language.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "generator/OutputMaker.h"
#include "generator/PageValues.h"
#include "platform/FileBuffer.h"
#include "platform/IniFile.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ExifJpeg.h"
#include "support/JpegMarkers.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSize>
#include <QUrl>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using generator::BuildEnd;
using platform::MsgAnswer;

// Stands in for the window: it notes what the build asks for, in order. The two callbacks run
// inside the build's own calls, so a test can change a setting or ask for a cancel at an exact
// step of the build.
class FakeHost : public generator::BuildHost {
public:
    QStringList calls;
    QStringList progress;
    int yields = 0;
    std::function<void(int)> onYield;    // called with the number of yields so far
    std::function<void(int)> onProgress; // called with the number of progress updates so far
    bool running = false;
    bool cancel = false;
    QString backImageUrl; // what the images folder gives the pages

    void setRunning(bool r) override {
        running = r;
        calls << (r ? "freeze" : "free");
    }
    void startProgress() override { calls << "start"; }
    // Progress goes to a list of its own as "percent|caption", so the calls can be compared
    // without progress lines among them. The line is added before the callback runs, so the
    // callback counts from 1.
    void updateProgress(int percent, const QString& caption) override {
        progress << QString::number(percent) + "|" + caption;
        if (onProgress)
            onProgress(static_cast<int>(progress.size()));
    }
    void hideProgress() override { calls << "hide"; }
    // Clearing the status text leaves no trace; only a text that says something is noted.
    void setStatusText(const QString& t) override {
        if (!t.isEmpty())
            calls << "status:" + t;
    }
    void yield() override {
        // Counted before the callback, which therefore sees 1 at the first yield.
        ++yields;
        if (onYield)
            onYield(yields);
    }
    // The build asks for this flag itself, so a test that sets it from onYield cancels at the next
    // time the build looks.
    bool cancelRequested() override { return cancel; }
    void clearBuildTasks() override { calls << "clear"; }
    // Copies nothing and reports success. The pages get the address a test has set, or an empty
    // one.
    bool copyGalleryImages(const QString&, QString* url, QString*) override {
        calls << "images";
        *url = backImageUrl;
        return true;
    }
};

// Writes no files. Each writer notes its name and a copy of the values it was handed, so a test
// can check afterwards which page steps ran, in what order and with what. A result of 0 lets the
// build go on.
class FakeWriters : public generator::PageWriters {
public:
    QStringList calls;
    int indexResult = 0;
    int photoResult = 0;
    QList<modHTML::PageValues> values; // as each writer was handed them
    int indexPages(const generator::BuildSnapshot&, const modHTML::PageValues& v,
                   generator::BuildHost&) override {
        calls << "index";
        values << v;
        return indexResult;
    }
    int diaShow(const generator::BuildSnapshot&, const modHTML::PageValues& v) override {
        calls << "diashow";
        values << v;
        return 0;
    }
    int statsPage(const generator::BuildSnapshot&, const modHTML::PageValues& v) override {
        calls << "stats";
        values << v;
        return 0;
    }
    int photoPages(const generator::BuildSnapshot&, const modHTML::PageValues& v, generator::BuildHost&,
                   generator::BuildRecord&) override {
        calls << "photos";
        values << v;
        return photoResult;
    }
    int styleSheet(const generator::BuildSnapshot&, const modHTML::PageValues& v) override {
        calls << "css";
        values << v;
        return 0;
    }
    // The outcome is expected to carry this text when a writer's result ends the build as an
    // error.
    QString lastErrorText() const override { return QStringLiteral("disk full"); }
};

// Holds one gallery ready to build, with no task set, together with the recording host, writers,
// dialogs and shell. A test adds photos, sets tasks and runs the build as often as it needs.
class BuildRunTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        // The base class goes first, because the paths below lie in the program folder it
        // provides.
        ProgramFolderTest::SetUp();
        gLanguageFile = path(QStringLiteral("kivryx_en.lng"));
        gCurrentGallery = QStringLiteral("Holiday");
        // Colours keep red in the low byte: 255 is pure red, and the 16711680 used further down,
        // 255 times 65536, is pure blue.
        modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("255"), QString());
        QDir().mkpath(path(QStringLiteral("pics")));
        QDir().mkpath(path(QStringLiteral("gallery")));
        m_snapshot.page.galleryFolder = path(QStringLiteral("gallery"));
        m_snapshot.pictureFolder = path(QStringLiteral("pics"));
        // The '#' gives way to the picture's number in four digits: picture 2 becomes pic0002.jpg
        // and its thumbnail th_pic0002.jpg. The numbers follow the order of m_snapshot.pictures,
        // not the names of the photos.
        m_snapshot.page.fileMask = QStringLiteral("pic#.jpg");
        m_snapshot.page.thumbPrefix = QStringLiteral("th_");
        m_snapshot.page.pixPerRow = QStringLiteral("8"); // 64-pixel thumbnails
        // The size for a photo lying across; an upright photo gets the two numbers swapped, 48 x
        // 64.
        m_snapshot.page.resolutionX = QStringLiteral("64");
        m_snapshot.page.resolutionY = QStringLiteral("48");
        m_snapshot.page.indexRows = QStringLiteral("5");
        m_snapshot.page.intervalDiashow = QStringLiteral("3");
        m_snapshot.page.indexStyle = 1;
    }
    void TearDown() override {
        // Both names are globals and outlive the test object, so they are emptied here to keep
        // them from reaching the next test.
        gCurrentGallery.clear();
        gLanguageFile.clear();
        ProgramFolderTest::TearDown();
    }

    // A photo of the size, drawn after its name; padded after its end to fileSize bytes when given,
    // so that two photos can have the same file size.
    void addPicture(const QString& name, int w, int h, int fileSize = 0) {
        auto pic = platform::Picture::canvas(w, h, platform::Rgb{10, 200, 30});
        ASSERT_TRUE(pic);
        // The name's hash moves the light diagonal by 0 to 16 pixels, so that photos of one size
        // can differ in their pixels. The hash has to agree only within one run of the program.
        const int shift = static_cast<int>(qHash(name) % 17);
        for (int x = 0; x < w; ++x)
            pic->setPixel(x, (x + shift) % h, platform::Rgb{250, 250, 250});
        auto bytes = platform::encodeJpeg(*pic, platform::JpegOptions{});
        ASSERT_TRUE(bytes);
        // Padding can only lengthen a file, so a given fileSize must be at least the coded size.
        // With 0 the check passes for any photo.
        ASSERT_LE(bytes->size(), std::max<qsizetype>(fileSize, bytes->size()));
        if (fileSize > 0)
            bytes->append(QByteArray(fileSize - bytes->size(), '\0'));
        writeBytes(QStringLiteral("pics/") + name, *bytes);
        // A second call with the same name replaces the photo on disk and keeps its place, and so
        // its number, in the list.
        if (!m_snapshot.pictures.contains(name))
            m_snapshot.pictures << name;
    }
    QString out(const QString& rel) const { return path(QStringLiteral("gallery/") + rel); }
    bool exists(const QString& rel) const { return QFileInfo(out(rel)).isFile(); }
    // These two names follow the mask and the prefix set in SetUp and have to change together with
    // them.
    static QString thumbName(int n) {
        return QStringLiteral("thumbs/th_pic%1.jpg").arg(n, 4, 10, QChar(u'0'));
    }
    static QString pictureName(int n) {
        return QStringLiteral("pictures/pic%1.jpg").arg(n, 4, 10, QChar(u'0'));
    }
    // The record lies in the program folder, not in the gallery folder. Emptying the gallery
    // therefore leaves it in place, and a test that wants a fresh start removes it separately.
    QString recordFile() const { return path(QStringLiteral("Holiday.built")); }

    // Every file of thumbs/ and pictures/ with what tells one version of it from another.
    std::map<QString, platform::FileStamp> outputStamps() const {
        std::map<QString, platform::FileStamp> stamps;
        // The keys include the folder, as in "thumbs/th_pic0001.jpg", so they match what thumbName
        // and pictureName return.
        for (const QString& folder : {QStringLiteral("thumbs"), QStringLiteral("pictures")})
            for (const QString& name : QDir(out(folder)).entryList(QDir::Files))
                stamps[folder + u'/' + name] = *platform::fileStamp(out(folder + u'/' + name));
        return stamps;
    }

    // A full build of the same photos into a folder of its own gives the same files, byte for byte.
    void expectSameAsFullBuild(int lookahead) {
        // Only the onlyNew flag and the target folder differ from the build under test, so any
        // difference in the files comes from what that build kept or left behind.
        generator::BuildSnapshot full = m_snapshot;
        full.tasks.onlyNew = false;
        full.page.galleryFolder = path(QStringLiteral("full"));
        QDir(full.page.galleryFolder).removeRecursively();
        QDir().mkpath(full.page.galleryFolder);
        // A host of its own keeps this build's progress and calls out of m_host, which the calling
        // test may still examine.
        FakeHost host;
        ASSERT_EQ(generator::runBuild(full, host, m_writers, lookahead).end, BuildEnd::Finished);
        for (const QString& folder : {QStringLiteral("thumbs"), QStringLiteral("pictures")}) {
            const QStringList names = QDir(out(folder)).entryList(QDir::Files);
            // Comparing the lists of names first catches a file too many or too few; the loop
            // below then compares the contents.
            EXPECT_EQ(names, QDir(full.page.galleryFolder + u'/' + folder).entryList(QDir::Files));
            for (const QString& name : names)
                EXPECT_EQ(readBytes("gallery/" + folder + u'/' + name),
                          readBytes("full/" + folder + u'/' + name))
                    << name.toStdString();
        }
    }

    // Split at the line feed, so each line still ends in its carriage return. recordLine cuts that
    // off and editRecord puts it back.
    QList<QByteArray> recordLines() const { return readBytes(QStringLiteral("Holiday.built")).split('\n'); }
    QByteArray recordLine(int i) const { return recordLines().value(i).chopped(1); }
    // Finds an output's line by its first field, the percent-encoded path. The tab is part of the
    // search, so a longer path with the same beginning does not match. Returns -1 when the record
    // has no such line.
    int lineOf(const QString& output) const {
        const QList<QByteArray> lines = recordLines();
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QUrl::toPercentEncoding(out(output), "/ ") + '\t'))
                return i;
        return -1;
    }
    void editRecord(int i, const QByteArray& line) {
        QList<QByteArray> lines = recordLines();
        // Stops on the -1 that lineOf gives for an output without a line, before it is used as an
        // index.
        ASSERT_GE(i, 0);
        lines[i] = line + "\r";
        writeBytes(QStringLiteral("Holiday.built"), lines.join('\n'));
    }

    generator::BuildSnapshot m_snapshot;
    FakeHost m_host;
    FakeWriters m_writers;
    // Collects message boxes; the tests expect the build to show none and to leave the telling to
    // its caller.
    testing_support::ScriptedDialogs m_dialogs;
    testing_support::RecordingShell m_shell;
};

TEST_F(BuildRunTest, NoTaskShowsTheNoteAndChangesNothing) {
    addPicture(QStringLiteral("a.jpg"), 40, 30);
    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers);
    EXPECT_EQ(outcome.end, BuildEnd::NoTask);
    EXPECT_FALSE(outcome.ran());
    // The build ends before it freezes the window or starts the progress display.
    EXPECT_TRUE(m_host.calls.isEmpty());
    // Not even the empty thumbs and pictures folders have been made.
    EXPECT_TRUE(QDir(out(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(BuildRunTest, FullBuildMakesEveryPictureInOrderAndLeavesTheWindowToTellTheUser) {
    // The list order decides the numbers: b.JPG becomes picture 1 and a.jpeg picture 2, although a
    // sorts first.
    addPicture(QStringLiteral("b.JPG"), 300, 200);
    addPicture(QStringLiteral("a.jpeg"), 200, 300);
    QDir().mkpath(out(QStringLiteral("thumbs")));
    QDir().mkpath(out(QStringLiteral("pictures")));
    // The capital letters show that the emptying of the folder finds ".jpg" in any letter case.
    writeBytes(QStringLiteral("gallery/thumbs/old.JPG"), "x");
    writeBytes(QStringLiteral("gallery/pictures/keep.jpeg"), "x");
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.doIndex =
        m_snapshot.tasks.doPages = m_snapshot.tasks.doCSS = true;

    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 0);
    EXPECT_EQ(outcome.end, BuildEnd::Finished);
    EXPECT_TRUE(outcome.pagesWritten);
    EXPECT_TRUE(outcome.failedPictures.isEmpty());

    EXPECT_FALSE(exists(QStringLiteral("thumbs/old.JPG")));
    EXPECT_TRUE(exists(QStringLiteral("pictures/keep.jpeg"))); // only ".jpg" files are emptied out
    for (const char* f :
         {"thumbs/th_pic0001.jpg", "thumbs/th_pic0002.jpg", "pictures/pic0001.jpg", "pictures/pic0002.jpg"})
        EXPECT_TRUE(exists(QString::fromLatin1(f))) << f;
    const auto thumb = platform::decodeJpeg(readBytes(out(QStringLiteral("thumbs/th_pic0001.jpg"))));
    ASSERT_TRUE(thumb);
    // A thumbnail is square whatever the photo's shape: the 300 x 200 photo still gives 64 x 64,
    // filled up with the background colour.
    EXPECT_EQ(thumb->width(), 64);
    EXPECT_EQ(thumb->height(), 64);
    const auto portrait = platform::decodeJpeg(readBytes(out(QStringLiteral("pictures/pic0002.jpg"))));
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width(), 48); // stood up: ResY x ResX
    EXPECT_EQ(portrait->height(), 64);

    // Two photos with a thumbnail and a picture each make four updates. The percentage counts
    // photos, so the very first update already says 50, for photo 1 of 2.
    ASSERT_EQ(m_host.progress.size(), 4);
    EXPECT_TRUE(m_host.progress[0].startsWith(QStringLiteral("50|")));
    // The caption names both the output and the photo it is made from, each in capitals; these
    // searches mind letter case.
    EXPECT_TRUE(m_host.progress[0].contains(QStringLiteral("PIC0001.JPG")));
    EXPECT_TRUE(m_host.progress[0].contains(QStringLiteral("B.JPG")));
    EXPECT_TRUE(m_host.progress[0].endsWith(QStringLiteral(" - (50%)")));
    EXPECT_TRUE(m_host.progress[3].startsWith(QStringLiteral("100|")));

    // The slide show task is not set, so its writer is not called and no diashow.htm appears.
    EXPECT_EQ(m_writers.calls, (QStringList{"index", "photos", "css"}));
    EXPECT_TRUE(m_host.calls.contains(QStringLiteral("clear")));
    // The window has to be frozen before anything else is asked of it, and the images folder is
    // copied just once for the whole build.
    EXPECT_EQ(m_host.calls.first(), QStringLiteral("freeze"));
    EXPECT_EQ(m_host.calls.count(QStringLiteral("images")), 1);
    EXPECT_FALSE(exists(QStringLiteral("diashow.htm")));
    // The run says nothing itself; the window stays frozen until the caller has told the user.
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_TRUE(m_shell.opened.isEmpty());
    EXPECT_TRUE(m_host.running);
    m_host.calls.clear();
    // The caller ends the run with closeBuild once the user has been told; the progress display
    // goes before the window is freed.
    generator::closeBuild(m_host);
    EXPECT_EQ(m_host.calls, (QStringList{"hide", "free"}));
}

TEST_F(BuildRunTest, WorkingAheadGivesTheSameFilesAsOneAtATime) {
    // The widths run from 120 to 200 pixels, so a result stored under another photo's number would
    // change the compared bytes.
    for (int i = 0; i < 5; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 120 + 20 * i, 90);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    QList<QByteArray> sequential;
    for (int n = 1; n <= 5; ++n)
        sequential << readBytes(out(QStringLiteral("pictures/pic000%1.jpg").arg(n)))
                   << readBytes(out(QStringLiteral("thumbs/th_pic000%1.jpg").arg(n)));
    // The first build's files are removed, so the second one cannot pass by leaving them where
    // they are.
    QDir(out(QString())).removeRecursively();
    QDir().mkpath(out(QString()));
    FakeHost host2;
    ASSERT_EQ(generator::runBuild(m_snapshot, host2, m_writers, 4).end, BuildEnd::Finished);
    QList<QByteArray> ahead;
    for (int n = 1; n <= 5; ++n)
        ahead << readBytes(out(QStringLiteral("pictures/pic000%1.jpg").arg(n)))
              << readBytes(out(QStringLiteral("thumbs/th_pic000%1.jpg").arg(n)));
    EXPECT_EQ(ahead, sequential);
    // Progress is reported in list order with the same texts, even when the pictures themselves
    // are made ahead.
    EXPECT_EQ(host2.progress, m_host.progress);
}

TEST_F(BuildRunTest, PicturesMadeAheadFollowAColourChangedDuringTheBuild) {
    // The look dialogs stay usable while the pictures are made and store at once. A new background
    // colour stored while picture 2's progress shows applies from picture 2 on, whether or not that
    // picture was already being made ahead with the old one.
    for (int i = 0; i < 4; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 120, 60); // bands above and below on each output
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    // At 120 x 60 the photo is wider in shape than either output, so the corner pixel lies in the
    // band of background colour.
    const auto topLeft = [&](const char* rel) {
        const auto pic = platform::decodeJpeg(readBytes(out(QString::fromLatin1(rel))));
        return pic ? pic->pixel(0, 0) : platform::Rgb{};
    };
    // JPEG coding shifts colours slightly, so these ask for a clear red or a clear blue instead of
    // an exact value.
    const auto isRed = [](platform::Rgb c) { return c.r > 200 && c.b < 60; };
    const auto isBlue = [](platform::Rgb c) { return c.b > 200 && c.r < 60; };
    for (int lookahead : {0, 3}) {
        SCOPED_TRACE(lookahead);
        // The pass before has left blue in the settings file, so red is stored again first.
        modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("255"), QString());
        m_host.progress.clear();
        // Updates come in the order thumbnail 1, picture 1, thumbnail 2, so the third one is where
        // photo 2 begins.
        m_host.onProgress = [](int n) {
            if (n == 3) // picture 2's thumbnail
                modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("16711680"),
                                 QString());
        };
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        EXPECT_TRUE(isRed(topLeft("thumbs/th_pic0001.jpg")));
        EXPECT_TRUE(isRed(topLeft("pictures/pic0001.jpg")));
        // Photo 2 is the first after the change and photo 4 the last. With a lookahead of 3 both
        // may have been started with red, and that work must not reach the disk.
        for (const char* rel : {"thumbs/th_pic0002.jpg", "pictures/pic0002.jpg", "thumbs/th_pic0004.jpg",
                                "pictures/pic0004.jpg"})
            EXPECT_TRUE(isBlue(topLeft(rel))) << rel;
    }
    m_host.onProgress = nullptr;
}

// Another program may edit the settings file while pictures are made and put the old modification
// time back, as "touch -d" does; the file keeps its node and its size. Each step reads the
// qualities as the file holds them then, so the edit applies from the next step on.
TEST_F(BuildRunTest, AnOutsideEditOfTheQualityWithItsOldTimePutBackAppliesFromTheNextStep) {
    for (int i = 0; i < 4; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 120, 90);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    // The first quantization table shows the quality: larger entries are coarser steps. A file
    // without tables gives zeros, which cannot pass for a coarser table in the comparison below.
    const auto lumaTable = [&](const QString& rel) {
        const auto tables = testing_support::quantTables(readBytes(out(rel)));
        return tables.empty() ? std::array<int, 64>{} : tables.front();
    };
    // Written in place with the same number of bytes, then given its old times again.
    const auto editInPlace = [&](const QByteArray& from, const QByteArray& to) {
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(iniPath()).constData(), &before), 0);
        QByteArray bytes = readBytes(QStringLiteral("Mirovant.ini"));
        // Both texts must have the same length, as 90 and 20 do, or the file's size would give the
        // edit away.
        ASSERT_TRUE(bytes.contains(from));
        bytes.replace(from, to);
        // Opened without O_TRUNC and written over from the start, the file keeps its inode; a new
        // file renamed into its place would get another one.
        const int fd = ::open(QFile::encodeName(iniPath()).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, bytes.constData(), bytes.size(), 0), bytes.size());
        // The times are put back after the write, because the write itself sets a new modification
        // time.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(iniPath()).constData(), &after), 0);
        // These checks prove that inode, size and modification time are what they were, so none of
        // the three can tell the build of the edit. The change time is not among them, since
        // futimens cannot set it back.
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    };
    for (int lookahead : {0, 3}) {
        SCOPED_TRACE(lookahead);
        // The edit of the pass before has left 20 in the file, so each pass starts by storing 90.
        modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("CompressPicture"), QStringLiteral("90"),
                         QString());
        // The file has long settled when the edit comes, as in a build of many pictures.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        m_host.progress.clear();
        m_host.onProgress = [&](int n) {
            if (n == 3) // picture 2's thumbnail
                editInPlace("CompressPicture=90", "CompressPicture=20");
        };
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        // Photo 1 was finished before the third update, so its table is the one of quality 90 and
        // serves as the measure for the others.
        const std::array<int, 64> q90 = lumaTable(QStringLiteral("pictures/pic0001.jpg"));
        for (const char* rel : {"pictures/pic0002.jpg", "pictures/pic0003.jpg", "pictures/pic0004.jpg"}) {
            const std::array<int, 64> table = lumaTable(QString::fromLatin1(rel));
            EXPECT_GT(table[0], q90[0]) << rel; // a coarser table: the lower quality
        }
    }
    // The callback refers to locals of this test, so it is taken off before they go out of scope.
    m_host.onProgress = nullptr;
}

TEST_F(BuildRunTest, CancelFinishesThePictureInHandAndWritesNothingAfter) {
    for (int i = 0; i < 4; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 80, 60);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.doIndex =
        m_snapshot.tasks.doCSS = true;
    // The second yield comes with photo 2 in hand. Its two files are still finished, and photo 3
    // must leave nothing.
    m_host.onYield = [this](int n) {
        if (n == 2)
            m_host.cancel = true;
    };
    for (int lookahead : {0, 3}) {
        // Each pass starts with an empty gallery folder, so the files listed below come from this
        // pass alone.
        QDir(out(QString())).removeRecursively();
        QDir().mkpath(out(QString()));
        m_dialogs.messages.clear();
        // The callback waits for exactly 2, so the count has to start again for the second pass.
        m_host.yields = 0;
        m_writers.calls.clear();
        m_host.calls.clear();
        EXPECT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Cancelled);
        EXPECT_TRUE(exists(QStringLiteral("pictures/pic0002.jpg")));
        EXPECT_FALSE(exists(QStringLiteral("thumbs/th_pic0003.jpg")));
        EXPECT_FALSE(exists(QStringLiteral("pictures/pic0003.jpg")));
        // Pictures made ahead of the cancel leave nothing behind, not even half-way files.
        EXPECT_EQ(QDir(out("pictures")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"pic0001.jpg", "pic0002.jpg"}));
        EXPECT_EQ(QDir(out("thumbs")).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"th_pic0001.jpg", "th_pic0002.jpg"}));
        // No page step runs after a cancel, and the tasks are not cleared.
        EXPECT_TRUE(m_writers.calls.isEmpty());
        EXPECT_FALSE(m_host.calls.contains(QStringLiteral("clear")));
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
        // With the flag still set, the next pass would be cancelled before its second picture.
        m_host.cancel = false;
    }
}

TEST_F(BuildRunTest, EveryWriterGetsThePageValuesOfThisBuildAlone) {
    addPicture(QStringLiteral("a.jpg"), 80, 60);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doIndex = m_snapshot.tasks.doDiaShow =
        m_snapshot.tasks.doPages = m_snapshot.tasks.doCSS = true;
    m_snapshot.page.center = true;
    m_snapshot.page.picBorder = false;
    m_snapshot.page.indexStyle = 2;
    m_host.backImageUrl = QStringLiteral("images/backpic.png");
    // A colour stored while the pictures are made is the one the pages get.
    m_host.onYield = [](int) {
        modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("16711680"), QString());
    };
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    m_host.onYield = nullptr;
    // The stats writer is missing because its step belongs to an ASP gallery, and aspGallery is
    // not set here.
    EXPECT_EQ(m_writers.calls, (QStringList{"index", "diashow", "photos", "css"}));
    ASSERT_EQ(m_writers.values.size(), 4);
    for (const modHTML::PageValues& v : m_writers.values) {
        EXPECT_EQ(v.gHtmlColorBack, modTools::ColorToHtml(16711680));
        EXPECT_EQ(v.gBackImageUrl, QStringLiteral("images/backpic.png"));
        EXPECT_TRUE(v.gCenterGallery);
        EXPECT_TRUE(v.gHasIndexPages);
        // Without a picture border the pages get a style that sets its width to 0; with one they
        // get an empty text, as the second build shows.
        EXPECT_EQ(v.gPicBorderStyle, QStringLiteral(" style='border-width: 0'"));
    }

    // The next build starts afresh: nothing of this one's values reaches its pages.
    m_writers.calls.clear();
    m_writers.values.clear();
    // Everything that shaped the first build's values is turned the other way here, so a value
    // carried over would show.
    m_host.backImageUrl.clear();
    m_snapshot.page.center = false;
    m_snapshot.page.indexStyle = 0;
    m_snapshot.page.picBorder = true;
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    // With indexStyle 0 the index writer is not called, which leaves the slide show, the photo
    // pages and the style sheet.
    ASSERT_EQ(m_writers.values.size(), 3);
    for (const modHTML::PageValues& v : m_writers.values) {
        EXPECT_EQ(v.gBackImageUrl, QString());
        EXPECT_FALSE(v.gCenterGallery);
        EXPECT_FALSE(v.gHasIndexPages);
        EXPECT_EQ(v.gPicBorderStyle, QString());
    }
}

// Only new photos gives the gallery a full build gives, made faster: an output is made again when
// the photo behind its number, or a setting that shapes it, is not what it was made from, and left
// alone (the same file) otherwise.
TEST_F(BuildRunTest, OnlyNewGivesWhatAFullBuildGivesAndLeavesUntouchedNumbersAlone) {
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    for (int lookahead : {0, 3}) {
        SCOPED_TRACE(lookahead);
        // Both passes need the same empty start. The record has to go too, since it lies outside
        // the gallery folder.
        QDir(path("pics")).removeRecursively();
        QDir(out(QString())).removeRecursively();
        QDir().mkpath(path("pics"));
        QDir().mkpath(out(QString()));
        QFile::remove(recordFile());
        m_snapshot.pictures.clear();
        m_snapshot.tasks.onlyNew = false;
        // Numbers 1 to 6: a, c, d, e, f, g.
        for (const char* name : {"a.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg"})
            addPicture(QString::fromLatin1(name), 120, 80, 4000);
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        const auto before = outputStamps();

        // b goes in between a and c, e is deleted, c is replaced by another photo of the same name
        // and size: a, b, c, d, f, g. Numbers 1, 5 and 6 show the photos they showed.
        QFile::remove(path("pics/e.jpg"));
        addPicture(QStringLiteral("c.jpg"), 80, 120, 4000);
        addPicture(QStringLiteral("b.jpg"), 100, 100);
        // Listing the folder again puts b between a and c; addPicture alone had added it at the
        // end. Number 2 is now b, number 3 is c and number 4 is d.
        m_snapshot.pictures = gallery::picturesIn(path("pics"));
        m_snapshot.tasks.onlyNew = true;
        m_host.progress.clear();
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        const auto after = outputStamps();
        for (int n = 1; n <= 6; ++n) {
            // Number 1 is still a, and because one photo came and one went, f and g are back at 5
            // and 6.
            const bool untouched = n == 1 || n == 5 || n == 6;
            // The stamps tell one written file from another, so an output made again with the very
            // same bytes would count as touched.
            EXPECT_EQ(after.at(thumbName(n)) == before.at(thumbName(n)), untouched) << n;
            EXPECT_EQ(after.at(pictureName(n)) == before.at(pictureName(n)), untouched) << n;
        }
        // Every thumbnail's progress shows; a picture's only when it is made.
        EXPECT_EQ(m_host.progress.filter(QStringLiteral("|Thumbnail ")).size(), 6);
        // The three pictures are those of numbers 2, 3 and 4.
        EXPECT_EQ(m_host.progress.filter(QStringLiteral("|Picture ")).size(), 3);

        // The last photo deleted: its files go as a full build removes them.
        QFile::remove(path("pics/g.jpg"));
        // The list loses its last entry by hand, to match the file just removed; the other photos
        // keep their numbers.
        m_snapshot.pictures.removeLast();
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        EXPECT_FALSE(exists(thumbName(6)));
        EXPECT_FALSE(exists(pictureName(6)));
        expectSameAsFullBuild(lookahead);

        // Nothing changed: nothing is made again. A changed thumbnail quality makes every thumbnail
        // again and no picture; a changed picture size every picture.
        const auto settled = outputStamps();
        // The full build just made went to another folder under the same gallery name. The outputs
        // in this folder must still count as current after it.
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        EXPECT_EQ(outputStamps(), settled);
        modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("CompressThumbnail"), QStringLiteral("50"),
                         QString());
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        // A picture's width is part of what it was made from, so 60 instead of 64 puts every
        // recorded picture out of date.
        m_snapshot.page.resolutionX = QStringLiteral("60");
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, lookahead).end, BuildEnd::Finished);
        const auto changed = outputStamps();
        // Five photos are left once e and g are gone and b has come in.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_NE(changed.at(thumbName(n)), settled.at(thumbName(n))) << n;
            EXPECT_NE(changed.at(pictureName(n)), settled.at(pictureName(n))) << n;
        }
        expectSameAsFullBuild(lookahead);
        // Both changes are taken back, because the settings file and the snapshot carry over to
        // the next pass.
        modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("CompressThumbnail"), QString(), QString());
        m_snapshot.page.resolutionX = QStringLiteral("64");
    }
}

// Each picture step reads its settings anew; from a settings file that stayed as it was, a build
// with nothing new looks up no key for its photos: no more lookups for three times the photos (the
// few there are come before the first photo, and may have been done by the builds before).
TEST_F(BuildRunTest, OnlyNewWithNothingChangedLooksUpNoSettingPerPhoto) {
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    // Key lines compared during the only-new build, by number of photos.
    std::map<int, quint64> lookups;
    for (int count : {4, 12}) {
        SCOPED_TRACE(count);
        QDir(out(QString())).removeRecursively();
        QDir().mkpath(out(QString()));
        QFile::remove(recordFile());
        m_snapshot.pictures.clear();
        for (int i = 0; i < count; ++i)
            addPicture(QStringLiteral("p%1.jpg").arg(i, 2, 10, QChar(u'0')), 40, 30);
        m_snapshot.tasks.onlyNew = false;
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers).end, BuildEnd::Finished);
        // Long enough after the last write of the settings file for its identity alone to tell a change.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        m_snapshot.tasks.onlyNew = true;
        const auto before = outputStamps();
        // The counter runs on across builds, so the share of the next build is the difference
        // between two readings.
        const quint64 compared = platform::iniKeyLinesCompared();
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers).end, BuildEnd::Finished);
        lookups[count] = platform::iniKeyLinesCompared() - compared;
        // Nothing may have been made again, or the lookups would be those of pictures being made
        // and the comparison would mean nothing.
        EXPECT_EQ(outputStamps(), before);
    }
    EXPECT_LE(lookups[12], lookups[4]);
}

// An output that is missing, or that is not the file the build left, is made again; so is every
// output the record cannot vouch for. A broken record is no record, never a failed build.
TEST_F(BuildRunTest, OnlyNewMakesAgainWhatTheRecordCannotVouchFor) {
    for (int i = 0; i < 3; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 90, 60);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    // Each case damages one thing in a finished gallery or its record and names the numbers that
    // have to be made again for it.
    const struct {
        const char* name;
        std::function<void()> change;
        std::set<int> remade; // numbers whose thumbnail is made again
    } cases[] = {
        {"nothing", [] {}, {}},
        {"a thumbnail deleted", [&] { QFile::remove(out(thumbName(2))); }, {2}},
        {"a thumbnail replaced by hand", [&] { writeBytes("gallery/" + thumbName(3), "mine"); }, {3}},
        {"no record", [&] { QFile::remove(recordFile()); }, {1, 2, 3}},
        {"a record of garbage",
         [&] { writeBytes(recordFile(), QByteArray("\0\xFF\t\r\n\t\t", 7)); },
         {1, 2, 3}},
        {"a record of another version", [&] { editRecord(0, "Mirovant build record 0"); }, {1, 2, 3}},
        // Files made by an older program, or by one whose decoder, scaler or encoder gives other
        // bytes, are not what this program makes of their photos.
        {"a record of the format before the maker was named",
         [&] { editRecord(0, "Mirovant build record 1"); },
         {1, 2, 3}},
        {"a record of another program version",
         [&] { editRecord(0, "Mirovant build record 2\t1.4.9 " + generator::referenceOutputsDigest()); },
         {1, 2, 3}},
        {"a record of a maker whose pictures come out otherwise",
         [&] { editRecord(0, recordLine(0).replace(generator::referenceOutputsDigest(), QByteArray(64, '0'))); },
         {1, 2, 3}},
        {"a line cut short", [&] { editRecord(lineOf(thumbName(2)), "%2Fcut\t12"); }, {2}},
        {"a number that is no number",
         [&] {
             // Overwrites the first two characters of the last field, the output's modification
             // time. The line keeps its seven fields, but the last one is no longer a number.
             QByteArray line = recordLine(lineOf(thumbName(1)));
             line.replace(line.lastIndexOf('\t') + 1, 2, "x9");
             editRecord(lineOf(thumbName(1)), line);
         },
         {1}},
    };
    // A full build first gives the gallery and the record that the cases start from.
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    m_snapshot.tasks.onlyNew = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This build repairs what the case before has damaged, so each case starts from a settled
        // gallery.
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 2).end, BuildEnd::Finished);
        const auto before = outputStamps();
        c.change();
        // Taken after the damage and before the build. A thumbnail replaced by hand therefore
        // counts as made again only if the build itself writes it.
        const auto changed = outputStamps();
        const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 2);
        EXPECT_EQ(outcome.end, BuildEnd::Finished);
        EXPECT_TRUE(outcome.failedPictures.isEmpty());
        const auto after = outputStamps();
        // A number belongs here when its thumbnail was missing after the damage or has another
        // stamp after the build.
        std::set<int> remade;
        for (int n = 1; n <= 3; ++n)
            if (!changed.count(thumbName(n)) || after.at(thumbName(n)) != changed.at(thumbName(n)))
                remade.insert(n);
        EXPECT_EQ(remade, c.remade);
        // A picture whose thumbnail alone went keeps its picture.
        for (int n = 1; n <= 3; ++n)
            if (!c.remade.count(n)) {
                // Where the record still vouches for a number, its picture must be the very same
                // file as before the damage.
                EXPECT_EQ(after.at(pictureName(n)), before.at(pictureName(n))) << n;
            }
        // Whatever first line the record had, the build leaves one with this program's own format
        // and maker.
        EXPECT_EQ(recordLine(0), "Mirovant build record 2\t" + generator::outputMaker());
    }
}

// The record spelled in other letter case (files brought over from a file system that ignored case)
// is the gallery's record all the same, as its caption file is: an only-new build finds it.
TEST_F(BuildRunTest, OnlyNewFindsTheRecordWhateverItsLetterCase) {
    for (int i = 0; i < 2; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 90, 60);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    ASSERT_TRUE(QFile::rename(recordFile(), path(QStringLiteral("HOLIDAY.built"))));
    const auto before = outputStamps();
    m_snapshot.tasks.onlyNew = true;
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    EXPECT_EQ(outputStamps(), before);
    // The build must not start a second record under the usual spelling beside the one it found.
    EXPECT_FALSE(QFile::exists(recordFile()));
}

// A stopped build records the files it made, and only those: the next build makes only the rest.
TEST_F(BuildRunTest, AStoppedBuildRecordsOnlyTheNumbersItMade) {
    for (int i = 0; i < 4; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 90, 60);
    // There is no record yet, so only-new has to make every photo, just as a full build would.
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.onlyNew = true;
    // Stops the build with photo 2 in hand, while up to three more may already be in work.
    m_host.onYield = [this](int n) {
        if (n == 2)
            m_host.cancel = true;
    };
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 3).end, BuildEnd::Cancelled);
    m_host.cancel = false;
    m_host.onYield = nullptr;
    EXPECT_EQ(QDir(out("thumbs")).entryList(QDir::Files), (QStringList{"th_pic0001.jpg", "th_pic0002.jpg"}));
    const auto stopped = outputStamps();
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 3).end, BuildEnd::Finished);
    const auto after = outputStamps();
    for (int n = 1; n <= 2; ++n) {
        // Equal stamps mean that the second build did not write these files again, so the stopped
        // build must have stored its record.
        EXPECT_EQ(after.at(thumbName(n)), stopped.at(thumbName(n))) << n;
        EXPECT_EQ(after.at(pictureName(n)), stopped.at(pictureName(n))) << n;
    }
    EXPECT_TRUE(exists(thumbName(4)));
    EXPECT_TRUE(exists(pictureName(4)));
}

// A photo that cannot be made leaves no file of another photo under its number: a full build
// would have removed it.
TEST_F(BuildRunTest, OnlyNewLeavesNoOtherPhotoUnderANumberThatCannotBeMade) {
    addPicture(QStringLiteral("a.jpg"), 90, 60);
    addPicture(QStringLiteral("b.jpg"), 90, 60);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    // The photo behind number 2 has changed, so its old outputs are out of date, and it cannot be
    // decoded, so nothing can take their place.
    writeBytes(QStringLiteral("pics/b.jpg"), "not a picture any more");
    m_snapshot.tasks.onlyNew = true;
    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 2);
    EXPECT_EQ(outcome.failedPictures, QStringList{"b.jpg"});
    // The failure of photo 2 does not touch the outputs of photo 1.
    EXPECT_TRUE(exists(thumbName(1)));
    EXPECT_FALSE(exists(thumbName(2)));
    EXPECT_FALSE(exists(pictureName(2)));
}

TEST_F(BuildRunTest, HalfWrittenFilesOfACrashedBuildGoEvenWhenOnlyNewPicturesAreMade) {
    addPicture(QStringLiteral("a.jpg"), 80, 60);
    QDir().mkpath(out(QStringLiteral("thumbs")));
    QDir().mkpath(out(QStringLiteral("pages")));
    // No process has a number this high: the build that left these has ended.
    const QStringList leftovers = {QStringLiteral("index.htm.~999999999-0.tmp"),
                                   QStringLiteral("thumbs/th_pic0001.jpg.~999999999-3.tmp"),
                                   QStringLiteral("pages/page_0001.htm.~999999999-7.tmp")};
    for (const QString& name : leftovers)
        writeBytes(QStringLiteral("gallery/") + name, "half");
    // This name ends in ".tmp" but lacks the ".~", the process number and the second number of a
    // half-written file, so it must stay.
    writeBytes(QStringLiteral("gallery/thumbs/keep.tmp"), "mine");
    // Only the thumbnail task is set, yet the leftovers in the gallery folder itself and in pages
    // have to go as well.
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.onlyNew = true;
    EXPECT_EQ(generator::runBuild(m_snapshot, m_host, m_writers, 0).end, BuildEnd::Finished);
    for (const QString& name : leftovers)
        EXPECT_FALSE(exists(name)) << name.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("thumbs/keep.tmp")));
    EXPECT_TRUE(exists(QStringLiteral("thumbs/th_pic0001.jpg")));
}

TEST_F(BuildRunTest, CorruptSourceStoresNothingAndTheBuildGoesOnAndSaysSo) {
    // The bytes begin as a JPEG file does, so the file is not plainly something else from its
    // first bytes on.
    writeBytes(QStringLiteral("pics/bad.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
    m_snapshot.pictures << QStringLiteral("bad.jpg");
    addPicture(QStringLiteral("good.jpg"), 80, 60);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 2);
    EXPECT_EQ(outcome.end, BuildEnd::Finished);
    EXPECT_FALSE(exists(QStringLiteral("thumbs/th_pic0001.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("pictures/pic0001.jpg")));
    // The broken photo keeps number 1 and the next one stays number 2. Numbers do not close up
    // over a failure, or every later file would show another photo.
    EXPECT_TRUE(exists(QStringLiteral("pictures/pic0002.jpg")));
    EXPECT_EQ(outcome.failedPictures, QStringList{"bad.jpg"});
    // No page task is set, so the build has finished without writing pages.
    EXPECT_FALSE(outcome.pagesWritten);
}

TEST_F(BuildRunTest, TheOutcomeNamesEveryPictureThatCouldNotBeMadeInListOrder) {
    // Empty, cut short, not a JPEG at all, and a name whose file has gone: each in list order, the
    // first five by name.
    addPicture(QStringLiteral("a.jpg"), 80, 60);
    // A coded photo cut to a third of its length begins correctly and lacks the rest.
    const QByteArray good = readBytes(QStringLiteral("pics/a.jpg"));
    const QList<std::pair<const char*, QByteArray>> bad = {
        {"empty.jpg", QByteArray()},         {"cut.jpg", good.left(good.size() / 3)},
        {"text.jpg", QByteArray("hello")},   {"png.jpg", QByteArray("\x89PNG\r\n\x1a\n", 8)},
        {"grey.jpg", QByteArray(100, '\0')}, {"zero.jpg", QByteArray(1, '\xFF')}};
    for (const auto& [name, bytes] : bad) {
        writeBytes(QStringLiteral("pics/") + QLatin1String(name), bytes);
        m_snapshot.pictures << QLatin1String(name);
    }
    // This name is in the list without a file behind it, as when a photo is deleted after the
    // folder was read.
    m_snapshot.pictures << QStringLiteral("gone.jpg");
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.doPages = true;
    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 2);
    EXPECT_EQ(outcome.end, BuildEnd::Finished);
    // Photos that fail do not keep the pages from being written.
    EXPECT_TRUE(outcome.pagesWritten);
    // The list follows the picture list, not the order in which the workers finish. a.jpg is
    // missing from it because it was made.
    EXPECT_EQ(outcome.failedPictures, (QStringList{"empty.jpg", "cut.jpg", "text.jpg", "png.jpg", "grey.jpg",
                                                   "zero.jpg", "gone.jpg"}));
}

TEST_F(BuildRunTest, PicturesWhoseNamesAreNotUtf8AreNamedWithThoseNotMade) {
    // No folder listing shows these names, so the picture list never held them.
    addPicture(QStringLiteral("good.jpg"), 80, 60);
    const QByteArray picture = readBytes(QStringLiteral("pics/good.jpg"));
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("pics"))) + '/';
    // Only the first two are pictures by their endings. The text file and the hidden file are
    // there to show that they are not named.
    const char* const files[] = {"bad\xFF.jpg", "\xE6.JPEG", "note\xFF.txt", ".hidden\xFF.jpg"};
    // A folder with a picture's ending must not be taken for a picture either.
    const QByteArray subfolder = folder + "folder\xFF.jpg";
    // Qt cannot remove them either: they go by their bytes, whatever the test's end.
    const auto removeAll = qScopeGuard([&] {
        for (const char* raw : files)
            ::unlink((folder + raw).constData());
        ::rmdir(subfolder.constData());
    });
    for (const char* raw : files) {
        // The name cannot be given to Qt as a QString without losing its bytes. The file is
        // therefore opened by its raw name and the descriptor handed to QFile, which closes it.
        QFile file;
        const int fd = ::open((folder + raw).constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << raw;
        ASSERT_TRUE(file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        ASSERT_EQ(file.write(picture), picture.size());
    }
    ASSERT_EQ(::mkdir(subfolder.constData(), 0755), 0);

    // The byte that is not UTF-8 shows as U+FFFD, and a note after the name says why the picture
    // was not made.
    const QStringList named = {QString::fromUtf8("bad\uFFFD.jpg (the name is not valid UTF-8)"),
                               QString::fromUtf8("\uFFFD.JPEG (the name is not valid UTF-8)")};
    const struct {
        const char* what;
        generator::BuildTasks tasks;
        QStringList failed;
    } cases[] = {
        {"pictures", {.doThumbs = true, .doPhotos = true}, named},
        {"pages", {.doPages = true, .doIndex = true}, named},
        {"style sheet alone", {.doCSS = true}, {}},
    };
    // Tasks that deal with the photos name the two files, whether they make pictures or pages. The
    // style sheet alone has nothing to do with photos and names none.
    for (const auto& c : cases) {
        m_snapshot.tasks = c.tasks;
        const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 2);
        EXPECT_EQ(outcome.end, BuildEnd::Finished) << c.what;
        EXPECT_EQ(outcome.failedPictures, c.failed) << c.what;
        // Each run is ended as a caller would do it, so the next one starts with a free window.
        generator::closeBuild(m_host);
    }
    EXPECT_TRUE(exists(QStringLiteral("pictures/pic0001.jpg")));
}

TEST_F(BuildRunTest, APictureFolderThatTheBuildEmptiesIsRefusedHoweverItIsSpelled) {
    struct Case {
        const char* pictureFolder; // below the program folder
        const char* own;           // the gallery folder it is, or null
    };
    // The gallery's own folders exist beforehand, so the photos can be put into them.
    QDir().mkpath(path(QStringLiteral("gallery/pictures")));
    QDir().mkpath(path(QStringLiteral("gallery/thumbs")));
    QDir().mkpath(path(QStringLiteral("gallery/pictures2")));
    // The link's path contains neither "gallery" nor "thumbs", so comparing the spelling of the
    // paths could not find it out.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gallery/thumbs")), path(QStringLiteral("linked"))));
    // A trailing slash, "./", "../" and a link all lead to a folder that the build empties.
    // pictures2 only begins like one of them and has to be let through.
    for (const Case& c : {Case{"gallery/pictures", "pictures"}, Case{"gallery/pictures/", "pictures"},
                          Case{"gallery/./thumbs", "thumbs"}, Case{"pics/../gallery/thumbs", "thumbs"},
                          Case{"linked", "thumbs"}, Case{"gallery/pictures2", nullptr}}) {
        const QString folder = path(QString::fromLatin1(c.pictureFolder));
        const QString photo = folder + QStringLiteral("/holiday.jpg");
        // writeBytes takes a path below the program folder, so the full path is turned into a
        // relative one.
        writeBytes(QDir(path(QString())).relativeFilePath(photo), "my photo");
        m_snapshot.pictureFolder = folder;
        m_snapshot.pictures = QStringList{QStringLiteral("holiday.jpg")};
        m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = true;
        m_dialogs.messages.clear();
        m_host.calls.clear();

        const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers, 0);
        const BuildEnd end = outcome.end;

        // The photo must survive in every case, including the folder that is accepted.
        EXPECT_TRUE(QFileInfo(photo).isFile()) << c.pictureFolder;
        if (!c.own) {
            EXPECT_EQ(end, BuildEnd::Finished) << c.pictureFolder;
            continue;
        }
        EXPECT_EQ(end, BuildEnd::FolderRefused) << c.pictureFolder;
        EXPECT_EQ(readBytes(QDir(path(QString())).relativeFilePath(photo)), QByteArray("my photo"));
        // The refusal comes before the window is frozen and before anything is emptied; the
        // outcome alone tells of it.
        EXPECT_TRUE(m_host.calls.isEmpty()) << c.pictureFolder;
        EXPECT_FALSE(outcome.ran()) << c.pictureFolder;
        EXPECT_EQ(outcome.refusedFolder, QLatin1String(c.own)) << c.pictureFolder;
    }
}

TEST_F(BuildRunTest, CopyOptionCopiesTheSourceByteForByte) {
    addPicture(QStringLiteral("a.jpeg"), 80, 60);
    m_snapshot.tasks.doPhotos = true;
    // With option 1 the picture is a copy of the photo instead of a newly coded one. It still gets
    // its number and the ".jpg" ending of the mask.
    m_snapshot.tasks.picCreateOption = 1;
    EXPECT_EQ(generator::runBuild(m_snapshot, m_host, m_writers).end, BuildEnd::Finished);
    // Equal bytes mean that the photo was not fitted into 64 x 48 either, although it measures 80
    // x 60.
    EXPECT_EQ(readBytes(out(QStringLiteral("pictures/pic0001.jpg"))),
              readBytes(QStringLiteral("pics/a.jpeg")));
}

TEST_F(BuildRunTest, PhotoPageFailureStopsBeforeTheStyleSheet) {
    m_snapshot.tasks.doPages = m_snapshot.tasks.doCSS = true;
    // A photo page result of 76 has an ending of its own, PhotoPagesFailed. The 75 further down
    // ends as a general error that carries the number and the writer's text.
    m_writers.photoResult = 76;
    EXPECT_EQ(generator::runBuild(m_snapshot, m_host, m_writers).end, BuildEnd::PhotoPagesFailed);
    EXPECT_EQ(m_writers.calls, QStringList{"photos"});
    // The tasks are not cleared after a failure.
    EXPECT_FALSE(m_host.calls.contains(QStringLiteral("clear")));

    m_writers.calls.clear();
    m_writers.photoResult = 75;
    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers);
    EXPECT_EQ(outcome.end, BuildEnd::Error);
    EXPECT_EQ(outcome.errorNumber, 75);
    EXPECT_EQ(outcome.errorText, QStringLiteral("disk full"));
    EXPECT_EQ(m_writers.calls, QStringList{"photos"});
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(BuildRunTest, IndexTaskWithoutStyleStillRunsTheSlideShowAndAspSteps) {
    writeBytes(QStringLiteral("funcs.asp"), "<% %>");
    writeBytes(QStringLiteral("gallery/index07.htm"), "old");
    // Old index pages are found in any letter case and with a number after "index".
    writeBytes(QStringLiteral("gallery/INDEX.HTM"), "old");
    m_snapshot.tasks.doIndex = m_snapshot.tasks.doDiaShow = true;
    // Style 0 means no index pages. The old ones still have to go, and the steps that hang on the
    // index task still run.
    m_snapshot.page.indexStyle = 0;
    m_snapshot.page.aspGallery = 1;
    m_snapshot.page.aspFunctionFile = path(QStringLiteral("funcs.asp"));
    const generator::BuildOutcome outcome = generator::runBuild(m_snapshot, m_host, m_writers);
    EXPECT_EQ(outcome.end, BuildEnd::Finished);
    EXPECT_TRUE(outcome.pagesWritten);
    // The index writer is not called at all, while the slide show and, for the ASP gallery, the
    // statistics page are.
    EXPECT_EQ(m_writers.calls, (QStringList{"diashow", "stats"}));
    EXPECT_FALSE(exists(QStringLiteral("index07.htm")));
    EXPECT_FALSE(exists(QStringLiteral("INDEX.HTM")));
    // The ASP function file is copied into the gallery under its own name.
    EXPECT_EQ(readBytes(out(QStringLiteral("funcs.asp"))), QByteArray("<% %>"));
}

TEST_F(BuildRunTest, NoAspGalleryRemovesOldAspFiles) {
    writeBytes(QStringLiteral("gallery/stats.asp"), "old");
    writeBytes(QStringLiteral("gallery/diashow.htm"), "old");
    // The index task alone, with neither an ASP gallery nor a slide show, has to remove what
    // earlier builds with those options left.
    m_snapshot.tasks.doIndex = true;
    EXPECT_EQ(generator::runBuild(m_snapshot, m_host, m_writers).end, BuildEnd::Finished);
    EXPECT_FALSE(exists(QStringLiteral("stats.asp")));
    EXPECT_FALSE(exists(QStringLiteral("diashow.htm")));
}

TEST(BuildRunPaths, FirstPage) {
    // With the second argument set, the first page is index.htm even when the third asks for ASP.
    // Without it, the first page is photo page 1, and the third argument chooses its ending. A
    // slash at the end of the folder is not doubled.
    EXPECT_EQ(generator::firstPagePath(QStringLiteral("/g"), true, true), QStringLiteral("/g/index.htm"));
    EXPECT_EQ(generator::firstPagePath(QStringLiteral("/g/"), false, false),
              QStringLiteral("/g/pages/page_0001.htm"));
    EXPECT_EQ(generator::firstPagePath(QStringLiteral("/g"), false, true),
              QStringLiteral("/g/pages/page_0001.asp"));
}

// The build takes its numbers from the gallery page's texts as the user left them.
TEST(BuildSnapshotNumbers, AreTheLeadingNumbersRoundedHalfToEven) {
    struct Case {
        const char* text;
        int number;
    };
    // Text after the number is ignored, so "12abc" gives 12, and text without a number gives 0. A
    // half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A negative number passes
    // unchanged.
    for (const Case& c : {Case{"8", 8}, Case{" 640", 640}, Case{"12abc", 12}, Case{"2.5", 2}, Case{"3.5", 4},
                          Case{"-1", -1}, Case{"", 0}, Case{"abc", 0}}) {
        generator::BuildSnapshot snapshot;
        const QString text = QString::fromLatin1(c.text);
        // All five texts get the same value, so each of the five getters is held to the same rule.
        snapshot.page.pixPerRow = snapshot.page.indexRows = snapshot.page.resolutionX =
            snapshot.page.resolutionY = snapshot.page.intervalDiashow = text;
        EXPECT_EQ(snapshot.pixPerRow(), c.number) << c.text;
        EXPECT_EQ(snapshot.rows(), c.number) << c.text;
        EXPECT_EQ(snapshot.resX(), c.number) << c.text;
        EXPECT_EQ(snapshot.resY(), c.number) << c.text;
        EXPECT_EQ(snapshot.intervalDiashow(), c.number) << c.text;
    }
}

} // namespace

namespace {

TEST_F(BuildRunTest, RealWritersFillTheGalleryFolder) {
    addPicture(QStringLiteral("a.jpg"), 80, 60);
    addPicture(QStringLiteral("b.jpg"), 60, 80);
    writeBytes(QStringLiteral("funcs.asp"), "<% %>");
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.doIndex =
        m_snapshot.tasks.doPages = m_snapshot.tasks.doCSS = m_snapshot.tasks.doDiaShow = true;
    // An ASP gallery needs the function file, which was written into the program folder above.
    m_snapshot.page.aspGallery = 1;
    m_snapshot.page.aspFunctionFile = path(QStringLiteral("funcs.asp"));
    m_snapshot.page.galleryTitle = QStringLiteral("Holiday");
    EXPECT_EQ(generator::runBuild(m_snapshot, m_host, generator::galleryPageWriters()).end,
              BuildEnd::Finished);
    // In an ASP gallery the photo pages and the statistics page end in ".asp", while the index and
    // the slide show stay ".htm".
    for (const char* f : {"index.htm", "diashow.htm", "stats.asp", "funcs.asp", "gallery.css",
                          "thumbs/th_pic0002.jpg", "pages/page_0001.asp", "pages/page_0002.asp"})
        EXPECT_TRUE(exists(QString::fromLatin1(f))) << f;
    // The pages must refer to the files that the same build made: the index to the second
    // thumbnail, the statistics page to the copied function file.
    EXPECT_TRUE(readBytes(out(QStringLiteral("index.htm"))).contains("th_pic0002.jpg"));
    EXPECT_TRUE(readBytes(out(QStringLiteral("stats.asp"))).contains("funcs.asp"));
}

// A whole build with only new photos: a photo replaced by one of another shape gets a new picture
// and with it a new page (the page states the picture's size); the other pages are left as they
// were, and the gallery is what a full build makes of the same photos, page for page.
TEST_F(BuildRunTest, OnlyNewRemakesThePageOfARemadePictureAndGivesWhatAFullBuildGives) {
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        addPicture(QString::fromLatin1(name), 80, 60, 3000);
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.doIndex =
        m_snapshot.tasks.doPages = m_snapshot.tasks.doCSS = true;
    m_snapshot.page.galleryTitle = QStringLiteral("Holiday");
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, generator::galleryPageWriters()).end,
              BuildEnd::Finished);
    // Tells one written version of a photo page from another; page 2 is pages/page_0002.htm.
    const auto pageStamp = [this](int n) {
        return platform::fileStamp(out(QStringLiteral("pages/page_%1.htm").arg(n, 4, 10, QChar(u'0'))));
    };
    const auto before = std::array{pageStamp(1), pageStamp(2), pageStamp(3)};

    // The new photo stands upright where the old one lay across, so the size stated on its page
    // has to change with it.
    addPicture(QStringLiteral("b.jpg"), 60, 80, 3000);
    m_snapshot.tasks.onlyNew = true;
    ASSERT_EQ(generator::runBuild(m_snapshot, m_host, generator::galleryPageWriters()).end,
              BuildEnd::Finished);
    EXPECT_EQ(pageStamp(1), before[0]);
    EXPECT_NE(pageStamp(2), before[1]);
    EXPECT_EQ(pageStamp(3), before[2]);
    // 60 x 80 has the same shape as the upright 48 x 64 and fills it without bands.
    EXPECT_TRUE(readBytes(out(QStringLiteral("pages/page_0002.htm"))).contains("width=48 height=64"));

    // The same photos and settings, built in full into a folder of their own, give the files to
    // compare with.
    generator::BuildSnapshot full = m_snapshot;
    full.tasks.onlyNew = false;
    full.page.galleryFolder = path(QStringLiteral("full"));
    QDir().mkpath(full.page.galleryFolder);
    ASSERT_EQ(generator::runBuild(full, m_host, generator::galleryPageWriters()).end, BuildEnd::Finished);
    for (const QString& folder : {QStringLiteral("pages"), QStringLiteral("thumbs"), QStringLiteral("pictures")})
        for (const QString& name : QDir(out(folder)).entryList(QDir::Files))
            EXPECT_EQ(readBytes("gallery/" + folder + u'/' + name), readBytes("full/" + folder + u'/' + name))
                << name.toStdString();
    // The index is compared separately, because it lies in the gallery folder itself and not in
    // one of the three folders above.
    EXPECT_EQ(readBytes("gallery/index.htm"), readBytes("full/index.htm"));
}

// Photos stored on their side, built whole: every output and page is of the upright photo, made
// ahead on the workers or one at a time alike.
TEST_F(BuildRunTest, PhotosStoredOnTheirSideAreBuiltUprightWithTheirPages) {
    // One photo of 96 x 48 with a mark in each corner serves for all cases; the files differ only
    // in the orientation written into their Exif block.
    const auto coded = platform::encodeJpeg(testing_support::cornerMarked(96, 48), platform::JpegOptions{});
    ASSERT_TRUE(coded);
    // Exif knows the orientations 1 to 8. Each becomes a photo with the same number, so o also
    // finds its outputs below.
    for (int o = 1; o <= 8; ++o) {
        const QString name = QStringLiteral("photo%1.jpg").arg(o);
        writeBytes(QStringLiteral("pics/") + name,
                   testing_support::withExifSegment(
                       *coded, testing_support::orientationBlock(static_cast<quint32>(o))));
        m_snapshot.pictures << name;
    }
    m_snapshot.tasks.doThumbs = m_snapshot.tasks.doPhotos = m_snapshot.tasks.doIndex =
        m_snapshot.tasks.doPages = true;
    m_snapshot.page.galleryTitle = QStringLiteral("Holiday");
    // Pictures are also built without thumbnails, to show that they come out upright when no
    // thumbnail is made along with them.
    for (const bool thumbnailsToo : {true, false}) {
        SCOPED_TRACE(thumbnailsToo ? "thumbnails and pictures" : "pictures alone");
        m_snapshot.tasks.doThumbs = thumbnailsToo;
        ASSERT_EQ(generator::runBuild(m_snapshot, m_host, generator::galleryPageWriters()).end,
                  BuildEnd::Finished);
        for (int o = 1; o <= 8; ++o) {
            SCOPED_TRACE(o);
            // Orientations 5 to 8 swap the sides: the upright photo is then 48 x 96, and its
            // picture 48 x 64 instead of 64 x 48.
            const bool across = o >= 5;
            const QString number = QString::number(o).rightJustified(4, u'0');
            const auto picture =
                platform::decodeJpeg(readBytes(out(QStringLiteral("pictures/pic") + number + ".jpg")));
            ASSERT_TRUE(picture);
            EXPECT_EQ(QSize(picture->width(), picture->height()), across ? QSize(48, 64) : QSize(64, 48));
            // The top left pixel of the upright photo (after the band of background colour).
            const platform::Rgb topLeft = across ? picture->pixel(9, 1) : picture->pixel(1, 9);
            // The photo shrinks to two thirds. Lying across it becomes 64 x 32 in a picture 48
            // high, which leaves bands of 8 rows, so row 9 is just inside the photo; upright, the
            // same holds for column 9. The table gives the mark that belongs at the top left for
            // this orientation.
            const platform::Rgb mark = testing_support::kCornerMarks[static_cast<std::size_t>(
                testing_support::kUprightCorners[o][0])];
            // Scaling and JPEG coding change the colour a little, hence the wide tolerance.
            EXPECT_NEAR(topLeft.r, mark.r, 40);
            EXPECT_NEAR(topLeft.g, mark.g, 40);
            EXPECT_NEAR(topLeft.b, mark.b, 40);
            // The page has to state the size of the turned picture, not the one the photo is
            // stored with.
            EXPECT_TRUE(readBytes(out(QStringLiteral("pages/page_") + number + ".htm"))
                            .contains(across ? "width=48 height=64" : "width=64 height=48"));
            // In the second pass the thumbnails on disk are still those of the first, so they are
            // not looked at again.
            if (thumbnailsToo) {
                const auto thumbnail =
                    platform::decodeJpeg(readBytes(out(QStringLiteral("thumbs/th_pic") + number + ".jpg")));
                ASSERT_TRUE(thumbnail);
                // The thumbnail is 64 x 64 around the same 64 x 32 photo, so its bands are 16 wide
                // and the photo's corner pixel is looked for at 17.
                const platform::Rgb thumbTopLeft = across ? thumbnail->pixel(17, 1) : thumbnail->pixel(1, 17);
                EXPECT_NEAR(thumbTopLeft.r, mark.r, 40);
                EXPECT_NEAR(thumbTopLeft.g, mark.g, 40);
                EXPECT_NEAR(thumbTopLeft.b, mark.b, 40);
            }
        }
    }
}

} // namespace
