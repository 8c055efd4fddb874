/*
 * Drives a real main window through its controls and checks which tasks a preset ticks, which
 * options become usable, how the folder check marks bad entries, and how the progress strip is
 * placed, painted and cancelled. SetUp loads and shows the window at a fixed screen size with the
 * language in place. Tests that click task boxes first call buildTab(), which supplies a usable
 * gallery folder and brings the tab to the front. Controls are looked up by object name, so
 * renaming one breaks its tests. The rounding and pacing helpers are called directly, without
 * touching the window.
 */
#include "mainwindow/ui/BuildTab.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "mainwindow/ProgressMeasures.h"
#include "mainwindow/ui/GalleryArea.h"
#include "mainwindow/ui/PicturePage.h"
#include "mainwindow/ui/ProgressStrip.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Screen.h"
#include "support/FindControl.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <source_location>

using testing_support::control;

namespace {

// Expected on the text of a field, and on its label where one is checked, when the entry is not
// usable.
const QColor kDarkRed(192, 0, 0);

// The seven task boxes and the three presets.
constexpr const char* kTaskAndPresetBoxes[] = {
    "chkDoThumbs_078",  "chkDoPhotos_079", "chkDoPages_082",  "chkOnlyNew_080",   "chkDoIndex_081",
    "chkDoDiaShow_100", "chkDoCSS_083",    "chkCheckAll_227", "chkCheckHTML_228", "chkCheckPictures_229"};

class BuildTabTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Screen size and language are fixed before the window is built, so that construction and
        // Form_Load already find them in place.
        platform::setScreenOverride(QSize(1280, 1024), 15);
        ASSERT_TRUE(modMain::SetUpLanguage());
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        m_window->show();
        // Mouse clicks, focus and the grabbed image need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // Both folders start empty; a test that needs a file in one writes it itself.
        QDir().mkpath(path(QStringLiteral("gallery")));
        QDir().mkpath(path(QStringLiteral("pics")));
    }
    void TearDown() override {
        // The window goes first, while the screen override and the program folder it was loaded
        // with still exist.
        m_window.reset();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }

    // The build tab in front with a usable gallery folder, so its boxes can be clicked.
    frmMain& buildTab() {
        frmMain& w = *m_window;
        control<QLineEdit>(w.tabMain, "txtGalleryFolder")->setText(path(QStringLiteral("gallery")));
        // This check is what enables tab 2 for a usable folder, so it runs before the switch to
        // that tab. It is an EXPECT because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(w.CheckGalleryFolders());
        w.tabMain->setCurrentIndex(2);
        return w;
    }

    // The default argument is evaluated at the call, so the location handed on to control() is the
    // line of the test and not this helper.
    QCheckBox* checkBox(const char* name,
                        std::source_location where = std::source_location::current()) const {
        return control<QCheckBox>(m_window->tabMain, name, where);
    }

    // A click with the mouse on a box's tick.
    static void click(QCheckBox* box) {
        // Eight pixels from the left edge, at half height, lies on the tick. The centre of a wide
        // box can lie beyond its text, where a click toggles nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // The ticked task boxes, by name.
    QStringList ticked() const {
        // The names come out in the order of kTaskAndPresetBoxes, and lists compare in order, so
        // an expected list has to follow that order too: chkDoIndex_081 before chkDoDiaShow_100,
        // presets last.
        QStringList names;
        for (const char* name : kTaskAndPresetBoxes)
            if (checkBox(name)->isChecked())
                names << QString::fromLatin1(name);
        return names;
    }

    // Declared ahead of m_window, so the reverse order of destruction keeps it alive longer than
    // the window.
    testing_support::ScriptedDialogs m_dialogs;
    std::unique_ptr<frmMain> m_window;
};

TEST_F(BuildTabTest, PresetsTickTheirTasks) {
    struct Case {
        const char* preset;
        // Whether chkDoIndex_081 is enabled when the preset is clicked; a disabled index box has
        // to end up unticked.
        bool indexEnabled;
        // The exact set of ticks after the click, the preset's own included. chkOnlyNew_080 is in
        // none of the lists, so each preset has to clear it.
        QStringList want;
    };
    const Case cases[] = {
        {"chkCheckAll_227",
         true,
         {"chkDoThumbs_078", "chkDoPhotos_079", "chkDoPages_082", "chkDoIndex_081", "chkDoDiaShow_100",
          "chkDoCSS_083", "chkCheckAll_227"}},
        {"chkCheckAll_227",
         false,
         {"chkDoThumbs_078", "chkDoPhotos_079", "chkDoPages_082", "chkDoDiaShow_100", "chkDoCSS_083",
          "chkCheckAll_227"}},
        {"chkCheckHTML_228",
         true,
         {"chkDoPages_082", "chkDoIndex_081", "chkDoDiaShow_100", "chkDoCSS_083", "chkCheckHTML_228"}},
        {"chkCheckHTML_228",
         false,
         {"chkDoPages_082", "chkDoDiaShow_100", "chkDoCSS_083", "chkCheckHTML_228"}},
        {"chkCheckPictures_229", true, {"chkDoThumbs_078", "chkDoPhotos_079", "chkCheckPictures_229"}},
    };
    frmMain& w = buildTab();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preset) + (c.indexEnabled ? " index" : " no index"));
        // Start from every other box ticked, only-new and another preset included.
        for (const char* name : kTaskAndPresetBoxes)
            checkBox(name)->setChecked(true);
        auto* preset = w.findChild<QCheckBox*>(QLatin1String(c.preset));
        // The preset has to be off here, so that the click below ticks it.
        preset->setChecked(false);
        // Set after the box was ticked, so in the "no index" cases the preset meets a box that is
        // ticked and disabled. chkCheckHTML_228 then gives four names instead of five.
        checkBox("chkDoIndex_081")->setEnabled(c.indexEnabled);

        click(preset);
        EXPECT_EQ(ticked(), c.want);

        // Unticking it leaves no task at all.
        click(preset);
        EXPECT_EQ(ticked(), QStringList());
        // Without a picture or page task there is nothing left that keeps the only-new box
        // enabled.
        EXPECT_FALSE(checkBox("chkOnlyNew_080")->isEnabled());
    }
}

TEST_F(BuildTabTest, PresetToggledWithTheKeyboardChangesNothingElse) {
    buildTab();
    checkBox("chkDoCSS_083")->setChecked(true);
    checkBox("chkCheckAll_227")->setFocus();
    // Space ticks the focused preset itself but does not spread to the tasks as a mouse click
    // does: the CSS task ticked before stays, and no other joins it.
    QTest::keyClick(checkBox("chkCheckAll_227"), Qt::Key_Space);
    EXPECT_EQ(ticked(), QStringList({"chkDoCSS_083", "chkCheckAll_227"}));
}

TEST_F(BuildTabTest, OnlyNewFollowsThePictureAndPageTasksButKeepsItsTick) {
    buildTab();
    EXPECT_FALSE(checkBox("chkOnlyNew_080")->isEnabled());
    // Each of the three tasks is tried alone, so one of them is enough to enable the box.
    for (QCheckBox* task :
         {checkBox("chkDoThumbs_078"), checkBox("chkDoPhotos_079"), checkBox("chkDoPages_082")}) {
        SCOPED_TRACE(task->objectName().toStdString());
        click(task);
        ASSERT_TRUE(checkBox("chkOnlyNew_080")->isEnabled());
        // The tick can only be set by mouse while the box is enabled, hence between the two clicks
        // on the task.
        click(checkBox("chkOnlyNew_080"));
        click(task);
        EXPECT_FALSE(checkBox("chkOnlyNew_080")->isEnabled());
        EXPECT_TRUE(checkBox("chkOnlyNew_080")->isChecked());
        // Unticked again, or the click in the next pass would remove the tick instead of setting
        // it.
        checkBox("chkOnlyNew_080")->setChecked(false);
    }
    // The other tasks do not count.
    click(checkBox("chkDoIndex_081"));
    // The loop left its three tasks unticked, so an enabled only-new box at the end could only
    // come from the index, CSS or slide show task.
    click(checkBox("chkDoCSS_083"));
    click(checkBox("chkDoDiaShow_100"));
    EXPECT_FALSE(checkBox("chkOnlyNew_080")->isEnabled());
}

TEST_F(BuildTabTest, PictureTaskSetsUpThePictureOptions) {
    frmMain& w = buildTab();
    // Two entries have to exist, because index 1 is chosen further down.
    ASSERT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->count(), 2);
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->isEnabled());

    click(checkBox("chkDoPhotos_079"));
    EXPECT_TRUE(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->isEnabled());
    EXPECT_TRUE(control<QLabel>(w.tabMain, "lblPicCreateOptions_096")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->currentIndex(), 0);
    // The background tells the state as well: the window's Base colour while the list is usable,
    // its Button colour while it is not.
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->palette().color(QPalette::Base),
              w.palette().color(QPalette::Base));

    // The second entry is chosen so that both resets show: to -1 when the task goes off, and to 0
    // rather than back to 1 when a preset ticks it again.
    control<QComboBox>(w.tabMain, "cboPicCreateOptions")->setCurrentIndex(1);
    click(checkBox("chkDoPhotos_079"));
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->isEnabled());
    EXPECT_FALSE(control<QLabel>(w.tabMain, "lblPicCreateOptions_096")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->palette().color(QPalette::Base),
              w.palette().color(QPalette::Button));

    // Ticked by a preset, the options follow too; cleared by ClearBuildTasks, they go off again.
    click(checkBox("chkCheckPictures_229"));
    EXPECT_TRUE(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->currentIndex(), 0);
    // The tasks are cleared by code here and not by a click, and the options and the only-new box
    // have to follow all the same.
    w.tabMain->buildTab()->ClearBuildTasks();
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->currentIndex(), -1);
    EXPECT_FALSE(checkBox("chkOnlyNew_080")->isEnabled());
    // The presets are not the clearing's business.
    EXPECT_EQ(ticked(), QStringList({"chkCheckPictures_229"}));
}

TEST_F(BuildTabTest, FolderCheckShowsWhatOfTheGalleryAreaIsUsable) {
    // One byte is enough, since the check is about what exists: sky.gif counts as a usable
    // background image although its content is no picture.
    writeBytes(QStringLiteral("pics/a.jpg"), "x");
    writeBytes(QStringLiteral("a file"), "x");
    writeBytes(QStringLiteral("sky.gif"), "x");
    struct Case {
        const char* gallery; // relative to the program folder; nullptr: empty text
        const char* pictures;
        // Number of names put into the picture list by hand, whatever the folder really holds.
        int listEntries;
        const char* backImage;
        bool galleryGood;
        // Needs both an existing folder and a filled list: "pics" with 0 entries fails, and so
        // does "missing" with 1.
        bool picturesGood;
        // Needs an existing file; an empty text, a missing file and a folder all count as not
        // usable.
        bool backImageGood;
    };
    const Case cases[] = {
        {"gallery", "pics", 1, "sky.gif", true, true, true},
        {nullptr, "pics", 1, "gone.gif", false, true, false},
        {"a file", "pics", 1, nullptr, false, true, false}, // a file is no gallery folder
        {"missing", nullptr, 1, "sky.gif", false, false, true},
        {"gallery", "pics", 0, "pics", true, false, false}, // an empty list; a folder is no picture
        {"gallery", "missing", 1, nullptr, true, false, false},
    };
    frmMain& w = *m_window;
    // A usable entry is drawn in ButtonText, for the fields as well as for their labels.
    const QColor good = w.palette().color(QPalette::ButtonText);
    auto text = [this](const char* rel) { return rel ? path(QString::fromLatin1(rel)) : QString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gallery ? c.gallery : "(empty)") + " / " +
                     (c.pictures ? c.pictures : "(empty)"));
        control<QLineEdit>(w.tabMain, "txtGalleryFolder")->setText(text(c.gallery));
        control<QLineEdit>(w.tabMain, "txtPicFolder")->setText(text(c.pictures));
        control<QLineEdit>(w.tabMain, "txtBackImage")->setText(text(c.backImage));
        // Emptied in each pass, because the entries added for the case before would otherwise
        // still count.
        control<QListWidget>(w.picPictures, "filPictureList")->clear();
        for (int i = 0; i < c.listEntries; ++i)
            control<QListWidget>(w.picPictures, "filPictureList")->addItem(QStringLiteral("a.jpg"));
        // A marker that shows whether the check touched the button's text: it has to survive when
        // the pictures are usable, and be replaced by text 52 with " (0)" when they are not.
        if (QAction* list = w.tbrMainButton(QStringLiteral("LIST")))
            list->setText(QStringLiteral("before"));

        // The return value speaks for the gallery folder alone; bad pictures or a bad background
        // image do not turn it false, as the last two cases show.
        EXPECT_EQ(w.CheckGalleryFolders(), c.galleryGood);

        const QColor galleryColour = c.galleryGood ? good : kDarkRed;
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryFolder")->palette().color(QPalette::Text),
                  galleryColour);
        EXPECT_EQ(control<QLabel>(w.tabMain, "lblGalleryFolder_062")->palette().color(QPalette::WindowText),
                  galleryColour);
        const QColor picturesColour = c.picturesGood ? good : kDarkRed;
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtPicFolder")->palette().color(QPalette::Text),
                  picturesColour);
        EXPECT_EQ(control<QLabel>(w.tabMain, "lblPicFolder_063")->palette().color(QPalette::WindowText),
                  picturesColour);
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtBackImage")->palette().color(QPalette::Text),
                  c.backImageGood ? good : kDarkRed);

        QAction* list = w.tbrMainButton(QStringLiteral("LIST"));
        EXPECT_EQ(list->isEnabled(), c.picturesGood);
        EXPECT_EQ(list->text(), c.picturesGood ? QStringLiteral("before")
                                               : modTools::GetLangText(52) + QStringLiteral(" (0)"));
        EXPECT_EQ(w.tbrMainButton(QStringLiteral("VIEW"))->isEnabled(), c.galleryGood);
        EXPECT_EQ(w.tbrMainButton(QStringLiteral("FTP"))->isEnabled(), c.galleryGood);
        // The first tab stays enabled in each case, while the other two depend on the gallery
        // folder.
        EXPECT_TRUE(w.tabMain->isTabEnabled(0));
        EXPECT_EQ(w.tabMain->isTabEnabled(1), c.galleryGood);
        EXPECT_EQ(w.tabMain->isTabEnabled(2), c.galleryGood);

        // The tagged controls follow the gallery folder; the title and folders always show.
        int tagged = 0;
        // The loop variable hides the control() helper inside the loop; the calls after the loop
        // reach the helper again.
        for (QWidget* control : w.findChildren<QWidget*>())
            if (control->property("Tag").toString() == QStringLiteral("GALLERYCONTROLS")) {
                ++tagged;
                // isHidden() asks about the control's own state. isVisible() would also be false
                // for a control that merely sits on a tab page not in front.
                EXPECT_EQ(control->isHidden(), !c.galleryGood) << control->objectName().toStdString();
            }
        // Guards against a loop that finds nothing and so checks nothing. Tagging another control,
        // or removing one, means changing this number.
        EXPECT_EQ(tagged, 34);
        EXPECT_FALSE(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->isHidden());
        EXPECT_FALSE(control<QLineEdit>(w.tabMain, "txtPicFolder")->isHidden());
        EXPECT_FALSE(control<QLineEdit>(w.tabMain, "txtGalleryFolder")->isHidden());
    }
}

TEST_F(BuildTabTest, ShowBuildBringsTheGalleryAreaToTheFront) {
    frmMain& w = *m_window;
    // The window is put into the opposite of the wanted state first, so each check after
    // ShowBuild() proves a change and not a leftover.
    w.tabMain->hide();
    w.picPictures->show();
    w.sbrMainPanel1->setText(QStringLiteral("/some/picture.jpg"));
    QAction* readPic = w.tbrMainMenuEntry(QStringLiteral("ReadPic"));
    readPic->setEnabled(true);

    w.ShowBuild();

    EXPECT_TRUE(w.tabMain->isVisible());
    EXPECT_FALSE(w.picPictures->isVisible());
    EXPECT_EQ(w.sbrMainPanel1->text(), QString());
    EXPECT_FALSE(readPic->isEnabled());
    // focusWidget() is the window's own record of its focus child, so the check does not depend on
    // the window being the active one.
    EXPECT_EQ(w.focusWidget(), control<QLineEdit>(w.tabMain, "txtGalleryTitle"));
    EXPECT_EQ(w.picVersion->palette().color(QPalette::Window), w.palette().color(QPalette::Button));
}

TEST_F(BuildTabTest, ProgressMeasuresRoundHalvesToEven) {
    struct Slide {
        int percent, inner, want;
    };
    // The width is percent * inner / 100: 1 of 50 is 0.5 and becomes 0, 3 of 50 is 1.5 and becomes
    // 2. A percentage above 100 is not cut off, so 150 of 200 gives 300, but a negative one gives
    // 0.
    for (const Slide& c : {Slide{50, 200, 100}, Slide{0, 200, 0}, Slide{100, 183, 183}, Slide{1, 50, 0},
                           Slide{3, 50, 2}, Slide{33, 200, 66}, Slide{150, 200, 300}, Slide{-5, 200, 0}})
        EXPECT_EQ(mainwindow::progressSlideWidth(c.percent, c.inner), c.want)
            << c.percent << " of " << c.inner;
    struct Top {
        int inner, text, want;
    };
    // The wanted values fit (inner - text - 1) / 2 with halves going to the even number: 21 and 13
    // give 3.5 and so 4, 23 and 13 give 4.5 and so 4 as well. A text taller than the strip gets a
    // negative top: 10 and 13 give -2.
    for (const Top& c :
         {Top{20, 13, 3}, Top{21, 13, 4}, Top{23, 13, 4}, Top{25, 13, 6}, Top{24, 13, 5}, Top{10, 13, -2}})
        EXPECT_EQ(mainwindow::progressTextTop(c.inner, c.text), c.want) << c.inner << " / " << c.text;
}

TEST_F(BuildTabTest, ProgressIsDrawnAtMostEvery40MsAndAtOnceWhenTheStripShowsAgain) {
    mainwindow::ProgressPacer pacer;
    // Time counts from the last drawn update, not from a refused one: after 5000 the updates at
    // 5001 and 5039 are skipped and 5040 is drawn. The restart lets 5041 through, and 5042 is
    // measured from there.
    struct Update {
        long long ms;
        bool restart, drawn;
    };
    // A first update is drawn whatever the clock says; a restart (the strip shown again for the
    // photo pages) draws the next update at once.
    for (const Update& u : {Update{5000, false, true}, Update{5001, false, false}, Update{5039, false, false},
                            Update{5040, false, true}, Update{5041, true, true}, Update{5042, false, false},
                            Update{5200, false, true}}) {
        if (u.restart)
            pacer.restart();
        EXPECT_EQ(pacer.drawNow(u.ms), u.drawn) << u.ms;
    }
}

TEST_F(BuildTabTest, ProgressStripSitsOverTheStatusBarAndSlides) {
    frmMain& w = *m_window;
    w.picProgress->StartProgress();
    ASSERT_TRUE(w.progressVisible());
    ASSERT_TRUE(control<kivA3DButton>(w, "cmdCancelCreation_909")->isVisible());
    // The strip is placed in the window's coordinates but the panel's rectangle is relative to the
    // status bar, so the two left edges are added below.
    const QRect bar = w.sbrMain->geometry();
    const QRect panel = w.sbrMainPanel1->geometry();
    // One pixel stays free above the strip, and one pixel of width is left over beside the room
    // for the cancel button.
    EXPECT_EQ(w.picProgress->geometry(),
              QRect(bar.left() + panel.left(), bar.top() + 1,
                    panel.width() - control<kivA3DButton>(w, "cmdCancelCreation_909")->width() - 1,
                    bar.height() - 1));
    EXPECT_EQ(
        control<kivA3DButton>(w, "cmdCancelCreation_909")->pos(),
        QPoint(bar.width() - control<kivA3DButton>(w, "cmdCancelCreation_909")->width() - 18, bar.top()));
    // A fresh strip starts with a slide one pixel wide, unlike an update to 0 percent, which makes
    // it 0 wide.
    EXPECT_EQ(control<ProgressBox>(w.picProgress, "picProgressSlide")->geometry(),
              QRect(0, 0, 1, w.picProgress->height()));

    // A round width makes the edge easy to check: 50 percent of 200 puts it at column 100, where
    // the pixel count below splits the image.
    w.picProgress->resize(200, w.picProgress->height());
    // The update yields once: work posted before it has run when it returns.
    bool yielded = false;
    QTimer::singleShot(0, [&] { yielded = true; });
    // Thirty wide letters make the caption reach across the slide's edge, so there is text to
    // count on both sides.
    w.picProgress->UpdateProgress(50, QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"));
    EXPECT_TRUE(yielded);
    EXPECT_EQ(control<ProgressBox>(w.picProgress, "picProgressSlide")->width(), 100);
    EXPECT_EQ(control<ProgressBox>(w.picProgress, "picProgressSlide")->height(), w.picProgress->height());

    // The caption shows light on the slide and dark beyond it.
    const QImage shot = w.picProgress->grab().toImage();
    const QColor lightText = w.palette().color(QPalette::HighlightedText);
    const QColor darkText = w.palette().color(QPalette::ButtonText);
    // With equal colours the light and dark counts could not be told apart.
    ASSERT_NE(lightText, darkText);
    struct Count {
        int slide = 0, light = 0, dark = 0;
    } onSlide, beyond;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Columns 0 to 99 lie on the slide, column 100 is the first one beyond it.
            Count& n = x < 100 ? onSlide : beyond;
            // Each comparison adds 0 or 1. Only exact colours count, so blended pixels at the
            // edges of letters fall into none of the three.
            n.slide += c == QColor(0x64, 0x64, 0xF0);
            n.light += c == lightText;
            n.dark += c == darkText;
        }
    EXPECT_GT(onSlide.slide, 0);
    EXPECT_GT(onSlide.light, 0);
    EXPECT_EQ(onSlide.dark, 0);
    EXPECT_EQ(beyond.slide, 0);
    EXPECT_EQ(beyond.light, 0);
    EXPECT_GT(beyond.dark, 0);

    w.picProgress->UpdateProgress(0, QString());
    EXPECT_EQ(control<ProgressBox>(w.picProgress, "picProgressSlide")->width(), 0);

    // Hiding the strip has to take the cancel button with it.
    w.picProgress->HideProgress();
    EXPECT_FALSE(w.progressVisible());
    EXPECT_FALSE(control<kivA3DButton>(w, "cmdCancelCreation_909")->isVisible());
}

TEST_F(BuildTabTest, CancelButtonAsksTheBuildToStop) {
    frmMain& w = *m_window;
    w.picProgress->StartProgress();
    // A freshly started strip carries no request, so the one read after the click comes from the
    // button.
    EXPECT_FALSE(w.picProgress->cancelRequested());
    QTest::mouseClick(control<kivA3DButton>(w, "cmdCancelCreation_909"), Qt::LeftButton);
    EXPECT_TRUE(w.picProgress->cancelRequested());
}

} // namespace
