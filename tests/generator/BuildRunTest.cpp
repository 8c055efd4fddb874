#include "generator/BuildRun.h"
#include "core/Language.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "generator/BuildState.h"
#include "generator/PageValues.h"
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

using generator::BuildEnd;
using platform::MsgAnswer;

class FakeHost : public generator::BuildHost {
public:
    QStringList calls;
    QStringList progress;
    int yields = 0;
    std::function<void(int)> onYield;    // called with the number of yields so far
    std::function<void(int)> onProgress; // called with the number of progress updates so far
    bool running = false;

    void setRunning(bool r) override {
        running = r;
        calls << (r ? "freeze" : "free");
    }
    void startProgress() override { calls << "start"; }
    void updateProgress(int percent, const QString& caption) override {
        progress << QString::number(percent) + "|" + caption;
        if (onProgress)
            onProgress(static_cast<int>(progress.size()));
    }
    void hideProgress() override { calls << "hide"; }
    void setStatusText(const QString& t) override {
        if (!t.isEmpty())
            calls << "status:" + t;
    }
    void yield() override {
        ++yields;
        if (onYield)
            onYield(yields);
    }
    void clearBuildTasks() override { calls << "clear"; }
    void copyGalleryImages(const QString&) override { calls << "images"; }
};

class FakeWriters : public generator::PageWriters {
public:
    QStringList calls;
    int indexResult = 0;
    int photoResult = 0;
    int indexPages(const generator::BuildSnapshot&) override {
        calls << "index";
        return indexResult;
    }
    int diaShow(const generator::BuildSnapshot&) override {
        calls << "diashow";
        return 0;
    }
    int statsPage(const generator::BuildSnapshot&) override {
        calls << "stats";
        return 0;
    }
    int photoPages(const generator::BuildSnapshot&, generator::BuildHost&) override {
        calls << "photos";
        return photoResult;
    }
    int styleSheet(const generator::BuildSnapshot&) override {
        calls << "css";
        return 0;
    }
    QString lastErrorText() const override { return QStringLiteral("disk full"); }
};

class BuildRunTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gLanguageFile = path(QStringLiteral("kivryx_en.lng"));
        gCurrentGallery = QStringLiteral("Holiday");
        gCancelCreation = false;
        modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("255"), QString());
        QDir().mkpath(path(QStringLiteral("pics")));
        QDir().mkpath(path(QStringLiteral("gallery")));
        s.galleryFolder = path(QStringLiteral("gallery"));
        s.pictureFolder = path(QStringLiteral("pics"));
        s.fileMask = QStringLiteral("pic#.jpg");
        s.thumbPrefix = QStringLiteral("th_");
        s.pixPerRow = 8; // 64-pixel thumbnails
        s.resX = 64;
        s.resY = 48;
        s.indexStyle = 1;
    }
    void TearDown() override {
        gCancelCreation = false;
        gCurrentGallery.clear();
        gLanguageFile.clear();
        ProgramFolderTest::TearDown();
    }

    void addPicture(const QString& name, int w, int h) {
        auto pic = platform::Picture::canvas(w, h, platform::Rgb{10, 200, 30});
        ASSERT_TRUE(pic);
        for (int x = 0; x < w; ++x)
            pic->setPixel(x, x % h, platform::Rgb{250, 250, 250});
        const auto bytes = platform::encodeJpeg(*pic, platform::JpegOptions{});
        ASSERT_TRUE(bytes);
        writeBytes(QStringLiteral("pics/") + name, *bytes);
        s.pictures << name;
    }
    QString out(const QString& rel) const { return path(QStringLiteral("gallery/") + rel); }
    bool exists(const QString& rel) const { return QFileInfo(out(rel)).isFile(); }

    generator::BuildSnapshot s;
    FakeHost host;
    FakeWriters writers;
    testing_support::ScriptedDialogs dialogs;
    testing_support::RecordingShell shell;
};

TEST_F(BuildRunTest, NoTaskShowsTheNoteAndChangesNothing) {
    addPicture(QStringLiteral("a.jpg"), 40, 30);
    EXPECT_EQ(generator::runBuild(s, host, writers), BuildEnd::NoTask);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, modTools::GetLangText(803));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_TRUE(QDir(out(QString())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(BuildRunTest, FullBuildMakesEveryPictureInOrderAndOffersTheFirstPage) {
    addPicture(QStringLiteral("b.JPG"), 300, 200);
    addPicture(QStringLiteral("a.jpeg"), 200, 300);
    QDir().mkpath(out(QStringLiteral("thumbs")));
    QDir().mkpath(out(QStringLiteral("pictures")));
    writeBytes(QStringLiteral("gallery/thumbs/old.JPG"), "x");
    writeBytes(QStringLiteral("gallery/pictures/keep.jpeg"), "x");
    s.doThumbs = s.doPhotos = s.doIndex = s.doPages = s.doCSS = true;
    dialogs.answers << MsgAnswer::Yes;

    EXPECT_EQ(generator::runBuild(s, host, writers, 0), BuildEnd::Finished);

    EXPECT_FALSE(exists(QStringLiteral("thumbs/old.JPG")));
    EXPECT_TRUE(exists(QStringLiteral("pictures/keep.jpeg"))); // only ".jpg" files are emptied out
    for (const char* f :
         {"thumbs/th_pic0001.jpg", "thumbs/th_pic0002.jpg", "pictures/pic0001.jpg", "pictures/pic0002.jpg"})
        EXPECT_TRUE(exists(QString::fromLatin1(f))) << f;
    const auto thumb = platform::decodeJpeg(readBytes(out(QStringLiteral("thumbs/th_pic0001.jpg"))));
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), 64);
    EXPECT_EQ(thumb->height(), 64);
    const auto portrait = platform::decodeJpeg(readBytes(out(QStringLiteral("pictures/pic0002.jpg"))));
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width(), 48); // stood up: ResY x ResX
    EXPECT_EQ(portrait->height(), 64);

    ASSERT_EQ(host.progress.size(), 4);
    EXPECT_TRUE(host.progress[0].startsWith(QStringLiteral("50|")));
    EXPECT_TRUE(host.progress[0].contains(QStringLiteral("PIC0001.JPG")));
    EXPECT_TRUE(host.progress[0].contains(QStringLiteral("B.JPG")));
    EXPECT_TRUE(host.progress[0].endsWith(QStringLiteral(" - (50%)")));
    EXPECT_TRUE(host.progress[3].startsWith(QStringLiteral("100|")));

    EXPECT_EQ(writers.calls, (QStringList{"index", "photos", "css"}));
    EXPECT_TRUE(host.calls.contains(QStringLiteral("clear")));
    EXPECT_EQ(host.calls.first(), QStringLiteral("freeze"));
    EXPECT_EQ(host.calls.last(), QStringLiteral("free"));
    EXPECT_EQ(host.calls.count(QStringLiteral("images")), 1);
    EXPECT_FALSE(exists(QStringLiteral("diashow.htm")));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(shell.opened, QStringList{out(QStringLiteral("index.htm"))});
}

TEST_F(BuildRunTest, WorkingAheadGivesTheSameFilesAsOneAtATime) {
    for (int i = 0; i < 5; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 120 + 20 * i, 90);
    s.doThumbs = s.doPhotos = true;
    ASSERT_EQ(generator::runBuild(s, host, writers, 0), BuildEnd::Finished);
    QList<QByteArray> sequential;
    for (int n = 1; n <= 5; ++n)
        sequential << readBytes(out(QStringLiteral("pictures/pic000%1.jpg").arg(n)))
                   << readBytes(out(QStringLiteral("thumbs/th_pic000%1.jpg").arg(n)));
    QDir(out(QString())).removeRecursively();
    QDir().mkpath(out(QString()));
    FakeHost host2;
    ASSERT_EQ(generator::runBuild(s, host2, writers, 4), BuildEnd::Finished);
    QList<QByteArray> ahead;
    for (int n = 1; n <= 5; ++n)
        ahead << readBytes(out(QStringLiteral("pictures/pic000%1.jpg").arg(n)))
              << readBytes(out(QStringLiteral("thumbs/th_pic000%1.jpg").arg(n)));
    EXPECT_EQ(ahead, sequential);
    EXPECT_EQ(host2.progress, host.progress);
}

TEST_F(BuildRunTest, PicturesMadeAheadFollowAColourChangedDuringTheBuild) {
    // The look dialogs stay usable while the pictures are made and store at once. A new background
    // colour stored while picture 2's progress shows applies from picture 2 on, whether or not that
    // picture was already being made ahead with the old one.
    for (int i = 0; i < 4; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 120, 60); // bands above and below on each output
    s.doThumbs = s.doPhotos = true;
    const auto topLeft = [&](const char* rel) {
        const auto pic = platform::decodeJpeg(readBytes(out(QString::fromLatin1(rel))));
        return pic ? pic->pixel(0, 0) : platform::Rgb{};
    };
    const auto isRed = [](platform::Rgb c) { return c.r > 200 && c.b < 60; };
    const auto isBlue = [](platform::Rgb c) { return c.b > 200 && c.r < 60; };
    for (int lookahead : {0, 3}) {
        SCOPED_TRACE(lookahead);
        modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("255"), QString());
        host.progress.clear();
        host.onProgress = [](int n) {
            if (n == 3) // picture 2's thumbnail
                modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("16711680"),
                                 QString());
        };
        ASSERT_EQ(generator::runBuild(s, host, writers, lookahead), BuildEnd::Finished);
        EXPECT_TRUE(isRed(topLeft("thumbs/th_pic0001.jpg")));
        EXPECT_TRUE(isRed(topLeft("pictures/pic0001.jpg")));
        for (const char* rel : {"thumbs/th_pic0002.jpg", "pictures/pic0002.jpg", "thumbs/th_pic0004.jpg",
                                "pictures/pic0004.jpg"})
            EXPECT_TRUE(isBlue(topLeft(rel))) << rel;
    }
    host.onProgress = nullptr;
}

TEST_F(BuildRunTest, CancelFinishesThePictureInHandAndWritesNothingAfter) {
    for (int i = 0; i < 4; ++i)
        addPicture(QStringLiteral("p%1.jpg").arg(i), 80, 60);
    s.doThumbs = s.doPhotos = s.doIndex = s.doCSS = true;
    host.onYield = [](int n) {
        if (n == 2)
            gCancelCreation = true;
    };
    for (int lookahead : {0, 3}) {
        QDir(out(QString())).removeRecursively();
        QDir().mkpath(out(QString()));
        dialogs.messages.clear();
        host.yields = 0;
        writers.calls.clear();
        EXPECT_EQ(generator::runBuild(s, host, writers, lookahead), BuildEnd::Cancelled);
        EXPECT_TRUE(exists(QStringLiteral("pictures/pic0002.jpg")));
        EXPECT_FALSE(exists(QStringLiteral("thumbs/th_pic0003.jpg")));
        EXPECT_FALSE(exists(QStringLiteral("pictures/pic0003.jpg")));
        EXPECT_TRUE(writers.calls.isEmpty());
        EXPECT_FALSE(gCancelCreation);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].text, modTools::GetLangText(814));
        EXPECT_FALSE(host.calls.contains(QStringLiteral("clear")));
        EXPECT_FALSE(host.running);
    }
}

TEST_F(BuildRunTest, OnlyNewLeavesKnownPicturesAloneAndDeletesNothing) {
    addPicture(QStringLiteral("a.jpg"), 80, 60);
    addPicture(QStringLiteral("b.jpg"), 80, 60);
    QDir().mkpath(out(QStringLiteral("thumbs")));
    QDir().mkpath(out(QStringLiteral("pictures")));
    writeBytes(QStringLiteral("gallery/thumbs/th_pic0001.jpg"), "old thumb");
    writeBytes(QStringLiteral("gallery/thumbs/stale.jpg"), "stale");
    s.doThumbs = s.doPhotos = s.onlyNew = true;
    for (int lookahead : {0, 2}) {
        host.progress.clear();
        EXPECT_EQ(generator::runBuild(s, host, writers, lookahead), BuildEnd::Finished);
        EXPECT_EQ(readBytes(out(QStringLiteral("thumbs/th_pic0001.jpg"))), QByteArray("old thumb"));
        EXPECT_FALSE(exists(QStringLiteral("pictures/pic0001.jpg")));
        EXPECT_TRUE(exists(QStringLiteral("thumbs/stale.jpg")));
        EXPECT_TRUE(exists(QStringLiteral("pictures/pic0002.jpg")));
        // The known picture still shows its thumbnail progress text, not the picture one.
        EXPECT_EQ(host.progress.size(), 3);
        QFile::remove(out(QStringLiteral("pictures/pic0002.jpg")));
        QFile::remove(out(QStringLiteral("thumbs/th_pic0002.jpg")));
    }
}

TEST_F(BuildRunTest, CorruptSourceStoresNothingAndTheBuildGoesOn) {
    writeBytes(QStringLiteral("pics/bad.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not really", 16));
    s.pictures << QStringLiteral("bad.jpg");
    addPicture(QStringLiteral("good.jpg"), 80, 60);
    s.doThumbs = s.doPhotos = true;
    EXPECT_EQ(generator::runBuild(s, host, writers, 2), BuildEnd::Finished);
    EXPECT_FALSE(exists(QStringLiteral("thumbs/th_pic0001.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("pictures/pic0001.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("pictures/pic0002.jpg")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(BuildRunTest, CopyOptionCopiesTheSourceByteForByte) {
    addPicture(QStringLiteral("a.jpeg"), 80, 60);
    s.doPhotos = true;
    s.picCreateOption = 1;
    EXPECT_EQ(generator::runBuild(s, host, writers), BuildEnd::Finished);
    EXPECT_EQ(readBytes(out(QStringLiteral("pictures/pic0001.jpg"))),
              readBytes(QStringLiteral("pics/a.jpeg")));
}

TEST_F(BuildRunTest, PhotoPageFailureStopsBeforeTheStyleSheet) {
    s.doPages = s.doCSS = true;
    writers.photoResult = 76;
    EXPECT_EQ(generator::runBuild(s, host, writers), BuildEnd::PhotoPagesFailed);
    EXPECT_EQ(writers.calls, QStringList{"photos"});
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, modTools::GetLangText(813));
    EXPECT_FALSE(host.calls.contains(QStringLiteral("clear")));

    writers.calls.clear();
    dialogs.messages.clear();
    writers.photoResult = 75;
    EXPECT_EQ(generator::runBuild(s, host, writers), BuildEnd::Error);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("75 - disk full"));
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
}

TEST_F(BuildRunTest, IndexTaskWithoutStyleStillRunsTheSlideShowAndAspSteps) {
    writeBytes(QStringLiteral("funcs.asp"), "<% %>");
    writeBytes(QStringLiteral("gallery/index07.htm"), "old");
    writeBytes(QStringLiteral("gallery/INDEX.HTM"), "old");
    s.doIndex = s.doDiaShow = true;
    s.indexStyle = 0;
    s.aspGallery = 1;
    s.aspFunctionFile = path(QStringLiteral("funcs.asp"));
    dialogs.answers << MsgAnswer::Yes;
    EXPECT_EQ(generator::runBuild(s, host, writers), BuildEnd::Finished);
    EXPECT_EQ(writers.calls, (QStringList{"diashow", "stats"}));
    EXPECT_FALSE(exists(QStringLiteral("index07.htm")));
    EXPECT_FALSE(exists(QStringLiteral("INDEX.HTM")));
    EXPECT_EQ(readBytes(out(QStringLiteral("funcs.asp"))), QByteArray("<% %>"));
    EXPECT_EQ(shell.opened, QStringList{out(QStringLiteral("pages/page_0001.asp"))});
}

TEST_F(BuildRunTest, NoAspGalleryRemovesOldAspFiles) {
    writeBytes(QStringLiteral("gallery/stats.asp"), "old");
    writeBytes(QStringLiteral("gallery/diashow.htm"), "old");
    s.doIndex = true;
    EXPECT_EQ(generator::runBuild(s, host, writers), BuildEnd::Finished);
    EXPECT_FALSE(exists(QStringLiteral("stats.asp")));
    EXPECT_FALSE(exists(QStringLiteral("diashow.htm")));
}

TEST(BuildRunPaths, FirstPage) {
    EXPECT_EQ(generator::firstPagePath(QStringLiteral("/g"), true, true), QStringLiteral("/g/index.htm"));
    EXPECT_EQ(generator::firstPagePath(QStringLiteral("/g/"), false, false),
              QStringLiteral("/g/pages/page_0001.htm"));
    EXPECT_EQ(generator::firstPagePath(QStringLiteral("/g"), false, true),
              QStringLiteral("/g/pages/page_0001.asp"));
}

} // namespace

namespace {

TEST_F(BuildRunTest, RealWritersFillTheGalleryFolder) {
    addPicture(QStringLiteral("a.jpg"), 80, 60);
    addPicture(QStringLiteral("b.jpg"), 60, 80);
    writeBytes(QStringLiteral("funcs.asp"), "<% %>");
    s.doThumbs = s.doPhotos = s.doIndex = s.doPages = s.doCSS = s.doDiaShow = true;
    s.aspGallery = 1;
    s.aspFunctionFile = path(QStringLiteral("funcs.asp"));
    s.title = QStringLiteral("Holiday");
    EXPECT_EQ(generator::runBuild(s, host, generator::galleryPageWriters()), BuildEnd::Finished);
    for (const char* f : {"index.htm", "diashow.htm", "stats.asp", "funcs.asp", "gallery.css",
                          "thumbs/th_pic0002.jpg", "pages/page_0001.asp", "pages/page_0002.asp"})
        EXPECT_TRUE(exists(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(readBytes(out(QStringLiteral("index.htm"))).contains("th_pic0002.jpg"));
    EXPECT_TRUE(readBytes(out(QStringLiteral("stats.asp"))).contains("funcs.asp"));
}

} // namespace
