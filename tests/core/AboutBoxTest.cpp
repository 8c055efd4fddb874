/*
 * Runs the about box against a tiny local web server and checks its version check, tabs, licence
 * text and web link. A test fills the server's table of answers, opens the box with an address on
 * that server and clicks the check button; that click returns only when the check has ended, so
 * results are read right after it. Server and box share one thread, which works because the check
 * keeps the event loop turning. Pages the box opens land in a recording shell. The start tab and
 * language code are globals, which is why tests set them before building a box.
 */
#include "core/ui/frmAbout.h"

#include "controls/ui/kivA3DButton.h"
#include "core/AboutInfo.h"
#include "core/AboutState.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A small web server on 127.0.0.1 that answers each path as told. It runs on the test's own event
// loop, which the version check keeps turning while it waits.
class TinyHttpServer : public QObject {
public:
    // The tests fill this by position, so the order of the members matters.
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray headers; // extra header lines, each ending in CR LF
        int delayMs = 0;    // before the answer
        bool length = true; // false: no Content-Length, the end of the answer is the closed connection
    };

    TinyHttpServer() {
        // One signal may stand for several waiting connections, so the loop empties the queue.
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    // Port 0 lets the system choose a free port, so url() is usable only after this has succeeded.
    bool start() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    QHash<QString, Reply> replies;
    // Paths in order of arrival, repeats included, noted before the delay starts; tests use it to
    // count requests.
    QStringList requested;

private:
    void serve(QTcpSocket* socket) {
        // A request can arrive in pieces. The buffer is shared by all calls of the lambda and is
        // freed together with the connection.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            // An empty line ends the headers; until it has come there is nothing to answer yet.
            if (!request->contains("\r\n\r\n"))
                return;
            // The request line reads like "GET /newer.xml HTTP/1.1", so the second part between
            // spaces is the path.
            const QString path = QString::fromLatin1(request->split(' ').value(1));
            requested << path;
            const Reply reply = replies.value(path, Reply{404, "not found", {}, 0, true});
            QPointer<QTcpSocket> guarded(socket);
            // The delay runs on a timer, since sleeping here would also stop the box under test.
            // With the socket as context the timer dies with it, for instance when the client
            // gives up early.
            QTimer::singleShot(reply.delayMs, socket, [guarded, reply] {
                if (!guarded)
                    return;
                QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n" + reply.headers;
                if (reply.length)
                    answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
                answer += "Connection: close\r\n\r\n" + reply.body;
                guarded->write(answer);
                // Closes after the pending bytes are written, so the answer is not cut off.
                guarded->disconnectFromHost();
            });
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

// Both values go in as they are, without XML escaping, so callers must pass text that needs none.
QByteArray versionFile(const char* version, const QByteArray& download) {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"Windows-1252\" ?>\r\n<XML_DIZ_INFO>\r\n<Program_Info>\r\n"
               "<Program_Name>Mirovant</Program_Name>\r\n<Program_Version>") +
           version +
           "</Program_Version>\r\n</Program_Info>\r\n<Web_Info>\r\n<Application_URLs>\r\n"
           "<Application_Info_URL>" +
           download + "</Application_Info_URL>\r\n</Application_URLs>\r\n</Web_Info>\r\n</XML_DIZ_INFO>\r\n";
}

TinyHttpServer::Reply ok(const QByteArray& body, int delayMs = 0) {
    return {200, body, {}, delayMs, true};
}

// Language and server are set up after the base fixture's folder. The start tab is reset on both
// sides of a test because it is a global.
class AboutBoxTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(modMain::SetUpLanguage());
        ASSERT_TRUE(m_server.start());
        gAboutStartTab = 0;
    }
    void TearDown() override {
        gAboutStartTab = 0;
        ProgramFolderTest::TearDown();
    }

    // The about box on its version tab, reading the file at path of the test's server.
    std::unique_ptr<frmAbout> open(const QString& path) {
        auto about = std::make_unique<frmAbout>(nullptr, m_server.url(path));
        about->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(about.get()));
        // The check button and the result labels are on the third tab and have to be visible to be
        // clicked.
        about->TabStrip1->setCurrentIndex(2);
        return about;
    }
    static void click(kivA3DButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    TinyHttpServer m_server;
    testing_support::RecordingShell m_shell;
};

TEST_F(AboutBoxTest, VersionCheckAnswers) {
    const QString download = m_server.url("/download.htm");
    // A valid version stands at the very start, so reading just the beginning would find 1.5. The
    // expected result is still a failed check, because the 300 KB body is too large.
    QByteArray huge(300 * 1024, 'x');
    huge.prepend("<Program_Version>1.5</Program_Version>\r\n");
    // Versions count as decimal numbers: 1.10 is 1.1 and so older than 1.4. The 500 answer carries
    // a valid file, so the status alone must make it fail. The garbage bytes contain zeros, which
    // is why their length is given. A redirect is followed to another page of the server but not
    // to a file address.
    m_server.replies = {
        {"/newer.xml", ok(versionFile("1.5", download.toLatin1()))},
        {"/same.xml", ok(versionFile("1.4", download.toLatin1()))},
        {"/older.xml", ok(versionFile("1.10", download.toLatin1()))},
        {"/huge.xml", ok(huge)},
        {"/huge-unannounced.xml", {200, huge, {}, 0, false}},
        {"/garbage.xml", ok(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<<>>", 20))},
        {"/html.xml", ok("<html><body><h1>Welcome</h1></body></html>")},
        {"/script-download.xml", ok(versionFile("2.0", "javascript:alert(document.cookie)"))},
        {"/file-download.xml", ok(versionFile("2.0", "file:///etc/passwd"))},
        {"/relative-download.xml", ok(versionFile("2.0", "/download.htm"))},
        {"/error-page.xml", {500, versionFile("9.9", download.toLatin1()), {}, 0, true}},
        {"/to-file.xml", {302, {}, "Location: file:///etc/passwd\r\n", 0, true}},
        {"/moved.xml", {301, {}, "Location: /newer.xml\r\n", 0, true}},
    };
    const QString upToDate = modTools::GetLangText(34);
    const QString newer = modTools::GetLangText(33);
    // No Download button to point at: only that there is a newer version.
    const QString newerNoButton = modTools::GetLangText(891);
    ASSERT_EQ(newerNoButton, QStringLiteral("A newer version is available."));
    const QString unreadable = modTools::GetLangText(890);
    // A placeholder here would make the failure rows below compare against a meaningless text.
    ASSERT_NE(unreadable, QStringLiteral("???"));

    // Two things vary independently: whether the file could be read, and whether its download
    // address can be offered. Script, file and relative addresses still report version 2.0 but
    // give no button.
    struct Case {
        const char* path;
        const char* latest;
        QString text;
        QString offered; // the download page offered and opened, empty for none
    };
    const Case cases[] = {
        {"/newer.xml", "1.5", newer, download},
        {"/moved.xml", "1.5", newer, download},
        {"/same.xml", "1.4", upToDate, {}},
        {"/older.xml", "1.10", upToDate, {}},
        {"/missing.xml", "", unreadable, {}},
        {"/error-page.xml", "", unreadable, {}},
        {"/huge.xml", "", unreadable, {}},
        {"/huge-unannounced.xml", "", unreadable, {}},
        {"/garbage.xml", "", unreadable, {}},
        {"/html.xml", "", unreadable, {}},
        {"/to-file.xml", "", unreadable, {}},
        {"/script-download.xml", "2.0", newerNoButton, {}},
        {"/file-download.xml", "2.0", newerNoButton, {}},
        {"/relative-download.xml", "2.0", newerNoButton, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The recorder serves the whole loop, so pages opened by the case before have to go.
        m_shell.opened.clear();
        auto about = open(QString::fromLatin1(c.path));
        EXPECT_FALSE(about->lblVersionText->isVisible());
        EXPECT_FALSE(about->cmdDownload->isVisible());
        click(about->cmdCheck_035);
        EXPECT_TRUE(about->lblVersionText->isVisible());
        EXPECT_TRUE(about->lblVersionLatest->isVisible());
        EXPECT_EQ(about->lblVersionLatest->text(), QString::fromLatin1(c.latest));
        EXPECT_EQ(about->lblVersionText->text(), c.text);
        EXPECT_TRUE(about->cmdCheck_035->Enabled());
        EXPECT_EQ(about->cmdDownload->isVisible(), !c.offered.isEmpty());
        if (about->cmdDownload->isVisible())
            click(about->cmdDownload);
        // Checks both directions: the offered page was opened exactly once, or nothing was opened.
        EXPECT_EQ(m_shell.opened, c.offered.isEmpty() ? QStringList() : QStringList{c.offered});
    }
}

TEST_F(AboutBoxTest, ServerThatIsNotThereIsAFailedCheck) {
    QTcpServer gone;
    // Listening briefly yields a port number that was free a moment ago. After close() nobody
    // answers there, so the connection is refused instead of waiting for a timeout.
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    const quint16 port = gone.serverPort();
    gone.close();
    frmAbout about(nullptr, QStringLiteral("http://127.0.0.1:%1/ryx.xml").arg(port));
    about.show();
    about.TabStrip1->setCurrentIndex(2);
    click(about.cmdCheck_035);
    EXPECT_EQ(about.lblVersionText->text(), modTools::GetLangText(890));
    EXPECT_FALSE(about.lblVersionText->toolTip().isEmpty()); // the reason
    EXPECT_FALSE(about.cmdDownload->isVisible());
}

TEST_F(AboutBoxTest, ServerThatNeverFinishesTimesOut) {
    m_server.replies = {{"/slow.xml", ok(versionFile("1.5", "http://x.example/"), 60000)}};
    auto about = open("/slow.xml");
    platform::HttpLimits limits;
    // The answer would take 60 seconds and the limit is half a second. The 10 seconds allowed
    // below leave room for a slow machine yet still prove that the limit ended the wait.
    limits.timeoutMs = 500;
    about->setReadLimits(limits);
    QElapsedTimer took;
    took.start();
    click(about->cmdCheck_035);
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_EQ(about->lblVersionText->text(), modTools::GetLangText(890));
}

TEST_F(AboutBoxTest, WhileTheCheckWaitsTheWindowRunsAndTheButtonIsOff) {
    m_server.replies = {{"/slow.xml", ok(versionFile("1.5", "http://x.example/"), 600)}};
    auto about = open("/slow.xml");
    // Both flags start with the value that fails, so the test also notices when the timer below
    // did not run.
    bool sawChecking = false;
    bool buttonWasOn = true;
    // Fires inside the click further down, while the first answer is still held back for 600 ms.
    QTimer::singleShot(150, about.get(), [&] {
        sawChecking = about->checking();
        buttonWasOn = about->cmdCheck_035->Enabled();
        // A second click while the first check runs starts nothing.
        click(about->cmdCheck_035);
        // Calling the handler directly gets past the disabled button, so the handler itself must
        // refuse a second run.
        about->cmdCheck_035_Click();
    });
    click(about->cmdCheck_035);
    EXPECT_TRUE(sawChecking);
    EXPECT_FALSE(buttonWasOn);
    EXPECT_TRUE(about->cmdCheck_035->Enabled());
    EXPECT_EQ(about->lblVersionText->text(), modTools::GetLangText(33));
    // One check reads the file twice, so exactly two entries show that neither extra attempt sent
    // a request.
    EXPECT_EQ(m_server.requested, QStringList({"/slow.xml", "/slow.xml"})); // version, then download page
}

TEST_F(AboutBoxTest, ClosingTheBoxEndsAWaitingCheck) {
    m_server.replies = {{"/slow.xml", ok(versionFile("1.5", "http://x.example/"), 60000)}};
    auto about = open("/slow.xml");
    // Closes the box from within the waiting check; the click below must then return long before
    // the 60 second answer.
    QTimer::singleShot(150, about.get(), [&] { about->close(); });
    QElapsedTimer took;
    took.start();
    click(about->cmdCheck_035);
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_FALSE(about->isVisible());
    // Asks whether the label would show if the box were visible. Plain isVisible() would be false
    // anyway in a closed window and prove nothing.
    EXPECT_FALSE(about->lblVersionText->isVisibleTo(about.get()));
}

TEST_F(AboutBoxTest, OpensOnTheChosenTabOnce) {
    // Start values count from 1, and 0 means no choice: 0 and 1 give the first tab, 2 the second,
    // 3 the third.
    const int expectedTab[] = {0, 0, 1, 2};
    for (int start = 0; start <= 3; ++start) {
        SCOPED_TRACE(start);
        gAboutStartTab = start;
        frmAbout about;
        EXPECT_EQ(about.TabStrip1->currentIndex(), expectedTab[start]);
        for (int page = 0; page < 3; ++page)
            EXPECT_EQ(about.fraAbout[page]->isVisibleTo(&about), page == expectedTab[start]) << page;
        // Building the box uses up the choice, so the next box opens on the first tab again.
        EXPECT_EQ(gAboutStartTab, 0);
    }
}

TEST_F(AboutBoxTest, TextsVersionLicenceAndWebSite) {
    struct Case {
        const char* code;
        int shownLicence;
    };
    // Only the exact code "DE" shows the German text at index 1; lower case "de" gets index 2 like
    // the other languages.
    for (const Case& c : {Case{"EN", 2}, Case{"DE", 1}, Case{"de", 2}, Case{"FR", 2}}) {
        SCOPED_TRACE(c.code);
        gLanguageCode = QString::fromLatin1(c.code);
        frmAbout about;
        EXPECT_EQ(about.windowTitle(), modTools::GetLangText(25));
        EXPECT_EQ(about.TabStrip1->tabText(1), modTools::GetLangText(28));
        EXPECT_EQ(about.lblVersionCurrent_031->text(), modTools::GetLangText(31));
        EXPECT_EQ(about.lblVersionCurrent->text(), QStringLiteral("1.4.10"));
        EXPECT_EQ(about.cmdCheck_035->Caption(), modTools::GetLangText(35));
        EXPECT_FALSE(about.txtLizenz[c.shownLicence]->isHidden());
        // The two boxes have indexes 1 and 2, so 3 minus the shown one is the other. isHidden()
        // works here although the window is not shown.
        EXPECT_TRUE(about.txtLizenz[3 - c.shownLicence]->isHidden());
        EXPECT_EQ(about.txtLizenz[1]->toPlainText(), core::licenceTextGerman());
    }
    frmAbout about;
    about.show();
    m_shell.opened.clear();
    // One click on the link label must open the web site once and nothing else.
    QTest::mouseClick(about.lblInternet, Qt::LeftButton);
    EXPECT_EQ(m_shell.opened, QStringList{core::makerInfo().website});
}

} // namespace
