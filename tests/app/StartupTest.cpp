/*
 * Runs modMain::Main under different starting conditions and checks its result together with what
 * it leaves behind: the settings file, the language globals, the splash and the main window. Those
 * globals and forms outlive a single run, so the fixture clears the language before each test and
 * ends the program after it. Main only gets as far as the splash; the main window follows from a
 * timer, so a test that wants it must run the event loop.
 */
#include "app/Startup.h"
#include "core/Language.h"
#include "core/ui/frmSplash.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Screen.h"
#include "platform/SingleInstance.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"
#include "support/UnwritableFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <string>

namespace {

class StartupTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // A fixed screen at 15 twips per pixel makes window sizes predictable on every machine:
        // the splash's 7800 x 4740 twips become 7800 / 15 = 520 by 4740 / 15 = 316 pixels.
        platform::setScreenOverride(QSize(1280, 1024), 15);
        gLanguageCode.clear();
        gLanguageFile.clear();
    }
    void TearDown() override {
        // This also runs after a failed ASSERT, which leaves only the test body. The forms go
        // while the screen override and the program folder are still in place.
        modMain::EndProgram();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }

    static QString lockName() {
        // A new name on each call keeps tests from meeting each other's lock or that of a running
        // program. A test that wants two copies to collide must call this once and reuse the name.
        return QStringLiteral("MirovantStartTest-") + QUuid::createUuid().toString(QUuid::Id128);
    }

    // Runs the event loop until the splash's timer has opened the main window.
    static bool waitForMainWindow() {
        QElapsedTimer clock;
        clock.start();
        // qWait handles events between the checks, which lets the splash's one-second timer fire;
        // a plain sleep would not. Five seconds leave room for a slow machine.
        while (clock.elapsed() < 5000) {
            QTest::qWait(50);
            if (modMain::mainForm() && modMain::mainForm()->isVisible() && !modMain::splashForm())
                return true;
        }
        return false;
    }
};

TEST_F(StartupTest, FirstStartWritesTheLanguageThenSplashThenMainWindow) {
    platform::SingleInstance instance(lockName());
    ASSERT_EQ(modMain::Main(instance), modMain::StartResult::Started);

    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Main]\r\nActualLanguage=EN\r\n"));
    EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
    EXPECT_TRUE(gLanguageFile.endsWith(QStringLiteral("kivryx_en.lng")));

    frmSplash* splash = modMain::splashForm();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(520, 316)); // 7800 x 4740 twips
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Version 1.4\r\nBuild 10"));
    EXPECT_EQ(splash->lblRights_002->text(), modTools::GetLangText(2));
    EXPECT_FALSE(splash->lblLegalNotice->text().isEmpty());
    EXPECT_TRUE(splash->timStart->isSingleShot());
    EXPECT_EQ(splash->timStart->interval(), 1000);
    // The test has not run the event loop since Main returned, so the timer has had no chance to
    // fire.
    EXPECT_EQ(modMain::mainForm(), nullptr); // nothing before the tick

    ASSERT_TRUE(waitForMainWindow());
    EXPECT_TRUE(modMain::mainForm()->Loaded());
}

TEST_F(StartupTest, StoredLanguageKeepsItsLetterCase) {
    // The German language file ships with the program.
    ASSERT_TRUE(QFile::exists(path(QStringLiteral("kivryx_de.lng"))));
    // Lower case on purpose: a start that turned the code into "DE" would fail the check of the
    // global, and one that wrote it back would fail the byte comparison of the file.
    writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nActualLanguage=de\r\n");
    platform::SingleInstance instance(lockName());
    ASSERT_EQ(modMain::Main(instance), modMain::StartResult::Started);
    EXPECT_EQ(gLanguageCode, QStringLiteral("de"));
    EXPECT_TRUE(gLanguageFile.endsWith(QStringLiteral("kivryx_de.lng")));
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[Main]\r\nActualLanguage=de\r\n"));
}

TEST_F(StartupTest, SecondCopyEndsAtOnceTouchingNothing) {
    const QString name = lockName();
    platform::SingleInstance running(name);
    // The first copy must hold the lock before Main runs with the second, or Main would simply
    // start.
    ASSERT_TRUE(running.acquire());

    platform::SingleInstance second(name);
    EXPECT_EQ(modMain::Main(second), modMain::StartResult::AlreadyRunning);
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(gLanguageCode.isEmpty());
    EXPECT_EQ(modMain::splashForm(), nullptr);
}

TEST_F(StartupTest, MissingEnglishFileEndsWithTheErrorBox) {
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("kivryx_en.lng"))));
    testing_support::ScriptedDialogs dialogs;
    platform::SingleInstance instance(lockName());
    EXPECT_EQ(modMain::Main(instance), modMain::StartResult::NoLanguage);
    // An ASSERT, because the next line reads the first message and would run past an empty list.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(modMain::splashForm(), nullptr);
}

// A start whose language must be stored as English (none stored, or one without its file) while the
// settings file cannot be replaced (a full disk, a folder in its place, a link into a folder that is
// not there): one box says why, and the program starts in English all the same.
TEST_F(StartupTest, ALanguageThatCannotBeStoredIsReportedOnceAndTheStartGoesOn) {
    using testing_support::Unwritable;
    // The first file stores no language and the second names one without a language file; both
    // must fall back to EN.
    const QByteArray files[] = {"[Main]\r\nLastGallery1=A\r\n", "[Main]\r\nActualLanguage=XX\r\n"};
    for (const QByteArray& file : files) {
        for (const Unwritable kind : testing_support::kUnwritableKinds) {
            SCOPED_TRACE(file.toStdString() + std::to_string(int(kind)));
            writeBytes(QStringLiteral("Mirovant.ini"), file);
            // The previous pass left "EN" here, which would satisfy the check below even if Main
            // set nothing.
            gLanguageCode.clear();
            testing_support::ScriptedDialogs dialogs;
            // The lock of the running copy is taken before the disk fills.
            platform::SingleInstance instance(lockName());
            // Main then gets an instance that already holds its own lock and must still report
            // Started, not AlreadyRunning.
            ASSERT_TRUE(instance.acquire());
            // Begins as a result the test does not expect, so a callback that never ran would fail
            // the check.
            modMain::StartResult result = modMain::StartResult::NoLanguage;
            testing_support::whileUnwritable(kind, iniPath(), 0, [&] { result = modMain::Main(instance); });
            EXPECT_EQ(result, modMain::StartResult::Started);
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_EQ(dialogs.messages[0].icon, platform::MsgIcon::Critical);
            EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("75 - Path/File access error: ") +
                                                    testing_support::unwritableError(kind, iniPath()));
            // The failed write must leave the old settings byte for byte, neither emptied nor half
            // written.
            EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), file);
            EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
            EXPECT_TRUE(gLanguageFile.endsWith(QStringLiteral("kivryx_en.lng")));
            ASSERT_NE(modMain::splashForm(), nullptr);
            EXPECT_TRUE(modMain::splashForm()->isVisible());
            // TearDown runs only once, after all passes, so each pass has to close its own splash
            // before the next one starts.
            modMain::EndProgram();
        }
    }
}

} // namespace
