// Times the FTP client against a server: one large file (throughput, the progress events and the
// longest pause of the event loop meanwhile), or a gallery folder uploaded the way the upload window
// walks it (the server's log then gives the commands per file).
//
//   ftp_bench file    <server> <user> <password> <local file>
//   ftp_bench gallery <server> <user> <password> <remote folder> <gallery folder>
#include "ftp/UploadList.h"
#include "ftp/clsFTP.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

namespace {

// The upload window's walk into the folder of an entry: each level entered, or made and entered.
bool walkToFolder(clsFTP& ftp, const QString& base, const QString& entryText) {
    const QStringList levels = ftp::FolderLevels(base, entryText);
    QString path = base;
    for (int level = 0; level < levels.size(); ++level) {
        if (level > 0)
            path += QLatin1Char('/') + levels.at(level);
        if (path == ftp.GetFTPDirectory() || ftp.SetFTPDirectory(path))
            continue;
        ftp.CreateFTPDirectory(levels.at(level));
        if (!ftp.SetFTPDirectory(levels.at(level)))
            return false;
    }
    return true;
}

int uploadGallery(clsFTP& ftp, const QString& base, const QString& gallery) {
    if (!ftp.SetFTPDirectory(base))
        return -1;
    int sent = 0;
    QString lastFolder;
    for (const ftp::UploadEntry& entry : ftp::GalleryFiles(gallery)) {
        const qsizetype slash = entry.Text.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash < 0 ? QString() : entry.Text.left(slash);
        if (!folder.isEmpty() && folder != lastFolder) {
            if (!walkToFolder(ftp, base, entry.Text))
                return -1;
            lastFolder = folder;
        }
        const QString name = slash < 0 ? entry.Text : entry.Text.mid(slash + 1);
        if (!ftp.FTPUploadFile(ftp::LocalPath(gallery, entry), name))
            return -1;
        ++sent;
    }
    return sent;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: ftp_bench file|gallery server user password ...\n");
        return 2;
    }
    clsFTP ftp;
    if (!ftp.OpenConnection(args.at(2), args.at(3), args.at(4))) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(ftp.GetLastErrorMessage()));
        return 1;
    }
    // The longest time between two turns of the event loop while the client works.
    QElapsedTimer sinceTurn;
    qint64 longestPause = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestPause = qMax(longestPause, sinceTurn.restart()); });
    qint64 events = 0;
    qint64 lastDone = 0;
    bool piecesInStep = true;
    QObject::connect(&ftp, &clsFTP::FileTransferProgress, [&](qint64 done, qint64 total) {
        ++events;
        if (done != total && done != lastDone + clsFTP::kPieceBytes)
            piecesInStep = false;
        lastDone = done == total ? 0 : done;
    });
    QElapsedTimer clock;
    clock.start();
    sinceTurn.start();
    ticker.start();
    int result = 0;
    if (args.at(1) == QLatin1String("file")) {
        if (!ftp.FTPUploadFile(args.at(5), QStringLiteral("bench.bin"))) {
            std::fprintf(stderr, "upload: %s\n", qPrintable(ftp.GetLastErrorMessage()));
            result = 1;
        }
        std::printf("seconds %.3f events %lld in_255_steps %s longest_pause_ms %lld\n",
                    clock.elapsed() / 1000.0, static_cast<long long>(events), piecesInStep ? "yes" : "no",
                    static_cast<long long>(qMax(longestPause, sinceTurn.elapsed())));
    } else if (args.size() >= 7) {
        const int files = uploadGallery(ftp, args.at(5), args.at(6));
        if (files < 0) {
            std::fprintf(stderr, "upload: %s\n", qPrintable(ftp.GetLastErrorMessage()));
            result = 1;
        }
        std::printf("seconds %.3f files %d\n", clock.elapsed() / 1000.0, files);
    }
    ftp.CloseConnection();
    return result;
}
