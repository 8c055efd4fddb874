// Times the upload window on built galleries of many files: opening it (from the FTP command until the
// window shows its filled list), and a transfer of one checked file out of all of them to the test FTP
// server on 127.0.0.1 (the click on Transfer until the window takes input again). Each is also
// watched for the longest time the window's thread did not come back to the event loop: the opening
// as its two blocks (the window made, then shown and painted), the transfer by a timer that ticks
// every few milliseconds while it runs.
//
// Usage: ftp_window_bench [--rounds N] [--warm-up 0] open|transfer <files>...
// Each <files> is a gallery folder of that many small files, laid out as a build lays them out (the
// photo pages, pictures and thumbnails in their folders, the index pages beside them). The medians
// of N rounds (3 by default) after one warm-up (none with --warm-up 0) are printed, in milliseconds. Runs
// with the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "controls/ui/kivA3DButton.h"
#include "core/Startup.h"
#include "core/modIni.h"
#include "ftp/modCrypt.h"
#include "ftp/ui/frmFTP.h"
#include "gallery/GalleryState.h"
#include "platform/ProgramFolder.h"

#include "BenchOptions.h"
#include "BenchWindows.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kGallery = QStringLiteral("Big");
const QString kUser = QStringLiteral("bench");
const QString kPassword = QStringLiteral("bench");

using bench::copyTree;
using bench::median;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A built gallery of about files files: for every photo its page, picture and thumbnail, and one index
// page for every 30 photos.
bool makeGallery(const QString& folder, int files) {
    for (const char* sub : {"pages", "pictures", "thumbs"}) {
        if (!QDir().mkpath(folder + u'/' + QLatin1String(sub)))
            return false;
    }
    const int photos = std::max(1, files * 30 / 91);
    int made = 0;
    for (int i = 1; i <= photos && made < files; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString names[] = {QStringLiteral("pages/page_%1.htm").arg(n),
                                 QStringLiteral("pictures/pic%1.jpg").arg(n),
                                 QStringLiteral("thumbs/th_pic%1.jpg").arg(n)};
        for (const QString& name : names) {
            if (made < files && !writeFile(folder + u'/' + name, QByteArray(64 + i % 97, 'x')))
                return false;
            ++made;
        }
    }
    for (int i = 1; made < files; ++i, ++made) {
        if (!writeFile(folder + QStringLiteral("/index%1.htm").arg(i), "<html></html>"))
            return false;
    }
    return true;
}

// The longest time between two ticks of a timer that asks for one every 2 ms.
class StallWatch {
public:
    StallWatch() {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start() {
        m_longest = 0;
        m_since.start();
        m_timer.start();
    }
    double stop() {
        tick();
        m_timer.stop();
        return m_longest;
    }

private:
    void tick() {
        m_longest = std::max(m_longest, m_since.nsecsElapsed() / 1e6);
        m_since.start();
    }
    QTimer m_timer;
    QElapsedTimer m_since;
    double m_longest = 0;
};

// The test FTP server on a free port of 127.0.0.1, serving root.
class Server {
public:
    explicit Server(const QString& root) {
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(QStringLiteral(MIROVANT_SYSTEM_PYTHON),
                        {QStringLiteral(MIROVANT_FTP_SERVER_SCRIPT), QStringLiteral("--root"), root,
                         QStringLiteral("--user"), kUser, QStringLiteral("--password"), kPassword});
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(10000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~Server() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

struct Opened {
    double made = 0;         // the window made: its list filled
    double shown = 0;        // then shown and painted
    double longestStall = 0; // the longest time without a turn of the event loop meanwhile
};

Opened openOnce(const QString& gallery) {
    Opened t;
    StallWatch watch;
    QElapsedTimer clock;
    watch.start();
    clock.start();
    auto window =
        std::make_unique<frmFTP>(nullptr, gallery, QStringLiteral("th_"), QStringLiteral("pic#.jpg"));
    t.made = clock.nsecsElapsed() / 1e6;
    clock.start();
    if (!bench::showWindow(*window, true))
        std::fprintf(stderr, "the window was not shown\n");
    t.shown = clock.nsecsElapsed() / 1e6;
    t.longestStall = watch.stop();
    return t;
}

struct Transferred {
    double total = 0;
    double longestStall = 0;
};

Transferred transferOnce(const QString& gallery, int port) {
    modIni::WriteIni(kGallery, QStringLiteral("FTPServer"), QStringLiteral("127.0.0.1:%1").arg(port),
                     QString());
    modIni::WriteIni(kGallery, QStringLiteral("FTPUser"), kUser, QString());
    modIni::WriteIni(kGallery, QStringLiteral("FTPFolder"), QStringLiteral("/site"), QString());
    modIni::WriteIni(kGallery, QStringLiteral("FTPPassword"), modCrypt::Encrypt(kPassword, QString()),
                     QString());
    Transferred t;
    frmFTP window(nullptr, gallery, QStringLiteral("th_"), QStringLiteral("pic#.jpg"));
    bench::showWindow(window, true);
    window.cmdConnect_205_Click();
    if (!window.connected()) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(window.sbrFTP->currentMessage()));
        return t;
    }
    // One file in a folder of its own, as the one photo page a caption changed.
    QTreeWidget* list = window.lsvGalleryFiles;
    list->topLevelItem(list->topLevelItemCount() / 2)->setCheckState(0, Qt::Checked);
    StallWatch watch;
    QElapsedTimer clock;
    watch.start();
    clock.start();
    window.cmdTransfer_212_Click();
    QApplication::processEvents();
    t.total = clock.nsecsElapsed() / 1e6;
    t.longestStall = watch.stop();
    if (!window.sbrFTP->currentMessage().isEmpty())
        std::fprintf(stderr, "status: %s\n", qPrintable(window.sbrFTP->currentMessage()));
    return t;
}

} // namespace

int main(int argc, char** argv) {
    bench::preferOffscreen();
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const int rounds = std::max(
        1, bench::takeOption(args, QStringLiteral("--rounds")).value_or(QStringLiteral("3")).toInt());
    const bool warmUp =
        bench::takeOption(args, QStringLiteral("--warm-up")).value_or(QStringLiteral("1")) != "0";
    if (args.size() < 2 || (args[0] != QLatin1String("open") && args[0] != QLatin1String("transfer"))) {
        std::fprintf(stderr, "usage: ftp_window_bench [--rounds N] [--warm-up 0] open|transfer <files>...\n");
        return 2;
    }
    const bool transfer = args[0] == QLatin1String("transfer");
    QTemporaryDir program;
    if (!program.isValid() || !copyTree(QStringLiteral(MIROVANT_DATA_DIR), program.path()))
        return 1;
    platform::setProgramFolder(program.path());
    if (!modMain::SetUpLanguage())
        return 1;
    gCurrentGallery = kGallery;
    for (const QString& arg : args.mid(1)) {
        const int files = arg.toInt();
        QTemporaryDir work;
        const QString gallery = work.filePath(QStringLiteral("gallery"));
        if (!makeGallery(gallery, files)) {
            std::fprintf(stderr, "the gallery of %d files could not be made\n", files);
            return 1;
        }
        if (!transfer) {
            std::vector<double> made, shown, total, stall;
            if (warmUp)
                openOnce(gallery);
            for (int round = 0; round < rounds; ++round) {
                const Opened t = openOnce(gallery);
                made.push_back(t.made);
                shown.push_back(t.shown);
                total.push_back(t.made + t.shown);
                stall.push_back(t.longestStall);
            }
            std::printf("open %6d files: %9.1f ms  (made %8.1f ms, shown %7.1f ms, longest stall %7.1f ms)\n",
                        files, median(total), median(made), median(shown), median(stall));
        } else {
            const QString root = work.filePath(QStringLiteral("root"));
            QDir().mkpath(root + QStringLiteral("/site"));
            Server server(root);
            if (server.port() == 0) {
                std::fprintf(stderr, "the test FTP server did not start\n");
                return 1;
            }
            std::vector<double> total, stall;
            if (warmUp)
                transferOnce(gallery, server.port());
            for (int round = 0; round < rounds; ++round) {
                const Transferred t = transferOnce(gallery, server.port());
                total.push_back(t.total);
                stall.push_back(t.longestStall);
            }
            std::printf("transfer 1 of %6d files: %9.1f ms  (longest stall %7.1f ms)\n", files, median(total),
                        median(stall));
        }
        std::fflush(stdout);
    }
    return 0;
}
