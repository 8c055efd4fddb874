// Times saving a gallery, the first step of every build and of every switch to another gallery.
//
// save_bench [galleries] [saves]: a settings file in a temporary program folder holding that many
// galleries (20 by default), each with its page keys and look settings as a save leaves them; then
// the given number of saves (50 by default), each storing one gallery's page with one value changed,
// the way the Save button and a build do. Prints the settings file's size and the time per save.
// Run under `strace -c -f -e trace=rename,fsync,fdatasync` to count the file replacements.
#include "gallery/GallerySave.h"
#include "gallery/GalleryState.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

gallery::GalleryPage pageOf(const QString& title, int save) {
    gallery::GalleryPage p;
    p.galleryTitle = title;
    p.galleryFolder = QStringLiteral("/home/user/web/") + title;
    p.picFolder = QStringLiteral("/home/user/photos/") + title;
    p.fileMask = QStringLiteral("pic#.jpg");
    p.thumbPrefix = QStringLiteral("th_");
    p.indexRows = QStringLiteral("4");
    p.intervalDiashow = QString::number(3 + save % 5);
    p.resolutionX = QStringLiteral("640");
    p.resolutionY = QStringLiteral("480");
    p.pixPerRow = QStringLiteral("5");
    p.category = QStringLiteral("Travel");
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int galleries = argc > 1 ? std::atoi(argv[1]) : 20;
    const int saves = argc > 2 ? std::atoi(argv[2]) : 50;
    if (galleries < 1 || saves < 1) {
        std::fprintf(stderr, "usage: save_bench [galleries >= 1] [saves >= 1]\n");
        return 2;
    }
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/save_bench-XXXXXX"));
    if (!folder.isValid())
        return 1;
    platform::setProgramFolder(folder.path());

    const auto title = [](int i) { return QStringLiteral("Gallery %1").arg(i); };
    for (int i = 0; i < galleries; ++i) {
        gCurrentGallery = title(i);
        if (!gallery::saveGallery(pageOf(title(i), 0), QString()).written) {
            std::fprintf(stderr, "the settings file could not be written\n");
            return 1;
        }
    }

    QElapsedTimer clock;
    clock.start();
    for (int s = 0; s < saves; ++s) {
        gCurrentGallery = title(s % galleries);
        if (!gallery::saveGallery(pageOf(gCurrentGallery, s + 1), QString()).written) {
            std::fprintf(stderr, "the settings file could not be written\n");
            return 1;
        }
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const qint64 size = QFileInfo(platform::joinPath(folder.path(), QStringLiteral("Mirovant.ini"))).size();
    std::printf("%d galleries, settings file %lld bytes, %d saves: %.2f ms per save\n", galleries,
                static_cast<long long>(size), saves, seconds * 1000 / saves);
    return 0;
}
