// The program settings dialog on a program folder with the shipped language files: what it loads,
// what OK, Apply and Cancel store, the quality boxes and sliders, the language list and its switch,
// and its keys.
#include "core/ui/frmEinstellungen.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "core/modIni.h"
#include "core/ui/LanguageFlags.h"
#include "platform/Screen.h"
#include "support/ProgramFolderFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// Gives each test a program folder, a fixed screen and English as the stored language, and keeps
// the dialog under test together with a count of its language switches.
class frmEinstellungenTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        platform::setScreenOverride(QSize(1280, 1024), 15);
        writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nActualLanguage=EN\r\n");
        // Has to follow the write of the settings file, which names the language to set up. A
        // failure here ends the test before its body runs.
        ASSERT_TRUE(modMain::SetUpLanguage());
    }
    void TearDown() override {
        // The dialog goes first, while the language, the screen override and the folder it was
        // built on are still in place.
        m_dialog.reset();
        gLanguageCode.clear();
        gLanguageFile.clear();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }

    // Opens a new dialog and waits until it is on screen, because visibility and mouse clicks are
    // checked on it. The callback counts how often the dialog reports a language switch. The
    // returned reference is good until m_dialog is reset or replaced.
    frmEinstellungen& open() {
        m_dialog = std::make_unique<frmEinstellungen>(nullptr, [this] { ++m_switches; });
        m_dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
        return *m_dialog;
    }

    static QString mainKey(const char* key) {
        return modIni::ReadIni(QStringLiteral("Main"), QString::fromLatin1(key), QStringLiteral("<none>"),
                               QString());
    }

    static void click(kivA3DButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    // Types into a quality box as a user does, then leaves it.
    static void typeAndLeave(QLineEdit* box, const QString& text) {
        // The focus events are sent straight to the box, so its handlers run even when the window
        // system has not made the window active.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        box->clear();
        QTest::keyClicks(box, text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }

    // Picks a language in the list as a click on its entry does.
    static void pick(frmEinstellungen& d, const char* code) {
        const int index = d.cbiLanguage->findData(QString::fromLatin1(code));
        // A failed check leaves this helper but not the test that called it.
        ASSERT_GE(index, 0) << code;
        d.cbiLanguage->setCurrentIndex(index);
        // Changing the index from code does not emit activated, which Qt keeps for a choice made
        // by the user, so it is emitted by hand.
        emit d.cbiLanguage->activated(index);
    }

    std::unique_ptr<frmEinstellungen> m_dialog;
    int m_switches = 0;
};

TEST_F(frmEinstellungenTest, LoadsItsTextsTheLanguagesAndTheStoredValues) {
    writeBytes(
        QStringLiteral("Mirovant.ini"),
        "[Main]\r\nActualLanguage=EN\r\nCompressThumbnail=84.5\r\nOptimizeThumbnail=1\r\nShowFooter=0\r\n");
    // The settings file has to be complete before this call, since the dialog takes its values
    // when it is opened.
    frmEinstellungen& d = open();

    EXPECT_EQ(d.windowTitle(), modTools::GetLangText(140));
    EXPECT_EQ(d.tbsOptions->tabText(0), QStringLiteral("Language"));
    EXPECT_EQ(d.tbsOptions->tabText(2), QStringLiteral("Miscellaneous"));
    EXPECT_EQ(d.fraLang_142->title(), QStringLiteral(" Choose a language "));
    EXPECT_EQ(d.cmdApply_907->Caption(), QStringLiteral("Apply"));
    EXPECT_TRUE(d.picOptions[0]->isVisible());
    EXPECT_FALSE(d.picOptions[1]->isVisible());

    QStringList languages;
    // The entry's data holds the language code and its text the name; they are joined to check
    // both along with the order.
    for (int i = 0; i < d.cbiLanguage->count(); ++i)
        languages << d.cbiLanguage->itemData(i).toString() + u'=' + d.cbiLanguage->itemText(i);
    EXPECT_EQ(languages, QStringList({"DE=Deutsch", "EN=English"}));
    // English is the second entry, so the choice follows the stored code and is not just the first
    // in the list.
    EXPECT_EQ(d.cbiLanguage->currentData().toString(), QStringLiteral("EN"));
    EXPECT_EQ(d.lblNameInfo->text(), QStringLiteral("English"));
    EXPECT_FALSE(d.lblAuthorInfo->text().isEmpty());

    // No CompressPicture: 100; 84.5 goes to the even neighbour.
    EXPECT_EQ(d.sdpPic->CurPosition(), 100);
    EXPECT_EQ(d.txtSliderVal_Pic->text(), QStringLiteral("100%"));
    EXPECT_EQ(d.sdpThumb->CurPosition(), 84);
    EXPECT_EQ(d.txtSliderVal_Thumb->text(), QStringLiteral("84%"));
    EXPECT_FALSE(d.chkOpt_Pic_152->isChecked());
    EXPECT_TRUE(d.chkOpt_Thumb_152->isChecked());
    EXPECT_FALSE(d.chkShowFooter_189->isChecked());
}

TEST_F(frmEinstellungenTest, OkAndApplyStoreCancelDoesNot) {
    const QByteArray before = "[Main]\r\nActualLanguage=EN\r\n";
    // The button is given by object name, with whether it stores and whether the dialog stays open
    // afterwards.
    const struct {
        const char* button;
        bool stores;
        bool staysOpen;
    } cases[] = {{"cmdOK_908", true, false}, {"cmdApply_907", true, true}, {"cmdCancel_909", false, false}};
    for (const auto& c : cases) {
        writeBytes(QStringLiteral("Mirovant.ini"), before);
        frmEinstellungen& d = open();
        // The same four changes are made for each button, so the rows differ in nothing but the
        // click.
        typeAndLeave(d.txtSliderVal_Pic, QStringLiteral("85"));
        d.chkOpt_Pic_152->setChecked(true);
        d.chkShowFooter_189->setChecked(false);
        pick(d, "DE");

        click(d.findChild<kivA3DButton*>(QString::fromLatin1(c.button)));

        EXPECT_EQ(d.isVisible(), c.staysOpen) << c.button;
        if (c.stores) {
            // The file held just the language, so the five keys are added after it in their fixed
            // order. CompressThumbnail is written with its default of 100 although nobody touched
            // it.
            EXPECT_EQ(
                readBytes(QStringLiteral("Mirovant.ini")),
                QByteArray("[Main]\r\nActualLanguage=DE\r\nCompressPicture=85\r\nCompressThumbnail=100\r\n"
                           "OptimizePicture=1\r\nOptimizeThumbnail=0\r\nShowFooter=0\r\n"))
                << c.button;
            EXPECT_EQ(gLanguageCode, QStringLiteral("DE")) << c.button;
            EXPECT_EQ(m_switches, 1) << c.button;
        } else {
            // Cancel leaves the file byte for byte as it was, and the picked language neither
            // becomes current nor is reported.
            EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), before) << c.button;
            EXPECT_EQ(gLanguageCode, QStringLiteral("EN")) << c.button;
            EXPECT_EQ(m_switches, 0) << c.button;
        }
        // The language globals and the counter carry over to the next row, so they are put back by
        // hand. The code must be set before InitLanguageFile, which brings the language file back
        // in line with it.
        m_dialog.reset();
        m_switches = 0;
        gLanguageCode = QStringLiteral("EN");
        ASSERT_TRUE(modMain::InitLanguageFile());
    }
}

TEST_F(frmEinstellungenTest, ApplyRetextsTheDialogAndKeepsWhatApplyStoredWhenCancelled) {
    frmEinstellungen& d = open();
    pick(d, "DE");
    // Picking a language only notes it: the information labels change at once, while the dialog's
    // own texts stay English until Apply.
    EXPECT_EQ(d.pendingLanguage(), QStringLiteral("DE"));
    EXPECT_EQ(d.lblNameInfo->text(), QStringLiteral("Deutsch"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Preferences"));

    click(d.cmdApply_907);
    // Apply uses up the noted language, which is what makes the second Apply below leave
    // ActualLanguage alone.
    EXPECT_TRUE(d.pendingLanguage().isEmpty());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_EQ(d.tbsOptions->tabText(1), QStringLiteral("Qualit\u00e4t"));
    EXPECT_EQ(d.cmdCancel_909->Caption(), QStringLiteral("Abbrechen"));
    // The list keeps its texts.
    EXPECT_EQ(d.cbiLanguage->itemText(d.cbiLanguage->findData(QStringLiteral("EN"))),
              QStringLiteral("English"));

    // A second Apply with nothing picked leaves the language alone and rewrites the other keys.
    writeBytes(QStringLiteral("Mirovant.ini"), "[Main]\r\nActualLanguage=XY\r\n");
    // XY was put into the file behind the dialog's back. It survives because no language is
    // waiting, while the other keys are written as before.
    click(d.cmdApply_907);
    EXPECT_EQ(mainKey("ActualLanguage"), QStringLiteral("XY"));
    EXPECT_EQ(mainKey("CompressPicture"), QStringLiteral("100"));
    // Still one: an Apply without a new language does not report a switch.
    EXPECT_EQ(m_switches, 1);

    // Cancel drops what was changed since the last Apply but does not undo that Apply, so German
    // stays current and the stored keys remain.
    click(d.cmdCancel_909);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(gLanguageCode, QStringLiteral("DE"));
    EXPECT_EQ(mainKey("ShowFooter"), QStringLiteral("1"));
}

TEST_F(frmEinstellungenTest, QualityBoxesFollowTheSliderAndMoveIt) {
    frmEinstellungen& d = open();
    // The box keeps what was typed and adds "%" unless it is there already. The slider takes the
    // leading number, rounded and held within 0..100, so "150" stays readable in the box while the
    // slider stands at 100.
    const struct {
        const char* typed;
        int position;
        const char* shown;
    } cases[] = {
        {"85", 85, "85%"},      {"150", 100, "150%"}, {"-3", 0, "-3%"},
        {"40.5%", 40, "40.5%"}, {"abc", 0, "abc%"},   {"99999999999999999999", 100, "99999999999999999999%"},
    };
    for (const auto& c : cases) {
        typeAndLeave(d.txtSliderVal_Thumb, QString::fromLatin1(c.typed));
        EXPECT_EQ(d.sdpThumb->CurPosition(), c.position) << c.typed;
        EXPECT_EQ(d.txtSliderVal_Thumb->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
    typeAndLeave(d.txtSliderVal_Pic, QStringLiteral("150"));
    click(d.cmdApply_907);
    // The box shows "150%", but the stored value is the slider's limited position.
    EXPECT_EQ(mainKey("CompressPicture"), QStringLiteral("100"));

    // A press on the track moves the slider, and its box shows the new position at once: the track
    // starts half a pointer in, and 102 of its 204 pixels are the middle.
    QTest::mousePress(d.sdpPic, Qt::LeftButton, {}, QPoint(6 + 102, d.sdpPic->height() / 2));
    // Checked while the button is still held down, so the box has to follow during the drag and
    // not just on release. 102 / 204 of the range 0..100 is 50.
    EXPECT_EQ(d.sdpPic->CurPosition(), 50);
    EXPECT_EQ(d.txtSliderVal_Pic->text(), QStringLiteral("50%"));
    QTest::mouseRelease(d.sdpPic, Qt::LeftButton, {}, QPoint(6 + 102, d.sdpPic->height() / 2));

    // A box that still has the focus counts when OK is clicked.
    d.txtSliderVal_Pic->setFocus();
    // The text is set without the helper that leaves the box, so 70 has to reach the stored value
    // through the click on OK alone.
    d.txtSliderVal_Pic->setText(QStringLiteral("70"));
    click(d.cmdOK_908);
    EXPECT_EQ(mainKey("CompressPicture"), QStringLiteral("70"));
}

TEST_F(frmEinstellungenTest, LanguagesWithoutAFlagOrInformationShowTheBlankOnes) {
    writeBytes(QStringLiteral("kivryx_xx.lng"), "[Language]\r\nName=Testish\r\n[Translations]\r\n001=a\r\n");
    writeBytes(QStringLiteral("kivryx_zz.lng"), "[Translations]\r\n001=a\r\n");
    frmEinstellungen& d = open();

    // Both pictures are drawn at the list's icon size and brought to one format, because images of
    // different formats do not compare as equal even when they look the same.
    const QSize size = d.cbiLanguage->iconSize();
    const QImage unknown = core::flagPicture(QStringLiteral("XX"), size).toImage();
    const auto flagOf = [&](const char* code) {
        return d.cbiLanguage->itemIcon(d.cbiLanguage->findData(QString::fromLatin1(code)))
            .pixmap(size)
            .toImage()
            .convertToFormat(unknown.format());
    };
    EXPECT_EQ(flagOf("XX"), unknown);
    EXPECT_EQ(flagOf("ZZ"), unknown);
    // Guards the two checks above: if each entry got the blank flag, they would pass as well.
    EXPECT_NE(flagOf("DE"), unknown);

    // This file has no [Language] section, so the entry has no text and can be found by its code
    // alone.
    pick(d, "ZZ");
    EXPECT_EQ(d.cbiLanguage->currentText(), QString());
    for (QLabel* info : {d.lblNameInfo, d.lblVersionInfo, d.lblDateInfo, d.lblAuthorInfo})
        EXPECT_TRUE(info->text().isEmpty()) << info->objectName().toStdString();
}

TEST(LanguageFlagsTest, EveryFlagCodeHasAPictureOfItsOwn) {
    const QStringList codes =
        QStringLiteral("DE|EN|ES|CA|FR|IT|PT|NL|DA|NO|SV|FI|PL|TR|BG|CS|ET|HR|HU|LT|LV|RU|SK|UK|XX")
            .split(u'|');
    // Each flag is compared with those before it. XX comes last, so a code that fell back to the
    // blank flag would be caught there at the latest.
    QList<QImage> seen;
    for (const QString& code : codes) {
        const QImage flag = core::flagPicture(code, QSize(24, 16)).toImage();
        EXPECT_FALSE(seen.contains(flag)) << code.toStdString();
        seen << flag;
    }
}

TEST_F(frmEinstellungenTest, CtrlTabStepsThroughThePagesAndF1AsksForHelp) {
    frmEinstellungen& d = open();
    int helps = 0;
    // The dialog calls this hook for help, so the test can count requests without opening
    // anything.
    d.contextHelp = [&helps] { ++helps; };

    // Gives the index of the first visible page, or -1 if none is. Comparing it with the tab index
    // shows that tab bar and page move together.
    const auto shownPage = [&d] {
        for (int i = 0; i < 3; ++i)
            if (d.picOptions[static_cast<size_t>(i)]->isVisible())
                return i;
        return -1;
    };
    // Starting from page 0, the steps go to 1 and 2 and then wrap to 0. The key is sent to a
    // control inside the dialog, so the dialog has to catch it before normal Tab handling moves
    // the focus.
    for (int expected : {1, 2, 0}) {
        QTest::keyClick(d.chkShowFooter_189, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(d.tbsOptions->currentIndex(), expected);
        EXPECT_EQ(shownPage(), expected);
    }
    // Qt delivers Shift+Tab as Backtab. From page 0 the step back stays on page 0 and does not
    // wrap to the last page.
    QTest::keyClick(d.cbiLanguage, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownPage(), 0);

    QTest::keyPress(d.cbiLanguage, Qt::Key_F1);
    // Help is asked for when F1 is released, so the press alone must not count.
    EXPECT_EQ(helps, 0);
    QTest::keyRelease(d.cbiLanguage, Qt::Key_F1);
    EXPECT_EQ(helps, 1);
}

} // namespace
