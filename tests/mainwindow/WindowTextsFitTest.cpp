// Every window the main window reaches, in English and in German, measured with the program's own
// font: no text cut by its control, no input controls lying on each other, no list column narrower
// than its header or its entries. With MIROVANT_SCREENSHOTS set, each window checked is also saved as
// a picture in that folder.
#include "MainWindowFixture.h"

#include "controls/ui/kivA3DButton.h"
#include "core/modTools.h"
#include "ftp/FtpServer.h"
#include "ftp/modCrypt.h"
#include "generator/PictureGeometry.h"
#include "mainwindow/ui/Controls.h"
#include "mainwindow/ui/ProgressStrip.h"
#include "support/ExifJpeg.h"
#include "support/LayoutCheck.h"
#include "support/ModalScript.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

using testing_support::ascii;
using testing_support::jpeg;
using testing_support::tiffBlock;

// Each test runs once per language. SetUp lays out a gallery and starts the main window; a test
// then brings up a window or a state through clickButton, click, pictureButton or inModal and
// hands it to check, which measures it. The faults are reported with EXPECT, so one bad window
// does not keep the later ones in the same test from being measured.
class WindowTextsFitTest : public mainwindow_testing::MainWindowTest,
                           public testing::WithParamInterface<const char*> {
protected:
    // The settings have to be written before start(), so that the window comes up with this
    // gallery and language. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pics"))));
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("web"))));
        // Names with underscores and descenders, and an Exif block, for the picture page's texts.
        writeBytes(QStringLiteral("pics/a_small_jpeg_of_my_holiday.jpg"),
                   jpeg(40, 30,
                        tiffBlock({ascii(0x010F, "Maker Typography"), ascii(0x0110, "Model gjpqy_2")},
                                  "2023:07:14 09:30:05", "2023:07:15 10:00:00")));
        writeBytes(QStringLiteral("pics/b_quay.jpg"), jpeg(30, 40));
        // With this one the folder holds three pictures, the number showPictures insists on.
        writeBytes(QStringLiteral("pics/c_yard.jpg"), jpeg(20, 20));
        // LastGallery1 names the section that follows. The upload test writes its FTP keys into
        // the same section, so the gallery's name has to stay the same in both places.
        setIni("[Main]\r\nActualLanguage=" + QByteArray(GetParam()) +
               "\r\nLastGallery1=Holiday_gallery\r\n[Holiday_gallery]\r\nPicFolder=" +
               path(QStringLiteral("pics")).toLocal8Bit() +
               "\r\nGalleryFolder=" + path(QStringLiteral("web")).toLocal8Bit() + "\r\n");
        ASSERT_TRUE(modMain::SetUpLanguage());
        start();
    }

    // Saves the window's picture and fails with every fault found in it.
    void check(QWidget* window, const QString& name) {
        // Lets pending layout and resize events run first; otherwise the sizes measured could be
        // those from before the last click or text change.
        QCoreApplication::processEvents();
        // The language leads the name, so the two runs do not overwrite each other's pictures:
        // "main-tab0" becomes "EN-main-tab0" and "DE-main-tab0".
        const QString shot = QString::fromLatin1(GetParam()) + u'-' + name;
        testing_support::saveScreenshot(window, shot);
        const QStringList problems = testing_support::layoutProblems(window);
        EXPECT_TRUE(problems.isEmpty()) << shot.toStdString() << ":\n" << problems.join(u'\n').toStdString();
    }

    // Checks the window with each tab of the tab bar in front.
    void checkEachTab(QWidget* window, QTabBar* tabs, const QString& name) {
        // Callers pass the result of findChild unchecked and rely on this line for a missing tab
        // bar. It leaves only this function; the caller goes on.
        ASSERT_NE(tabs, nullptr) << name.toStdString();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check(window, name + QString::number(i));
        }
    }

    // Runs `step` in the modal window of that name which `open` brings up, then closes it.
    static void inModal(const char* name, const std::function<void()>& open,
                        const std::function<void(QDialog*)>& step) {
        // Stays false if no modal window comes up, which the last line of this function turns into
        // a failure.
        bool seen = false;
        // Has to be set up before open(), because open() does not come back until the modal window
        // is closed. The step may call inModal again for a window opened from this one.
        testing_support::whenModal([&](QWidget* modal) {
            seen = true;
            auto* dialog = qobject_cast<QDialog*>(modal);
            EXPECT_EQ(modal->objectName(), QString::fromLatin1(name));
            // A window of another name has already failed the test above; its step is skipped,
            // since the step would look for controls that are not there.
            if (dialog && modal->objectName() == QLatin1String(name))
                step(dialog);
            // Closes a wrongly named dialog too, or open() would keep waiting. The step may
            // already have closed the dialog itself, hence the look at isVisible.
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        open();
        EXPECT_TRUE(seen) << name;
    }

    // A 3-D button's click, as the mouse gives it.
    static void click(const QWidget* parent, const char* name) {
        auto* button = parent->findChild<kivA3DButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        // The method is found by its name at run time, so renaming Click still compiles but leaves
        // every click made this way without effect. The call is direct within one thread: the
        // handler has run when this returns.
        QMetaObject::invokeMethod(button, "Click");
    }

    void pictureButton(const char* key) {
        auto* bar = m_window->findChild<QToolBar*>(QStringLiteral("tbrPic"));
        ASSERT_NE(bar, nullptr);
        QAction* action = mainwindow::toolBarButton(bar, QString::fromLatin1(key));
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
    }

    // Shows the picture page with its first row chosen. The count proves that the list has read
    // the folder from SetUp; in name order, row 0 is the picture with the Exif block.
    void showPictures() {
        clickButton("LIST");
        auto* list = m_window->findChild<QListWidget*>(QStringLiteral("filPictureList"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 3);
        list->setCurrentRow(0);
    }
};

TEST_P(WindowTextsFitTest, MainWindowTabsAndProgressStrip) {
    auto* tabs = m_window->findChild<QTabWidget*>(QStringLiteral("tabMain"));
    ASSERT_NE(tabs, nullptr);
    checkEachTab(m_window.get(), tabs->tabBar(), QStringLiteral("main-tab"));
    auto* progress = m_window->findChild<ProgressStrip*>();
    ASSERT_NE(progress, nullptr);
    // The strip is measured while it shows a text with a long file name, then hidden again.
    progress->StartProgress();
    progress->UpdateProgress(
        42, generator::progressText(modTools::GetLangText(94), QStringLiteral("th_pic0001.jpg"),
                                    QStringLiteral("a_small_jpeg_of_my_holiday.jpg"), 42));
    check(m_window.get(), QStringLiteral("main-progress"));
    progress->HideProgress();
}

TEST_P(WindowTextsFitTest, PicturePageWithEachFrameAndItsWindows) {
    showPictures();
    // The three frame buttons share one object name, so they are told apart only by their place in
    // this list.
    const QList<kivA3DButton*> frames = m_window->findChildren<kivA3DButton*>(QStringLiteral("cmdPicButton"));
    ASSERT_EQ(frames.size(), 3);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        QMetaObject::invokeMethod(frames[i], "Click");
        check(m_window.get(), QStringLiteral("pictures-frame%1").arg(i));
    }

    // The loop above ended on the third frame; the second is brought back to the front before its
    // button for the Exif list is clicked.
    QMetaObject::invokeMethod(frames[1], "Click");
    click(m_window.get(), "cmdExifMore_243");
    auto* exif = m_window->findChild<QWidget*>(QStringLiteral("frmEXIFList"));
    ASSERT_NE(exif, nullptr);
    // This window is not modal, so inModal does not apply: the test itself waits until it is on
    // screen and closes it afterwards.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(exif));
    check(exif, QStringLiteral("exif-list"));
    exif->close();

    inModal(
        "frmBalance", [this] { pictureButton("BALANCE"); },
        [this](QDialog* d) { check(d, QStringLiteral("balance")); });

    auto* list = m_window->findChild<QListWidget*>(QStringLiteral("filPictureList"));
    // RENAME is given all three pictures, not just the row showPictures chose.
    list->selectAll();
    inModal(
        "frmRename", [this] { pictureButton("RENAME"); },
        [this](QDialog* d) {
            // Measured once as the dialog opens and once more after the choice by number, as the
            // two states can show different controls.
            check(d, QStringLiteral("rename-template"));
            auto* byNumber = d->findChild<QRadioButton*>(QStringLiteral("optNumber_310"));
            ASSERT_NE(byNumber, nullptr);
            byNumber->click();
            check(d, QStringLiteral("rename-number"));
        });
}

TEST_P(WindowTextsFitTest, OpenImportSettingsAndHelp) {
    inModal(
        "frmOpenGallery", [this] { clickButton("OPEN"); },
        [this](QDialog* d) { check(d, QStringLiteral("open")); });
    inModal(
        "frmImportSettings", [this] { clickEntry("BUILD", "ImportPref"); },
        [this](QDialog* d) { check(d, QStringLiteral("import")); });
    inModal(
        "frmEinstellungen", [this] { clickButton("PREFERENCES"); },
        [this](QDialog* d) {
            checkEachTab(d, d->findChild<QTabBar*>(QStringLiteral("tbsOptions")),
                         QStringLiteral("settings-tab"));
        });
    inModal(
        "frmHelp", [this] { clickButton("HELP"); }, [this](QDialog* d) { check(d, QStringLiteral("help")); });
}

TEST_P(WindowTextsFitTest, AboutBoxWithEachTabAndEachVersionText) {
    inModal(
        "frmAbout", [this] { clickButton("INFO"); },
        [this](QDialog* d) {
            // Leaves the last tab in front; the version texts below are measured on it.
            checkEachTab(d, d->findChild<QTabBar*>(QStringLiteral("TabStrip1")), QStringLiteral("about-tab"));
            // What a version check leaves shown: a newer version, up to date, an unreadable answer, a
            // newer version without a usable download address.
            auto* text = d->findChild<QLabel*>(QStringLiteral("lblVersionText"));
            auto* latest = d->findChild<QLabel*>(QStringLiteral("lblVersionLatest"));
            auto* latestCaption = d->findChild<QLabel*>(QStringLiteral("lblVersionLatest_032"));
            ASSERT_TRUE(text && latest && latestCaption);
            // The labels are filled and shown by hand, so no version check has to run and each
            // outcome can be measured.
            latest->setText(QStringLiteral("12.34.5678"));
            for (QLabel* l : {text, latest, latestCaption})
                l->show();
            auto* download = d->findChild<kivA3DButton*>(QStringLiteral("cmdDownload"));
            ASSERT_NE(download, nullptr);
            // The ids stand in the order of the outcomes listed above; 33 is the newer version.
            for (const int id : {33, 34, 890, 891}) {
                text->setText(modTools::GetLangText(id));
                // Only a newer version offers its download.
                download->setVisible(id == 33);
                check(d, QStringLiteral("about-version-%1").arg(id));
            }
        });
}

TEST_P(WindowTextsFitTest, UploadWindowConnectedAndTheRemoteFolderChooser) {
    // Lives until the end of the test, so it outlasts both dialogs that talk to it.
    FtpServer server;
    ASSERT_TRUE(server.running()) << "the test FTP server did not start (is python3-pyftpdlib installed?)";
    // Creates the start folder "site" and a folder inside it whose name has an underscore and
    // descenders, for the chooser's list.
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("site/Urlaub_gjpqy")));
    const QString gallery = QStringLiteral("Holiday_gallery");
    modIni::WriteIni(gallery, QStringLiteral("FTPServer"), server.address(), QString());
    modIni::WriteIni(gallery, QStringLiteral("FTPUser"), FtpServer::kUser, QString());
    modIni::WriteIni(gallery, QStringLiteral("FTPFolder"), QStringLiteral("site"), QString());
    // The password goes into the settings in encrypted form, unlike the other three values.
    modIni::WriteIni(gallery, QStringLiteral("FTPPassword"),
                     modCrypt::Encrypt(FtpServer::kPassword, QString()), QString());
    // Two files in the gallery folder, one with a long name to try the width of the upload
    // window's list.
    writeBytes(QStringLiteral("web/index.htm"), "<html>");
    writeBytes(QStringLiteral("web/a_small_jpeg_of_my_holiday_with_a_long_name.jpg"), "jpeg");

    inModal(
        "frmFTP", [this] { clickButton("FTP"); },
        [this](QDialog* d) {
            check(d, QStringLiteral("upload"));
            click(d, "cmdConnect_205");
            check(d, QStringLiteral("upload-connected"));
            // Nested in the upload window's step: the chooser is opened from the connected window
            // and closed before that one is.
            inModal(
                "frmFTPChooseFolder", [d] { click(d, "cmdChooseFTPFolder_904"); },
                [this](QDialog* chooser) {
                    auto* folders = chooser->findChild<QListWidget*>(QStringLiteral("lsvFTP"));
                    ASSERT_NE(folders, nullptr);
                    // The entries come from the server and may arrive after the chooser appears,
                    // so this waits for them while events keep running. As an EXPECT, it still
                    // lets the chooser be measured when they fail to come.
                    EXPECT_TRUE(QTest::qWaitFor([folders] { return folders->count() == 2; }));
                    check(chooser, QStringLiteral("upload-chooser"));
                });
        });
}

TEST_P(WindowTextsFitTest, LookDialogsAndTheColourChooser) {
    for (const char* button : {"cmdColorDef_073", "cmdIconDef_074", "cmdFontDef_186", "cmdScrollbar_076"}) {
        // The dialog's name is derived from the button's: "cmdColorDef_073" is cut at the
        // underscore to "cmdColorDef" and becomes "frmColorDef".
        const QString dialog = QString::fromLatin1(button)
                                   .section(u'_', 0, 0)
                                   .replace(QStringLiteral("cmd"), QStringLiteral("frm"));
        // "cmdScrollbar_076" gives "frmScrollbar", but its window is called "frmScrollbarDef". The
        // array is kept in a variable because inModal receives only a pointer into it.
        const QByteArray name =
            dialog == QLatin1String("frmScrollbar") ? "frmScrollbarDef" : dialog.toLatin1();
        inModal(
            name.constData(), [this, button] { click(m_window.get(), button); },
            [this, &dialog](QDialog* d) {
                check(d, dialog);
                // The colour chooser is reached from the colour dialog alone; the other three are
                // done here.
                if (dialog != QLatin1String("frmColorDef"))
                    return;
                auto* choose = d->findChild<QPushButton*>(QStringLiteral("cmdChoose"));
                ASSERT_NE(choose, nullptr);
                inModal(
                    "frmColorPicker", [choose] { choose->click(); },
                    [this](QDialog* chooser) { check(chooser, QStringLiteral("colour-chooser")); });
            });
    }
}

// Qt shows a disabled button's picture grey and pale; an enabled button's picture must not look so.
// The save picture stays grey on purpose while there is nothing to save.
TEST_P(WindowTextsFitTest, EnabledToolBarPicturesLookEnabled) {
    // A picture has to be chosen, as disabled buttons are passed over below.
    showPictures();
    int checked = 0;
    for (const char* name : {"tbrMain", "tbrPic"}) {
        auto* bar = m_window->findChild<QToolBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr) << name;
        for (QAction* button : bar->actions()) {
            if (button->icon().isNull() || !button->isEnabled() ||
                button->property("image").toString() == QLatin1String("save_grey"))
                continue;
            // ARGB32 keeps colour and alpha apart; in a premultiplied format half-transparent
            // pixels would count as darker than they are.
            const QImage picture =
                button->icon().pixmap(bar->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
            // Sums weighted by alpha, so that transparent background does not count. Divided by
            // the weight they give averages from 0 to 255.
            double grey = 0, saturation = 0, weight = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor c = QColor::fromRgba(picture.pixel(x, y));
                    grey += c.alphaF() * qGray(c.rgb());
                    saturation += c.alphaF() * c.hsvSaturation();
                    weight += c.alphaF();
                }
            // A fully transparent picture would make the averages below divide by zero.
            ASSERT_GT(weight, 0) << button->data().toString().toStdString();
            // Either some colour or enough darkness will do. An even grey of 200 has saturation 0
            // and fails; a grey of 100 passes as dark, and pure red passes with saturation 255.
            EXPECT_TRUE(saturation / weight >= 12 || grey / weight <= 160)
                << button->data().toString().toStdString() << ": saturation " << saturation / weight
                << ", grey " << grey / weight;
            ++checked;
        }
    }
    // Without this the test would pass if every button had been skipped.
    EXPECT_GT(checked, 0);
}

// The value goes into ActualLanguage and into the names of the saved pictures.
INSTANTIATE_TEST_SUITE_P(Languages, WindowTextsFitTest, testing::Values("EN", "DE"));

} // namespace
