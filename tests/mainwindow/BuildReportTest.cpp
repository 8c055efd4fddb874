/*
 * Feeds hand-made build outcomes to tellBuildOutcome and checks the message box it shows and the
 * page it opens. A test fills a BuildOutcome through ended(), calls the function with the
 * fixture's snapshot, then reads the box from m_dialogs and the page from m_shell. No build runs,
 * so paths such as /g/index.htm are only compared as text. An answer to a Yes/No question has to
 * be queued in m_dialogs before the call.
 */
#include "mainwindow/ui/BuildReport.h"

#include "core/Language.h"
#include "core/modTools.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

namespace {

using generator::BuildEnd;
using platform::MsgAnswer;
using platform::MsgIcon;

class BuildReportTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Set before a test body runs, because the expected texts are built there with
        // GetLangText.
        gLanguageFile = path(QStringLiteral("kivryx_en.lng"));
        m_snapshot.page.galleryFolder = QStringLiteral("/g");
        // With style 1 a finished build has an index page to open; the last test overrides it per
        // case.
        m_snapshot.page.indexStyle = 1;
    }
    void TearDown() override {
        // The language file is a global, so it is emptied here to keep the path from reaching the
        // next test.
        gLanguageFile.clear();
        ProgramFolderTest::TearDown();
    }

    generator::BuildSnapshot m_snapshot;
    testing_support::ScriptedDialogs m_dialogs;
    testing_support::RecordingShell m_shell;
};

generator::BuildOutcome ended(BuildEnd end) {
    generator::BuildOutcome outcome;
    outcome.end = end;
    return outcome;
}

TEST_F(BuildReportTest, EachEndingShowsItsOwnBox) {
    generator::BuildOutcome refused = ended(BuildEnd::FolderRefused);
    refused.refusedFolder = QStringLiteral("thumbs");
    generator::BuildOutcome error = ended(BuildEnd::Error);
    // Number and text are joined with a dash: 75 and the text below give "75 - Path/File access
    // error: ...".
    error.errorNumber = 75;
    error.errorText = QStringLiteral("Path/File access error: /g/index.htm (No space left on device)");
    // Pages written before a cancel or an error ask nothing.
    error.pagesWritten = true;
    const struct Case {
        generator::BuildOutcome outcome;
        QString text;
        MsgIcon icon;
    } cases[] = {
        {ended(BuildEnd::NoTask), modTools::GetLangText(803), MsgIcon::Information},
        {refused, modTools::GetLangText(856).replace(QStringLiteral("%var%"), QStringLiteral("thumbs")),
         MsgIcon::Warning},
        {ended(BuildEnd::Cancelled), modTools::GetLangText(814), MsgIcon::Warning},
        {ended(BuildEnd::PhotoPagesFailed), modTools::GetLangText(813), MsgIcon::Warning},
        {error, QStringLiteral("75 - Path/File access error: /g/index.htm (No space left on device)"),
         MsgIcon::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The recorder keeps the boxes of earlier cases; without this the second case would count
        // two.
        m_dialogs.messages.clear();
        mainwindow::tellBuildOutcome(c.outcome, m_snapshot);
        // Stops the test on a wrong count, since the lines below index the first message.
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages[0].text, c.text);
        EXPECT_EQ(m_dialogs.messages[0].icon, c.icon);
        EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MsgButtons::Ok);
        EXPECT_TRUE(m_shell.opened.isEmpty());
    }
}

TEST_F(BuildReportTest, AFinishedBuildWithoutPagesOnlyNamesThePicturesItCouldNotMake) {
    generator::BuildOutcome outcome = ended(BuildEnd::Finished);
    mainwindow::tellBuildOutcome(outcome, m_snapshot);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());

    // The first call left no box, so the single message counted below belongs to the second call.
    outcome.failedPictures = QStringList{QStringLiteral("bad.jpg")};
    mainwindow::tellBuildOutcome(outcome, m_snapshot);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].icon, MsgIcon::Warning);
    EXPECT_EQ(m_dialogs.messages[0].text,
              QStringLiteral("1 pictures could not be read or written:\r\nbad.jpg"));
    EXPECT_TRUE(m_shell.opened.isEmpty());
}

TEST_F(BuildReportTest, TheClosingQuestionCountsThePicturesThatCouldNotBeMade) {
    generator::BuildOutcome outcome = ended(BuildEnd::Finished);
    outcome.pagesWritten = true;
    // Five names are listed and the rest counted: 7 - 5 = 2 gives "and 2 more.", while the
    // headline still says 7.
    outcome.failedPictures =
        QStringList{"empty.jpg", "cut.jpg", "text.jpg", "png.jpg", "grey.jpg", "zero.jpg", "gone.jpg"};
    m_dialogs.answers << MsgAnswer::No;
    mainwindow::tellBuildOutcome(outcome, m_snapshot);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(
        m_dialogs.messages[0].text,
        modTools::GetLangText(807) +
            QStringLiteral("\r\n\r\n7 pictures could not be read or written:\r\nempty.jpg\r\ncut.jpg\r\n"
                           "text.jpg\r\npng.jpg\r\ngrey.jpg\r\nand 2 more.\r\n\r\n") +
            modTools::GetLangText(808));
    EXPECT_TRUE(m_shell.opened.isEmpty());
}

TEST_F(BuildReportTest, YesOpensTheFirstIndexPageOrElseTheFirstPhotoPage) {
    // An index style other than 0 opens index.htm, even with a function file set. Style 0 opens
    // page_0001, ending in .asp when a function file is named and in .htm when it is empty.
    const struct Case {
        int indexStyle;
        const char* aspFunctionFile;
        const char* opened;
    } cases[] = {{1, "", "/g/index.htm"},
                 {3, "/x/funcs.asp", "/g/index.htm"},
                 {0, "/x/funcs.asp", "/g/pages/page_0001.asp"},
                 {0, "", "/g/pages/page_0001.htm"}};
    generator::BuildOutcome outcome = ended(BuildEnd::Finished);
    outcome.pagesWritten = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        m_snapshot.page.indexStyle = c.indexStyle;
        m_snapshot.page.aspFunctionFile = QString::fromLatin1(c.aspFunctionFile);
        m_dialogs.messages.clear();
        m_shell.opened.clear();
        // One Yes for the one question of this pass.
        m_dialogs.answers << MsgAnswer::Yes;
        mainwindow::tellBuildOutcome(outcome, m_snapshot);
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        // With no failed pictures, only a blank line stands between the two texts.
        EXPECT_EQ(m_dialogs.messages[0].text,
                  modTools::GetLangText(807) + QStringLiteral("\r\n\r\n") + modTools::GetLangText(808));
        EXPECT_EQ(m_shell.opened, QStringList{QString::fromLatin1(c.opened)});
    }
}

} // namespace
