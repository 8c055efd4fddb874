// The main window's texts and pictures: every tool-bar button shows a picture and a language text,
// and a language applied in the settings dialog re-texts the window at once.
#include "MainWindowFixture.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "core/ui/frmEinstellungen.h"
#include "mainwindow/ui/ToolBarImages.h"
#include "support/FindControl.h"
#include "support/ModalScript.h"
#include "support/UnwritableFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;
using modTools::GetLangText;

// Every test here may change the language code and the loaded texts, which are shared by the whole
// process and not owned by the window. Each test that changes them relies on TearDown to bring
// English back.
class frmMainTextsTest : public MainWindowTest {
protected:
    // English is set and loaded again before the base class cleans up, so a test that stops early
    // in DE or TT does not hand its language to the next one. The code has to be set first,
    // because InitLanguageFile takes no argument and works from it.
    void TearDown() override {
        gLanguageCode = QStringLiteral("EN");
        modMain::InitLanguageFile();
        MainWindowTest::TearDown();
    }

    // Picks a language in the settings dialog and applies it with the button.
    void applyLanguage(frmEinstellungen& d, const char* code, kivA3DButton* button) {
        // findData gives -1 for a code the box does not hold, and the assertion then leaves this
        // helper without clicking. It leaves only the helper: the caller runs on, so its own
        // checks must notice that nothing was applied.
        const int index = d.cbiLanguage->findData(QString::fromLatin1(code));
        ASSERT_GE(index, 0) << code;
        d.cbiLanguage->setCurrentIndex(index);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to stand for that choice.
        emit d.cbiLanguage->activated(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

TEST_F(frmMainTextsTest, EveryToolBarButtonShowsAPictureAndALanguageText) {
    frmMain& w = start();
    // Offscreen, too, the pictures come from the icon theme, not only from the fallback.
    EXPECT_TRUE(QIcon::hasThemeIcon(QStringLiteral("document-open")));

    // The expected captions come from the same lookup the window uses, so the test checks which
    // text number belongs to which button, not the wording. LIST also carries the picture count,
    // which is 0 because no gallery with pictures is set up here.
    const std::pair<const char*, QString> captions[] = {
        {"OPEN", GetLangText(50)},
        {"BUILD", GetLangText(51)},
        {"LIST", GetLangText(52) + QStringLiteral(" (0)")},
        {"VIEW", GetLangText(57)},
        {"FTP", GetLangText(58)},
        {"PREFERENCES", GetLangText(54)},
        {"INFO", GetLangText(53)},
        {"HELP", GetLangText(56)},
        {"CLOSE", GetLangText(55)},
    };
    for (const auto& [key, caption] : captions) {
        QAction* button = w.tbrMainButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        // An icon object can exist and still have nothing to draw, so the pixmap is requested at
        // the size the bar really uses.
        EXPECT_FALSE(button->icon().pixmap(w.tbrMain->iconSize()).isNull()) << key;
        EXPECT_EQ(button->text(), caption) << key;
    }

    // The picture bar names its buttons by tool tip. The shortcut in brackets is not part of the
    // language text but is added to it, so it reads the same in every language, as "(ENTF)" does
    // for DELETE.
    const std::pair<const char*, QString> tips[] = {
        {"FULLSCREEN", GetLangText(118)},
        {"PICFIRST", GetLangText(165)},
        {"PICPREV", GetLangText(166)},
        {"PICNEXT", GetLangText(167)},
        {"PICLAST", GetLangText(168)},
        {"EDIT", GetLangText(88)},
        {"RENAME", GetLangText(107) + QStringLiteral(" (F2)")},
        {"DELETE", GetLangText(89) + QStringLiteral(" (ENTF)")},
        {"MIRROR", GetLangText(111) + QStringLiteral(" (F5)")},
        {"FLIP", GetLangText(110) + QStringLiteral(" (Shift F5)")},
        {"ROTATERIGHT", GetLangText(108) + QStringLiteral(" (F6)")},
        {"ROTATELEFT", GetLangText(109) + QStringLiteral(" (Shift F6)")},
        {"BALANCE", GetLangText(153)},
        {"UNDO", GetLangText(117)},
        {"SAVE", GetLangText(112) + QStringLiteral(" (F12)")},
    };
    for (const auto& [key, tip] : tips) {
        QAction* button = w.picPictures->tbrPicButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        const QPixmap picture = button->icon().pixmap(control<QToolBar>(w.picPictures, "tbrPic")->iconSize());
        EXPECT_FALSE(picture.isNull()) << key;
        EXPECT_EQ(button->toolTip(), tip) << key;
        // The buttons show their pictures, never a key.
        auto* face =
            qobject_cast<QToolButton*>(control<QToolBar>(w.picPictures, "tbrPic")->widgetForAction(button));
        // widgetForAction gives null when the action is not on this bar, so this also proves that
        // the button sits where it is looked for.
        ASSERT_NE(face, nullptr) << key;
        EXPECT_EQ(face->toolButtonStyle(), Qt::ToolButtonIconOnly) << key;
        // A tool button takes its text from its action, so a key used as the action's text would
        // turn up here even while the icon-only style hides it.
        EXPECT_NE(face->text(), QString::fromLatin1(key)) << key;
    }
}

TEST_F(frmMainTextsTest, SaveShowsItsGreyPictureUntilThereIsSomethingToSave) {
    frmMain& w = start();
    QAction* save = w.picPictures->tbrPicButton(QStringLiteral("SAVE"));
    const QSize size = control<QToolBar>(w.picPictures, "tbrPic")->iconSize();
    // The icon is drawn afresh at each call, so the same lambda shows the state before and after
    // setSaveImage. The pixmaps become QImages because those compare by pixel content.
    const auto shown = [&] { return save->icon().pixmap(size).toImage(); };
    const QImage grey = mainwindow::imlMenu(QStringLiteral("save_grey"), size).pixmap(size).toImage();
    const QImage coloured = mainwindow::imlMenu(QStringLiteral("save"), size).pixmap(size).toImage();
    // If both names led to the same picture, the comparisons below would pass without proving
    // anything.
    ASSERT_NE(grey, coloured);

    EXPECT_EQ(shown(), grey);
    w.picPictures->setSaveImage(QStringLiteral("save"));
    EXPECT_EQ(shown(), coloured);
    w.picPictures->setSaveImage(QStringLiteral("save_grey"));
    EXPECT_EQ(shown(), grey);
}

// Through the settings dialog that the PREFERENCES command opens, as a user changes the language.
TEST_F(frmMainTextsTest, ALanguageAppliedInTheSettingsReTextsTheWindowAtOnce) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pics"))));
    for (const char* name : {"a.jpg", "b.jpg"})
        writeBytes(QStringLiteral("pics/") + QString::fromLatin1(name), "x");
    // Gallery A is the last one used, so the window opens with it: its two files give the "(2)" in
    // the LIST caption, and its IndexStyle selects entry 2 of the combo box.
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nIndexStyle=2\r\nPicFolder=" +
           path(QStringLiteral("pics")).toLocal8Bit() + "\r\n");
    frmMain& w = start();
    ASSERT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 2);

    // The texts are read from the widgets at each call, so one lambda serves both while the dialog
    // is open and after it has closed. The list mixes buttons, a menu entry, a tab, a combo entry,
    // a tool tip and a context menu.
    const auto texts = [&w] {
        return QStringList{w.tbrMainButton(QStringLiteral("OPEN"))->text(),
                           w.tbrMainButton(QStringLiteral("LIST"))->text(),
                           w.tbrMainMenuEntry(QStringLiteral("ImportPref"))->text(),
                           w.tabMain->tabText(2),
                           control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084")->Caption(),
                           control<QComboBox>(w.tabMain, "cboIndexStyle")->currentText(),
                           w.picPictures->tbrPicButton(QStringLiteral("DELETE"))->toolTip(),
                           control<QAction>(w.picPictures, "mnuContext_Move")->text()};
    };
    bool seen = false;
    // The handler has to be in place before the click on PREFERENCES, because that click does not
    // return until the dialog is closed. A failed assertion in the handler leaves only the
    // handler, which is why seen is checked afterwards.
    testing_support::whenModal([&](QWidget* modal) {
        auto* d = qobject_cast<frmEinstellungen*>(modal);
        ASSERT_NE(d, nullptr);
        seen = true;
        // Apply leaves the dialog open, so the German texts are read while it is still showing. OK
        // then goes back to English and closes it.
        applyLanguage(*d, "DE", d->cmdApply_907);
        EXPECT_EQ(
            texts(),
            QStringList({QStringLiteral("\u00d6ffnen"), QStringLiteral("Bilder (2)"),
                         QStringLiteral("Einstellungen importieren..."), QStringLiteral("   Erstellen   "),
                         QStringLiteral("Galerie erstellen"), QStringLiteral("Symbole"),
                         QStringLiteral("L\u00f6schen (ENTF)"), QStringLiteral("Verschieben nach...")}));
        // The entries of the combo box change their wording, but the selected one must stay: still
        // index 2, now called "Symbole" instead of "Icons".
        EXPECT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 2);
        applyLanguage(*d, "EN", d->cmdOK_908);
    });
    clickButton("PREFERENCES");
    ASSERT_TRUE(seen);
    EXPECT_EQ(texts(), QStringList({"Open", "Pictures (2)", "Import settings...", "   Build   ",
                                    "Build gallery", "Icons", "Delete (ENTF)", "Move to..."}));
}

// OK and Apply in the settings dialog when the settings file cannot be replaced (a full disk, a
// folder in its place, a link into a folder that is not there): one box says why, nothing is
// stored, the window keeps the language the next start will show, and the dialog stays open with
// what the user chose, so the next OK can store it.
TEST_F(frmMainTextsTest, ASettingsStoreThatFailsSaysWhyOnceAndKeepsTheDialogAndTheLanguage) {
    using testing_support::Unwritable;
    // The dialog will try to change two of these values, the language and CompressPicture. The
    // whole content is kept so that the file can be compared byte for byte after the failed store.
    const QByteArray file =
        "[Main]\r\nActualLanguage=EN\r\nCompressPicture=90\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n";
    const struct {
        Unwritable kind;
        const char* button;
    } cases[] = {{Unwritable::FullDisk, "cmdOK_908"},
                 {Unwritable::Folder, "cmdOK_908"},
                 {Unwritable::LinkToMissingFolder, "cmdOK_908"},
                 {Unwritable::FullDisk, "cmdApply_907"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::to_string(int(c.kind)));
        setIni(file);
        frmMain& w = start();
        bool seen = false;
        testing_support::whenModal([&](QWidget* modal) {
            auto* d = qobject_cast<frmEinstellungen*>(modal);
            ASSERT_NE(d, nullptr);
            seen = true;
            // A second changed setting besides the language shows later that the retry stores
            // everything chosen in the dialog, 40 in place of 90.
            d->sdpPic->setCurPosition(40);
            auto* button = d->findChild<kivA3DButton*>(QString::fromLatin1(c.button));
            // The file is unwritable only while this callback runs, so the checks below and the
            // second click on OK work with an ordinary file again.
            testing_support::whileUnwritable(c.kind, iniPath(), 0, [&] { applyLanguage(*d, "DE", button); });
            EXPECT_EQ(m_dialogs.messages.size(), 1);
            // EXPECT_EQ does not stop the handler, so the list is tested before its first entry is
            // read.
            if (!m_dialogs.messages.isEmpty()) {
                EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
                EXPECT_EQ(m_dialogs.messages[0].text,
                          QStringLiteral("75 - Path/File access error: ") +
                              testing_support::unwritableError(c.kind, iniPath()));
            }
            EXPECT_EQ(ini(), file);
            EXPECT_TRUE(d->isVisible());
            // The choice lives on in the dialog as the pending language, while the title, the
            // global code and the window below all stay English.
            EXPECT_EQ(d->pendingLanguage(), QStringLiteral("DE"));
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Preferences"));
            EXPECT_EQ(gLanguageCode, QStringLiteral("EN"));
            EXPECT_EQ(w.tbrMainButton(QStringLiteral("OPEN"))->text(), QStringLiteral("Open"));
            // Once the file can be written again, OK stores it all and applies the language.
            if (d->isVisible())
                QTest::mouseClick(d->cmdOK_908, Qt::LeftButton, {}, d->cmdOK_908->rect().center());
            EXPECT_FALSE(d->isVisible());
            // Should the retry not close the dialog, it is dismissed here, since otherwise the
            // click on PREFERENCES would never return and the test would hang.
            if (d->isVisible())
                d->reject();
        });
        clickButton("PREFERENCES");
        ASSERT_TRUE(seen);
        // Still one message in all: the successful retry must not add a second.
        EXPECT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(value(QStringLiteral("Main"), "ActualLanguage"), QStringLiteral("DE"));
        EXPECT_EQ(value(QStringLiteral("Main"), "CompressPicture"), QStringLiteral("40"));
        EXPECT_EQ(w.tbrMainButton(QStringLiteral("OPEN"))->text(), QStringLiteral("\u00d6ffnen"));
        m_dialogs.messages.clear();
        // The next case calls start() again, so the window and the state of this one are dropped
        // first. The retry left DE behind, so English is loaded again as well.
        m_window.reset();
        resetState();
        gLanguageCode = QStringLiteral("EN");
        ASSERT_TRUE(modMain::InitLanguageFile());
    }
}

TEST_F(frmMainTextsTest, TextsSetOneByOneAreUsedAsReadAndAMissingOneShowsQuestionMarks) {
    QByteArray texts = readBytes(QStringLiteral("kivryx_en.lng"));
    // Each pattern takes in the line breaks on both sides, so only a whole line matches. A pattern
    // that is not found changes nothing without a word, and the expectation for that text would
    // then fail.
    texts.replace("\r\n050=Open\r\n", "\r\n050=Op~en\r\n");
    texts.replace("\r\n118=Full screen\r\n", "\r\n");
    texts.replace("\r\n084=Build gallery\r\n", "\r\n084=Build~gallery\r\n");
    writeBytes(QStringLiteral("kivryx_tt.lng"), texts);
    frmMain& w = start();

    // The window started in English. The code must name the new file before it is loaded, and the
    // window takes over the texts only when SwitchLanguage runs.
    gLanguageCode = QStringLiteral("TT");
    ASSERT_TRUE(modMain::InitLanguageFile());
    w.SwitchLanguage();
    // Only the window translation makes "~" a blank.
    EXPECT_EQ(w.tbrMainButton(QStringLiteral("OPEN"))->text(), QStringLiteral("Op~en"));
    EXPECT_EQ(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084")->Caption(),
              QStringLiteral("Build gallery"));
    // Text 118 was cut out of the file above, and the lookup answers with question marks instead
    // of an empty tool tip.
    EXPECT_EQ(w.picPictures->tbrPicButton(QStringLiteral("FULLSCREEN"))->toolTip(), QStringLiteral("???"));
}

TEST_F(frmMainTextsTest, PreferencesOpensTheSettingsDialogModally) {
    frmMain& w = start();
    QString opened;
    // The dialog runs its own event loop: a timer inside it finds it and cancels it.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Until the dialog is up there is no modal widget of this type, so the tick does nothing
        // and the next one, 10 ms later, looks again.
        auto* d = qobject_cast<frmEinstellungen*>(QApplication::activeModalWidget());
        if (!d)
            return;
        // The timer stops before the click so that no further tick can reach the dialog while it
        // closes.
        closer.stop();
        opened = d->windowTitle();
        QTest::mouseClick(d->cmdCancel_909, Qt::LeftButton, {}, d->cmdCancel_909->rect().center());
    });
    closer.start();
    clickButton("PREFERENCES");
    closer.stop();
    // If the dialog was never found, opened is still empty and this fails.
    EXPECT_EQ(opened, GetLangText(140));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(w.isVisible());
}

} // namespace
