// The FTP client against a real server on 127.0.0.1.
#include "ftp/FileTree.h"
#include "ftp/FtpServer.h"
#include "ftp/TurnCounter.h"
#include "ftp/clsFTP.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

// Failure texts in readable form when a check fails.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

using Events = std::vector<std::pair<qint64, qint64>>;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// The commands that opened data connections, in order: "active" for PORT and EPRT, "passive" for
// PASV and EPSV.
QStringList dataModes(const FtpServer& server) {
    QStringList modes;
    for (const QString& command : server.commands()) {
        const QString verb = command.section(QLatin1Char(' '), 0, 0).toUpper();
        if (verb == QLatin1String("PORT") || verb == QLatin1String("EPRT"))
            modes << QStringLiteral("active");
        else if (verb == QLatin1String("PASV") || verb == QLatin1String("EPSV"))
            modes << QStringLiteral("passive");
    }
    return modes;
}

// A server holding a gallery-like tree, a folder the account may not write into and an empty one,
// and a client logged in to it at the root.
class ClientTest : public testing::Test {
protected:
    explicit ClientTest(bool refuseData = false) : server({QStringLiteral("locked")}, refuseData) {}

    void SetUp() override {
        ASSERT_TRUE(server.running())
            << "the test FTP server did not start (is python3-pyftpdlib installed?)";
        QDir root(server.root());
        ASSERT_TRUE(root.mkpath(QStringLiteral("pics/thumbs")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("pics/noext")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("empty")));
        writeFile(root.filePath(QStringLiteral("pics/a.jpg")), QByteArray(10, 'a'));
        writeFile(root.filePath(QStringLiteral("pics/index.htm")), "<p>");
        ASSERT_TRUE(ftp.OpenConnection(server.address(), FtpServer::kUser, FtpServer::kPassword))
            << ftp.GetLastErrorMessage().toStdString();
    }

    // A local file of these bytes, uploaded under name into the current folder.
    bool upload(const QByteArray& bytes, const QString& name, Events* events = nullptr) {
        const QString local = localFolder.filePath(name);
        writeFile(local, bytes);
        QMetaObject::Connection connection;
        if (events) {
            connection =
                QObject::connect(&ftp, &clsFTP::FileTransferProgress,
                                 [events](qint64 done, qint64 total) { events->emplace_back(done, total); });
        }
        const bool done = ftp.FTPUploadFile(local, name);
        QObject::disconnect(connection);
        return done;
    }

    void expectError(const char* number, const char* textStart) {
        EXPECT_EQ(ftp.GetLastErrorCode(), QLatin1String(number));
        EXPECT_TRUE(ftp.GetLastErrorMessage().startsWith(QLatin1String(textStart)))
            << ftp.GetLastErrorMessage().toStdString();
    }

    QString remote(const QString& path) const { return QDir(server.root()).filePath(path); }

    FtpServer server;
    QTemporaryDir localFolder;
    clsFTP ftp;
};

TEST_F(ClientTest, ConnectsOnlyWithGoodAccountAndTellsRefusalsFromUnreachableServers) {
    // A server that turns every login away: a failure of the connection, told in the server's words.
    FtpServer busy({}, false, {}, {QStringLiteral("--busy")});
    ASSERT_TRUE(busy.running());
    struct Case {
        QString server, user, password;
        const char* number;
        const char* textStart;
    };
    const std::vector<Case> cases = {
        {server.address(), FtpServer::kUser, QStringLiteral("wrong"), "12003", "530"},
        {server.address(), QStringLiteral("nobody"), FtpServer::kPassword, "12003", "530"},
        {busy.address(), FtpServer::kUser, FtpServer::kPassword, "12030", "421 Too many connections"},
        {QStringLiteral("127.0.0.1:1"), FtpServer::kUser, FtpServer::kPassword, "12029", "A connection"},
        {QStringLiteral("host/../x"), FtpServer::kUser, FtpServer::kPassword, "12007", "The server name"},
        {server.address(), QStringLiteral("gallery\r\nDELE pics/a.jpg"), FtpServer::kPassword, "12005",
         "A name"},
    };
    for (const Case& c : cases) {
        clsFTP other;
        EXPECT_FALSE(other.OpenConnection(c.server, c.user, c.password)) << c.server.toStdString();
        EXPECT_EQ(other.GetLastErrorCode(), QLatin1String(c.number))
            << other.GetLastErrorMessage().toStdString();
        EXPECT_TRUE(other.GetLastErrorMessage().startsWith(QLatin1String(c.textStart)))
            << other.GetLastErrorMessage().toStdString();
        // The password never shows in what the client reports.
        EXPECT_FALSE(other.GetLastErrorMessage().contains(FtpServer::kPassword));
    }
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("pics/a.jpg"))));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/"));
}

TEST_F(ClientTest, ChangesIntoFoldersAndUpAndKeepsTheFolderOnRefusal) {
    const std::vector<std::pair<QString, QString>> steps = {
        {QStringLiteral("pics"), QStringLiteral("/pics")},
        {QStringLiteral("thumbs"), QStringLiteral("/pics/thumbs")},
        {QStringLiteral(".."), QStringLiteral("/pics")},
        {QStringLiteral("/empty"), QStringLiteral("/empty")},
        {QStringLiteral(".."), QStringLiteral("/")},
    };
    for (const auto& [change, folder] : steps) {
        EXPECT_TRUE(ftp.SetFTPDirectory(change)) << change.toStdString();
        EXPECT_EQ(ftp.GetFTPDirectory(), folder);
    }
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("missing")));
    expectError("12003", "550");
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/pics"));
    // The failed change may have cost the connection; the next command still runs in /pics.
    EXPECT_TRUE(ftp.SetFTPDirectory(QStringLiteral("thumbs")));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/pics/thumbs"));
}

TEST_F(ClientTest, CreatesFoldersInTheCurrentFolderAndReportsRefusals) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("new folder")));
    EXPECT_TRUE(QFileInfo(remote(QStringLiteral("pics/new folder"))).isDir());

    EXPECT_FALSE(ftp.CreateFTPDirectory(QStringLiteral("new folder")));
    expectError("12003", "550");
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/locked")));
    EXPECT_FALSE(ftp.CreateFTPDirectory(QStringLiteral("x")));
    expectError("12003", "550");
    EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("locked/x"))));
}

TEST_F(ClientTest, NamesWithLineBreaksNeverReachTheServer) {
    const QString local = localFolder.filePath(QStringLiteral("x.jpg"));
    writeFile(local, "x");
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"change", [&] { return ftp.SetFTPDirectory(QStringLiteral("pics\r\nDELE pics/a.jpg")); }},
        {"create", [&] { return ftp.CreateFTPDirectory(QStringLiteral("evil\nMKD evil2")); }},
        {"upload", [&] { return ftp.FTPUploadFile(local, QStringLiteral("x.jpg\r\nDELE pics/index.htm")); }},
        {"nul",
         [&] { return ftp.CreateFTPDirectory(QStringLiteral("evil") + QChar(0) + QStringLiteral("x")); }},
    };
    for (const auto& [name, call] : calls) {
        EXPECT_FALSE(call()) << name;
        expectError("12005", "A name");
    }
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("pics/a.jpg"))));
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("pics/index.htm"))));
    EXPECT_EQ(QDir(server.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"empty", "locked", "pics"}));
}

TEST_F(ClientTest, ListsFilesAndFoldersAndAnEmptyFolderAsNone) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    const clsFTPList* list = ftp.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, &ftp.Directory());
    std::set<std::tuple<QString, bool, qint64>> entries;
    for (const clsFTPItem& item : *list)
        entries.emplace(item.Filename, item.Directory, item.Directory ? 0 : item.FileSize);
    const std::set<std::tuple<QString, bool, qint64>> expected = {
        {"a.jpg", false, 10}, {"index.htm", false, 3}, {"noext", true, 0}, {"thumbs", true, 0}};
    EXPECT_EQ(entries, expected);
    ASSERT_NE(list->Item(QStringLiteral("A.JPG")), nullptr);
    EXPECT_EQ(list->Item(QStringLiteral("A.JPG"))->Filename, QStringLiteral("a.jpg"));
    EXPECT_TRUE(list->Item(QStringLiteral("a.jpg"))->LastWriteTime.isValid());

    // An empty folder: no list, nothing recorded, and the property reads as an empty list.
    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("missing")));
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/empty")));
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    expectError("12003", "550");
    EXPECT_EQ(ftp.Directory().Count(), 0);
}

TEST_F(ClientTest, UploadsInPiecesWithProgressAndTheExactBytes) {
    struct Case {
        const char* name;
        QByteArray bytes;
        Events events;
    };
    const std::vector<Case> cases = {
        {"empty.htm", QByteArray(), {{0, 0}}},
        {"two.jpg", randomBytes(510), {{255, 510}, {510, 510}, {510, 510}}},
        {"three.jpg", randomBytes(600), {{255, 600}, {510, 600}, {600, 600}}},
    };
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    for (const Case& c : cases) {
        Events events;
        EXPECT_TRUE(upload(c.bytes, QString::fromLatin1(c.name), &events))
            << ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(readFile(remote(QStringLiteral("pics/") + c.name)), c.bytes) << c.name;
    }

    // A bigger file keeps the window alive while it goes: events run between the pieces.
    bool timerRan = false;
    QTimer::singleShot(0, [&] { timerRan = true; });
    const QByteArray big = randomBytes(300 * 1024 + 17);
    Events events;
    EXPECT_TRUE(upload(big, QStringLiteral("big picture.jpg"), &events));
    EXPECT_TRUE(timerRan);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::make_pair(big.size(), big.size()));
    EXPECT_EQ(readFile(remote(QStringLiteral("pics/big picture.jpg"))), big);
}

TEST_F(ClientTest, RefusedUploadFailsWithTheReplyAndTheNextOneGoesThrough) {
    writeFile(remote(QStringLiteral("locked/kept.jpg")), "kept");
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("locked")));
    EXPECT_FALSE(upload("refused", QStringLiteral("r.jpg")));
    expectError("12003", "550");
    EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("locked/r.jpg"))));
    // The refusal cost the connection; the listing on the new one is still the folder's.
    const clsFTPList* list = ftp.GetDirectoryListing(QStringLiteral("*.*"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->Item(1)->Filename, QStringLiteral("kept.jpg"));

    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/pics")));
    EXPECT_TRUE(upload("accepted", QStringLiteral("r.jpg")));
    EXPECT_EQ(readFile(remote(QStringLiteral("pics/r.jpg"))), "accepted");
    // A refused file says nothing about the data connections: they stay active.
    EXPECT_FALSE(dataModes(server).contains(QStringLiteral("passive")))
        << dataModes(server).join(' ').toStdString();
}

TEST_F(ClientTest, UnreadableOrBlankNamesLeaveTheServerAndTheLastErrorAlone) {
    ASSERT_FALSE(ftp.SetFTPDirectory(QStringLiteral("missing")));
    const QString before = ftp.GetLastErrorMessage();

    LocalFileError localError;
    EXPECT_FALSE(ftp.FTPUploadFile(localFolder.filePath(QStringLiteral("gone.jpg")),
                                   QStringLiteral("gone.jpg"), &localError));
    EXPECT_EQ(localError.Number, 53);
    EXPECT_TRUE(localError.Description.contains(QStringLiteral("gone.jpg")));
    EXPECT_FALSE(QFileInfo::exists(remote(QStringLiteral("gone.jpg"))));

    writeFile(localFolder.filePath(QStringLiteral("x.jpg")), "x");
    EXPECT_FALSE(ftp.FTPUploadFile(QStringLiteral("  "), QStringLiteral("x.jpg")));
    EXPECT_FALSE(ftp.FTPUploadFile(localFolder.filePath(QStringLiteral("x.jpg")), QStringLiteral(" ")));
    EXPECT_EQ(ftp.GetLastErrorMessage(), before);
    EXPECT_EQ(ftp.GetLastErrorCode(), QStringLiteral("12003"));
}

// A file that opens but cannot be read (the start of the process's own memory, which is not mapped)
// fails as a local error, with nothing recorded as the connection's, which stays usable.
TEST_F(ClientTest, AFileThatCannotBeReadFailsAsALocalErrorAndTheNextGoesThrough) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    ASSERT_FALSE(ftp.SetFTPDirectory(QStringLiteral("missing")));
    const QString before = ftp.GetLastErrorMessage();
    LocalFileError localError;
    SentBytes sent;
    EXPECT_FALSE(ftp.FTPUploadFile(QStringLiteral("/proc/self/mem"), QStringLiteral("mem.jpg"), &localError, &sent));
    EXPECT_EQ(localError.Number, 57);
    EXPECT_EQ(ftp.GetLastErrorMessage(), before);
    EXPECT_EQ(sent.size, 0);

    const QByteArray bytes = randomBytes(3 * 1024 * 1024 + 5);
    Events events;
    EXPECT_TRUE(upload(bytes, QStringLiteral("next.jpg"), &events)) << ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(readFile(remote(QStringLiteral("pics/next.jpg"))), bytes);
}

TEST_F(ClientTest, CallsDuringAnUploadAreRefusedAndACloseStopsIt) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    // A click that arrives while the upload yields may not use the connection under it.
    QString folderDuringUpload = QStringLiteral("<not asked>");
    QString errorDuringUpload;
    auto once = QObject::connect(&ftp, &clsFTP::FileTransferProgress, [&](qint64 done, qint64) {
        if (done == 255) {
            folderDuringUpload = ftp.GetFTPDirectory();
            errorDuringUpload = ftp.GetLastErrorCode();
        }
    });
    const QByteArray bytes = randomBytes(2000);
    EXPECT_TRUE(upload(bytes, QStringLiteral("busy.jpg")));
    QObject::disconnect(once);
    EXPECT_EQ(folderDuringUpload, QString());
    EXPECT_EQ(errorDuringUpload, QStringLiteral("12110"));
    EXPECT_EQ(readFile(remote(QStringLiteral("pics/busy.jpg"))), bytes);

    // Closing the window's connection mid-file ends the upload as a failure, not a crash.
    auto close = QObject::connect(&ftp, &clsFTP::FileTransferProgress, [&] { ftp.CloseConnection(); });
    EXPECT_FALSE(upload(randomBytes(2000), QStringLiteral("closed.jpg")));
    QObject::disconnect(close);
    expectError("12111", "The FTP operation");
    EXPECT_EQ(ftp.GetFTPDirectory(), QString());
    expectError("12019", "There is no connection");
}

TEST_F(ClientTest, ALostServerIsNoRefusal) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    server.stop();
    EXPECT_FALSE(ftp.SetFTPDirectory(QStringLiteral("thumbs")));
    EXPECT_NE(ftp.GetLastErrorCode(), QStringLiteral("12003"));
    EXPECT_FALSE(ftp.GetLastErrorMessage().isEmpty());
    EXPECT_FALSE(upload("x", QStringLiteral("x.jpg")));
    EXPECT_NE(ftp.GetLastErrorCode(), QStringLiteral("12003"));
}

// A server that stops answering while the connection is idle (a network gone without a word): the
// goodbye waits for its reply only briefly, whether the connection is closed or the client goes.
TEST_F(ClientTest, ClosingOnASilentServerComesBackWithinASecond) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    auto other = std::make_unique<clsFTP>();
    ASSERT_TRUE(other->OpenConnection(server.address(), FtpServer::kUser, FtpServer::kPassword));
    server.silence();
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"connection closed", [&] { ftp.CloseConnection(); }},
        {"client gone", [&] { other.reset(); }},
    };
    for (const auto& [what, close] : ways) {
        QElapsedTimer took;
        took.start();
        close();
        EXPECT_LT(took.elapsed(), 2500) << what;
    }
    EXPECT_EQ(ftp.GetFTPDirectory(), QString());
    expectError("12019", "There is no connection");
}

// A server that misbehaves as its options say, with a client logged in at its root.
struct MisbehavingServer {
    explicit MisbehavingServer(const QStringList& options) : server({}, false, {}, options) {
        EXPECT_TRUE(server.running());
        EXPECT_TRUE(QDir(server.root()).mkpath(QStringLiteral("pics")));
        EXPECT_TRUE(ftp.OpenConnection(server.address(), FtpServer::kUser, FtpServer::kPassword))
            << ftp.GetLastErrorMessage().toStdString();
    }
    bool upload(const QByteArray& bytes) {
        const QString local = localFolder.filePath(QStringLiteral("file.jpg"));
        writeFile(local, bytes);
        return ftp.FTPUploadFile(local, QStringLiteral("file.jpg"));
    }
    FtpServer server;
    QTemporaryDir localFolder;
    clsFTP ftp;
};

TEST(StalledServerTest, TheEventLoopKeepsTurningAndAStopEndsTheCallWithinASecond) {
    struct Case {
        const char* what;
        QStringList options;
        QByteArray file; // the file to upload; none: the call is a listing
    };
    const std::vector<Case> cases = {
        {"reply withheld after the file's data",
         {QStringLiteral("--withhold-stor-reply")},
         randomBytes(1000)},
        // More than the sockets of both ends buffer.
        {"server stops reading the data",
         {QStringLiteral("--stop-reading-after"), QStringLiteral("100000")},
         QByteArray(48 * 1024 * 1024, 'd')},
        {"listing never answered", {QStringLiteral("--silent-list")}, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MisbehavingServer s(c.options);
        const QString local = s.localFolder.filePath(QStringLiteral("file.jpg"));
        writeFile(local, c.file);
        const TurnCounter loop;
        QElapsedTimer sinceStop;
        QTimer::singleShot(600, [&] {
            sinceStop.start();
            s.ftp.stopCall();
        });
        const bool done = c.file.isEmpty() ? s.ftp.GetDirectoryListing(QStringLiteral("*.*")) != nullptr
                                           : s.ftp.FTPUploadFile(local, QStringLiteral("file.jpg"));
        EXPECT_FALSE(done);
        expectStoppedSoonWhileTurning(sinceStop, loop);
        // A stop, not a refusal by the server nor a lost connection.
        EXPECT_EQ(s.ftp.GetLastErrorCode(), QStringLiteral("12017"));
        // The connection is usable again, in a new session below.
        EXPECT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")))
            << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(s.ftp.GetFTPDirectory(), QStringLiteral("/pics"));
    }
}

TEST(FullServerTest, ARefusalInTheMiddleOfTheDataIsTheServersReply) {
    MisbehavingServer s({QStringLiteral("--full-after"), QStringLiteral("65536")});
    EXPECT_FALSE(s.upload(randomBytes(8 * 1024 * 1024)));
    EXPECT_EQ(s.ftp.GetLastErrorCode(), QStringLiteral("12003"));
    EXPECT_TRUE(s.ftp.GetLastErrorMessage().startsWith(QLatin1String("552 ")))
        << s.ftp.GetLastErrorMessage().toStdString();
    // Within what the server takes, a file still goes through, on an active data connection as before.
    EXPECT_TRUE(s.upload("small")) << s.ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(dataModes(s.server).last(), QStringLiteral("active"));
    EXPECT_FALSE(dataModes(s.server).contains(QStringLiteral("passive")));
}

// Active data connections are tried first; a server that refuses them, or cannot make them, has the
// listing or the file in hand again in passive mode, and passive mode for the rest of the session.
TEST(ActiveRefusedTest, TheClientGoesOnInPassiveMode) {
    for (const char* active : {"refused", "unreachable"}) {
        SCOPED_TRACE(active);
        MisbehavingServer s({QStringLiteral("--active"), QString::fromLatin1(active)});
        writeFile(QDir(s.server.root()).filePath(QStringLiteral("pics/a.jpg")), "a");
        ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")));
        const clsFTPList* list = s.ftp.GetDirectoryListing(QStringLiteral("*.*"));
        ASSERT_NE(list, nullptr) << s.ftp.GetLastErrorMessage().toStdString();
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->Item(1)->Filename, QStringLiteral("a.jpg"));
        const QByteArray bytes = randomBytes(1000);
        EXPECT_TRUE(s.upload(bytes)) << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(readFile(QDir(s.server.root()).filePath(QStringLiteral("pics/file.jpg"))), bytes);
        EXPECT_NE(s.ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);

        // Only the first data connection was tried in active mode (EPRT, then PORT).
        const QStringList modes = dataModes(s.server);
        ASSERT_FALSE(modes.isEmpty());
        EXPECT_EQ(modes.first(), QStringLiteral("active"));
        EXPECT_LE(modes.count(QStringLiteral("active")), 2) << modes.join(' ').toStdString();
        EXPECT_EQ(modes.count(QStringLiteral("passive")), 3) << modes.join(' ').toStdString();
        // Passive data connections are no new sessions: the folder is entered once.
        EXPECT_EQ(s.server.commands().filter(QRegularExpression(QStringLiteral("^CWD "))).size(), 1)
            << s.server.commands().join(QLatin1Char('|')).toStdString();
        // A new login tries active mode first again.
        ASSERT_TRUE(s.ftp.OpenConnection(s.server.address(), FtpServer::kUser, FtpServer::kPassword));
        const qsizetype before = modes.size();
        EXPECT_NE(s.ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
        EXPECT_EQ(dataModes(s.server).value(before), QStringLiteral("active"));
    }
}

// A server that takes PORT but whose connection back never arrives (a router or firewall that drops
// it) answers the transfer only when its own connect gives up: the client waits for the connection
// only briefly, then has the listing or file in hand again in passive mode, for the rest of the
// session. The server's late refusal reaches no later call.
TEST(ActiveUnansweredTest, TheClientWaitsBrieflyThenGoesOnInPassiveMode) {
    constexpr int kWaitMs = 300;
    constexpr int kServerGivesUpMs = 5000;
    const std::vector<std::pair<const char*, bool>> cases = {{"listing first", true}, {"file first", false}};
    for (const auto& [what, listingFirst] : cases) {
        SCOPED_TRACE(what);
        MisbehavingServer s({QStringLiteral("--active"), QStringLiteral("unanswered"),
                             QStringLiteral("--connect-timeout"),
                             QString::number(kServerGivesUpMs / 1000.0)});
        s.ftp.setActiveWait(kWaitMs);
        writeFile(QDir(s.server.root()).filePath(QStringLiteral("pics/a.jpg")), "a");
        ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")));
        const QByteArray bytes = randomBytes(1000);
        QElapsedTimer took;
        took.start();
        if (listingFirst) {
            const clsFTPList* list = s.ftp.GetDirectoryListing(QStringLiteral("*.*"));
            ASSERT_NE(list, nullptr) << s.ftp.GetLastErrorMessage().toStdString();
            EXPECT_EQ(list->Count(), 1);
        }
        EXPECT_TRUE(s.upload(bytes)) << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_LT(took.elapsed(), kServerGivesUpMs - 1000);
        EXPECT_EQ(readFile(QDir(s.server.root()).filePath(QStringLiteral("pics/file.jpg"))), bytes);

        // Past the time the server would have sent its refusal, calls still go through, all passive.
        std::this_thread::sleep_for(std::chrono::milliseconds(kServerGivesUpMs + 500));
        ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("/pics")))
            << s.ftp.GetLastErrorMessage().toStdString();
        const clsFTPList* list = s.ftp.GetDirectoryListing(QStringLiteral("*.*"));
        ASSERT_NE(list, nullptr) << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(list->Count(), 2) << s.server.commands().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(s.upload("again")) << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_TRUE(s.ftp.GetLastErrorCode().isEmpty()) << s.ftp.GetLastErrorMessage().toStdString();
        const QStringList modes = dataModes(s.server);
        ASSERT_FALSE(modes.isEmpty());
        EXPECT_EQ(modes.first(), QStringLiteral("active"));
        EXPECT_EQ(modes.count(QStringLiteral("active")), 1) << modes.join(' ').toStdString();
    }
}

// A server whose refusal of the active data connection (425) comes late, while the client is busy
// with later calls, when the first data connection is a listing's: the listing (in the same form) is
// made again in passive mode over a new connection, as a file is, so the refusal reaches nothing and
// every later call gets its own replies.
TEST(ActiveUnansweredTest, ALateRefusalOfAListingReachesNoLaterCall) {
    constexpr int kServerGivesUpMs = 1500;
    MisbehavingServer s({QStringLiteral("--active"), QStringLiteral("late"),
                         QStringLiteral("--connect-timeout"), QString::number(kServerGivesUpMs / 1000.0)});
    s.ftp.setActiveWait(300);
    writeFile(QDir(s.server.root()).filePath(QStringLiteral("pics/a.jpg")), "a");
    ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")));
    QElapsedTimer took;
    took.start();
    int calls = 0;
    // Listings and folder changes, one after the other, until well past the server's refusal.
    while (took.elapsed() < kServerGivesUpMs + 1500) {
        SCOPED_TRACE(calls);
        const clsFTPList* list = s.ftp.GetDirectoryListing(QStringLiteral("*.*"));
        ASSERT_NE(list, nullptr) << s.ftp.GetLastErrorMessage().toStdString();
        ASSERT_EQ(list->Count(), 1);
        EXPECT_EQ(list->Item(1)->Filename, QStringLiteral("a.jpg"));
        ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("/pics")))
            << s.ftp.GetLastErrorMessage().toStdString();
        ++calls;
    }
    EXPECT_TRUE(s.ftp.GetLastErrorCode().isEmpty()) << s.ftp.GetLastErrorMessage().toStdString();
    const QStringList modes = dataModes(s.server);
    ASSERT_FALSE(modes.isEmpty());
    EXPECT_EQ(modes.first(), QStringLiteral("active"));
    EXPECT_EQ(modes.count(QStringLiteral("active")), 1) << modes.join(' ').toStdString();
    // The first listing was made again on a second login, in the same form: the machine form.
    const QStringList commands = s.server.commands();
    EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^USER "))).size(), 2);
    EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^LIST"))).size(), 0)
        << commands.join(QLatin1Char('|')).toStdString();
}

// The wait covers only the making of the data connection: once the server has connected, a transfer
// that takes far longer than the wait goes through in active mode.
TEST(ActiveWaitTest, ATransferLongerThanTheWaitStaysActive) {
    MisbehavingServer s({});
    s.ftp.setActiveWait(20);
    const QByteArray bytes(32 * 1024 * 1024, 'x');
    EXPECT_TRUE(s.upload(bytes)) << s.ftp.GetLastErrorMessage().toStdString();
    EXPECT_EQ(QFileInfo(QDir(s.server.root()).filePath(QStringLiteral("file.jpg"))).size(), bytes.size());
    EXPECT_EQ(dataModes(s.server), QStringList(QStringLiteral("active")));
}

// A server that closes a connection left idle ("421" and the close): the next call, whatever it is,
// logs in again and works at its first attempt, in the folder the client was in.
TEST(IdleTimeoutTest, TheFirstCallAfterTheServerClosedTheConnectionWorks) {
    MisbehavingServer s({QStringLiteral("--idle-timeout"), QStringLiteral("0.5")});
    const QDir root(s.server.root());
    writeFile(root.filePath(QStringLiteral("pics/a.jpg")), "a");
    ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")));
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"listing",
         [&] {
             const clsFTPList* list = s.ftp.GetDirectoryListing(QStringLiteral("*.*"));
             return list && list->Item(QStringLiteral("a.jpg"));
         }},
        {"upload",
         [&] { return s.upload("x") && QFile::exists(root.filePath(QStringLiteral("pics/file.jpg"))); }},
        {"new folder",
         [&] {
             return s.ftp.CreateFTPDirectory(QStringLiteral("made")) &&
                    QFileInfo(root.filePath(QStringLiteral("pics/made"))).isDir();
         }},
        {"folder change",
         [&] {
             return s.ftp.SetFTPDirectory(QStringLiteral("made")) && s.ftp.GetFTPDirectory() == "/pics/made";
         }},
    };
    qsizetype closes = 0;
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(s.server.waitForIdleCloses(++closes));
        EXPECT_TRUE(call()) << s.ftp.GetLastErrorMessage().toStdString();
    }
    // Each call after a close logged in anew.
    EXPECT_EQ(s.server.commands().filter(QRegularExpression(QStringLiteral("^USER "))).size(),
              1 + calls.size());
}

// A server that names its folders without the leading "/" (so the client cannot name them by full
// paths) and closes the control connection after every file: every new login enters the folder the
// client entered before the next file goes, whether it was entered by a relative or a full path.
// A folder that cannot be entered again fails the file with the server's reply, and the file is not
// sent anywhere else.
TEST(RelativeFolderTest, EveryFileGoesIntoTheEnteredFolderAcrossNewLogins) {
    MisbehavingServer s({QStringLiteral("--relative-pwd"), QStringLiteral("--close-after-file")});
    const QDir root(s.server.root());
    ASSERT_TRUE(root.mkpath(QStringLiteral("pics/sub")));
    const auto send = [&](const QString& name) {
        const QString local = s.localFolder.filePath(name);
        writeFile(local, name.toLatin1());
        return s.ftp.FTPUploadFile(local, name);
    };
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"pics", "pics"}, {"sub", "pics/sub"}, {"..", "pics"}, {"/pics/sub", "pics/sub"}, {"/", ""}};
    int sent = 0;
    for (const auto& [change, folder] : steps) {
        SCOPED_TRACE(change);
        ASSERT_TRUE(s.ftp.SetFTPDirectory(QString::fromLatin1(change)))
            << s.ftp.GetLastErrorMessage().toStdString();
        for (int file = 0; file < 3; ++file) {
            const QString name = QStringLiteral("f%1.htm").arg(++sent);
            EXPECT_TRUE(send(name)) << s.ftp.GetLastErrorMessage().toStdString();
            const QString path = *folder ? QString::fromLatin1(folder) + QLatin1Char('/') + name : name;
            EXPECT_EQ(readFile(root.filePath(path)), name.toLatin1()) << name.toStdString();
        }
    }
    // The server really closed the connection after each file.
    EXPECT_GE(s.server.commands().filter(QRegularExpression(QStringLiteral("^USER "))).size(), sent);

    // The folder goes away between two files: the next file is refused with the reason, and nothing
    // is stored, neither there nor in the login folder.
    ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("/pics/sub")));
    ASSERT_TRUE(send(QStringLiteral("last.htm")));
    ASSERT_TRUE(
        QDir(root.filePath(QStringLiteral("pics"))).rename(QStringLiteral("sub"), QStringLiteral("gone")));
    const qsizetype before = s.server.commands().size();
    EXPECT_FALSE(send(QStringLiteral("lost.htm")));
    EXPECT_EQ(s.ftp.GetLastErrorCode(), QStringLiteral("12003"));
    EXPECT_TRUE(s.ftp.GetLastErrorMessage().startsWith(QLatin1String("550")))
        << s.ftp.GetLastErrorMessage().toStdString();
    const QStringList after = s.server.commands().mid(before);
    EXPECT_TRUE(after.filter(QRegularExpression(QStringLiteral("^STOR"))).isEmpty())
        << after.join('|').toStdString();
    EXPECT_FALSE(
        testing_support::readTree(root.path()).keys().join(' ').contains(QStringLiteral("lost.htm")));
}

// Listings come in the machine form where the server has it, which gives each file's time to the
// second; a server without it is listed in the long form (whose times are no such times), and is
// not asked for the machine form again in the same session.
TEST(FactListingTest, GivesTheServersOwnTimesWhereItHasThem) {
    const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    for (const bool facts : {true, false}) {
        SCOPED_TRACE(facts ? "machine form" : "long form only");
        MisbehavingServer s(facts ? QStringList() : QStringList(QStringLiteral("--no-mlsd")));
        const QString file = QDir(s.server.root()).filePath(QStringLiteral("pics/a.jpg"));
        writeFile(file, "abc");
        testing_support::setModified(file, when);
        ASSERT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")));
        for (int round = 0; round < 2; ++round) {
            const clsFTPList* list = s.ftp.GetDirectoryListing(QStringLiteral("*.*"));
            ASSERT_NE(list, nullptr) << s.ftp.GetLastErrorMessage().toStdString();
            ASSERT_EQ(list->Count(), 1);
            const clsFTPItem& item = *list->Item(1);
            EXPECT_EQ(item.Filename, QStringLiteral("a.jpg"));
            EXPECT_EQ(item.FileSize, 3);
            EXPECT_EQ(item.WriteTimeExact, facts);
            if (facts) {
                EXPECT_EQ(item.LastWriteTime, when);
            }
        }
        const QStringList commands = s.server.commands();
        EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^MLSD"))).size(), facts ? 2 : 1)
            << commands.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^LIST"))).size(), facts ? 0 : 2)
            << commands.join(QLatin1Char('|')).toStdString();
    }
}

// Listings that would never end or would fill the memory end with a text that says what happened,
// and the connection serves the next call.
TEST(EndlessListingTest, ATooLongOrTooSlowListingIsGivenUpInItsOwnWords) {
    struct Case {
        const char* what;
        QStringList options;
        const char* number;
        const char* textStart;
    };
    const std::vector<Case> cases = {
        {"longer than the cap",
         {QStringLiteral("--listing-bytes"), QString::number(80 * 1024 * 1024)},
         "12004",
         "The folder listing is longer than 64 MB"},
        {"a byte a second",
         {QStringLiteral("--drip-listing")},
         "12002",
         "The server sent the folder listing too slowly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MisbehavingServer s(c.options);
        writeFile(QDir(s.server.root()).filePath(QStringLiteral("pics/a.jpg")), "a");
        s.ftp.setDataTimeout(2);
        // A listing that is never given up is stopped, so that the test fails rather than hangs.
        QTimer stop;
        stop.setSingleShot(true);
        QObject::connect(&stop, &QTimer::timeout, [&] { s.ftp.stopCall(); });
        stop.start(30000);
        EXPECT_EQ(s.ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
        EXPECT_EQ(s.ftp.GetLastErrorCode(), QLatin1String(c.number))
            << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_TRUE(s.ftp.GetLastErrorMessage().startsWith(QLatin1String(c.textStart)))
            << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_TRUE(s.ftp.SetFTPDirectory(QStringLiteral("pics")))
            << s.ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(s.ftp.GetFTPDirectory(), QStringLiteral("/pics"));
    }
}

class NoDataConnectionTest : public ClientTest {
protected:
    NoDataConnectionTest() : ClientTest(true) {}
};

// Neither mode: the server's reply is the text, but the number is that of a connection that cannot
// be made, not of a refused file.
TEST_F(NoDataConnectionTest, AFailedDataConnectionIsNoRefusal) {
    ASSERT_TRUE(ftp.SetFTPDirectory(QStringLiteral("pics")));
    EXPECT_FALSE(upload("x", QStringLiteral("x.jpg")));
    expectError("12029", "425 ");
    EXPECT_EQ(ftp.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    expectError("12029", "425 ");
}

} // namespace
