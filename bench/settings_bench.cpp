// Times the main window's work on a settings file of many galleries: the start (language set-up,
// the window's start until it is shown, then its close, which stores the window's place), opening
// a gallery the way the open dialog does (its tree of every gallery, then the open with the recent
// list and its menu), and a save of the open gallery.
//
// Usage: settings_bench [--rounds N] [--only start|open|save] [--pause MS] <galleries|NNNkB>...
// Each argument is a settings file: a number of galleries, or a size in kB that as many galleries
// as fill it make (2000kB: a file of 2 MB). Every gallery has 44 keys, as a saved gallery holds.
// Each action is timed N times (5 by default) after one warm-up; the medians are printed. Runs with
// the offscreen platform unless QT_QPA_PLATFORM says otherwise. --pause waits that long before each
// action, untimed, as a user leaves time between the last write of the file and the next action. Run under
// `strace -f -e trace=openat -o FILE` with `--only start` to count the opens of the settings file.
#include "core/Startup.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "gallery/GalleryTree.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"

#include "BenchOptions.h"
#include "BenchWindows.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using bench::copyTree;
using bench::median;

QString galleryName(int i) {
    return QStringLiteral("Gallery %1").arg(i, 4, 10, QLatin1Char('0'));
}

// One gallery's section with 44 keys: the page keys and look settings of a saved gallery.
QByteArray gallerySection(int i) {
    static const char* const categories[] = {
        "Travel.Italy", "Travel.France", "Family", "Garden", "Work.Fairs", "", "Friends.Summer"};
    const QByteArray n = QByteArray::number(i);
    QByteArray s = "[" + galleryName(i).toLatin1() + "]\r\n";
    s += "GalleryFolder=/home/user/web/gallery" + n + "\r\n";
    s += "PicFolder=/home/user/photos/missing/gallery" + n + "\r\n";
    s += "FileMask=pic#.jpg\r\nThumbPrefix=th_\r\nIndexRows=4\r\nASPGallery=0\r\nShowTitle=1\r\n"
         "ShowIEScrollbar=0\r\nIntervalDiashow=3\r\nIndexStyle=1\r\nResolutionX=640\r\n"
         "ResolutionY=480\r\nPixPerRow=5\r\n";
    const char* category = categories[i % std::size(categories)];
    if (*category)
        s += QByteArray("Category=") + category + "\r\n";
    else
        s += "TargetFrame=_self\r\n";
    s += "Center=0\r\nPicNrs=1\r\nPicBorder=1\r\nTopLine=1\r\nPicTextAbove=0\r\n";
    // The look settings: colours, fonts, icons, as numbers and names.
    for (int k = 1; k <= 25; ++k)
        s += "Look" + QByteArray::number(k) + "=" + QByteArray::number(16777215 - k * 4099 - i) + "\r\n";
    return s;
}

QByteArray settingsFile(int galleries) {
    QByteArray s = "[Main]\r\nActualLanguage=EN\r\nCompressPicture=85\r\nCompressThumbnail=80\r\n"
                   "WindowPosition=1200, 900, 12000, 9000\r\nWindowMaximized=False\r\n";
    for (int slot = 1; slot <= std::min(8, galleries); ++slot)
        s += "LastGallery" + QByteArray::number(slot) + "=" + galleryName(slot - 1).toLatin1() + "\r\n";
    for (int i = 0; i < galleries; ++i)
        s += gallerySection(i);
    return s;
}

// Galleries for an argument: "500" or "2000kB".
int galleriesFor(const QString& arg) {
    if (arg.endsWith(QStringLiteral("kB"), Qt::CaseInsensitive)) {
        const qint64 bytes = arg.chopped(2).toLongLong() * 1000;
        int n = 1;
        while (settingsFile(n).size() < bytes)
            n = std::max(n + 1, int(n * bytes / std::max<qint64>(1, settingsFile(n).size())));
        return n;
    }
    return arg.toInt();
}

void resetState() {
    gCurrentGallery.clear();
    gPicTextFile.clear();
    gGalleryDisplayName.clear();
}

struct Times {
    std::vector<double> start, open, save;
};

} // namespace

int main(int argc, char** argv) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 5;
    QString only;
    if (const auto value = bench::takeOption(args, QStringLiteral("--rounds")))
        rounds = std::max(1, value->toInt());
    int pause = 0;
    if (const auto value = bench::takeOption(args, QStringLiteral("--pause")))
        pause = std::max(0, value->toInt());
    if (const auto value = bench::takeOption(args, QStringLiteral("--only")))
        only = *value;
    if (args.isEmpty()) {
        std::fprintf(stderr,
                     "usage: %s [--rounds N] [--only start|open|save] [--pause MS] <galleries|NNNkB>...\n",
                     argv[0]);
        return 2;
    }
    const bool timeStart = only.isEmpty() || only == QStringLiteral("start");
    const bool timeOpen = only.isEmpty() || only == QStringLiteral("open");
    const bool timeSave = only.isEmpty() || only == QStringLiteral("save");

    std::printf("%10s %10s %9s %9s %9s\n", "galleries", "bytes", "start ms", "open ms", "save ms");
    for (const QString& arg : args) {
        const int galleries = galleriesFor(arg);
        if (galleries < 1) {
            std::fprintf(stderr, "no galleries in %s\n", qPrintable(arg));
            return 2;
        }
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/settings_bench-XXXXXX"));
        if (!folder.isValid() || !copyTree(QStringLiteral(MIROVANT_DATA_DIR), folder.path()))
            return 1;
        platform::setProgramFolder(folder.path());
        gProgramIniFile.clear();
        const QString ini = folder.filePath(QStringLiteral("Mirovant.ini"));
        const QByteArray bytes = settingsFile(galleries);
        if (!platform::storeFile(ini, bytes))
            return 1;

        Times times;
        for (int r = 0; r <= rounds; ++r) {
            const auto keep = [&](std::vector<double>& list, const QElapsedTimer& t) {
                if (r > 0) // the first round warms the file cache and the allocator
                    list.push_back(t.nsecsElapsed() / 1e6);
            };
            resetState();
            const auto wait = [pause] { std::this_thread::sleep_for(std::chrono::milliseconds(pause)); };
            wait();
            QElapsedTimer timer;
            timer.start();
            if (!modMain::SetUpLanguage())
                return 1;
            auto window = std::make_unique<frmMain>();
            window->Form_Load();
            if (!bench::showWindow(*window))
                return 1;
            if (timeStart) {
                window->close();
                keep(times.start, timer);
                wait();
                window = std::make_unique<frmMain>();
                window->Form_Load();
                if (!bench::showWindow(*window))
                    return 1;
            }
            if (timeOpen) {
                wait();
                timer.restart();
                const gallery::GalleryTree tree = gallery::galleryTree();
                window->OpenRecentGallery(galleryName((galleries - 1 - r) % galleries));
                QApplication::processEvents();
                keep(times.open, timer);
                if (tree.nodes().empty())
                    return 1;
            }
            if (timeSave) {
                wait();
                timer.restart();
                if (!window->SaveGallery()) {
                    std::fprintf(stderr, "the gallery could not be saved\n");
                    return 1;
                }
                QApplication::processEvents();
                keep(times.save, timer);
            }
            window.reset();
        }
        const auto show = [](const std::vector<double>& t) { return t.empty() ? 0.0 : median(t); };
        std::printf("%10d %10lld %9.1f %9.1f %9.1f\n", galleries, static_cast<long long>(bytes.size()),
                    show(times.start), show(times.open), show(times.save));
        std::fflush(stdout);
        platform::setProgramFolder(QString());
    }
    return 0;
}
