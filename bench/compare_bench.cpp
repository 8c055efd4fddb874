// Times the only-new comparison ("Select new") and the big inputs around it, with the longest time
// the event loop was held meanwhile (a timer every 5 ms that runs only when the loop turns):
//
//   compare_bench selectnew <files>   a built gallery of that many files (a third pages, a third
//                                     pictures, a third thumbnails, about 1 GB for 15,000) sent to a
//                                     local test server with its record, then written anew with the
//                                     same bytes (a rebuild): the first "Select new" and the second
//   compare_bench record <lines>      reading a record of that many files
//   compare_bench listing <entries>   listing a server folder of that many files
//   compare_bench parse <entries>     making entries of a listing's text of that many lines
//
// The server is the tests' pyftpdlib server on 127.0.0.1, started here. Prints one line of figures.
#include "ftp/FtpListing.h"
#include "ftp/UploadList.h"
#include "ftp/UploadRecord.h"
#include "ftp/UploadRun.h"
#include "ftp/clsFTP.h"
#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <type_traits>

#include <unistd.h>

namespace {

const QString kUser = QStringLiteral("bench");

// The longest time between two turns of the event loop since the last reset.
class LoopWatch {
public:
    LoopWatch() {
        m_ticker.setInterval(5);
        QObject::connect(&m_ticker, &QTimer::timeout,
                         [this] { m_longest = qMax(m_longest, m_since.restart()); });
        m_ticker.start();
        reset();
    }
    void reset() {
        m_longest = 0;
        m_since.start();
    }
    qint64 longest() const { return qMax(m_longest, m_since.elapsed()); }

private:
    QTimer m_ticker;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

class QuietHost : public ftp::UploadHost {
public:
    void showProgress(int, const QString&) override { platform::yieldToEventLoop(); }
    void setStatusText(const QString&) override {}
    bool stopRequested() const override { return false; }
};

// The record of a target in file, read with turns where the record takes them.
template <typename Record = ftp::UploadRecord>
Record readRecord(const QString& file, const ftp::UploadTarget& target) {
    if constexpr (std::is_constructible_v<Record, QString, ftp::UploadTarget, std::function<bool()>>)
        return Record(file, target, [] {
            platform::yieldToEventLoop();
            return true;
        });
    else
        return Record(file, target);
}

class Server {
public:
    explicit Server(const QString& root, const QStringList& options = {}) {
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral(MIROVANT_FTP_SERVER_SCRIPT), QStringLiteral("--root"),
                                    root, QStringLiteral("--user"), kUser, QStringLiteral("--password"),
                                    kUser} +
                            options);
        m_process.waitForReadyRead(20000);
        m_port = m_process.readLine().trimmed();
    }
    ~Server() {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::fromLatin1(m_port); }

private:
    QProcess m_process;
    QByteArray m_port;
};

QByteArray bytesOf(int number, int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 state = 2166136261u ^ static_cast<quint32>(number);
    for (int at = 0; at < size; ++at) {
        state = state * 1664525u + 1013904223u;
        bytes[at] = static_cast<char>(state >> 24);
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int selectNew(int files) {
    QTemporaryDir work;
    const QString gallery = work.filePath(QStringLiteral("gallery"));
    const QString site = work.filePath(QStringLiteral("root/site"));
    for (const char* folder : {"pages", "pictures", "thumbs"}) {
        QDir().mkpath(gallery + QLatin1Char('/') + QLatin1String(folder));
        QDir().mkpath(site + QLatin1Char('/') + QLatin1String(folder));
    }
    QDir().mkpath(site);
    static const int kSizes[] = {5000, 200000, 15000};
    static const char* const kFolders[] = {"pages/page_", "pictures/pic", "thumbs/th_pic"};
    for (int n = 0; n < files; ++n) {
        const QString name = QLatin1String(kFolders[n % 3]) +
                             QString::number(n / 3).rightJustified(5, QLatin1Char('0')) +
                             QLatin1String(n % 3 == 0 ? ".htm" : ".jpg");
        const QByteArray bytes = bytesOf(n, kSizes[n % 3] + n % 997);
        if (!writeFile(gallery + QLatin1Char('/') + name, bytes))
            return 1;
        // The server's copy: the same file.
        if (::link(QFile::encodeName(gallery + QLatin1Char('/') + name).constData(),
                   QFile::encodeName(site + QLatin1Char('/') + name).constData()) != 0)
            return 1;
    }
    const QList<ftp::UploadEntry> entries = ftp::GalleryFiles(gallery);
    const Server server(work.filePath(QStringLiteral("root")));
    const ftp::UploadTarget target{server.address(), kUser, QStringLiteral("/site")};
    const QString recordFile = work.filePath(QStringLiteral("gallery.upload"));
    {
        ftp::UploadRecord sent(recordFile, target);
        for (const ftp::UploadEntry& entry : entries)
            sent.remember(entry.Key, *ftp::localFile(ftp::LocalPath(gallery, entry), true));
        if (!sent.write())
            return 1;
    }
    // The rebuild: every file written anew with the same bytes, as the program's writer does.
    for (const ftp::UploadEntry& entry : entries) {
        const QString path = ftp::LocalPath(gallery, entry);
        QFile old(path);
        old.open(QIODevice::ReadOnly);
        const QByteArray bytes = old.readAll();
        old.close();
        if (!writeFile(path + QStringLiteral(".new"), bytes) ||
            ::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                     QFile::encodeName(path).constData()) != 0)
            return 1;
    }
    // The user clicks a while after the build.
    QThread::msleep(2500);
    clsFTP ftp;
    if (!ftp.OpenConnection(server.address(), kUser, kUser)) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(ftp.GetLastErrorMessage()));
        return 1;
    }
    LoopWatch loop;
    std::printf("files %lld", static_cast<long long>(entries.size()));
    for (const char* click : {"first", "second"}) {
        QuietHost host;
        loop.reset();
        QElapsedTimer clock;
        clock.start();
        auto record = readRecord(recordFile, target);
        const ftp::CompareOutcome outcome =
            ftp::compareRemoteFolder(ftp, QStringLiteral("server"), QStringLiteral("/site"), entries,
                                     QList<bool>(entries.size(), true), host, gallery, &record);
        std::printf(" %s_ms %lld %s_held_ms %lld %s_ticked %lld", click,
                    static_cast<long long>(clock.elapsed()), click, static_cast<long long>(loop.longest()),
                    click, static_cast<long long>(outcome.checked.count(true)));
    }
    std::printf("\n");
    return 0;
}

int readBigRecord(int lines) {
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("gallery.upload"));
    const ftp::UploadTarget target{QStringLiteral("ftp.example.org"), kUser, QStringLiteral("/site")};
    {
        ftp::UploadRecord sent(file, target);
        for (int n = 0; n < lines; ++n)
            sent.remember(QStringLiteral("pictures/pic") + QString::number(1000000 + n) +
                              QStringLiteral(".jpg"),
                          ftp::SentFile{200000 + n, 1700000000000000000LL + n, bytesOf(n, 32)});
        if (!sent.write())
            return 1;
    }
    LoopWatch loop;
    QElapsedTimer clock;
    clock.start();
    const auto record = readRecord(file, target);
    std::printf("lines %d bytes %lld read_ms %lld held_ms %lld found %d\n", lines,
                static_cast<long long>(QFileInfo(file).size()), static_cast<long long>(clock.elapsed()),
                static_cast<long long>(loop.longest()),
                record.find(QStringLiteral("pictures/pic1000000.jpg")) ? 1 : 0);
    return 0;
}

int listFolder(int entries) {
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("root/big"));
    QDir().mkpath(folder);
    for (int n = 0; n < entries; ++n) {
        if (!writeFile(folder + QStringLiteral("/pic") + QString::number(1000000 + n) +
                           QStringLiteral(".jpg"),
                       QByteArray()))
            return 1;
    }
    for (const bool facts : {true, false}) {
        // A server that knows no MLSD gives the long form.
        const Server server(work.filePath(QStringLiteral("root")),
                            facts ? QStringList() : QStringList(QStringLiteral("--no-mlsd")));
        clsFTP ftp;
        if (!ftp.OpenConnection(server.address(), kUser, kUser) ||
            !ftp.SetFTPDirectory(QStringLiteral("/big")))
            return 1;
        LoopWatch loop;
        QElapsedTimer clock;
        clock.start();
        ftp.GetDirectoryListing(QStringLiteral("*.*"));
        std::printf("%s entries %d listed %d ms %lld held_ms %lld\n", facts ? "mlsd" : "list", entries,
                    ftp.Directory().Count(), static_cast<long long>(clock.elapsed()),
                    static_cast<long long>(loop.longest()));
    }
    return 0;
}

// The listing's text alone made into entries, as the client does after the transfer: both forms.
int parseListings(int entries) {
    QByteArray facts;
    QByteArray unix;
    // Written by a build, twenty files a second.
    const QDateTime built(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC);
    for (int n = 0; n < entries; ++n) {
        const QByteArray name = "pic" + QByteArray::number(1000000 + n) + ".jpg";
        const QDateTime at = built.addSecs(n / 20);
        facts += "type=file;size=" + QByteArray::number(200000 + n) +
                 ";modify=" + at.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + ";perm=r; " + name +
                 "\r\n";
        unix += "-rw-r--r--   1 owner    group      " + QByteArray::number(200000 + n) + " " +
                at.toString(QStringLiteral("MMM d hh:mm")).toLatin1() + " " + name + "\r\n";
    }
    for (const bool fact : {true, false}) {
        QElapsedTimer clock;
        clock.start();
        const QList<ftp::ListingEntry> parsed =
            fact ? ftp::parseFactListing(facts) : ftp::parseListing(unix, QDate(2026, 12, 18));
        const qint64 parseMs = clock.elapsed();
        clsFTPList list;
        for (const ftp::ListingEntry& entry : parsed)
            list.Add(entry.directory ? kFtpAttributeDirectory : kFtpAttributeNormal, entry.modified,
                     entry.modified, entry.modified, entry.size, entry.name, entry.exactTime);
        std::printf("%s entries %d parse_ms %lld list_ms %lld\n", fact ? "mlsd" : "list", list.Count(),
                    static_cast<long long>(parseMs), static_cast<long long>(clock.elapsed() - parseMs));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: compare_bench selectnew|record|listing <count>\n");
        return 2;
    }
    const int count = args.at(2).toInt();
    if (args.at(1) == QLatin1String("selectnew"))
        return selectNew(count);
    if (args.at(1) == QLatin1String("record"))
        return readBigRecord(count);
    if (args.at(1) == QLatin1String("listing"))
        return listFolder(count);
    if (args.at(1) == QLatin1String("parse"))
        return parseListings(count);
    return 2;
}
