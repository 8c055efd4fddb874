// Times the FTP client against a server: one large file (throughput, the progress events and the
// longest pause of the event loop meanwhile), or a gallery folder uploaded by the upload window's run
// with every file checked, keeping the record of what was sent in a temporary folder as the window
// keeps it beside the program (the server's log then gives the commands per file).
//
//   ftp_bench file    <server> <user> <password> <local file>
//   ftp_bench gallery <server> <user> <password> <remote folder> <gallery folder> [--no-record]
#include "ftp/UploadList.h"
#include "ftp/UploadRun.h"
#include "ftp/clsFTP.h"
#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// The upload window's part of a run: progress drawn as a yield, no status texts, no stop.
class QuietHost : public ftp::UploadHost {
public:
    void showProgress(int, const QString&) override { platform::yieldToEventLoop(); }
    void setStatusText(const QString&) override {}
    bool stopRequested() const override { return false; }
};

// The run the upload window starts with every entry checked; the number of files sent, -1 when the
// run did not finish.
int uploadGallery(clsFTP& ftp, const QString& base, const QString& gallery, bool keepRecord) {
    const QList<ftp::UploadEntry> entries = ftp::GalleryFiles(gallery);
    QuietHost host;
    const QTemporaryDir programFolder;
    ftp::UploadRecord record(programFolder.filePath(QStringLiteral("gallery.upload")),
                             {QStringLiteral("server"), QStringLiteral("user"), base});
    const ftp::UploadOutcome outcome = ftp::runUpload(
        ftp, gallery, base, entries, QList<bool>(entries.size(), true), host, keepRecord ? &record : nullptr);
    if (!outcome.recordFailure.isEmpty())
        std::fprintf(stderr, "record: %s\n", qPrintable(outcome.recordFailure));
    if (outcome.end != ftp::UploadEnd::Finished || outcome.refused() > 0) {
        std::fprintf(stderr, "run: %s\n", qPrintable(outcome.text));
        return -1;
    }
    return static_cast<int>(outcome.results.count(ftp::FileResult::Sent));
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
        const int files =
            uploadGallery(ftp, args.at(5), args.at(6), !args.contains(QStringLiteral("--no-record")));
        if (files < 0) {
            std::fprintf(stderr, "upload: %s\n", qPrintable(ftp.GetLastErrorMessage()));
            result = 1;
        }
        std::printf("seconds %.3f files %d\n", clock.elapsed() / 1000.0, files);
    }
    ftp.CloseConnection();
    return result;
}
