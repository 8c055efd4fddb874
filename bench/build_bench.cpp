// Times the picture part of a build over a folder of JPEG files with the build run itself: for every
// picture the square thumbnail, then the resized picture, with the gallery defaults (8 per row,
// 640 x 480, quality 100, no optimising), then at the largest picture size (1280 x 960). Each size
// runs one picture at a time and then with pictures made ahead on worker threads.
// Prints pictures per second and the peak memory of the process.
// Usage: build_bench <folder of .jpg files>
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "generator/BuildRun.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The build's window: nothing to draw, nothing to wait for.
class QuietHost : public generator::BuildHost {
public:
    void setRunning(bool) override {}
    void startProgress() override {}
    void updateProgress(int, const QString&) override {}
    void hideProgress() override {}
    void setStatusText(const QString&) override {}
    void yield() override {}
    void clearBuildTasks() override {}
    bool copyGalleryImages(const QString&, QString*) override { return true; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder of .jpg files>\n", argv[0]);
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QStringList files = source.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no JPEG files in %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir programFolder;
    platform::setProgramFolder(programFolder.path());
    gCurrentGallery = QStringLiteral("Bench");
    modIni::WriteIni(gCurrentGallery, QStringLiteral("ColorBack"), QStringLiteral("16777215"), QString());

    generator::BuildSnapshot s;
    s.pictureFolder = source.absolutePath();
    s.pictures = files;
    s.page.fileMask = QStringLiteral("pic#.jpg");
    s.page.thumbPrefix = QStringLiteral("th_");
    s.page.pixPerRow = QStringLiteral("8");
    s.tasks.doThumbs = s.tasks.doPhotos = true;

    struct Size {
        const char* name;
        int resX, resY;
    } sizes[] = {{"640 x 480", 640, 480}, {"1280 x 960", 1280, 960}};
    const int ahead = qMax(1, QThread::idealThreadCount() - 1);
    std::printf("%lld pictures from %s, %d worker threads\n", static_cast<long long>(files.size()), argv[1],
                ahead);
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
