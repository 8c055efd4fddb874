#include "core/ui/frmHelp.h"
#include "core/ui/modSupport.h"

#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "support/HelpWindowWatch.h"
#include "support/ProgramFolderFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

using testing_support::whileHelpOpens;

class ContextHelpTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        // The base class goes first, so that the language is set up with the fixture's program
        // folder in place.
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(modMain::SetUpLanguage());
        frmHelp::HelpTag.clear();
    }
    void TearDown() override {
        frmHelp::HelpTag.clear();
        ProgramFolderTest::TearDown();
    }

    // A window named like the settings dialog, with its language list and a field without help.
    struct Settings {
        // Declared before the two controls because their initialisers take its address, and
        // members are built in declaration order. As their parent it also deletes them, so the
        // struct needs no destructor.
        QDialog window;
        QComboBox* cbiLanguage = new QComboBox(&window);
        QLineEdit* txtSliderVal_Pic = new QLineEdit(&window);
        Settings() {
            // Help is looked up by the object names of window and control. This window with
            // cbiLanguage has topic 3001, whose anchor is X1.
            window.setObjectName(QStringLiteral("frmEinstellungen"));
            cbiLanguage->setObjectName(QStringLiteral("cbiLanguage"));
            cbiLanguage->setEditable(true); // the focus then sits in its text field
            txtSliderVal_Pic->setObjectName(QStringLiteral("txtSliderVal_Pic"));
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(cbiLanguage);
            layout->addWidget(txtSliderVal_Pic);
        }
    };

    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and
    // the calling test goes on.
    static void focus(QWidget* control) {
        QWidget* window = control->window();
        window->show();
        window->activateWindow();
        // A control reports the focus only while its window is active, so the wait has to come
        // before setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        control->setFocus();
        ASSERT_TRUE(control->hasFocus());
    }
};

TEST_F(ContextHelpTest, TheFocusedControlsTopicOrNothing) {
    struct Case {
        const char* language;
        bool onLanguageList;
        const char* page; // the help page shown, nullptr for none
    };
    const Case cases[] = {
        {"EN", true, "content_EN.htm"},
        {"DE", true, "content_DE.htm"},
        {"FR", true, "content_EN.htm"},
        {"EN", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.onLanguageList ? " list" : " field"));
        gLanguageCode = QString::fromLatin1(c.language);
        Settings settings;
        // The cast gives both branches one type, since pointers to two unrelated widget classes
        // have no common type of their own.
        focus(c.onLanguageList ? static_cast<QWidget*>(settings.cbiLanguage) : settings.txtSliderVal_Pic);
        const auto seen = whileHelpOpens([] { modSupport::ShowContextHelp(); });
        EXPECT_EQ(seen.opened, c.page != nullptr);
        if (c.page) {
            EXPECT_EQ(seen.source.fileName(), QString::fromLatin1(c.page));
            EXPECT_EQ(seen.source.fragment(), QStringLiteral("X1"));
        }
        // Must hold in both outcomes: a window that opened has used the tag up, and a control
        // without help has left none behind.
        EXPECT_TRUE(frmHelp::HelpTag.isEmpty());
    }
}

TEST_F(ContextHelpTest, AMissingLanguagePageShowsTheEnglishOneAtTheSameAnchor) {
    ASSERT_TRUE(QFile::remove(path("help/content_DE.htm")));
    gLanguageCode = QStringLiteral("DE");
    Settings settings;
    focus(settings.cbiLanguage);
    const auto seen = whileHelpOpens([] { modSupport::ShowContextHelp(); });
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.source.fileName(), QStringLiteral("content_EN.htm"));
    EXPECT_EQ(seen.source.fragment(), QStringLiteral("X1"));
}

TEST_F(ContextHelpTest, TheHelpWindowStaysOffline) {
    gLanguageCode = QStringLiteral("EN");
    frmHelp help;
    help.show();
    // The start page, kept as the yardstick for the links below, which must all leave it in place.
    const QUrl page = help.WebBrowser1->source();
    EXPECT_EQ(help.windowTitle(), modTools::GetLangText(56));
    EXPECT_EQ(help.cmdCancel_906->Caption(), modTools::GetLangText(906));
    for (const char* link :
         {"https://www.example.org/", "mailto:info@example.org", "file:///etc/passwd", "../kivryx_en.lng"}) {
        SCOPED_TRACE(link);
        // Emitting the signal stands in for a click, so the window's own handler decides what
        // happens to the link.
        emit help.WebBrowser1->anchorClicked(QUrl(QString::fromLatin1(link)));
        EXPECT_EQ(help.WebBrowser1->source(), page);
    }
    // A link that is only a fragment is followed within the page: the file stays content_EN.htm
    // and the anchor becomes M4.
    emit help.WebBrowser1->anchorClicked(QUrl(QStringLiteral("#M4")));
    EXPECT_EQ(help.WebBrowser1->source().fragment(), QStringLiteral("M4"));
    EXPECT_EQ(help.WebBrowser1->source().fileName(), QStringLiteral("content_EN.htm"));
}

} // namespace
