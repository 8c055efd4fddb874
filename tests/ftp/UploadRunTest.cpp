// The upload run and the only-new comparison without a window, against a real FTP server on
// 127.0.0.1.
#include "ftp/UploadRun.h"
#include "ftp/FileTree.h"
#include "ftp/FtpServer.h"
#include "ftp/clsFTP.h"
#include "platform/FtpSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

using Tree = testing_support::FileTree;
using testing_support::readTree;
using testing_support::setModified;
using testing_support::writeFile;

// How many of the commands a server received are verb.
int count(const QStringList& commands, const char* verb) {
    int n = 0;
    for (const QString& command : commands) {
        if (command.section(QLatin1Char(' '), 0, 0).compare(QLatin1String(verb), Qt::CaseInsensitive) == 0)
            ++n;
    }
    return n;
}

// How many folder listings, in either form, a server was asked for.
int listings(const QStringList& commands) {
    return count(commands, "LIST") + count(commands, "MLSD");
}

// Records what the run shows and asks for the stop when told.
class RecordingHost : public ftp::UploadHost {
public:
    void showProgress(int percent, const QString& caption) override {
        percents.push_back(percent);
        // The caption without its percentage: what is in hand.
        const QString what = caption.left(caption.lastIndexOf(QLatin1String(" (")));
        if (captions.isEmpty() || captions.constLast() != what)
            captions << what;
        if (stopAtCaptions >= 0 && captions.size() >= stopAtCaptions)
            stop = true;
        if (stopAfterProgress >= 0 && static_cast<int>(percents.size()) > stopAfterProgress)
            stop = true;
    }
    void setStatusText(const QString& text) override { statuses << text; }
    bool stopRequested() const override { return stop; }
    void readingFiles(bool starts) override { (starts ? readingStarts : readingEnds) += 1; }

    std::vector<int> percents;
    QStringList captions; // without their percentages, each once in a row
    QStringList statuses;
    int readingStarts = 0;
    int readingEnds = 0;
    // The stop comes when progress was shown with this many different captions.
    int stopAtCaptions = -1;
    int stopAfterProgress = -1; // the stop comes with this many progress steps shown (counted from 0)
    bool stop = false;
};

// A built gallery with files in two folder levels, and a client logged in to a server whose root
// holds the folder "site".
class UploadRunTest : public testing::Test {
protected:
    void start(const QStringList& readOnly = {}, bool refuseData = false, const QStringList& closed = {},
               const QStringList& options = {}) {
        m_server = std::make_unique<FtpServer>(readOnly, refuseData, closed, options);
        ASSERT_TRUE(m_server->running())
            << "the test FTP server did not start (is python3-pyftpdlib installed?)";
        ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("site")));
        const Tree files = {
            {QStringLiteral("index.htm"), "<html>index</html>"},
            {QStringLiteral("page_0001.htm"), "<html>page</html>"},
            {QStringLiteral("gallery.css"), "body {}"},
            {QStringLiteral("images/next.gif"), "GIF89a next"},
            {QStringLiteral("images/deep/bullet.gif"), "GIF89a bullet"},
        };
        testing_support::writeTree(m_gallery.path(), files);
        m_entries = ftp::GalleryFiles(m_gallery.path());
        ASSERT_TRUE(m_ftp.OpenConnection(m_server->address(), FtpServer::kUser, FtpServer::kPassword))
            << m_ftp.GetLastErrorMessage().toStdString();
    }

    QList<bool> all(bool checked) const { return QList<bool>(m_entries.size(), checked); }
    QString remote(const QString& name) const { return QDir(m_server->root()).filePath(name); }

    ftp::UploadOutcome upload(const QList<bool>& checked, const QString& base = QStringLiteral("/site")) {
        return ftp::runUpload(m_ftp, m_gallery.path(), base, m_entries, checked, m_host);
    }
    ftp::CompareOutcome compare(const QList<bool>& checked, const QString& base = QStringLiteral("/site")) {
        return ftp::compareRemoteFolder(m_ftp, QStringLiteral("the server"), base, m_entries, checked,
                                        m_host);
    }
    // The record of what was sent to the test account and folder, read from its file as a window
    // opened anew reads it.
    QString recordFile() const { return m_programFolder.filePath(QStringLiteral("Holidays.upload")); }
    ftp::UploadRecord record(const QString& base = QStringLiteral("/site")) const {
        return ftp::UploadRecord(recordFile(), {m_server->address(), FtpServer::kUser, base});
    }
    ftp::UploadOutcome uploadRecorded(const QList<bool>& checked,
                                      const QString& base = QStringLiteral("/site")) {
        ftp::UploadRecord sent = record(base);
        return ftp::runUpload(m_ftp, m_gallery.path(), base, m_entries, checked, m_host, &sent);
    }
    QStringList compareRecorded(const QString& base = QStringLiteral("/site")) {
        ftp::UploadRecord sent = record(base);
        return checkedEntries(ftp::compareRemoteFolder(m_ftp, QStringLiteral("the server"), base, m_entries,
                                                       all(true), m_host, m_gallery.path(), &sent)
                                  .checked);
    }
    QList<bool> only(const QStringList& texts) const {
        QList<bool> checked;
        for (const ftp::UploadEntry& entry : m_entries)
            checked << texts.contains(entry.Text);
        return checked;
    }
    QString local(const QString& name) const { return m_gallery.filePath(name); }

    QStringList checkedEntries(const QList<bool>& checked) const {
        QStringList names;
        for (int index = 0; index < m_entries.size(); ++index) {
            if (checked.at(index))
                names << m_entries.at(index).Text;
        }
        return names;
    }

    QTemporaryDir m_gallery;
    QTemporaryDir m_programFolder;
    std::unique_ptr<FtpServer> m_server;
    clsFTP m_ftp;
    QList<ftp::UploadEntry> m_entries;
    RecordingHost m_host;
};

TEST_F(UploadRunTest, SendsTheCheckedFilesIntoTheirFoldersThenComparesOnlyNew) {
    start();
    QList<bool> checked = all(true);
    checked[1] = false; // index.htm
    const ftp::UploadOutcome sent = upload(checked);

    EXPECT_EQ(sent.end, ftp::UploadEnd::Finished);
    Tree expected = readTree(m_gallery.path());
    expected.remove(QStringLiteral("index.htm"));
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))), expected);
    EXPECT_EQ(sent.checked, all(false));
    EXPECT_EQ(sent.results.count(ftp::FileResult::Sent), 4);
    EXPECT_EQ(sent.results.at(1), ftp::FileResult::NotSent);
    // Before each of the four files, then the completion.
    EXPECT_EQ(m_host.percents, std::vector<int>({0, 25, 50, 75, 100}));

    // Only-new: what is there in the same size counts as sent; a missing file and one of another
    // size stay checked.
    writeFile(remote(QStringLiteral("site/images/deep/bullet.gif")), "short");
    const ftp::CompareOutcome compared = compare(all(true));
    EXPECT_TRUE(compared.folderEntered);
    EXPECT_EQ(checkedEntries(compared.checked),
              QStringList({QStringLiteral("index.htm"), QStringLiteral("images/deep/bullet.gif")}));
    // An unchecked entry stays unchecked, whatever the server holds.
    EXPECT_EQ(checkedEntries(compare(all(false)).checked), QStringList());
}

// A folder stored without its leading "/" is below the login folder; the levels below it are still
// made and entered inside it, not inside a folder of the same name one level deeper, also where the
// server names its folders relatively (and so the client never learns a full path), and where it
// closes the connection after every file.
TEST_F(UploadRunTest, ARelativeBaseFolderIsTakenFromTheLoginFolder) {
    const std::vector<QStringList> servers = {
        {},
        {QStringLiteral("--relative-pwd")},
        {QStringLiteral("--relative-pwd"), QStringLiteral("--close-after-file")},
    };
    for (const QStringList& options : servers) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        m_server.reset();
        m_ftp.CloseConnection();
        start({}, false, {}, options);
        const ftp::UploadOutcome sent = upload(all(true), QStringLiteral("site"));

        EXPECT_EQ(sent.end, ftp::UploadEnd::Finished) << sent.text.toStdString();
        EXPECT_EQ(sent.refused(), 0) << sent.firstRefusal.toStdString();
        EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
        EXPECT_EQ(readTree(m_server->root()).size(), readTree(m_gallery.path()).size());
        EXPECT_EQ(sent.checked, all(false));
        // The comparison reads the subfolders inside it too: everything is there already.
        ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/")));
        const ftp::CompareOutcome compared = compare(all(true), QStringLiteral("site"));
        EXPECT_TRUE(compared.folderEntered);
        EXPECT_EQ(compared.checked, all(false));
    }
}

TEST_F(UploadRunTest, RefusedFilesArePassedOverAndStayChecked) {
    start({QStringLiteral("site/images")});
    const ftp::UploadOutcome sent = upload(all(true));

    EXPECT_EQ(sent.end, ftp::UploadEnd::Finished);
    EXPECT_EQ(sent.refused(), 2);
    EXPECT_TRUE(sent.firstRefusal.startsWith(QLatin1String("550 "))) << sent.firstRefusal.toStdString();
    EXPECT_EQ(checkedEntries(sent.checked),
              QStringList({QStringLiteral("images/next.gif"), QStringLiteral("images/deep/bullet.gif")}));
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))).keys(),
              QStringList({QStringLiteral("gallery.css"), QStringLiteral("index.htm"),
                           QStringLiteral("page_0001.htm")}));
}

TEST_F(UploadRunTest, AStopTakesEffectAfterTheFileInHand) {
    start();
    m_host.stopAfterProgress = 1; // asked while the second file is being sent
    const ftp::UploadOutcome sent = upload(all(true));

    EXPECT_EQ(sent.end, ftp::UploadEnd::Stopped);
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))).keys(),
              QStringList({QStringLiteral("gallery.css"), QStringLiteral("index.htm")}));
    EXPECT_EQ(sent.checked, all(true));
    EXPECT_EQ(m_host.percents, std::vector<int>({0, 20}));
}

TEST_F(UploadRunTest, AStopThatCutsTheCallInHandShortIsAStopNotAFailure) {
    start();
    // The stop closes the connection while the second file is being sent: that file fails.
    QObject::connect(&m_ftp, &clsFTP::FileTransferProgress, [this](qint64, qint64) {
        if (m_host.percents.size() == 2 && !m_host.stop) {
            m_host.stop = true;
            m_ftp.CloseConnection();
        }
    });
    writeFile(m_gallery.filePath(QStringLiteral("index.htm")), QByteArray(3000, 'i'));
    m_entries = ftp::GalleryFiles(m_gallery.path());
    const ftp::UploadOutcome sent = upload(all(true));

    EXPECT_EQ(sent.end, ftp::UploadEnd::Stopped);
    EXPECT_TRUE(sent.text.isEmpty()) << sent.text.toStdString();
    EXPECT_EQ(sent.checked, all(true));
    // Nothing after the file that was cut short (which the server may keep in part).
    QStringList arrived = readTree(remote(QStringLiteral("site"))).keys();
    arrived.removeOne(QStringLiteral("index.htm"));
    EXPECT_EQ(arrived, QStringList(QStringLiteral("gallery.css")));
}

TEST_F(UploadRunTest, FailuresOtherThanRefusalsEndTheRunWithTheirText) {
    struct Case {
        const char* what;
        bool refuseData;
        const char* removedLocal;
        QStringList arrived;
    };
    const std::vector<Case> cases = {
        {"data connections refused", true, "", {}},
        {"local file gone",
         false,
         "page_0001.htm",
         {QStringLiteral("gallery.css"), QStringLiteral("index.htm")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_server.reset();
        m_gallery.remove();
        ASSERT_TRUE(QDir().mkpath(m_gallery.path()));
        start({}, c.refuseData);
        if (*c.removedLocal) {
            ASSERT_TRUE(QFile::remove(m_gallery.filePath(QString::fromLatin1(c.removedLocal))));
        }
        const ftp::UploadOutcome sent = upload(all(true));

        EXPECT_EQ(sent.end, ftp::UploadEnd::Failed);
        EXPECT_FALSE(sent.text.isEmpty());
        EXPECT_EQ(sent.checked, all(true));
        EXPECT_EQ(readTree(remote(QStringLiteral("site"))).keys(), c.arrived);
    }
}

// A server that will not have active data connections (or cannot open them) gets every file, and
// the comparison reads its folders, in passive mode.
TEST_F(UploadRunTest, AServerWithoutActiveDataConnectionsGetsEveryFile) {
    for (const char* active : {"refused", "unreachable"}) {
        SCOPED_TRACE(active);
        m_server.reset();
        start({}, false, {}, {QStringLiteral("--active"), QString::fromLatin1(active)});
        const ftp::UploadOutcome sent = upload(all(true));
        EXPECT_EQ(sent.end, ftp::UploadEnd::Finished) << sent.text.toStdString();
        EXPECT_EQ(sent.refused(), 0);
        EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
        EXPECT_EQ(compare(all(true)).checked, all(false));
    }
}

// With no data connection at all, nothing can be compared: every entry stays checked, and the walk
// ends on the reason instead of an empty status.
TEST_F(UploadRunTest, TheComparisonTellsWhyAFolderCouldNotBeListed) {
    start({}, true);
    const ftp::CompareOutcome compared = compare(all(true));
    EXPECT_TRUE(compared.folderEntered);
    EXPECT_EQ(compared.checked, all(true));
    ASSERT_FALSE(m_host.statuses.isEmpty());
    EXPECT_TRUE(m_host.statuses.last().startsWith(QLatin1String("425 ")))
        << m_host.statuses.join('|').toStdString();
}

TEST_F(UploadRunTest, ABaseFolderThatCannotBeEnteredEndsTheRunBeforeAnythingIsWritten) {
    start({}, false, {QStringLiteral("closed")});
    // The client stands in the folder when it vanishes, as after choosing it in the folder chooser.
    ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("site/fresh")));
    ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/site/fresh")));
    ASSERT_TRUE(QDir(remote(QStringLiteral("site/fresh"))).removeRecursively());
    for (const char* base : {"/site/fresh", "/site/never", "/closed"}) {
        SCOPED_TRACE(base);
        const ftp::UploadOutcome sent = upload(all(true), QString::fromLatin1(base));
        EXPECT_EQ(sent.end, ftp::UploadEnd::Failed);
        EXPECT_TRUE(sent.text.startsWith(QLatin1String("550 "))) << sent.text.toStdString();
        EXPECT_EQ(sent.checked, all(true));
        EXPECT_EQ(readTree(m_server->root()), Tree());
    }
    EXPECT_TRUE(m_host.percents.empty());
}

TEST_F(UploadRunTest, TheComparisonPassesOverFoldersItMayNotEnterButGivesUpAChosenOneThatIsGone) {
    start({}, false, {QStringLiteral("site/images/deep")});
    writeFile(remote(QStringLiteral("site/index.htm")), "<html>index</html>");
    writeFile(remote(QStringLiteral("site/images/next.gif")), "GIF89a next");
    const ftp::CompareOutcome compared = compare(all(true));
    EXPECT_TRUE(compared.folderEntered);
    EXPECT_EQ(checkedEntries(compared.checked),
              QStringList({QStringLiteral("gallery.css"), QStringLiteral("page_0001.htm"),
                           QStringLiteral("images/deep/bullet.gif")}));

    const ftp::CompareOutcome gone = compare(all(true), QStringLiteral("/site/gone"));
    EXPECT_FALSE(gone.folderEntered);
    EXPECT_EQ(gone.checked, all(true));
}

TEST_F(UploadRunTest, TheComparisonListsEachFolderOnceAndOnlyWhereACheckedFileCanBe) {
    start();
    ASSERT_EQ(upload(all(true)).end, ftp::UploadEnd::Finished);
    // Folders the comparison leaves alone: hidden ones, and the site's own that the gallery lacks.
    for (const char* other : {"site/_private/a.htm", "site/.hidden/a.htm", "site/blog/2020/a.htm"})
        writeFile(remote(QString::fromLatin1(other)), "x");
    // What entering and listing one folder costs this client, from another folder.
    ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/")));
    qsizetype before = m_server->commands().size();
    ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/site/images")));
    m_ftp.GetDirectoryListing(QStringLiteral("*.*"));
    const QStringList one = m_server->commands().mid(before);

    struct Case {
        const char* checked; // the entries checked, by their place in the list
        int folders;         // the folders worth listing: the base and those above a checked entry
    };
    // gallery.css, index.htm, page_0001.htm, images/next.gif, images/deep/bullet.gif
    for (const Case& c : {Case{"11111", 3}, Case{"01010", 2}, Case{"10000", 1}, Case{"00000", 1}}) {
        SCOPED_TRACE(c.checked);
        QList<bool> checked;
        for (const char* at = c.checked; *at; ++at)
            checked << (*at == '1');
        ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/")));
        before = m_server->commands().size();
        EXPECT_EQ(compare(checked).checked, all(false));
        const QStringList walk = m_server->commands().mid(before);
        const std::string seen = walk.join(QLatin1String(", ")).toStdString();
        EXPECT_EQ(listings(walk), c.folders) << seen;
        // No folder asked for on its own account, and no more commands than entering and listing.
        EXPECT_LE(count(walk, "PWD"), c.folders * count(one, "PWD")) << seen;
        EXPECT_LE(walk.size(), c.folders * one.size()) << seen;
    }
}

// A stop that stands when the walk would read a folder (the window closed) ends the whole walk: no
// folder is listed.
TEST_F(UploadRunTest, AStopDuringTheComparisonEndsTheWalk) {
    start();
    ASSERT_EQ(upload(all(true)).end, ftp::UploadEnd::Finished);
    m_host.stop = true;
    const qsizetype before = m_server->commands().size();
    compare(all(true));
    EXPECT_EQ(listings(m_server->commands().mid(before)), 0);
}

TEST_F(UploadRunTest, TheUploadEntersEachFolderOnceMakesAMissingOneInOneGoAndNeverAsksWhereItIs) {
    start();
    // What entering a folder and sending a file cost this client, outside the gallery's folder.
    qsizetype before = m_server->commands().size();
    ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/site")));
    const QStringList enter = m_server->commands().mid(before);
    // The second of two files, as the first may set the transfer type for the connection.
    const QString probe = m_gallery.filePath(QStringLiteral("index.htm"));
    ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/")));
    ASSERT_TRUE(m_ftp.FTPUploadFile(probe, QStringLiteral("probe.htm")));
    before = m_server->commands().size();
    ASSERT_TRUE(m_ftp.FTPUploadFile(probe, QStringLiteral("probe.htm")));
    const QStringList send = m_server->commands().mid(before);

    struct Case {
        const char* what;
        int newFolders; // each costs at most a failed change, its making and the change into it
    };
    for (const Case& c : {Case{"fresh", 2}, Case{"again", 0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(m_ftp.SetFTPDirectory(QStringLiteral("/")));
        before = m_server->commands().size();
        ASSERT_EQ(upload(all(true)).end, ftp::UploadEnd::Finished);
        const QStringList run = m_server->commands().mid(before);
        const std::string seen = run.join(QLatin1String(", ")).toStdString();
        // The base folder, images and images/deep for five files.
        const int changes = 3 + 2 * c.newFolders;
        EXPECT_LE(count(run, "PWD"), changes * count(enter, "PWD") + 5 * count(send, "PWD")) << seen;
        EXPECT_LE(run.size(), changes * enter.size() + 5 * send.size()) << seen;
        EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
    }
}

// A rebuild writes every page again, and many of them change without changing their length (a
// picture count "120" -> "126", "width=640 height=480" -> "width=480 height=640", one colour for
// another). Only-new sends exactly the files whose bytes differ from what was sent, by the record
// read back from its file.
TEST_F(UploadRunTest, TheRecordTellsWhichFilesChangedAtTheSameSizeSinceTheyWereSent) {
    start();
    ASSERT_EQ(uploadRecorded(all(true)).end, ftp::UploadEnd::Finished);
    // Beside the program, never in the gallery, so it is never sent; no password in it.
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
    const Tree beside = readTree(m_programFolder.path());
    ASSERT_EQ(beside.keys(), QStringList(QStringLiteral("Holidays.upload")));
    EXPECT_FALSE(beside.first().contains(FtpServer::kPassword.toUtf8()));

    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList ticked;
    };
    const QDateTime later = QDateTime::currentDateTime().addSecs(60);
    const std::vector<Step> steps = {
        {"nothing changed", [] {}, {}},
        {"a rebuild that wrote the same bytes again",
         [&] {
             for (const ftp::UploadEntry& entry : m_entries) {
                 const Tree same = {{entry.Text, readTree(m_gallery.path()).value(entry.Text)}};
                 testing_support::writeTree(m_gallery.path(), same);
                 setModified(local(entry.Text), later);
             }
         },
         {}},
        {"a page and the style sheet changed at the same size",
         [&] {
             writeFile(local(QStringLiteral("index.htm")), "<html>INDEX</html>");
             writeFile(local(QStringLiteral("gallery.css")), "body{ }");
         },
         {QStringLiteral("gallery.css"), QStringLiteral("index.htm")}},
        {"and a picture in size",
         [&] { writeFile(local(QStringLiteral("images/deep/bullet.gif")), "GIF8"); },
         {QStringLiteral("gallery.css"), QStringLiteral("index.htm"),
          QStringLiteral("images/deep/bullet.gif")}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The list as a window opened now shows it.
        m_entries = ftp::GalleryFiles(m_gallery.path());
        EXPECT_EQ(compareRecorded(), step.ticked);
    }
    // Once they are sent, nothing is new again.
    ASSERT_EQ(uploadRecorded(only(steps.back().ticked)).end, ftp::UploadEnd::Finished);
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
    EXPECT_EQ(compareRecorded(), QStringList());
}

qint64 nanoseconds(const QDateTime& when) {
    return when.toMSecsSinceEpoch() * 1000000;
}

// A rebuild writes every file anew with the same bytes. The first comparison after it reads each
// file (with the progress strip) and keeps its new time in the record, in the record's own form;
// the next one knows the files by their times and reads none: a file changed behind its time's
// back shows it, as no byte of it is looked at. A file written a moment ago keeps its old time in
// the record, as a change in the same tick of the clock would not show in its time.
TEST_F(UploadRunTest, AFileFoundWithTheBytesSentIsReadOnceAfterARebuild) {
    start();
    const QDateTime sent = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 7200);
    for (const ftp::UploadEntry& entry : m_entries)
        setModified(local(entry.Text), sent);
    ASSERT_EQ(uploadRecorded(all(true)).end, ftp::UploadEnd::Finished);
    QFile recordBefore(recordFile());
    ASSERT_TRUE(recordBefore.open(QIODevice::ReadOnly));
    const QByteArray before = recordBefore.readAll();

    // The rebuild, an hour later; one file only now.
    const QDateTime rebuilt = sent.addSecs(3600).addMSecs(250);
    const Tree files = readTree(m_gallery.path());
    testing_support::writeTree(m_gallery.path(), files);
    const QString justNow = QStringLiteral("gallery.css");
    for (const ftp::UploadEntry& entry : m_entries) {
        if (entry.Text != justNow)
            setModified(local(entry.Text), rebuilt);
    }
    m_host = RecordingHost();
    EXPECT_EQ(compareRecorded(), QStringList());
    EXPECT_EQ(m_host.readingStarts, 1);
    EXPECT_EQ(m_host.readingEnds, 1);
    EXPECT_EQ(m_host.captions.size(), m_entries.size() + 1)
        << m_host.captions.join(QLatin1String(", ")).toStdString();
    ASSERT_FALSE(m_host.percents.empty());
    EXPECT_EQ(m_host.percents.back(), 100);

    const ftp::UploadRecord noted = record();
    QByteArray expected = before;
    for (const ftp::UploadEntry& entry : m_entries) {
        SCOPED_TRACE(entry.Text.toStdString());
        const ftp::SentFile* file = noted.find(entry.Key);
        ASSERT_NE(file, nullptr);
        const qint64 old = nanoseconds(sent);
        EXPECT_EQ(file->modifiedNs, entry.Text == justNow ? old : nanoseconds(rebuilt));
        if (entry.Text != justNow)
            expected.replace(' ' + QByteArray::number(old) + ' ' + file->digest.toHex() + ' ',
                             ' ' + QByteArray::number(nanoseconds(rebuilt)) + ' ' + file->digest.toHex() +
                                 ' ');
    }
    // The record as it was, but for the times.
    QFile recordAfter(recordFile());
    ASSERT_TRUE(recordAfter.open(QIODevice::ReadOnly));
    EXPECT_EQ(recordAfter.readAll(), expected);

    // Bytes changed under the time the record holds now: only reading the file would see it.
    writeFile(local(QStringLiteral("index.htm")), "<html>INDEX</html>");
    setModified(local(QStringLiteral("index.htm")), rebuilt);
    m_host = RecordingHost();
    EXPECT_EQ(compareRecorded(), QStringList());
    // gallery.css was read again (its time was not taken): nothing else was.
    EXPECT_EQ(m_host.captions.size(), 2) << m_host.captions.join(QLatin1String(", ")).toStdString();
}

// A stop while files are read ends the reading; what was found until then holds: the file read
// before the stop is unchecked and has its new time in the record, the others are still checked and
// are read by the next comparison.
TEST_F(UploadRunTest, AStopWhileFilesAreReadKeepsWhatWasFoundUntilThen) {
    start();
    const QDateTime sent = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 7200);
    for (const ftp::UploadEntry& entry : m_entries)
        setModified(local(entry.Text), sent);
    ASSERT_EQ(uploadRecorded(all(true)).end, ftp::UploadEnd::Finished);
    const QDateTime rebuilt = sent.addSecs(3600);
    for (const ftp::UploadEntry& entry : m_entries)
        setModified(local(entry.Text), rebuilt);

    m_host = RecordingHost();
    m_host.stopAtCaptions = 2; // when the second file is about to be read
    ftp::UploadRecord sentRecord = record();
    const ftp::CompareOutcome stopped =
        ftp::compareRemoteFolder(m_ftp, QStringLiteral("the server"), QStringLiteral("/site"), m_entries,
                                 all(true), m_host, m_gallery.path(), &sentRecord);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(m_host.readingStarts, 1);
    EXPECT_EQ(m_host.readingEnds, 1);
    int read = 0;
    const ftp::UploadRecord kept = record();
    for (int row = 0; row < m_entries.size(); ++row) {
        SCOPED_TRACE(m_entries.at(row).Text.toStdString());
        const bool noted = kept.find(m_entries.at(row).Key)->modifiedNs == nanoseconds(rebuilt);
        EXPECT_EQ(noted, !stopped.checked.at(row));
        read += noted ? 1 : 0;
    }
    EXPECT_EQ(read, 1);

    m_host = RecordingHost();
    EXPECT_EQ(compareRecorded(), QStringList());
    // The rest, and only the rest, is read now.
    EXPECT_EQ(m_host.captions.size(), m_entries.size() - 1 + 1);
}

// The record holds what went, digested as it went: the same digest text as of the file read on its
// own, and for a file that changed while it was sent, the bytes the server got (old and new, as they
// were read), not the bytes it had before nor those it has after. Where the reading met the change
// is the machine's timing: the test holds for any meeting.
TEST_F(UploadRunTest, TheRecordDescribesTheBytesThatWent) {
    // Read slowly by the server, so the file is still being sent when it changes.
    start({}, false, {}, {QStringLiteral("--read-limit"), QString::number(8 * 1024 * 1024)});
    constexpr qsizetype kSize = 24 * 1024 * 1024;
    constexpr qsizetype kChangedTail = kSize / 2;
    const QByteArray before(kSize, 'a');
    writeFile(local(QStringLiteral("big.jpg")), before);
    m_entries = ftp::GalleryFiles(m_gallery.path());
    bool changed = false;
    const QMetaObject::Connection change = QObject::connect(&m_ftp, &clsFTP::FileTransferProgress, [&] {
        if (changed)
            return;
        changed = true;
        QFile file(local(QStringLiteral("big.jpg")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(kSize - kChangedTail));
        ASSERT_EQ(file.write(QByteArray(kChangedTail, 'b')), kChangedTail);
    });
    ASSERT_EQ(uploadRecorded(all(true)).end, ftp::UploadEnd::Finished);
    QObject::disconnect(change);
    ASSERT_TRUE(changed);

    const Tree there = readTree(remote(QStringLiteral("site")));
    Tree others = there;
    Tree localOthers = readTree(m_gallery.path());
    others.remove(QStringLiteral("big.jpg"));
    localOthers.remove(QStringLiteral("big.jpg"));
    EXPECT_EQ(others, localOthers);
    // The start as it was; in the changed half, old and new bytes as the reading met the writing
    // (on a busy machine the two can pass each other more than once).
    const QByteArray went = there.value(QStringLiteral("big.jpg"));
    ASSERT_EQ(went.size(), kSize);
    EXPECT_EQ(went.left(kSize - kChangedTail), before.left(kSize - kChangedTail));
    EXPECT_EQ(went.count('a') + went.count('b'), kSize);
    const QByteArray now = before.left(kSize - kChangedTail) + QByteArray(kChangedTail, 'b');
    const ftp::UploadRecord kept = record();
    for (const ftp::UploadEntry& entry : m_entries) {
        SCOPED_TRACE(entry.Text.toStdString());
        const ftp::SentFile* sent = kept.find(entry.Key);
        ASSERT_NE(sent, nullptr);
        const QByteArray bytes = there.value(entry.Text);
        EXPECT_EQ(sent->size, bytes.size());
        // In the record's text as it always was: the SHA-256 of the bytes in lower-case hex.
        const QByteArray hex = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
        EXPECT_EQ(sent->digest.toHex(), hex);
        EXPECT_TRUE(readTree(m_programFolder.path())
                        .value(QStringLiteral("Holidays.upload"))
                        .contains(' ' + hex + ' ' + entry.Key.toUtf8() + "\r\n"));
    }
    // When the local file is what went, there is nothing to send again; else it is told as changed
    // since it was sent.
    EXPECT_EQ(compareRecorded(), went == now ? QStringList() : QStringList{QStringLiteral("big.jpg")});
}

// A server that names its folders relatively and closes the control connection after every file:
// every file still lands in its own folder below the chosen one, none in the login folder.
TEST_F(UploadRunTest, EveryFileReachesItsFolderWhenTheServerClosesAfterEachFile) {
    start({}, false, {}, {QStringLiteral("--relative-pwd"), QStringLiteral("--close-after-file")});
    const ftp::UploadOutcome sent = upload(all(true));
    EXPECT_EQ(sent.end, ftp::UploadEnd::Finished) << sent.text.toStdString();
    EXPECT_EQ(sent.refused(), 0) << sent.firstRefusal.toStdString();
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
    EXPECT_EQ(readTree(m_server->root()).size(), readTree(m_gallery.path()).size());
}

// What went before a stop or a failure is in the record, and only that.
TEST_F(UploadRunTest, ARunThatEndsEarlyKeepsTheRecordOfWhatWasSent) {
    struct Case {
        const char* what;
        int stopAfterProgress;
        const char* removedLocal;
        ftp::UploadEnd end;
    };
    const std::vector<Case> cases = {
        {"stopped", 1, "", ftp::UploadEnd::Stopped},
        {"failed", -1, "page_0001.htm", ftp::UploadEnd::Failed},
    };
    const QStringList sent = {QStringLiteral("gallery.css"), QStringLiteral("index.htm")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_server.reset();
        m_gallery.remove();
        QFile::remove(recordFile());
        ASSERT_TRUE(QDir().mkpath(m_gallery.path()));
        start();
        m_host = RecordingHost();
        m_host.stopAfterProgress = c.stopAfterProgress;
        if (*c.removedLocal) {
            ASSERT_TRUE(QFile::remove(local(QString::fromLatin1(c.removedLocal))));
        }
        ASSERT_EQ(uploadRecorded(all(true)).end, c.end);
        ASSERT_EQ(readTree(remote(QStringLiteral("site"))).keys(), sent);

        const ftp::UploadRecord kept = record();
        for (const ftp::UploadEntry& entry : m_entries)
            EXPECT_EQ(kept.find(entry.Key) != nullptr, sent.contains(entry.Text)) << entry.Text.toStdString();
        // The rest is new; of what went, what changed since at the same size.
        writeFile(local(QStringLiteral("index.htm")), "<html>INDEX</html>");
        QStringList expected = checkedEntries(all(true));
        expected.removeOne(QStringLiteral("gallery.css"));
        m_host.stop = false;
        m_host.stopAfterProgress = -1;
        EXPECT_EQ(compareRecorded(), expected);
    }
}

// Files sent by another program (or before records were kept): a copy of the same size counts as
// there unless the server's own time of it, to the second, is older than the local file's. A
// listing in the long form gives no such time, and then the size alone counts, as it always did.
TEST_F(UploadRunTest, WithoutARecordAnOlderCopyOnTheServerIsNew) {
    for (const bool facts : {true, false}) {
        SCOPED_TRACE(facts ? "machine form" : "long form only");
        m_server.reset();
        start({}, false, {}, facts ? QStringList() : QStringList(QStringLiteral("--no-mlsd")));
        testing_support::writeTree(remote(QStringLiteral("site")), readTree(m_gallery.path()));
        // On a whole second, so that half a second later is still within it.
        const QDateTime built =
            QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 600);
        for (const ftp::UploadEntry& entry : m_entries) {
            setModified(local(entry.Text), built.addMSecs(500));
            // As another program leaves them: written after the build.
            setModified(remote(QStringLiteral("site/") + entry.Text), built.addSecs(30));
        }
        // Older by an hour; and within the same second, which is no older.
        setModified(remote(QStringLiteral("site/index.htm")), built.addSecs(-3600));
        setModified(remote(QStringLiteral("site/images/next.gif")), built);
        EXPECT_EQ(compareRecorded(), facts ? QStringList(QStringLiteral("index.htm")) : QStringList());
    }
}

// A record is kept for each server, user and folder: what went to one folder says nothing of
// another, and writing one keeps the others.
TEST_F(UploadRunTest, TheRecordOfOneFolderIsNotThatOfAnother) {
    start();
    ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("other")));
    ASSERT_EQ(uploadRecorded(all(true)).end, ftp::UploadEnd::Finished);
    ASSERT_EQ(uploadRecorded(all(true), QStringLiteral("/other")).end, ftp::UploadEnd::Finished);
    writeFile(local(QStringLiteral("index.htm")), "<html>INDEX</html>");
    ASSERT_EQ(uploadRecorded(only({QStringLiteral("index.htm")})).end, ftp::UploadEnd::Finished);

    EXPECT_EQ(compareRecorded(), QStringList());
    EXPECT_EQ(compareRecorded(QStringLiteral("/other")), QStringList(QStringLiteral("index.htm")));
    // Another user or server has no record here: the sizes alone count.
    const ftp::UploadRecord stranger(recordFile(),
                                     {m_server->address(), QStringLiteral("someone"), "/other"});
    EXPECT_EQ(stranger.find(QStringLiteral("index.htm")), nullptr);
    const ftp::UploadRecord elsewhere(recordFile(),
                                      {QStringLiteral("ftp.example.org"), FtpServer::kUser, "/other"});
    EXPECT_EQ(elsewhere.find(QStringLiteral("index.htm")), nullptr);
    // The server's name in other letter case and a folder with a "/" at its end are the same.
    const ftp::UploadRecord same(
        recordFile(), {QStringLiteral(" ") + m_server->address().toUpper(), FtpServer::kUser, "/other/"});
    EXPECT_NE(same.find(QStringLiteral("index.htm")), nullptr);
}

// A record file that is broken, foreign or cut short is no record: the comparison goes by the sizes
// and times as without one, and the next upload writes a good one.
TEST_F(UploadRunTest, ABrokenRecordIsNoRecord) {
    start();
    testing_support::writeTree(remote(QStringLiteral("site")), readTree(m_gallery.path()));
    const QByteArray head = "Mirovant upload record 1\r\n@ " + m_server->address().toUtf8() + " " +
                            FtpServer::kUser.toUtf8() + " /site\r\n";
    const QByteArray digest(64, 'a');
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", ""},
        {"binary", QByteArray("\xff\xfe\x00\x01garbage\r\n\x00", 14)},
        {"a caption file", "[PicText]\r\nindex.htm=Front page\r\n"},
        {"no first line", "@ x y /site\r\n18 1 " + digest + " index.htm\r\n"},
        {"broken lines", head + "18 1 " + digest + "\r\n" + "x 1 " + digest + " index.htm\r\n" +
                             "18 1 abc index.htm\r\n" + "18 1 " + digest + " index.htm extra\r\n" + "-18 1 " +
                             digest + " index.htm\r\n" + "99999999999999999999 1 " + digest +
                             " index.htm\r\n" + "18 1 " + digest + " %FF%FE\r\n" + "18 1 " + digest +
                             " \r\n" + "18 1 " + digest},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        QFile file(recordFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        EXPECT_EQ(record().find(QStringLiteral("index.htm")), nullptr);
        EXPECT_EQ(compareRecorded(), QStringList());

        ASSERT_EQ(uploadRecorded(only({QStringLiteral("index.htm")})).end, ftp::UploadEnd::Finished);
        EXPECT_NE(record().find(QStringLiteral("index.htm")), nullptr);
        EXPECT_EQ(compareRecorded(), QStringList());
    }
}

// A record that cannot be written costs the next comparison its knowledge, never the upload.
TEST_F(UploadRunTest, ARecordThatCannotBeWrittenLeavesTheUploadAlone) {
    start();
    ASSERT_TRUE(QDir().mkpath(recordFile()));
    const ftp::UploadOutcome sent = uploadRecorded(all(true));
    EXPECT_EQ(sent.end, ftp::UploadEnd::Finished);
    EXPECT_EQ(readTree(remote(QStringLiteral("site"))), readTree(m_gallery.path()));
    EXPECT_TRUE(sent.recordFailure.contains(recordFile())) << sent.recordFailure.toStdString();
}

} // namespace
