// Times showing a photo on the picture page: from selecting a picture in the list until the window
// has painted it, fitted into the preview, against one full decode of the same file by the reference
// decoder (djpeg, started as its own process as a user would) in the same run. The two are timed in
// turn, RUNS times per file after one warm-up; the medians of both and of their ratio run by run are
// printed for every file, for wall time and for CPU time (user and system: this process's while it
// shows the photo, the decoder's own), which a busy machine bends less.
//
// Usage: show_bench [--runs N] [--djpeg PATH] <picture.jpg>...
//        show_bench --first [--djpeg PATH] <picture.jpg>
//        show_bench --burst PRESSES [--interval MS] <picture.jpg>
//        show_bench --save FOLDER <picture.jpg>...
// With --first the first photo this process shows is timed, as after the program's start: the page is
// made and painted empty, then the photo is shown, then a copy of it (the second photo, shown as
// every later one is), then the reference decoder decodes it once. One line: the three wall times
// and the CPU times in seconds, then the page faults of the two shows, for a script that starts one
// process per measurement.
// With --burst a held Down key goes through a list of PRESSES + 1 names of the photo: another thread
// hands the list a key press every MS milliseconds (default 33, a usual key repeat), as the window
// system does whatever the program is doing. One line: the presses, the seconds they took to come,
// and the seconds from the last press until the last photo was on view with nothing left to do.
// With --save nothing is timed: every file is shown and saved with the page's own save command as
// it is, after a quarter turn right and a mirror, and with a brightness preview and with a contrast
// preview of the red channel, into FOLDER as <name>-plain.jpg, -turned.jpg, -bright.jpg and
// -contrast.jpg, so that two builds' outputs can be compared byte for byte.
// Runs with the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "mainwindow/ui/PicturePage.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include "BenchOptions.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDevice>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <QKeyEvent>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// CPU seconds (user and system) of this process, or of its finished children.
double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

using bench::median;

// One full decode by the reference decoder, its output thrown away: its wall and CPU seconds; a wall
// of -1 when it failed (told on stderr).
struct DecodeTime {
    double wall = -1;
    double cpu = 0;
};
DecodeTime djpegTime(const QString& djpeg, const QString& file) {
    const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), file});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "%s could not decode %s\n", qPrintable(djpeg), qPrintable(file));
        return {};
    }
    return {timer.nsecsElapsed() / 1e9, cpuSeconds(RUSAGE_CHILDREN) - childrenBefore};
}

// Answers the save command's question for the name with the name set last, and Yes to replacing.
class NamingDialogs : public platform::DialogService {
public:
    QString name;
    platform::MsgAnswer messageBox(const QString&, platform::MsgIcon, platform::MsgButtons) override {
        return platform::MsgAnswer::Yes;
    }
    bool inputBox(const QString&, const QString&, QString& answer, const QString&) override {
        answer = name;
        return true;
    }
    QString browseForFolder(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// Shows each file and saves it as it is and after edits; the copies go to the output folder.
int saveAll(PicturePage& page, QListWidget& list, const QDir& folder, const QDir& out,
            const QStringList& files) {
    NamingDialogs dialogs;
    platform::setDialogs(&dialogs);
    const std::pair<const char*, void (*)(PicturePage&)> edits[] = {
        {"plain", [](PicturePage&) {}},
        {"turned",
         [](PicturePage& p) {
             p.RotateFlipPicture(1, 1);
             p.RotateFlipPicture(0, 1);
         }},
        {"bright", [](PicturePage& p) { p.DoPicBalance(0, 0, 80); }},
        {"contrast", [](PicturePage& p) { p.DoPicBalance(1, 1, 30); }},
    };
    for (const QString& file : files) {
        for (const QString& name : folder.entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
        QFile::copy(file, folder.filePath(QStringLiteral("a.jpg")));
        for (const auto& [suffix, edit] : edits) {
            page.SetPictureListPath(folder.path());
            list.setCurrentRow(0);
            QCoreApplication::sendPostedEvents(&page, QEvent::MetaCall);
            edit(page);
            dialogs.name = QStringLiteral("z.jpg");
            page.SavePictureAs();
            const QString target = out.filePath(QFileInfo(file).completeBaseName() + u'-' +
                                                QString::fromLatin1(suffix) + QStringLiteral(".jpg"));
            QFile::remove(target);
            if (!QFile::rename(folder.filePath(QStringLiteral("z.jpg")), target)) {
                std::fprintf(stderr, "%s: nothing saved for %s\n", qPrintable(file), suffix);
                return 1;
            }
            std::printf("%s\n", qPrintable(target));
        }
    }
    return 0;
}

// Page faults of this process so far: memory fresh from the system costs one per page touched.
long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

struct ShowTime {
    double wall = 0;
    double cpu = 0;
    long faults = 0;
};

// Selects the row and waits until the window has painted the photo there: the preview's decode is
// a step queued for the event loop's next turn.
ShowTime timeShow(QWidget& window, PicturePage& page, QListWidget& list, int row) {
    QElapsedTimer timer;
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    const long faultsBefore = pageFaults();
    timer.start();
    list.setCurrentRow(row);
    QCoreApplication::sendPostedEvents(&page, QEvent::MetaCall);
    window.repaint();
    return {timer.nsecsElapsed() / 1e9, cpuSeconds(RUSAGE_SELF) - cpuBefore, pageFaults() - faultsBefore};
}

// A held Down key over presses + 1 names of the file (hard links where the folder allows).
int burst(QWidget& window, PicturePage& page, QListWidget& list, const QDir& folder, const QString& file,
          int presses, int intervalMs) {
    for (int i = 0; i <= presses; ++i) {
        const QString name = folder.filePath(QStringLiteral("p%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (::link(QFile::encodeName(file).constData(), QFile::encodeName(name).constData()) != 0 &&
            !QFile::copy(file, name)) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(file));
            return 1;
        }
    }
    page.SetPictureListPath(folder.path());
    list.setCurrentRow(0);
    QCoreApplication::sendPostedEvents(&page, QEvent::MetaCall);
    window.repaint();

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::atomic<Clock::rep> lastPress{0};
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> keyboard(QThread::create([&] {
        for (int i = 0; i < presses; ++i) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i * intervalMs));
            QCoreApplication::postEvent(
                &list, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), i > 0));
            lastPress = (Clock::now() - start).count();
        }
        done = true;
    }));
    // The key events name the keyboard, which is made (a child of the application) on first use.
    QInputDevice::primaryKeyboard();
    keyboard->start();
    while (!done || list.currentRow() != presses)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    keyboard->wait();
    // What the last press left to do: its decode, the paint.
    QCoreApplication::processEvents();
    window.repaint();
    const double end = std::chrono::duration<double>(Clock::now() - start).count();
    const double last = std::chrono::duration<double>(Clock::duration(lastPress.load())).count();
    std::printf("%d %.3f %.3f\n", presses, last, end - last);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int runs = 5;
    QString djpeg = QStringLiteral("djpeg");
    if (const auto value = bench::takeOption(args, QStringLiteral("--runs")))
        runs = std::max(1, value->toInt());
    if (const auto value = bench::takeOption(args, QStringLiteral("--djpeg")))
        djpeg = *value;
    QString saveFolder;
    if (const auto value = bench::takeOption(args, QStringLiteral("--save")))
        saveFolder = *value;
    const bool firstOnly = args.removeAll(QStringLiteral("--first")) > 0;
    int presses = 0;
    int intervalMs = 33;
    if (const auto value = bench::takeOption(args, QStringLiteral("--burst")))
        presses = std::max(1, value->toInt());
    if (const auto value = bench::takeOption(args, QStringLiteral("--interval")))
        intervalMs = std::max(1, value->toInt());
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: %s [--runs N] [--djpeg PATH] | [--save FOLDER] <picture.jpg>...\n",
                     argv[0]);
        return 2;
    }

    // Each file is shown from a folder of its own that holds two copies of it: the runs select one
    // and the other in turn, so that every run is a change of the list's current row that shows it.
    QTemporaryDir programFolder;
    platform::setProgramFolder(programFolder.path());
    QTemporaryDir pictures;
    const QDir folder(pictures.path());

    QWidget window;
    window.resize(1280, 900);
    // The bench opens no balance window and no copy or move.
    struct NoBalance : picture::BalanceHost {
        void DoPicBalance(int, int, int) override {}
        void EndPicBalance() override {}
    } noBalance;
    PicturePage page(&window, noBalance, [] { return QString(); });
    page.setGeometry(window.rect());
    window.show();
    page.show();
    page.picPictures_Resize();
    auto* list = page.findChild<QListWidget*>(QStringLiteral("filPictureList"));
    if (!list) {
        std::fprintf(stderr, "the picture page has no list\n");
        return 1;
    }

    if (!saveFolder.isEmpty()) {
        QDir().mkpath(saveFolder);
        return saveAll(page, *list, folder, QDir(saveFolder), args);
    }

    if (presses > 0)
        return burst(window, page, *list, folder, args.first(), presses, intervalMs);

    if (firstOnly) {
        const QString& file = args.first();
        if (!QFile::copy(file, folder.filePath(QStringLiteral("a.jpg"))) ||
            !QFile::copy(file, folder.filePath(QStringLiteral("b.jpg")))) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(file));
            return 1;
        }
        page.SetPictureListPath(folder.path());
        window.repaint();
        const ShowTime first = timeShow(window, page, *list, 0);
        const ShowTime second = timeShow(window, page, *list, 1);
        const auto [decoded, decodedCpu] = djpegTime(djpeg, file);
        if (decoded < 0)
            return 1;
        std::printf("%.4f %.4f %.4f %.4f %.4f %.4f %ld %ld\n", first.wall, second.wall, decoded, first.cpu,
                    second.cpu, decodedCpu, first.faults, second.faults);
        return 0;
    }

    std::printf("%-28s %11s %8s %8s %7s %9s %9s %9s %s\n", "file", "size", "show s", "djpeg s", "ratio",
                "show cpu", "djpeg cpu", "cpu ratio", "preview");
    for (const QString& file : args) {
        for (const QString& name : folder.entryList(QDir::Files))
            QFile::remove(folder.filePath(name));
        if (!QFile::copy(file, folder.filePath(QStringLiteral("a.jpg"))) ||
            !QFile::copy(file, folder.filePath(QStringLiteral("b.jpg")))) {
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(file));
            return 1;
        }
        page.SetPictureListPath(folder.path());
        std::vector<double> show, reference, ratio, showCpu, referenceCpu, cpuRatio;
        for (int r = 0; r < runs + 1; ++r) {
            list->setCurrentRow(-1);
            window.repaint();
            const ShowTime timed = timeShow(window, page, *list, r % 2);
            const double shown = timed.wall;
            const double shownCpu = timed.cpu;
            const auto [decoded, decodedCpu] = djpegTime(djpeg, file);
            if (decoded < 0)
                return 1;
            if (r == 0)
                continue; // warm-up: the file into the cache, the allocator's first pages
            show.push_back(shown);
            reference.push_back(decoded);
            ratio.push_back(shown / decoded);
            showCpu.push_back(shownCpu);
            referenceCpu.push_back(decodedCpu);
            cpuRatio.push_back(shownCpu / std::max(decodedCpu, 1e-6));
        }
        const QString size = QStringLiteral("%1 MB").arg(QFileInfo(file).size() / 1e6, 0, 'f', 1);
        auto* imgShow = page.findChild<QLabel*>(QStringLiteral("imgShow"));
        const QSize made = imgShow ? imgShow->pixmap().size() : QSize();
        std::printf("%-28s %11s %8.3f %8.3f %7.2f %9.3f %9.3f %9.2f %5dx%d\n",
                    qPrintable(QFileInfo(file).fileName()), qPrintable(size), median(show), median(reference),
                    median(ratio), median(showCpu), median(referenceCpu), median(cpuRatio), made.width(),
                    made.height());
        std::fflush(stdout);
    }
    return 0;
}
