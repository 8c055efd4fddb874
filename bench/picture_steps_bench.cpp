// Times the thumbnail and picture steps over a folder of JPEG files, as a build makes them: for
// every picture the thumbnail, then the resized picture, one after the other on one thread.
// Prints pictures per second and the peak memory of the process.
// Usage: picture_steps_bench <folder of .jpg files> [output folder]
#include "build/PictureSteps.h"
#include "build/ThumbLayout.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Setting {
    const char* name;
    int picturesPerRow;
    int resX, resY;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder of .jpg files> [output folder]\n", argv[0]);
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    QStringList files =
        source.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no .jpg files in %s\n", argv[1]);
        return 1;
    }
    QTemporaryDir temp;
    const QDir out(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path());
    out.mkpath(QStringLiteral("thumbs"));
    out.mkpath(QStringLiteral("pictures"));

    // The gallery defaults: 8 pictures per row, 640 x 480, quality 100, no optimising, white
    // background; then the biggest picture size.
    const Setting settings[] = {{"default (S 64, 640 x 480)", 8, 640, 480},
                                {"largest (S 64, 1280 x 960)", 8, 1280, 960}};
    std::printf("%lld pictures from %s\n", static_cast<long long>(files.size()), argv[1]);
    for (const Setting& s : settings) {
        QElapsedTimer timer;
        timer.start();
        int failed = 0;
        for (qsizetype i = 0; i < files.size(); ++i) {
            picsteps::PictureJob job;
            job.sourcePath = source.filePath(files[i]);
            job.thumbSize = modMain::GetThumbSize(s.picturesPerRow);
            job.resX = s.resX;
            job.resY = s.resY;
            job.quality = 100;
            job.optimize = false;
            job.backgroundColor = 0xFFFFFF;
            job.outputPath =
                out.filePath(QStringLiteral("thumbs/th_pic%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
            job.thumbnailExisted = picsteps::thumbnailExists(job.outputPath);
            failed += picsteps::thumbnailStep(job).stored() ? 0 : 1;
            job.outputPath =
                out.filePath(QStringLiteral("pictures/pic%1.jpg").arg(i + 1, 4, 10, QLatin1Char('0')));
            failed += picsteps::pictureStep(job).stored() ? 0 : 1;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        std::printf("%-28s %7.2f s  %6.2f pictures/s  %6.1f ms/picture  peak %ld MB%s\n", s.name, seconds,
                    files.size() / seconds, 1000.0 * seconds / files.size(), peakKilobytes() / 1024,
                    failed ? "  (some steps failed)" : "");
    }
    return 0;
}
