// The gallery page's own fields: the coupled resolution boxes with their key filter and arrows,
// select-all on focus, and the folder and file choosers and viewers with scripted answers.
#include "MainWindowFixture.h"

#include "controls/ui/kivA3DButton.h"
#include "mainwindow/ui/UpDown.h"
#include "platform/ProgramFolder.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;

// Drives the gallery page of a started main window through real focus changes, key presses and
// mouse clicks, then reads the controls back. The tests share the window, the page reached through
// page(), and the scripted dialog and shell objects. A dialog with an answer queued returns it,
// and one with none left counts as cancelled. The resolution tests depend on focus really moving,
// because the page clamps and couples the two boxes only when one of them is left.
class GalleryFieldsTest : public MainWindowTest {
protected:
    // A started window on gallery A whose gallery folder exists, so every field of the page shows.
    frmMain& startWithFolders(const QByteArray& keys = QByteArray()) {
        // EXPECT and not ASSERT here and below, because a gtest ASSERT returns without a value and
        // this function has to return a reference.
        EXPECT_TRUE(QDir().mkpath(path(QStringLiteral("web"))));
        // The extra keys come last so that they land in section [A]. A caller ends its keys with a
        // line break of its own. The ini has to be written before start(), so that the window
        // comes up with these values.
        setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nGalleryFolder=" + local("web") +
               "\r\n" + keys);
        frmMain& w = start();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus checks in these tests need the window active first.
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    // Full path of a name in the test's folder as 8-bit text, ready to be joined into the bytes of
    // the ini.
    QByteArray local(const char* name) const { return path(QString::fromLatin1(name)).toLocal8Bit(); }
    GalleryArea* page() const { return m_window->tabMain; }

    static void focus(QWidget* box) {
        // The focus change is checked at once, because typing into a box that never got the focus
        // would make later failures hard to read. ASSERT_EQ leaves only this helper, which must
        // therefore return void; the calling test runs on.
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box) << box->objectName().toStdString();
    }
    // Takes the focus into the box, types there and leaves it for the file mask box.
    void typeAndLeave(QLineEdit* box, const QString& keys) {
        focus(box);
        // The focus has selected the whole text, so one Backspace empties the box. keyClicks with
        // an empty string would send nothing and leave the old text standing.
        if (keys.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, keys);
        // Moving the focus away is what triggers the clamping and the setting of the other box;
        // without it the typed text would simply stay.
        focus(control<QLineEdit>(page(), "txtFileMask"));
    }
    static void click(kivA3DButton* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5)); }
    QString text(int id) const { return modTools::GetLangText(id); }
};

TEST_F(GalleryFieldsTest, LeavingAResolutionBoxClampsItAndSetsTheOther) {
    startWithFolders();
    // widthBox tells which of the two boxes is typed into; x and y are the texts expected in both
    // afterwards.
    struct Case {
        bool widthBox;
        const char* typed;
        const char* x;
        const char* y;
    };
    // Width runs from 32 to 1280 and height from 24 to 960. A value in range keeps its text and
    // the other box gets the rounded partner: 641 / 1.3333333333 = 480.75 gives 481, and height 25
    // gives 33.33, so 33. Text that is empty or not a number ends at the smallest size. A fraction
    // in range stays as typed: 640.6 remains, with 480.45 rounded to 480.
    const Case cases[] = {
        {true, "2000", "1280", "960"},
        {true, "10", "32", "24"},
        {true, "641", "641", "481"},
        {true, "50", "50", "38"},
        {true, "", "32", "24"},
        {true, "1280", "1280", "960"},
        // The factor is a little below four thirds: 28.5 would go to 28, this goes to 29.
        {true, "38", "38", "29"},
        {true, "12.5", "32", "24"},
        {true, "640.6", "640.6", "480"},
        {false, "25", "33", "25"},
        {false, "abc", "32", "24"},
        {false, "1000", "1280", "960"},
        {false, "480", "640", "480"},
        {false, "23.9", "32", "24"},
        {false, "7x", "32", "24"},
    };
    for (const Case& c : cases) {
        // Both boxes start from 640 x 480 again, so a case cannot pass on what the one before it
        // left behind. Neither has the focus at this point, so setting the text starts no
        // coupling.
        control<QLineEdit>(page(), "txtPicResolutionX")->setText(QStringLiteral("640"));
        control<QLineEdit>(page(), "txtPicResolutionY")->setText(QStringLiteral("480"));
        // The box's whole text is selected when it gets the focus, so typing replaces it.
        typeAndLeave(c.widthBox ? control<QLineEdit>(page(), "txtPicResolutionX")
                                : control<QLineEdit>(page(), "txtPicResolutionY"),
                     QString::fromLatin1(c.typed));
        EXPECT_EQ(control<QLineEdit>(page(), "txtPicResolutionX")->text(), QString::fromLatin1(c.x))
            << c.typed;
        EXPECT_EQ(control<QLineEdit>(page(), "txtPicResolutionY")->text(), QString::fromLatin1(c.y))
            << c.typed;
    }
}

TEST_F(GalleryFieldsTest, WidthBoxTakesOnlyTheKeysOfANumber) {
    startWithFolders();
    QLineEdit* x = control<QLineEdit>(page(), "txtPicResolutionX");
    focus(x);
    // The letters and the space are dropped, while digits, minus, point and comma pass: "6a4
    // x0-.," arrives as "640-.,".
    QTest::keyClicks(x, QStringLiteral("6a4 x0-.,"));
    EXPECT_EQ(x->text(), QStringLiteral("640-.,"));
    // Editing keys still work: backspace, the arrows and delete.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(x, Qt::Key_Backspace);
    // The three Backspaces took away "-.,", leaving 640. Home and Delete then remove the 6, so 40
    // remains.
    QTest::keyClick(x, Qt::Key_Home);
    QTest::keyClick(x, Qt::Key_Delete);
    EXPECT_EQ(x->text(), QStringLiteral("40"));
    // The height box has no filter.
    focus(control<QLineEdit>(page(), "txtPicResolutionY"));
    QTest::keyClicks(control<QLineEdit>(page(), "txtPicResolutionY"), QStringLiteral("6a4"));
    EXPECT_EQ(control<QLineEdit>(page(), "txtPicResolutionY")->text(), QStringLiteral("6a4"));
    // Leaving the height box with "6a4" made it the smallest height, 24, and the width 32. Tab still
    // moves on.
    focus(x);
    EXPECT_EQ(x->text(), QStringLiteral("32"));
    EXPECT_EQ(control<QLineEdit>(page(), "txtPicResolutionY")->text(), QStringLiteral("24"));
    // The focus selected the 32, so 400 replaces it. Tab then leaves the box and the height
    // follows: 400 / 1.3333333333 rounds to 300.
    QTest::keyClicks(x, QStringLiteral("400"));
    QTest::keyClick(x, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), x);
    EXPECT_EQ(control<QLineEdit>(page(), "txtPicResolutionY")->text(), QStringLiteral("300"));
}

TEST_F(GalleryFieldsTest, ArrowsStepTheirBoxAndSetTheOther) {
    frmMain& w = startWithFolders("ResolutionX=640\r\nResolutionY=480\r\n");
    GalleryArea* p = w.tabMain;
    struct Case {
        QToolButton* arrow;
        const char* x;
        const char* y;
    };
    // The steps build on each other, so their order matters: 640 x 480 becomes 641 x 481, then
    // height down gives 640 x 480, then height up gives 641 x 481.
    const Case cases[] = {
        {control<UpDown>(p, "updPicResolutionX")->upButton(), "641", "481"}, // 641 / 1.3333333333 = 480.75
        {control<UpDown>(p, "updPicResolutionY")->downButton(), "640",
         "480"}, // 480 x 1.3333333333 = 639.99999998
        {control<UpDown>(p, "updPicResolutionY")->upButton(), "641", "481"}, // 641.33
    };
    for (const Case& c : cases) {
        QTest::mouseClick(c.arrow, Qt::LeftButton);
        EXPECT_EQ(control<QLineEdit>(p, "txtPicResolutionX")->text(), QString::fromLatin1(c.x)) << c.x;
        EXPECT_EQ(control<QLineEdit>(p, "txtPicResolutionY")->text(), QString::fromLatin1(c.y)) << c.x;
    }
    // A step reads what the box holds; at the end of the range nothing changes and the other box
    // keeps its text.
    control<QLineEdit>(p, "txtPicResolutionX")->setText(QStringLiteral("99abc"));
    QTest::mouseClick(control<UpDown>(p, "updPicResolutionX")->upButton(), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(p, "txtPicResolutionX")->text(), QStringLiteral("100"));
    EXPECT_EQ(control<QLineEdit>(p, "txtPicResolutionY")->text(), QStringLiteral("75"));
    control<QLineEdit>(p, "txtPicResolutionX")->setText(QStringLiteral("1280"));
    // A height of 5 does not match width 1280, whose partner is 960. That it survives the click
    // shows that a step at the limit does not touch the other box.
    control<QLineEdit>(p, "txtPicResolutionY")->setText(QStringLiteral("5"));
    QTest::mouseClick(control<UpDown>(p, "updPicResolutionX")->upButton(), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(p, "txtPicResolutionX")->text(), QStringLiteral("1280"));
    EXPECT_EQ(control<QLineEdit>(p, "txtPicResolutionY")->text(), QStringLiteral("5"));
}

TEST_F(GalleryFieldsTest, TextBoxesSelectTheirWholeTextOnFocus) {
    startWithFolders();
    const struct {
        QLineEdit* box;
        bool selects;
    } cases[] = {
        {control<QLineEdit>(page(), "txtGalleryTitle"), true},
        {control<QLineEdit>(page(), "txtPicFolder"), true},
        {control<QLineEdit>(page(), "txtGalleryFolder"), true},
        {control<QLineEdit>(page(), "txtFileMask"), true},
        {control<QLineEdit>(page(), "txtThumbPrefix"), true},
        {control<QLineEdit>(page(), "txtTargetFrame"), true},
        {control<QLineEdit>(page(), "txtPicResolutionX"), true},
        {control<QLineEdit>(page(), "txtPicResolutionY"), true},
        {control<QLineEdit>(page(), "txtBackImage"), false},
        {control<QComboBox>(page(), "cboKategorie")->lineEdit(), false},
    };
    // However the focus arrives: by the mouse or code, or by Tab and Shift+Tab, which in Qt's own
    // boxes select everything.
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason})
        for (const auto& c : cases) {
            // The focus first goes to a neutral control, so that the box under test really
            // receives it. This must come before setText: leaving the width box with 12345 in it
            // clamps it and rewrites the height box too.
            focus(control<QComboBox>(page(), "cboIndexStyle"));
            c.box->setText(QStringLiteral("12345"));
            // A caret in the middle, with nothing selected, makes both outcomes visible: either
            // all five characters become selected or the caret is still at 2.
            c.box->setCursorPosition(2);
            c.box->setFocus(reason);
            ASSERT_TRUE(c.box->hasFocus()) << c.box->objectName().toStdString();
            EXPECT_EQ(c.box->selectedText(), c.selects ? QStringLiteral("12345") : QString())
                << c.box->objectName().toStdString() << " reason " << reason;
            if (!c.selects) {
                EXPECT_EQ(c.box->cursorPosition(), 2) << c.box->objectName().toStdString();
            }
        }
}

TEST_F(GalleryFieldsTest, AspFileBoxKeepsItsCaretWhenTabbedInto) {
    startWithFolders();
    // The ASP box is on the second tab and is switched on by its check box. A hidden or disabled
    // widget does not take the focus, hence the check before the loop.
    page()->setCurrentIndex(1);
    control<QCheckBox>(page(), "chkASPGallery_071")->click();
    QLineEdit* box = control<QLineEdit>(page(), "txtASPFunctionFile");
    box->setText(QStringLiteral("/srv/functions.asp"));
    ASSERT_TRUE(box->isVisible() && box->isEnabled());
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        focus(control<QCheckBox>(page(), "chkASPGallery_071"));
        box->setCursorPosition(3);
        box->setFocus(reason);
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), QString()) << "reason " << reason;
        EXPECT_EQ(box->cursorPosition(), 3) << "reason " << reason;
    }
}

TEST_F(GalleryFieldsTest, SwitchedOffFieldsShowTheButtonFace) {
    frmMain& w = startWithFolders("IndexStyle=0\r\n");
    GalleryArea* p = w.tabMain;
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor field = QApplication::palette().color(QPalette::Base);
    // Reads the background from the palette, where Base is the colour an entry field is filled
    // with, so no pixels have to be compared.
    auto background = [](const QWidget* control) { return control->palette().color(QPalette::Base); };
    EXPECT_EQ(background(control<QComboBox>(p, "cboRows")), face);
    EXPECT_EQ(background(control<QComboBox>(p, "cboPixPerRow")), face);
    EXPECT_EQ(background(control<QLineEdit>(p, "txtASPFunctionFile")), face);

    // One step down from index style 0 reaches a style that uses rows and pixels per row, so both
    // boxes are switched on.
    QTest::keyClick(control<QComboBox>(p, "cboIndexStyle"), Qt::Key_Down);
    EXPECT_EQ(background(control<QComboBox>(p, "cboRows")), field);
    EXPECT_EQ(background(control<QComboBox>(p, "cboPixPerRow")), field);
    p->setCurrentIndex(1);
    // The click is aimed at the left edge, where the check mark is. A check box reacts only over
    // its mark and label, and the middle of a wide one can lie beyond them.
    QTest::mouseClick(control<QCheckBox>(p, "chkASPGallery_071"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(p, "chkASPGallery_071")->height() / 2));
    EXPECT_EQ(background(control<QLineEdit>(p, "txtASPFunctionFile")), field);
}

TEST_F(GalleryFieldsTest, PictureFolderChooserShowsTheChosenFolderWithItsStoredRows) {
    // One picture in the first folder and two in the second, so the count shows which folder is
    // listed. c.JPG checks that an upper case extension counts as well.
    for (const char* name : {"pics/a.jpg", "new/b.jpg", "new/c.JPG"}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(QString::fromLatin1(name))).path()));
        writeBytes(QString::fromLatin1(name), "x");
    }
    frmMain& w = startWithFolders("PicFolder=" + local("pics") + "\r\nIndexRows=3\r\n");
    GalleryArea* p = w.tabMain;
    // A changed but unsaved rows list goes back to the stored value with the new folder.
    control<QComboBox>(p, "cboRows")
        ->setCurrentIndex(control<QComboBox>(p, "cboRows")->findText(QStringLiteral("7")));
    m_dialogs.folderAnswers = {path(QStringLiteral("new"))};
    click(control<kivA3DButton>(p, "cmdPicFolder_904"));
    EXPECT_EQ(m_dialogs.folderTitles, QStringList{text(802)});
    EXPECT_EQ(m_dialogs.folderStarts, QStringList{path(QStringLiteral("pics"))});
    EXPECT_EQ(control<QLineEdit>(p, "txtPicFolder")->text(), path(QStringLiteral("new")));
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->count(), 2);
    EXPECT_EQ(control<QComboBox>(p, "cboRows")->currentText(), QStringLiteral("3"));
    // The caption of the list button carries the number of pictures found, here 2.
    EXPECT_EQ(w.tbrMainButton(QStringLiteral("LIST"))->text(), text(52) + QStringLiteral(" (2)"));
    EXPECT_TRUE(w.tbrMainButton(QStringLiteral("LIST"))->isEnabled());

    // Cancelled: nothing changes but the folder check, which sees the folder gone now.
    ASSERT_TRUE(QDir(path(QStringLiteral("new"))).removeRecursively());
    click(control<kivA3DButton>(p, "cmdPicFolder_904"));
    EXPECT_EQ(control<QLineEdit>(p, "txtPicFolder")->text(), path(QStringLiteral("new")));
    EXPECT_FALSE(w.tbrMainButton(QStringLiteral("LIST"))->isEnabled());

    // The viewer is handed the folder named in the box, even though that folder has just been
    // deleted.
    click(control<kivA3DButton>(p, "cmdViewPicFolder"));
    EXPECT_EQ(m_shell.explored, QStringList{path(QStringLiteral("new"))});
}

TEST_F(GalleryFieldsTest, GalleryFolderChooserStartsAtTheTopWhenEmptyAndChecksTheFolders) {
    // The ini is written by hand because startWithFolders always stores a gallery folder, and this
    // test needs a gallery without one.
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n");
    frmMain& w = start();
    GalleryArea* p = w.tabMain;
    // isHidden tells whether the box itself was hidden, regardless of whether its parents are on
    // screen.
    EXPECT_TRUE(control<QLineEdit>(p, "txtFileMask")->isHidden());
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("web"))));

    click(control<kivA3DButton>(p, "cmdGalleryFolder_904")); // cancelled
    EXPECT_EQ(m_dialogs.folderTitles, QStringList{text(801)});
    // With an empty box there is no folder to start from, so the chooser opens at the root of the
    // file system.
    EXPECT_EQ(m_dialogs.folderStarts, QStringList{QDir::rootPath()});
    EXPECT_EQ(control<QLineEdit>(p, "txtGalleryFolder")->text(), QString());
    EXPECT_TRUE(control<QLineEdit>(p, "txtFileMask")->isHidden());

    m_dialogs.folderAnswers = {path(QStringLiteral("web"))};
    click(control<kivA3DButton>(p, "cmdGalleryFolder_904"));
    EXPECT_EQ(control<QLineEdit>(p, "txtGalleryFolder")->text(), path(QStringLiteral("web")));
    EXPECT_FALSE(control<QLineEdit>(p, "txtFileMask")->isHidden());
    EXPECT_TRUE(w.tbrMainButton(QStringLiteral("VIEW"))->isEnabled());
    // The picture list is not the gallery folder's business.
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->count(), 0);

    click(control<kivA3DButton>(p, "cmdViewGalleryFolder"));
    EXPECT_EQ(m_shell.explored, QStringList{path(QStringLiteral("web"))});
    // Nothing is stored until the gallery is saved.
    EXPECT_EQ(value(QStringLiteral("A"), "GalleryFolder"), QString());
}

TEST_F(GalleryFieldsTest, BackgroundPictureChooserKeepsItsTextWhenCancelledAndColoursIt) {
    frmMain& w = startWithFolders();
    GalleryArea* p = w.tabMain;
    const QString picture = path(QStringLiteral("back.gif"));
    // Six bytes of signature are no complete picture, yet the text keeps its normal colour below.
    writeBytes(QStringLiteral("back.gif"), "GIF89a");
    const QColor normal = w.palette().color(QPalette::ButtonText);
    const QColor darkRed(192, 0, 0);

    m_dialogs.fileAnswers = {picture};
    click(control<kivA3DButton>(p, "cmdBackImage_904"));
    EXPECT_EQ(m_dialogs.fileTitles, QStringList{QStringLiteral("Background picture")});
    EXPECT_EQ(m_dialogs.fileFilters, QStringList{QStringLiteral("Bilddateien (*.jpg *.gif *.png)")});
    EXPECT_EQ(control<QLineEdit>(p, "txtBackImage")->text(), picture);
    EXPECT_EQ(control<QLineEdit>(p, "txtBackImage")->palette().color(QPalette::Text), normal);

    // The file is deleted and the next dialog has no answer left. Cancelling keeps the path but
    // checks it again, so the same text turns dark red.
    QFile::remove(picture);
    click(control<kivA3DButton>(p, "cmdBackImage_904"));
    EXPECT_EQ(control<QLineEdit>(p, "txtBackImage")->text(), picture);
    EXPECT_EQ(control<QLineEdit>(p, "txtBackImage")->palette().color(QPalette::Text), darkRed);

    click(control<kivA3DButton>(p, "cmdBackImageDelete"));
    EXPECT_EQ(control<QLineEdit>(p, "txtBackImage")->text(), QString());
}

TEST_F(GalleryFieldsTest, AspFileChooserOpensInTheProgramFolderAndTakesATrimmedName) {
    frmMain& w = startWithFolders();
    GalleryArea* p = w.tabMain;
    p->setCurrentIndex(1);
    QTest::mouseClick(control<QCheckBox>(p, "chkASPGallery_071"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(p, "chkASPGallery_071")->height() / 2));
    ASSERT_TRUE(control<kivA3DButton>(p, "cmdASPFunctionFile_904")->Enabled());
    // The name present before the chooser is used is remembered, so the cancelled call can be
    // compared with it without fixing its value here.
    const QString shipped = control<QLineEdit>(p, "txtASPFunctionFile")->text();

    click(control<kivA3DButton>(p, "cmdASPFunctionFile_904")); // cancelled
    EXPECT_EQ(control<QLineEdit>(p, "txtASPFunctionFile")->text(), shipped);
    // The blanks on both sides have to be gone from the text that reaches the box.
    m_dialogs.fileAnswers = {QStringLiteral("  /srv/site/count.asp ")};
    click(control<kivA3DButton>(p, "cmdASPFunctionFile_904"));
    EXPECT_EQ(control<QLineEdit>(p, "txtASPFunctionFile")->text(), QStringLiteral("/srv/site/count.asp"));
    // The dialog records cancelled calls too, so the two clicks leave two equal entries. The start
    // folder stays the program folder in both, whatever the box holds.
    EXPECT_EQ(m_dialogs.fileTitles, QStringList(2, QStringLiteral("ASP functions file")));
    EXPECT_EQ(m_dialogs.fileStarts, QStringList(2, platform::programFolder()));
    EXPECT_EQ(m_dialogs.fileFilters, QStringList(2, QStringLiteral("ASP files (*.asp)")));
}

} // namespace
