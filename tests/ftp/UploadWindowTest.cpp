// The upload window and the remote folder chooser against a real FTP server on 127.0.0.1.
#include "controls/ui/ProgressBox.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "core/modIni.h"
#include "ftp/FileTree.h"
#include "ftp/FtpServer.h"
#include "ftp/TurnCounter.h"
#include "ftp/UploadRecord.h"
#include "ftp/clsFTP.h"
#include "ftp/modCrypt.h"
#include "ftp/ui/frmFTP.h"
#include "ftp/ui/frmFTPChooseFolder.h"
#include "gallery/GalleryState.h"
#include "platform/FtpSession.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"
#include "support/UnwritableFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using modTools::GetLangText;

static void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}
static void PrintTo(const QStringList& list, std::ostream* os) {
    *os << list.join(QStringLiteral(", ")).toStdString();
}

namespace {

using Tree = testing_support::FileTree;
using testing_support::readTree;
using testing_support::writeFile;

const QString kGallery = QStringLiteral("Holidays");
const QString kBig = QStringLiteral("pic0001.jpg");

void click(kivA3DButton* button) {
    ASSERT_TRUE(button->isVisible()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

QStringList checkedEntries(const frmFTP& w) {
    const auto* list = w.findChild<QTreeWidget*>(QStringLiteral("lsvGalleryFiles"));
    QStringList checked;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (list->topLevelItem(row)->checkState(0) == Qt::Checked)
            checked << list->topLevelItem(row)->text(0);
    }
    return checked;
}

QStringList allEntries(const frmFTP& w) {
    const auto* list = w.findChild<QTreeWidget*>(QStringLiteral("lsvGalleryFiles"));
    QStringList all;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        all << list->topLevelItem(row)->text(0);
    return all;
}

class UploadWindowTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(modMain::SetUpLanguage());
        gCurrentGallery = kGallery;
        ASSERT_TRUE(m_galleryDir.isValid());
    }
    void TearDown() override {
        m_window.reset();
        m_server.reset();
        gCurrentGallery.clear();
        ProgramFolderTest::TearDown();
    }

    // A server whose root holds the folder "site".
    void startServer(const QStringList& readOnly = {}, bool refuseData = false,
                     const QStringList& closed = {}, const QStringList& options = {}) {
        m_server = std::make_unique<FtpServer>(readOnly, refuseData, closed, options);
        ASSERT_TRUE(m_server->running())
            << "the test FTP server did not start (is python3-pyftpdlib installed?)";
        ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("site")));
    }

    // The files of a built gallery, with the front-page extension folders an editor leaves behind.
    void makeGallery() {
        const Tree files = {
            {QStringLiteral("index.htm"), "<html>index</html>"},
            {QStringLiteral("page_0001.htm"), "<html>page</html>"},
            {kBig, QByteArray(300000, 'p')},
            {QStringLiteral("th_pic0001.jpg"), "thumbnail"},
            {QStringLiteral("gallery.css"), "body {}"},
            {QStringLiteral("images/next.gif"), "GIF89a next"},
            {QStringLiteral("images/deep/bullet.gif"), "GIF89a bullet"},
            {QStringLiteral("images/_vti_cnf/next.gif"), "vti"},
            {QStringLiteral("_vti_cnf/index.htm"), "vti"},
        };
        testing_support::writeTree(m_galleryDir.path(), files);
    }
    Tree galleryTree() const {
        Tree tree = readTree(m_galleryDir.path());
        for (const QString& key : tree.keys()) {
            if (key.contains(QLatin1String("_vti_cnf")))
                tree.remove(key);
        }
        return tree;
    }
    QString galleryPath(const QString& name) const { return QDir(m_galleryDir.path()).filePath(name); }
    QString remotePath(const QString& name) const { return QDir(m_server->root()).filePath(name); }

    void storeAccount(const QString& server, const QString& folder, const QString& password) {
        modIni::WriteIni(kGallery, QStringLiteral("FTPServer"), server, QString());
        modIni::WriteIni(kGallery, QStringLiteral("FTPUser"), FtpServer::kUser, QString());
        modIni::WriteIni(kGallery, QStringLiteral("FTPFolder"), folder, QString());
        modIni::WriteIni(kGallery, QStringLiteral("FTPPassword"), modCrypt::Encrypt(password, QString()),
                         QString());
    }
    QString stored(const char* key) const {
        return modIni::ReadIni(kGallery, QString::fromLatin1(key), QStringLiteral("<none>"), QString());
    }

    frmFTP& open() {
        m_window = std::make_unique<frmFTP>(nullptr, m_galleryDir.path(), QStringLiteral("th_"),
                                            QStringLiteral("pic#.jpg"));
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }
    // Opens the window on the test server's account and connects.
    frmFTP& openConnected(const QString& folder) {
        storeAccount(m_server->address(), folder, FtpServer::kPassword);
        frmFTP& w = open();
        click(w.cmdConnect_205);
        EXPECT_TRUE(w.connected()) << w.sbrFTP->currentMessage().toStdString();
        return w;
    }

    testing_support::ScriptedDialogs m_dialogs;
    QTemporaryDir m_galleryDir;
    std::unique_ptr<FtpServer> m_server;
    std::unique_ptr<frmFTP> m_window;
};

TEST_F(UploadWindowTest, UploadsTheGalleryThenOnlyWhatChangedOnTheServer) {
    startServer();
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    EXPECT_EQ(w.txtFTPKennwort->text(), FtpServer::kPassword);
    EXPECT_EQ(w.txtFTPFolder->text(), QStringLiteral("/site"));
    EXPECT_EQ(allEntries(w),
              QStringList({QStringLiteral("gallery.css"), QStringLiteral("index.htm"),
                           QStringLiteral("page_0001.htm"), kBig, QStringLiteral("th_pic0001.jpg"),
                           QStringLiteral("images/next.gif"), QStringLiteral("images/deep/bullet.gif")}));
    EXPECT_TRUE(checkedEntries(w).isEmpty());

    click(w.cmdSelectAll_213);
    EXPECT_EQ(checkedEntries(w), allEntries(w));
    click(w.cmdTransfer_212);
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    EXPECT_TRUE(checkedEntries(w).isEmpty());
    EXPECT_TRUE(w.cmdTransfer_212->isVisible());
    EXPECT_FALSE(w.picProgress->isVisible());

    // Everything is there: only-new checks nothing.
    click(w.cmdSelectNew_215);
    EXPECT_TRUE(checkedEntries(w).isEmpty());

    // A file of another size on the server is sent again; one of the same size counts as there.
    writeFile(remotePath(QStringLiteral("site/images/deep/bullet.gif")), "short");
    writeFile(remotePath(QStringLiteral("site/index.htm")), QByteArray("<html>INDEX</html>"));
    click(w.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(w), QStringList(QStringLiteral("images/deep/bullet.gif")));
    click(w.cmdTransfer_212);
    Tree expected = galleryTree();
    expected.insert(QStringLiteral("index.htm"), "<html>INDEX</html>");
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), expected);
    EXPECT_TRUE(checkedEntries(w).isEmpty());

    // Close stores the account, the password enciphered.
    click(w.cmdClose_906);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.connected());
    EXPECT_EQ(stored("FTPServer"), m_server->address());
    EXPECT_EQ(stored("FTPFolder"), QStringLiteral("/site"));
    EXPECT_EQ(stored("FTPPassword"), modCrypt::Encrypt(FtpServer::kPassword, QString()));
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(FtpServer::kPassword.toLatin1()));
}

// After a rebuild only-new checks exactly the files whose bytes changed, those of the same size
// too, also in a window opened anew; the record of what was sent stays beside the program.
TEST_F(UploadWindowTest, OnlyNewAfterARebuildChecksExactlyWhatChanged) {
    startServer();
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    click(w.cmdTransfer_212);
    ASSERT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    EXPECT_TRUE(QFileInfo(path(kGallery + QStringLiteral(".upload"))).isFile());
    click(w.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(w), QStringList());

    // The rebuild writes every file again; a photo page turns portrait, at the same length.
    const Tree before = readTree(m_galleryDir.path());
    testing_support::writeTree(m_galleryDir.path(), before);
    writeFile(galleryPath(QStringLiteral("page_0001.htm")), "<html>PAGE</html>");
    click(w.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(w), QStringList(QStringLiteral("page_0001.htm")));
    EXPECT_EQ(w.lblCountFiles->text(), GetLangText(219)
                                           .replace(QLatin1String("%var1%"), QStringLiteral("1"))
                                           .replace(QLatin1String("%var2%"), QStringLiteral("7")));

    click(w.cmdClose_906);
    frmFTP& again = openConnected(QStringLiteral("/site"));
    click(again.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(again), QStringList(QStringLiteral("page_0001.htm")));
    click(again.cmdTransfer_212);
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    click(again.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(again), QStringList());
}

// After a rebuild that wrote the same bytes, the first "Select new" reads the files with the
// progress strip shown and the window locked as during an upload; Close stops it, and the ticks are
// then as before the click. The next click reads them and ticks nothing; the one after reads none.
TEST_F(UploadWindowTest, SelectNewShowsItsReadingAndCloseStopsIt) {
    startServer();
    makeGallery();
    const QDateTime sent = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 7200);
    const auto setTimes = [&](const QDateTime& when) {
        for (const QString& name : galleryTree().keys())
            testing_support::setModified(galleryPath(name), when);
    };
    setTimes(sent);
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    click(w.cmdTransfer_212);
    ASSERT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    testing_support::writeTree(m_galleryDir.path(), galleryTree());
    setTimes(sent.addSecs(3600));
    w.cboSelectType->setCurrentIndex(1);
    click(w.cmdSelectAll_213);
    const QStringList before = checkedEntries(w);
    ASSERT_EQ(before, QStringList(QStringLiteral("index.htm")));
    w.cboSelectType->setCurrentIndex(0);

    // Watches every turn of the event loop while the window works.
    bool stop = true;
    int readings = 0;
    bool lockedWhileReading = true;
    bool wasShown = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool shown = w.picProgress->isVisible();
        if (shown && !wasShown) {
            ++readings;
            lockedWhileReading = lockedWhileReading && !w.lsvGalleryFiles->isEnabled() &&
                                 !w.cmdSelectNew_215->isVisible() && !w.cmdTransfer_212->isVisible() &&
                                 w.cmdClose_906->Caption() == GetLangText(909);
            if (stop) {
                // The close box waits; the Close button stops.
                w.close();
                click(w.cmdClose_906);
            }
        }
        wasShown = shown;
    });
    watch.start();
    click(w.cmdSelectNew_215);
    EXPECT_EQ(readings, 1);
    EXPECT_TRUE(lockedWhileReading);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(checkedEntries(w), before);
    EXPECT_FALSE(w.picProgress->isVisible());
    EXPECT_EQ(w.cmdClose_906->Caption(), GetLangText(906));
    EXPECT_TRUE(w.cmdSelectNew_215->isVisible());
    EXPECT_FALSE(w.pbolBreak);

    stop = false;
    readings = 0;
    click(w.cmdSelectNew_215);
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(checkedEntries(w), QStringList());
    click(w.cmdSelectNew_215);
    EXPECT_EQ(readings, 1);
    EXPECT_EQ(checkedEntries(w), QStringList());
}

TEST_F(UploadWindowTest, AFreshUploadAndTheOnlyNewWalkCostFewRoundTrips) {
    startServer();
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    const qsizetype files = checkedEntries(w).size();
    click(w.cmdTransfer_212);
    ASSERT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    const QStringList upload = m_server->commands();
    // Login (USER, PASS, PWD), the base folder, then for each of the three folders a failed CWD, MKD
    // and CWD; each file costs its data connection and STOR, the first its transfer type.
    EXPECT_EQ(upload.filter(QRegularExpression(QStringLiteral("^PWD"))).size(), 1)
        << upload.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(upload.filter(QRegularExpression(QStringLiteral("^STOR /site/"))).size(), files)
        << upload.join(QLatin1Char('|')).toStdString();
    EXPECT_LE(upload.size(), 3 + 1 + 3 * 3 + 2 * files + 1) << upload.join(QLatin1Char('|')).toStdString();

    click(w.cmdSelectNew_215);
    const QStringList walk = m_server->commands().mid(upload.size());
    // One listing for each of the three folders, each entered once, and nothing else but the data
    // connections and the transfer type.
    EXPECT_EQ(walk.filter(QRegularExpression(QStringLiteral("^(LIST|MLSD)"))).size(), 3)
        << walk.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(walk.filter(QRegularExpression(QStringLiteral("^PWD"))).size(), 0)
        << walk.join(QLatin1Char('|')).toStdString();
    EXPECT_LE(walk.size(), 3 * 3 + 1) << walk.join(QLatin1Char('|')).toStdString();
}

TEST_F(UploadWindowTest, RefusedFilesArePassedOverAndStayChecked) {
    startServer({QStringLiteral("site/locked")});
    makeGallery();
    writeFile(galleryPath(QStringLiteral("locked/no.htm")), "refused");
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    click(w.cmdTransfer_212);

    Tree expected = galleryTree();
    expected.remove(QStringLiteral("locked/no.htm"));
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), expected);
    EXPECT_EQ(checkedEntries(w), QStringList(QStringLiteral("locked/no.htm")));
    EXPECT_EQ(w.sbrFTP->currentMessage(),
              GetLangText(875)
                  .replace(QLatin1String("%var1%"), QLatin1String("1"))
                  .replace(QLatin1String("%var2%"), QLatin1String("550 Not enough privileges.")));
}

// A full server: the count and the server's reason fit the status bar in either language.
TEST_F(UploadWindowTest, TheServersReasonForARefusalFitsTheStatusBar) {
    for (const char* language : {"EN", "DE"}) {
        SCOPED_TRACE(language);
        m_window.reset();
        modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"),
                         QString::fromLatin1(language), QString());
        ASSERT_TRUE(modMain::SetUpLanguage());
        startServer({}, false, {}, {QStringLiteral("--full-after"), QStringLiteral("100000")});
        makeGallery();
        frmFTP& w = openConnected(QStringLiteral("/site"));
        click(w.cmdSelectAll_213);
        click(w.cmdTransfer_212);

        EXPECT_EQ(checkedEntries(w), QStringList(kBig));
        const QString shown = w.sbrFTP->currentMessage();
        const QString count = GetLangText(875)
                                  .section(QLatin1String("%var2%"), 0, 0)
                                  .replace(QLatin1String("%var1%"), QLatin1String("1"));
        EXPECT_TRUE(shown.startsWith(count + QLatin1String("552 Requested file action aborted")))
            << shown.toStdString();
        EXPECT_LE(w.sbrFTP->fontMetrics().horizontalAdvance(shown), w.sbrFTP->width() - 18)
            << shown.toStdString();
    }
}

// The client's own failures come in the window's language and fit its status bar: a server that
// cannot be reached, and each of the client's texts as the status bar would show it.
TEST_F(UploadWindowTest, TheClientsOwnFailuresFitTheStatusBarInEitherLanguage) {
    for (const char* language : {"EN", "DE"}) {
        SCOPED_TRACE(language);
        m_window.reset();
        modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("ActualLanguage"),
                         QString::fromLatin1(language), QString());
        ASSERT_TRUE(modMain::SetUpLanguage());
        storeAccount(QStringLiteral("127.0.0.1:1"), QStringLiteral("/site"), FtpServer::kPassword);
        frmFTP& w = open();
        click(w.cmdConnect_205);
        EXPECT_FALSE(w.connected());
        EXPECT_EQ(w.sbrFTP->currentMessage(), GetLangText(883));
        if (const QByteArray shots = qgetenv("MIROVANT_SCREENSHOTS"); !shots.isEmpty())
            w.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/frmFTP-no-server-%1.png")
                                                            .arg(QString::fromLatin1(language)));
        for (int text = 876; text <= 888; ++text) {
            const QString shown = GetLangText(text).replace(QLatin1String("%var%"), QLatin1String("64"));
            EXPECT_LE(w.sbrFTP->fontMetrics().horizontalAdvance(shown), w.sbrFTP->width() - 18)
                << shown.toStdString();
        }
    }
}

TEST_F(UploadWindowTest, OnlyNewPassesOverAServerFolderItMayNotEnterAndKeepsTheChosenFolder) {
    startServer({}, false, {QStringLiteral("site/closed")});
    makeGallery();
    // A gallery file belongs there, so the comparison does try the folder.
    writeFile(galleryPath(QStringLiteral("closed/x.htm")), "x");
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    click(w.cmdTransfer_212);
    writeFile(remotePath(QStringLiteral("site/images/deep/bullet.gif")), "short");
    click(w.cmdSelectNew_215);
    EXPECT_EQ(w.txtFTPFolder->text(), QStringLiteral("/site"));
    EXPECT_EQ(checkedEntries(w),
              QStringList({QStringLiteral("closed/x.htm"), QStringLiteral("images/deep/bullet.gif")}));
}

TEST_F(UploadWindowTest, AFolderGoneAtUploadTimeStopsTheRunBeforeAnythingIsWritten) {
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "chosen in the folder chooser" : "stored with the account");
        m_window.reset();
        startServer();
        makeGallery();
        ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("site/fresh")));
        frmFTP& w = openConnected(QStringLiteral("/site/fresh"));
        if (chosen) {
            bool picked = false;
            QTimer::singleShot(0, [&] {
                auto* c = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
                ASSERT_NE(c, nullptr);
                auto* ok = c->findChild<kivA3DButton*>(QStringLiteral("cmdOK_908"));
                auto* label = c->findChild<QLabel*>(QStringLiteral("lblDir"));
                ASSERT_TRUE(QTest::qWaitFor([label] { return !label->text().isEmpty(); }));
                picked = true;
                click(ok);
            });
            click(w.findChild<kivA3DButton*>(QStringLiteral("cmdChooseFTPFolder_904")));
            ASSERT_TRUE(picked);
        }
        EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtFTPFolder"))->text(),
                  QStringLiteral("/site/fresh"));
        ASSERT_TRUE(QDir(remotePath(QStringLiteral("site/fresh"))).removeRecursively());
        click(w.findChild<kivA3DButton*>(QStringLiteral("cmdSelectAll_213")));
        click(w.findChild<kivA3DButton*>(QStringLiteral("cmdTransfer_212")));

        EXPECT_EQ(readTree(m_server->root()), Tree());
        EXPECT_EQ(w.findChild<QStatusBar*>(QStringLiteral("sbrFTP"))->currentMessage(),
                  QStringLiteral("550 No such file or directory."));
        EXPECT_EQ(checkedEntries(w), allEntries(w));
        EXPECT_TRUE(w.findChild<kivA3DButton*>(QStringLiteral("cmdTransfer_212"))->isVisible());
    }
}

TEST_F(UploadWindowTest, FailuresOtherThanRefusalsEndTheRunWithTheirText) {
    struct Case {
        const char* what;
        bool refuseData;
        const char* removedLocal;
        QString textStart;
        QStringList arrived;
    };
    const std::vector<Case> cases = {
        {"data connections refused", true, "", QStringLiteral("425 "), {}},
        {"local file gone",
         false,
         "page_0001.htm",
         QString(),
         {QStringLiteral("gallery.css"), QStringLiteral("index.htm")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window.reset();
        startServer({}, c.refuseData);
        makeGallery();
        frmFTP& w = openConnected(QStringLiteral("/site"));
        click(w.cmdSelectAll_213);
        if (*c.removedLocal) {
            ASSERT_TRUE(QFile::remove(galleryPath(QString::fromLatin1(c.removedLocal))));
        }
        click(w.cmdTransfer_212);

        EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))).keys(), c.arrived);
        EXPECT_FALSE(w.sbrFTP->currentMessage().isEmpty());
        EXPECT_TRUE(w.sbrFTP->currentMessage().startsWith(c.textStart))
            << w.sbrFTP->currentMessage().toStdString();
        // No completion: every entry keeps its check box; the window is ready again.
        EXPECT_EQ(checkedEntries(w), allEntries(w));
        EXPECT_FALSE(w.pbolRunning);
        EXPECT_TRUE(w.cmdTransfer_212->isVisible());
        EXPECT_TRUE(w.txtFTPServer->isEnabled());
    }
}

// Upload again after a failed run: once every file is sent, the old failure's text is gone.
TEST_F(UploadWindowTest, ARunThatSendsEverythingLeavesNoEarlierFailureBehind) {
    startServer();
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    const QString page = galleryPath(QStringLiteral("page_0001.htm"));
    ASSERT_TRUE(QFile::rename(page, page + QStringLiteral(".away")));
    click(w.cmdTransfer_212);
    ASSERT_FALSE(w.sbrFTP->currentMessage().isEmpty());

    ASSERT_TRUE(QFile::rename(page + QStringLiteral(".away"), page));
    click(w.cmdTransfer_212);
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    EXPECT_TRUE(checkedEntries(w).isEmpty());
    EXPECT_EQ(w.sbrFTP->currentMessage(), QString());
}

TEST_F(UploadWindowTest, CloseStopsTheRunAfterTheFileBeingSent) {
    startServer();
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    click(w.cmdSelectAll_213);
    bool stopped = false;
    bool lockedWhileRunning = false;
    QObject::connect(w.mFTP.get(), &clsFTP::FileTransferProgress, [&](qint64, qint64 total) {
        if (stopped || total != 300000)
            return;
        stopped = true;
        lockedWhileRunning = !w.cmdTransfer_212->isVisible() && !w.cmdDisconnect_206->Enabled() &&
                             !w.lsvGalleryFiles->isEnabled() && w.cmdClose_906->Caption() == GetLangText(909);
        // The close box and Escape wait for the run; the Close button stops it.
        w.close();
        QTest::keyClick(&w, Qt::Key_Escape);
        click(w.cmdClose_906);
    });
    click(w.cmdTransfer_212);

    ASSERT_TRUE(stopped);
    EXPECT_TRUE(lockedWhileRunning);
    EXPECT_TRUE(w.isVisible());
    const Tree remote = readTree(remotePath(QStringLiteral("site")));
    EXPECT_EQ(remote.keys(), QStringList({QStringLiteral("gallery.css"), QStringLiteral("index.htm"),
                                          QStringLiteral("page_0001.htm"), kBig}));
    EXPECT_EQ(remote.value(kBig), QByteArray(300000, 'p'));
    EXPECT_EQ(checkedEntries(w), allEntries(w));
    EXPECT_EQ(w.findChild<QStatusBar*>(QStringLiteral("sbrFTP"))->currentMessage(), GetLangText(892));
    EXPECT_EQ(w.cmdClose_906->Caption(), GetLangText(906));
    EXPECT_FALSE(w.pbolBreak);
    EXPECT_TRUE(w.cmdTransfer_212->isVisible());
}

// The server stalls; the window keeps turning, and its stop button ends the wait within a second.
TEST_F(UploadWindowTest, CloseAndCancelEndACallTheServerDoesNotAnswer) {
    TurnCounter loop;
    QElapsedTimer sinceStop;
    const auto stopAfter = [&](int ms, kivA3DButton* button) {
        QTimer::singleShot(ms, [&sinceStop, button] {
            sinceStop.start();
            click(button);
        });
    };
    {
        SCOPED_TRACE("upload whose file the server never confirms");
        startServer({}, false, {}, {QStringLiteral("--withhold-stor-reply")});
        makeGallery();
        frmFTP& w = openConnected(QStringLiteral("/site"));
        click(w.cmdSelectAll_213);
        loop.reset();
        stopAfter(600, w.cmdClose_906);
        click(w.cmdTransfer_212);
        expectStoppedSoonWhileTurning(sinceStop, loop);
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(w.pbolRunning);
        EXPECT_EQ(checkedEntries(w), allEntries(w));
    }
    {
        SCOPED_TRACE("folder chooser whose listing the server never answers");
        m_window.reset();
        startServer({}, false, {}, {QStringLiteral("--silent-list")});
        frmFTP& w = openConnected(QStringLiteral("/site"));
        sinceStop.invalidate();
        loop.reset();
        QTimer::singleShot(0, [&] {
            auto* c = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
            ASSERT_NE(c, nullptr);
            stopAfter(600, c->cmdCancel_909);
        });
        click(w.cmdChooseFTPFolder_904);
        expectStoppedSoonWhileTurning(sinceStop, loop);
        EXPECT_EQ(w.txtFTPFolder->text(), QStringLiteral("/site"));
        EXPECT_TRUE(w.connected());

        SCOPED_TRACE("only-new walk whose listing never comes, the window closed by its close box");
        sinceStop.invalidate();
        loop.reset();
        QTimer::singleShot(600, [&] {
            sinceStop.start();
            w.close();
        });
        click(w.cmdSelectNew_215);
        expectStoppedSoonWhileTurning(sinceStop, loop);
        EXPECT_FALSE(w.isVisible());
    }
}

// The server stops answering while the connection is idle (a network gone without a word): leaving
// the connection or the window waits for no goodbye beyond about a second.
TEST_F(UploadWindowTest, DisconnectAndCloseComeBackSoonFromAServerGoneSilent) {
    struct Case {
        const char* what;
        std::function<void(frmFTP&)> leave;
        bool shown; // the window is still open afterwards
    };
    const std::vector<Case> cases = {
        {"Disconnect", [](frmFTP& w) { click(w.cmdDisconnect_206); }, true},
        {"Close", [](frmFTP& w) { click(w.cmdClose_906); }, false},
        {"close box", [](frmFTP& w) { w.close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window.reset();
        startServer();
        frmFTP& w = openConnected(QStringLiteral("/site"));
        m_server->silence();
        QElapsedTimer took;
        took.start();
        c.leave(w);
        EXPECT_EQ(w.isVisible(), c.shown);
        // A window that was closed goes as its opener's call returns, and with it the connection.
        if (!c.shown)
            m_window.reset();
        else
            EXPECT_FALSE(w.connected());
        EXPECT_LT(took.elapsed(), 5000); // a goodbye of about a second, with room for a busy machine
    }
}

TEST_F(UploadWindowTest, ChooserWalksCreatesAndPicksAFolder) {
    startServer({QStringLiteral("locked")});
    ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("site/old")));
    writeFile(remotePath(QStringLiteral("site/readme.txt")), "x");
    writeFile(remotePath(QStringLiteral("top.txt")), "x");
    // The gallery folder is empty: nothing to upload.
    frmFTP& w = openConnected(QString());
    EXPECT_TRUE(w.cmdChooseFTPFolder_904->isVisible());
    EXPECT_FALSE(w.cmdTransfer_212->isVisible());

    m_dialogs.inputAnswers = {QStringLiteral("  fresh "), QStringLiteral("denied")};
    bool walked = false;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([c] { return c->lsvFTP->count() > 0; }));
        auto folders = [c] {
            QStringList names;
            for (int i = 0; i < c->lsvFTP->count(); ++i)
                names << c->lsvFTP->item(i)->text();
            return names;
        };
        auto enter = [c](const QString& name) {
            const QList<QListWidgetItem*> found = c->lsvFTP->findItems(name, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            const QPoint centre = c->lsvFTP->visualItemRect(found.first()).center();
            QTest::mouseClick(c->lsvFTP->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(c->lsvFTP->viewport(), Qt::LeftButton, {}, centre);
        };
        // An empty folder field starts where the login put the user.
        EXPECT_EQ(c->lblDir->text(), QStringLiteral("/"));
        QStringList atRoot = folders();
        std::sort(atRoot.begin() + 1, atRoot.end());
        EXPECT_EQ(atRoot,
                  QStringList({QStringLiteral(".."), QStringLiteral("locked"), QStringLiteral("site")}));
        enter(QStringLiteral(".."));
        EXPECT_EQ(c->lblDir->text(), QStringLiteral("/"));

        enter(QStringLiteral("site"));
        EXPECT_EQ(c->lblDir->text(), QStringLiteral("/site"));
        EXPECT_EQ(folders(), QStringList({QStringLiteral(".."), QStringLiteral("old")}));
        click(c->cmdNewFolder_207);
        EXPECT_TRUE(QFileInfo(remotePath(QStringLiteral("site/fresh"))).isDir());
        EXPECT_TRUE(folders().contains(QStringLiteral("fresh")));
        EXPECT_EQ(c->lblDir->text(), QStringLiteral("/site"));

        // A folder the server refuses to make: its reply in a message box, nothing else changes.
        enter(QStringLiteral(".."));
        enter(QStringLiteral("locked"));
        click(c->cmdNewFolder_207);
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_TRUE(m_dialogs.messages.first().text.startsWith(QLatin1String("550")))
            << m_dialogs.messages.first().text.toStdString();
        EXPECT_EQ(c->lblDir->text(), QStringLiteral("/locked"));
        EXPECT_FALSE(QFileInfo::exists(remotePath(QStringLiteral("locked/denied"))));

        enter(QStringLiteral(".."));
        enter(QStringLiteral("site"));
        walked = true;
        click(c->cmdOK_908);
    });
    click(w.cmdChooseFTPFolder_904);
    ASSERT_TRUE(walked);
    EXPECT_EQ(w.txtFTPFolder->text(), QStringLiteral("/site"));
    EXPECT_TRUE(w.pbolNewFTPFolder);
    EXPECT_TRUE(w.cmdTransfer_212->isVisible());

    // An empty gallery folder: the user is told to build first.
    m_dialogs.messages.clear();
    click(w.cmdTransfer_212);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages.first().text, GetLangText(815) + QStringLiteral("\r\n") + GetLangText(817));
    EXPECT_EQ(m_dialogs.messages.first().icon, platform::MsgIcon::Warning);

    // A new server name needs a new folder, also while connected.
    w.txtFTPServer->setText(QStringLiteral("elsewhere"));
    EXPECT_TRUE(w.txtFTPFolder->text().isEmpty());
    EXPECT_FALSE(w.cmdTransfer_212->isVisible());
}

// The chooser lists folders over passive data connections when the server will not have active
// ones, and says so when it can list nothing at all instead of showing an empty folder.
TEST_F(UploadWindowTest, ChooserListsInPassiveModeAndTellsAListingThatFailed) {
    struct Case {
        const char* what;
        bool refuseData;
        QStringList options;
        QStringList listed;
        QString message; // the start of the one message shown; empty: none
    };
    const std::vector<Case> cases = {
        {"active refused",
         false,
         {QStringLiteral("--active"), QStringLiteral("refused")},
         {QStringLiteral(".."), QStringLiteral("old")},
         QString()},
        {"no data connection at all", true, {}, {QStringLiteral("..")}, QStringLiteral("425 ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window.reset();
        m_dialogs.messages.clear();
        startServer({}, c.refuseData, {}, c.options);
        ASSERT_TRUE(QDir(m_server->root()).mkpath(QStringLiteral("site/old")));
        frmFTP& w = openConnected(QStringLiteral("/site"));
        QStringList listed;
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            ASSERT_TRUE(QTest::qWaitFor([chooser] { return chooser->lsvFTP->count() > 0; }));
            for (int i = 0; i < chooser->lsvFTP->count(); ++i)
                listed << chooser->lsvFTP->item(i)->text();
            click(chooser->cmdCancel_909);
        });
        click(w.cmdChooseFTPFolder_904);
        EXPECT_EQ(listed, c.listed);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(m_dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(m_dialogs.messages.size(), 1);
            EXPECT_TRUE(m_dialogs.messages.first().text.startsWith(c.message))
                << m_dialogs.messages.first().text.toStdString();
        }
    }
}

// The folders the open chooser lists.
QStringList chooserFolders(const frmFTPChooseFolder& c) {
    QStringList names;
    for (int i = 0; i < c.lsvFTP->count(); ++i)
        names << c.lsvFTP->item(i)->text();
    return names;
}

// A server that takes PORT but whose connection back never arrives (a router that drops it, the
// server's own connect giving up only after ten seconds): the upload waits for it only briefly and
// sends everything in passive mode, and the chooser and the only-new comparison after it do not try
// active mode again.
TEST_F(UploadWindowTest, AnActiveConnectionThatNeverArrivesCostsOneShortWait) {
    startServer({}, false, {},
                {QStringLiteral("--active"), QStringLiteral("unanswered"),
                 QStringLiteral("--connect-timeout"), QStringLiteral("30")});
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    w.mFTP->setActiveWait(300);
    click(w.cmdSelectAll_213);
    QElapsedTimer took;
    took.start();
    click(w.cmdTransfer_212);
    // Well within the server's own give-up, however slow the machine (a checked build on two cores
    // takes about five seconds for the whole upload).
    EXPECT_LT(took.elapsed(), 15000);
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    EXPECT_TRUE(checkedEntries(w).isEmpty());
    EXPECT_EQ(w.sbrFTP->currentMessage(), QString());

    QStringList listed;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([c] { return c->lsvFTP->count() > 0; }));
        listed = chooserFolders(*c);
        click(c->cmdCancel_909);
    });
    click(w.cmdChooseFTPFolder_904);
    EXPECT_EQ(listed, QStringList({QStringLiteral(".."), QStringLiteral("images")}));
    click(w.cmdSelectNew_215);
    EXPECT_TRUE(checkedEntries(w).isEmpty());
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_LT(took.elapsed(), 25000);
    const QStringList commands = m_server->commands();
    EXPECT_EQ(commands.filter(QRegularExpression(QStringLiteral("^(PORT|EPRT) "))).size(), 1)
        << commands.join(QLatin1Char('|')).toStdString();
}

// What the window shows follows the connection: Disconnect leaves no "Connected to" in the status
// bar, and an only-new comparison that a lost connection cuts short says why, as the chooser does,
// and keeps the ticks as they were instead of ticking every file as new.
TEST_F(UploadWindowTest, TheWindowTellsWhenTheConnectionIsGone) {
    startServer();
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    EXPECT_EQ(w.sbrFTP->currentMessage(), GetLangText(216) + QLatin1Char(' ') + m_server->address());
    click(w.cmdDisconnect_206);
    EXPECT_EQ(w.lblDir->text(), GetLangText(217));
    EXPECT_EQ(w.sbrFTP->currentMessage(), QString());

    click(w.cmdConnect_205);
    ASSERT_TRUE(w.connected());
    w.cboSelectType->setCurrentIndex(1); // index pages
    click(w.cmdSelectAll_213);
    const QStringList ticked = checkedEntries(w);
    ASSERT_EQ(ticked, QStringList(QStringLiteral("index.htm")));
    const QString count = w.lblCountFiles->text();
    m_server->stop();
    w.cboSelectType->setCurrentIndex(0); // all files
    click(w.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(w), ticked);
    EXPECT_EQ(w.lblCountFiles->text(), count);
    const QString reason = platform::ftpErrorText(platform::kFtpCannotConnect);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages.first().text, reason);
    EXPECT_EQ(w.sbrFTP->currentMessage(), reason);
}

// A server that closes a connection left idle ("421" and the close): the first Upload, the first
// only-new comparison and the first step in the chooser after such a close each work, over a new
// login in the same folder.
TEST_F(UploadWindowTest, TheFirstStepAfterTheServerClosedAnIdleConnectionWorks) {
    startServer({}, false, {}, {QStringLiteral("--idle-timeout"), QStringLiteral("0.8")});
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    qsizetype closes = 0;
    ASSERT_TRUE(m_server->waitForIdleCloses(++closes));
    click(w.cmdSelectAll_213);
    click(w.cmdTransfer_212);
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))), galleryTree());
    EXPECT_TRUE(checkedEntries(w).isEmpty());
    EXPECT_EQ(w.sbrFTP->currentMessage(), QString());

    // A file of another size on the server is found by the first only-new comparison.
    writeFile(remotePath(QStringLiteral("site/index.htm")), "<html>changed</html>");
    ASSERT_TRUE(m_server->waitForIdleCloses(++closes));
    click(w.cmdSelectNew_215);
    EXPECT_EQ(checkedEntries(w), QStringList(QStringLiteral("index.htm")));

    QString afterUp;
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([c] { return c->lsvFTP->count() > 0; }));
        EXPECT_EQ(c->lblDir->text(), QStringLiteral("/site"));
        ASSERT_TRUE(m_server->waitForIdleCloses(++closes));
        const QList<QListWidgetItem*> up = c->lsvFTP->findItems(QStringLiteral(".."), Qt::MatchExactly);
        ASSERT_EQ(up.size(), 1);
        const QPoint centre = c->lsvFTP->visualItemRect(up.first()).center();
        QTest::mouseClick(c->lsvFTP->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(c->lsvFTP->viewport(), Qt::LeftButton, {}, centre);
        afterUp = c->lblDir->text();
        click(c->cmdCancel_909);
    });
    click(w.cmdChooseFTPFolder_904);
    EXPECT_EQ(afterUp, QStringLiteral("/"));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(UploadWindowTest, OnlyCloseStoresTheAccountAndAnEmptyPasswordDeletesItsKey) {
    storeAccount(QStringLiteral("ftp.example.org"), QStringLiteral("/www"), QStringLiteral("pw"));
    frmFTP& first = open();
    EXPECT_EQ(first.txtFTPServer->text(), QStringLiteral("ftp.example.org"));
    EXPECT_EQ(first.txtFTPFolder->text(), QStringLiteral("/www"));
    EXPECT_EQ(first.txtFTPKennwort->text(), QStringLiteral("pw"));
    // The close box leaves without storing.
    first.txtFTPUser->setText(QStringLiteral("someone"));
    first.close();
    EXPECT_EQ(stored("FTPUser"), FtpServer::kUser);

    frmFTP& second = open();
    second.txtFTPKennwort->clear();
    click(second.cmdClose_906);
    EXPECT_EQ(stored("FTPPassword"), QStringLiteral("<none>"));
    EXPECT_EQ(stored("FTPServer"), QStringLiteral("ftp.example.org"));
    EXPECT_EQ(stored("FTPUser"), FtpServer::kUser);
    EXPECT_EQ(stored("FTPFolder"), QStringLiteral("/www"));
}

// The account on Close and the account read when the window opens go through the settings file; a
// file that cannot be replaced (or read) is told once, with the file and the system's reason, and
// the window closes, or opens, all the same.
TEST_F(UploadWindowTest, AnAccountTheSettingsFileCannotTakeIsToldOnce) {
    using testing_support::Unwritable;
    const QString box = QStringLiteral("75 - Path/File access error: ");
    for (const Unwritable kind : testing_support::kUnwritableKinds) {
        SCOPED_TRACE(int(kind));
        m_window.reset();
        storeAccount(QStringLiteral("ftp.example.org"), QStringLiteral("/www"), QStringLiteral("pw"));
        frmFTP& w = open();
        w.txtFTPUser->setText(QStringLiteral("someone"));
        const QByteArray before = readBytes(QStringLiteral("Mirovant.ini"));
        m_dialogs.messages.clear();
        testing_support::whileUnwritable(kind, iniPath(), 0, [&] { click(w.cmdClose_906); });
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages.first().icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages.first().text, box + testing_support::unwritableError(kind, iniPath()));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), before);

        // Opening writes the account back: a full disk or a folder in the file's place is told; a link
        // into a missing folder reads as no file, with nothing to write back.
        m_window.reset();
        m_dialogs.messages.clear();
        testing_support::whileUnwritable(kind, iniPath(), 0, [&] { open(); });
        if (kind == Unwritable::LinkToMissingFolder) {
            EXPECT_TRUE(m_dialogs.messages.isEmpty());
        } else {
            ASSERT_EQ(m_dialogs.messages.size(), 1);
            EXPECT_EQ(m_dialogs.messages.first().text,
                      box + testing_support::unwritableError(kind, iniPath()));
        }
        EXPECT_TRUE(m_window->isVisible());
        EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), before);
    }
}

// The connection belongs to the account it logged in with: an edit of the server (with its port) or
// of the user ends it as Disconnect does, so nothing goes to a server the fields no longer name, and
// the record of what was sent names the account that took the files.
TEST_F(UploadWindowTest, AnEditOfTheAccountEndsTheConnectionAndTheRecordNamesTheLogin) {
    startServer();
    makeGallery();
    FtpServer other;
    ASSERT_TRUE(other.running());
    frmFTP& w = openConnected(QStringLiteral("/site"));
    const auto endedByTheEdit = [&] {
        EXPECT_FALSE(w.connected());
        EXPECT_EQ(w.lblDir->text(), GetLangText(217));
        EXPECT_EQ(w.sbrFTP->currentMessage(), GetLangText(217));
        EXPECT_TRUE(w.cmdConnect_205->Enabled());
        EXPECT_FALSE(w.cmdDisconnect_206->Enabled());
        EXPECT_FALSE(w.cmdChooseFTPFolder_904->isVisible());
        EXPECT_FALSE(w.cmdTransfer_212->isVisible());
    };
    w.txtFTPServer->setText(other.address());
    endedByTheEdit();
    EXPECT_EQ(w.txtFTPFolder->text(), QString());

    // Connected to the server the field names, the files go there and the record says so.
    click(w.cmdConnect_205);
    ASSERT_TRUE(w.connected());
    EXPECT_EQ(w.sbrFTP->currentMessage(), GetLangText(216) + QLatin1Char(' ') + other.address());
    QTimer::singleShot(0, [&] {
        auto* c = qobject_cast<frmFTPChooseFolder*>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([c] { return c->lsvFTP->count() > 0; }));
        click(c->cmdOK_908);
    });
    click(w.cmdChooseFTPFolder_904);
    ASSERT_EQ(w.txtFTPFolder->text(), QStringLiteral("/"));
    click(w.cmdSelectAll_213);
    click(w.cmdTransfer_212);
    EXPECT_EQ(readTree(other.root()), galleryTree());
    EXPECT_TRUE(readTree(remotePath(QStringLiteral("site"))).isEmpty());
    const QString recordFile = ftp::uploadRecordFile(kGallery);
    EXPECT_NE(ftp::UploadRecord(recordFile, {other.address(), FtpServer::kUser, QStringLiteral("/")})
                  .find(QStringLiteral("index.htm")),
              nullptr);
    EXPECT_EQ(ftp::UploadRecord(recordFile, {m_server->address(), FtpServer::kUser, QStringLiteral("/")})
                  .find(QStringLiteral("index.htm")),
              nullptr);

    // The user name: the folder stays, the connection ends.
    w.txtFTPUser->setText(QStringLiteral("someone"));
    endedByTheEdit();
    EXPECT_EQ(w.txtFTPFolder->text(), QStringLiteral("/"));

    // An edit made while the login still waits for the server: the connection made is not kept.
    w.txtFTPUser->setText(FtpServer::kUser);
    other.silence();
    QTimer duringLogin;
    duringLogin.setInterval(0);
    QObject::connect(&duringLogin, &QTimer::timeout, [&] {
        if (w.mFTP->callRunning()) {
            duringLogin.stop();
            w.txtFTPServer->setText(m_server->address());
            other.resume();
        }
    });
    duringLogin.start();
    click(w.cmdConnect_205);
    EXPECT_FALSE(duringLogin.isActive());
    endedByTheEdit();
}

// An edit of the account while the only-new comparison waits for a listing ends the connection and
// the comparison with it, with no box about the connection that the edit itself ended.
TEST_F(UploadWindowTest, AnEditDuringTheOnlyNewComparisonEndsItQuietly) {
    startServer({}, false, {}, {QStringLiteral("--silent-list")});
    makeGallery();
    frmFTP& w = openConnected(QStringLiteral("/site"));
    QTimer duringListing;
    duringListing.setInterval(0);
    QObject::connect(&duringListing, &QTimer::timeout, [&] {
        if (w.mFTP->callRunning()) {
            duringListing.stop();
            w.txtFTPUser->setText(QStringLiteral("someone"));
        }
    });
    duringListing.start();
    click(w.cmdSelectNew_215);
    EXPECT_FALSE(duringListing.isActive());
    EXPECT_FALSE(w.connected());
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(w.sbrFTP->currentMessage(), GetLangText(217));
    EXPECT_EQ(w.lblDir->text(), GetLangText(217));
    EXPECT_TRUE(checkedEntries(w).isEmpty());
    EXPECT_FALSE(w.lblCountFiles->isVisible());
    EXPECT_FALSE(w.cmdTransfer_212->isVisible());
}

// A transfer of one of many files, and filling the list, tell the list of the entries that change
// and of no other: the pictures are attached and detached for the whole list at once, the count of
// checked entries is kept as each check box changes, and no change walks the list.
TEST_F(UploadWindowTest, TheListHearsOnlyOfTheEntriesThatChange) {
    startServer();
    constexpr int kFiles = 150;
    for (int i = 0; i < kFiles; ++i)
        writeFile(galleryPath(QStringLiteral("%1/file%2.%3")
                                  .arg(i % 3 == 0 ? QStringLiteral("pages") : QStringLiteral("thumbs"))
                                  .arg(i)
                                  .arg(i % 2 ? QStringLiteral("htm") : QStringLiteral("jpg"))),
                  "x");
    frmFTP& w = openConnected(QStringLiteral("/site"));
    QSignalSpy changes(w.lsvGalleryFiles, &QTreeWidget::itemChanged);
    const auto countText = [&](int checked) {
        return GetLangText(219)
            .replace(QLatin1String("%var1%"), QString::number(checked))
            .replace(QLatin1String("%var2%"), QString::number(kFiles));
    };

    // Checking: each entry changed is told once, the count follows every box.
    click(w.cmdSelectAll_213);
    EXPECT_EQ(changes.size(), kFiles);
    EXPECT_EQ(w.lblCountFiles->text(), countText(kFiles));
    click(w.cmdSelectAll_213);
    EXPECT_EQ(changes.size(), kFiles);
    click(w.cmdSelectNone_214);
    EXPECT_EQ(changes.size(), 2 * kFiles);
    EXPECT_EQ(w.lblCountFiles->text(), countText(0));
    w.lsvGalleryFiles->topLevelItem(7)->setCheckState(0, Qt::Checked); // as a click on its box
    w.lsvGalleryFiles->topLevelItem(9)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(w.lblCountFiles->text(), countText(2));
    w.lsvGalleryFiles->topLevelItem(7)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(w.lblCountFiles->text(), countText(1));
    EXPECT_EQ(checkedEntries(w), QStringList(w.lsvGalleryFiles->topLevelItem(9)->text(0)));

    // A transfer of one file: its box is cleared at the end, and no other entry is touched, also not
    // when the controls are locked and unlocked around it.
    changes.clear();
    click(w.cmdTransfer_212);
    EXPECT_EQ(readTree(remotePath(QStringLiteral("site"))).size(), 1);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(w.lblCountFiles->text(), countText(0));
    EXPECT_TRUE(checkedEntries(w).isEmpty());

    // Filling the list anew: whole entries, each with its picture, none of them told as a change.
    changes.clear();
    w.FillGalleryFiles();
    ASSERT_EQ(w.lsvGalleryFiles->topLevelItemCount(), kFiles);
    EXPECT_EQ(changes.size(), 0);
    for (int row = 0; row < kFiles; ++row)
        EXPECT_FALSE(w.lsvGalleryFiles->topLevelItem(row)->icon(0).isNull()) << row;
}
} // namespace
