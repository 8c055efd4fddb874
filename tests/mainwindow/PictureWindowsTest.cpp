// The picture page's two windows of their own: the full-screen viewer on the working picture, moving
// through the page's list, and the EXIF list window with the entries of the picture shown when it
// opened.
#include "MainWindowFixture.h"

#include "controls/ui/kivA3DButton.h"
#include "picture/ui/frmEXIFList.h"
#include "picture/ui/frmFull.h"
#include "support/ExifJpeg.h"
#include "support/FindControl.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

using testing_support::control;

namespace {

using testing_support::ascii;
using testing_support::jpeg;
using testing_support::tiffBlock;

// Each test builds its gallery on disk through startWith, then drives the page with real clicks
// and keys. Windows are looked up again as children of the main window instead of being stored, so
// a test sees whether one exists at that moment.
class PictureWindowsTest : public mainwindow_testing::MainWindowTest {
protected:
    // The gallery "Holiday" with the named pictures, on the picture page.
    PicturePage& startWith(const QList<std::pair<QString, QByteArray>>& files) {
        // The folder has to exist before the pictures are written into it.
        EXPECT_TRUE(QDir().mkpath(path(QStringLiteral("pics"))));
        for (const auto& [name, bytes] : files)
            writeBytes(QStringLiteral("pics/") + name, bytes);
        // LastGallery1 names the section that holds PicFolder, so both must say Holiday. The
        // pictures and these settings are in place before start(), so the window finds them when
        // it comes up.
        setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=Holiday\r\n[Holiday]\r\nPicFolder=" +
               path(QStringLiteral("pics")).toLocal8Bit() + "\r\n");
        start();
        clickButton("LIST");
        return *m_window->picPictures;
    }
    void fullScreenButton() {
        PicturePage& page = *m_window->picPictures;
        // A toolbar action is no widget and cannot be clicked itself; widgetForAction gives the
        // button that the toolbar made for it.
        QTest::mouseClick(control<QToolBar>(page, "tbrPic")
                              ->widgetForAction(page.tbrPicButton(QStringLiteral("FULLSCREEN"))),
                          Qt::LeftButton);
    }
    // Null when no viewer exists. A viewer that is merely hidden would still be found.
    frmFull* viewer() const { return m_window->findChild<frmFull*>(); }
    // Hidden windows are left out, so a closed window does not count, whether or not its object
    // still exists.
    QList<frmEXIFList*> exifWindows() const {
        QList<frmEXIFList*> open;
        for (frmEXIFList* w : m_window->findChildren<frmEXIFList*>())
            if (w->isVisible())
                open << w;
        return open;
    }
    // One name and value pair for each top-level row, in display order, so comparisons also check
    // the order.
    static QList<QStringList> rows(const frmEXIFList* w) {
        QList<QStringList> out;
        for (int i = 0; i < w->lsvEXIF->topLevelItemCount(); ++i)
            out << QStringList{w->lsvEXIF->topLevelItem(i)->text(0), w->lsvEXIF->topLevelItem(i)->text(1)};
        return out;
    }
};

TEST_F(PictureWindowsTest, ViewerShowsTheWorkingPictureWithItsTurnsButNoBalancePreview) {
    PicturePage& page = startWith({{"a.jpg", jpeg(40, 20)}, {"b.jpg", jpeg(20, 40)}});
    // On the 1280 x 1024 screen 40 x 20 fits at 32 times its size.
    page.workingPicture().ProcessImage(1, 0, 0, 1);
    page.workingPicture().Balance(0, 100, 0);
    fullScreenButton();
    frmFull* v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(gZoomIndex, 5);
    EXPECT_EQ(v->geometry(), QRect(0, 0, 1280, 1024));
    // The height limits the turned picture: 1024 / 40 = 25.6, less than 1280 / 20 = 64. The width
    // is 20 * 25.6 = 512, and (1280 - 512) / 2 = 384 centres it.
    EXPECT_EQ(v->Image_Full->geometry(), QRect(384, 0, 512, 1024)); // turned: 20 x 40
    // The brightness preview (every channel up by 127) is not what the viewer shows.
    const QImage shown = v->Image_Full->pixmap().toImage();
    // The middle of the label maps back to the working picture by the same scale: 256 / 25.6 = 10
    // and 512 / 25.6 = 20.
    EXPECT_EQ(shown.pixelColor(256, 512), page.workingPicture().Picture().pixelColor(10, 20));
    // With the preview applied, red would be at least 127, so a value below 100 rules it out.
    EXPECT_LT(qRed(shown.pixel(256, 512)), 100);

    // Opened again while it is open: the same viewer fits the picture again.
    v->opFull_Click(20);
    page.ShowFullScreen();
    // findChildren counts hidden windows too, so a second viewer could not go unnoticed.
    EXPECT_EQ(m_window->findChildren<frmFull*>().size(), 1);
    EXPECT_EQ(v->Image_Full->geometry(), QRect(384, 0, 512, 1024));
}

TEST_F(PictureWindowsTest, SlideShowMovesThroughThePageListAndStaysOnTheLastPicture) {
    PicturePage& page =
        startWith({{"a.jpg", jpeg(40, 20)}, {"b.jpg", jpeg(20, 40)}, {"c.jpg", jpeg(32, 32)}});
    fullScreenButton();
    frmFull* v = viewer();
    ASSERT_NE(v, nullptr);
    QTest::keyClick(v, Qt::Key_Space);
    ASSERT_TRUE(v->timDiashow->isActive());
    // Ten milliseconds keep the test short; the wait below polls until the last row is reached.
    v->timDiashow->setInterval(10);
    QTRY_COMPARE(control<QListWidget>(page, "filPictureList")->currentRow(), 2);
    EXPECT_EQ(control<QLabel>(page, "lblHeader")->text(), QStringLiteral("c.jpg"));
    // 32 x 32 is limited by the height: 1024 / 32 = 32 times, with (1280 - 1024) / 2 = 128 left on
    // each side.
    EXPECT_EQ(v->Image_Full->geometry(), QRect(128, 0, 1024, 1024));
    // Time for about five more ticks, so a show that wrapped round to the first picture would have
    // left row 2.
    QTest::qWait(50);
    EXPECT_EQ(control<QListWidget>(page, "filPictureList")->currentRow(), 2);
    EXPECT_EQ(control<QListWidget>(page, "filPictureList")->selectedItems().size(), 1);
    QTest::keyClick(v, Qt::Key_Escape);
    // Polled, because the viewer may only be destroyed once the event loop runs. After this v must
    // not be used.
    QTRY_VERIFY(viewer() == nullptr);
}

TEST_F(PictureWindowsTest, AnUnreadablePictureOpensNoViewer) {
    startWith({{"broken.jpg", "no picture at all"}});
    fullScreenButton();
    QListWidget* list = control<QListWidget>(m_window->picPictures, "filPictureList");
    // The second way to ask for the viewer, a double click on the list entry. Item rectangles are
    // in viewport coordinates, so the click goes to the viewport and not to the list. The check
    // below covers both ways.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(viewer(), nullptr);
}

TEST_F(PictureWindowsTest, ExifListIsFilledOnceWhenItOpens) {
    const QByteArray withExif = jpeg(40, 30,
                                     tiffBlock({ascii(0x010F, "Maker One"), ascii(0x0110, "Model Two")},
                                               "2023:07:14 09:30:05", "2023:07:15 10:00:00"));
    PicturePage& page = startWith({{"a.jpg", withExif}, {"b.jpg", "no picture at all"}});
    page.cmdPicButton_Click(1);
    QTest::mouseClick(control<kivA3DButton>(page, "cmdExifMore_243"), Qt::LeftButton);
    // An assertion that ends the test, since front() on an empty list is undefined.
    ASSERT_EQ(exifWindows().size(), 1);
    frmEXIFList* w = exifWindows().front();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("EXIF data"));
    EXPECT_EQ(w->lsvEXIF->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(w->lsvEXIF->headerItem()->text(1), QStringLiteral("Value"));
    EXPECT_EQ(w->cmdClose_906->Caption(), QStringLiteral("Close"));
    // The Exif IFD value is an offset in the TIFF block: 8 bytes of header, 2 for the entry count,
    // 3 entries of 12, 4 for the next-directory link, and two strings of 10 bytes with their end
    // zeros, which makes 70.
    const QList<QStringList> withExifRows = {
        {"Image Type", "JPEG file"},
        {"File information", "Found"},
        {"Exif data", "Found"},
        {"Header format", "Intel"},
        {"Manufacturer", "Maker One"},
        {"Model", "Model Two"},
        {"Exif IFD", "70"},
        {"Generation date", "2023:07:14 09:30:05"},
        {"Digitalization date", "2023:07:15 10:00:00"},
    };
    EXPECT_EQ(rows(w), withExifRows);

    // Another picture leaves the open window as it is; the button only brings it forward.
    page.GotoPic(3);
    QTest::mouseClick(control<kivA3DButton>(page, "cmdExifMore_243"), Qt::LeftButton);
    // Compares pointers, so it proves that the same window is still open and no second one has
    // joined it.
    ASSERT_EQ(exifWindows(), QList<frmEXIFList*>{w});
    EXPECT_EQ(rows(w), withExifRows);

    // Closed and opened again, it lists the picture shown now: no JPEG, one line.
    QTest::mouseClick(w->cmdClose_906, Qt::LeftButton);
    EXPECT_TRUE(exifWindows().isEmpty());
    QTest::mouseClick(control<kivA3DButton>(page, "cmdExifMore_243"), Qt::LeftButton);
    ASSERT_EQ(exifWindows().size(), 1);
    // The window is fetched anew here, because w belongs to the one that was closed and may be
    // gone.
    EXPECT_EQ(rows(exifWindows().front()), QList<QStringList>({{"Image Type", "Not a JPEG file"}}));
}

} // namespace
