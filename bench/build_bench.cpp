// Times builds over a folder of JPEG files with the build run itself.
//
// build_bench <folder>: the picture part only, for every picture the square thumbnail and the
// resized picture with the gallery defaults (8 per row, 640 x 480, quality 100, no optimising),
// then at the largest picture size (1280 x 960); each size one picture at a time and then with
// pictures made ahead on worker threads. Prints pictures per second and the peak memory.
//
// build_bench --build [--lookahead N] <folder> [gallery folder]: one whole build with every task
// ticked (thumbnails, pictures, index pages, photo pages, slide show, style sheet) as the build
// button runs it; prints the wall time of the picture and the page phases, the CPU time and the
// peak memory of the process. --lookahead 0 builds one picture at a time. --language names the
// language file the pages and progress texts come from (as the program has one open). --only-new
// then builds the same folder again with only new photos, nothing having changed, and prints that
// build's times too (what a rebuild after a small change costs beyond the changed photos);
// --only-new-runs N does so N times.
// --captions gives every photo a caption in the gallery's caption file first, as the picture page
// stores them, so the photo pages carry them (what captions cost a build: time it with and without).
#include "core/Language.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "generator/BuildRun.h"
#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"

#include "BenchOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The build's window: nothing to draw, nothing to wait for. It notes when the pictures are done.
class QuietHost : public generator::BuildHost {
public:
    explicit QuietHost(const QElapsedTimer* clock = nullptr) : m_clock(clock) {}
    double picturesDone = -1;

    void setRunning(bool) override {}
    void startProgress() override {}
    void updateProgress(int, const QString&) override {}
    void hideProgress() override {
        if (m_clock && picturesDone < 0)
            picturesDone = m_clock->nsecsElapsed() / 1e9;
    }
    void setStatusText(const QString&) override {}
    void yield() override {}
    bool cancelRequested() override { return false; }
    void clearBuildTasks() override {}
    bool copyGalleryImages(const QString&, QString*, QString*) override { return true; }

private:
    const QElapsedTimer* m_clock;
};

generator::BuildSnapshot snapshotOf(const QDir& source, const QStringList& files) {
    generator::BuildSnapshot s;
    s.pictureFolder = source.absolutePath();
    s.pictures = files;
    s.page.fileMask = QStringLiteral("pic#.jpg");
    s.page.thumbPrefix = QStringLiteral("th_");
    s.page.pixPerRow = QStringLiteral("8");
    s.page.indexRows = QStringLiteral("5");
    s.page.intervalDiashow = QStringLiteral("3");
    s.page.resolutionX = QStringLiteral("640");
    s.page.resolutionY = QStringLiteral("480");
    s.page.galleryTitle = QStringLiteral("Bench");
    s.page.indexStyle = 1;
    s.tasks.doThumbs = s.tasks.doPhotos = true;
    return s;
}

int pictureRates(const QDir& source, const QStringList& files) {
    generator::BuildSnapshot s = snapshotOf(source, files);
    struct Size {
        const char* name;
        int resX, resY;
    } sizes[] = {{"640 x 480", 640, 480}, {"1280 x 960", 1280, 960}};
    const int ahead = qMax(1, QThread::idealThreadCount()); // as many as a build uses
    std::printf("%lld pictures from %s, %d worker threads\n", static_cast<long long>(files.size()),
                qPrintable(source.path()), ahead);
    for (const Size& size : sizes) {
        for (int lookahead : {0, ahead}) {
            QTemporaryDir gallery;
            s.page.galleryFolder = gallery.path();
            s.page.resolutionX = QString::number(size.resX);
            s.page.resolutionY = QString::number(size.resY);
            QuietHost host;
            QElapsedTimer timer;
            timer.start();
            generator::runBuild(s, host, generator::galleryPageWriters(), lookahead);
            const double seconds = timer.nsecsElapsed() / 1e9;
            std::printf("%-11s %-13s %7.2f s  %6.2f pictures/s  peak %ld MB\n", size.name,
                        lookahead ? "made ahead" : "one at a time", seconds, files.size() / seconds,
                        peakMegabytes());
        }
    }
    return 0;
}

// One whole build, timed; false when it did not finish.
bool timedBuild(const generator::BuildSnapshot& s, const QStringList& files, int lookahead,
                const char* label) {
    QElapsedTimer timer;
    QuietHost host(&timer);
    const double cpuBefore = cpuSeconds();
    timer.start();
    const generator::BuildOutcome outcome =
        generator::runBuild(s, host, generator::galleryPageWriters(), lookahead);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (outcome.end != generator::BuildEnd::Finished) {
        std::fprintf(stderr, "the build did not finish\n");
        return false;
    }
    std::printf("%s%lld pictures: wall %.2f s (pictures %.2f s, pages %.2f s), cpu %.2f s, peak %ld MB\n",
                label, static_cast<long long>(files.size()), seconds, host.picturesDone,
                seconds - host.picturesDone, cpuSeconds() - cpuBefore, peakMegabytes());
    return true;
}

int wholeBuild(const QDir& source, const QStringList& files, const QString& galleryFolder, int lookahead,
               int onlyNewAfter) {
    generator::BuildSnapshot s = snapshotOf(source, files);
    s.tasks.doIndex = s.tasks.doPages = s.tasks.doCSS = s.tasks.doDiaShow = true;
    QTemporaryDir temporary;
    s.page.galleryFolder = galleryFolder.isEmpty() ? temporary.path() : galleryFolder;
    QDir().mkpath(s.page.galleryFolder);
    if (!timedBuild(s, files, lookahead, ""))
        return 1;
    s.tasks.onlyNew = true;
    for (int run = 0; run < onlyNewAfter; ++run)
        if (!timedBuild(s, files, lookahead, "only new, nothing changed: "))
            return 1;
    return 0;
}

// The gallery's caption file with a caption for every picture, written at once (as thousands of
// captions typed one by one would leave it).
bool writeCaptions(const QStringList& files) {
    QStringList lines{QStringLiteral("[PicText]")};
    for (const QString& name : files)
        lines << name + QStringLiteral("=A caption of some words for ") + name;
    gPicTextFile = gallery::pictureTextFile(gCurrentGallery);
    QString error;
    if (!platform::storeFile(gPicTextFile, platform::joinLines(lines), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool whole = args.removeAll(QStringLiteral("--build")) > 0;
    int onlyNew = args.removeAll(QStringLiteral("--only-new")) > 0 ? 1 : 0;
    if (const auto value = bench::takeOption(args, QStringLiteral("--only-new-runs")))
        onlyNew = value->toInt();
    const bool captions = args.removeAll(QStringLiteral("--captions")) > 0;
    int lookahead = -1;
    if (const auto value = bench::takeOption(args, QStringLiteral("--lookahead")))
        lookahead = value->toInt();
    if (const auto value = bench::takeOption(args, QStringLiteral("--language")))
        gLanguageFile = QDir(*value).absolutePath();
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: %s [--build [--only-new | --only-new-runs N] [--captions] [--lookahead N] [--language FILE]] "
                     "<folder of .jpg "
                     "files> [gallery folder]\n",
                     argv[0]);
        return 2;
    }
    const QDir source(args[0]);
    const QStringList files = source.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no JPEG files in %s\n", qPrintable(args[0]));
        return 1;
    }
    QTemporaryDir programFolder;
    platform::setProgramFolder(programFolder.path());
    gCurrentGallery = QStringLiteral("Bench");
    modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("16777215"), QString());
    if (captions && !writeCaptions(files))
        return 1;
    if (whole)
        return wholeBuild(source, files, args.value(1), lookahead, onlyNew);
    return pictureRates(source, files);
}
