// The picture page: the list of a gallery's pictures, showing the current one (preview, file
// information, EXIF summary, caption), moving through the list with the mouse, the keys, the picture
// tool bar and the context menu, and the caption box with its caption file.
#include "MainWindowFixture.h"

#include "controls/ui/kivA3DButton.h"
#include "platform/JpegCoder.h"
#include "support/ExifJpeg.h"
#include "support/FindControl.h"

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>

#include <optional>
#include <vector>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;

using testing_support::ascii;
using testing_support::jpeg;
using testing_support::rational;
using testing_support::tiffBlock;

// ---- The page ---------------------------------------------------------------------------------------

// The gallery "Holiday" whose picture folder holds the named files; opened at the window's start.
class PicturePageTest : public MainWindowTest {
protected:
    void setUpGallery(const QList<std::pair<QString, QByteArray>>& files, const QByteArray& extraIni = {}) {
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pics"))));
        for (const auto& [name, bytes] : files)
            writeBytes(QStringLiteral("pics/") + name, bytes);
        setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=Holiday\r\n[Holiday]\r\nPicFolder=" +
               path(QStringLiteral("pics")).toLocal8Bit() + "\r\n" + extraIni);
    }
    // Ten plain pictures p00.jpg to p09.jpg.
    void setUpTenPictures() {
        QList<std::pair<QString, QByteArray>> files;
        for (int i = 0; i < 10; ++i)
            files.append({QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')), jpeg(8, 6)});
        setUpGallery(files);
    }
    PicturePage& page() { return *m_window->picPictures; }
    QListWidget& list() { return *control<QListWidget>(m_window->picPictures, "filPictureList"); }

    // The picture page with its first picture, from the LIST button.
    PicturePage& startOnPictures() {
        start();
        clickButton("LIST");
        EXPECT_TRUE(page().isVisible());
        // The first picture's preview is decoded on the event loop's next turn.
        QCoreApplication::processEvents();
        return page();
    }

    // Clicks an entry of the list with the mouse.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
        const QRect r = list().visualItemRect(list().item(row));
        QTest::mouseClick(list().viewport(), button, modifiers, r.center());
    }
    void clickPictureButton(const char* key) {
        QAction* button = page().tbrPicButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(control<QToolBar>(page(), "tbrPic")->widgetForAction(button), Qt::LeftButton);
    }
    QList<int> selectedRows() {
        QList<int> rows;
        for (int i = 0; i < list().count(); ++i)
            if (list().item(i)->isSelected())
                rows << i;
        return rows;
    }
    // Every show of a picture names its path for the status bar once.
    std::unique_ptr<QSignalSpy> watchShows() {
        return std::make_unique<QSignalSpy>(&page(), &PicturePage::statusTextChanged);
    }

    QString captionFile() const { return path(QStringLiteral("Holiday.ini")); }
    QByteArray captions() const {
        QFile f(captionFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // Types into the caption box as a user does: the box has the focus, then loses it.
    void typeCaption(const QString& text, bool leave = true) {
        QPlainTextEdit* box = control<QPlainTextEdit>(page(), "txtPicText");
        page().cmdPicButton_Click(2);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
        if (leave)
            list().setFocus();
    }
};

TEST_F(PicturePageTest, ShowsTheJpegFilesWithFileInformationAndExifSummary) {
    const QByteArray withExif = jpeg(40, 30,
                                     tiffBlock({ascii(0x010F, "Maker One"), ascii(0x0110, "Model Two"),
                                                rational(0x011A, 72, 1), rational(0x011B, 300, 1)},
                                               "2023:07:14 09:30:05", "2023:07:15 10:00:00"));
    const QByteArray withoutMaker =
        jpeg(20, 40, tiffBlock({ascii(0x0110, "Model Three")}, "2022:01:02 03:04:05", "bad"));
    setUpGallery({{"a.jpg", withExif},
                  {"b.JPEG", jpeg(30, 20)},
                  {"c.png", jpeg(8, 8)},
                  {"d.jpg", "no picture at all"},
                  {"e.jpg", withoutMaker},
                  {"notes.txt", "x"}});
    PicturePage& p = startOnPictures();
    EXPECT_EQ(p.pictureNames(), QStringList({"a.jpg", "b.JPEG", "d.jpg", "e.jpg"}));

    struct Expected {
        const char* name;
        std::optional<QSize> preview; // fitted size in the box; none: no preview
        const char* width;
        const char* height;
        const char* depth;
        bool exif;
        const char* maker;
        const char* model;
        const char* resolution;
        const char* taken;
        const char* digitized;
    };
    const auto check = [&](const Expected& e) {
        const QString file = path(QStringLiteral("pics/")) + QString::fromLatin1(e.name);
        EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(), QString::fromLatin1(e.name));
        EXPECT_EQ(m_window->sbrMainPanel1->text(), file);
        EXPECT_EQ(control<QLabel>(p, "lblInfo_Width")->text(), QString::fromLatin1(e.width)) << e.name;
        EXPECT_EQ(control<QLabel>(p, "lblInfo_Height")->text(), QString::fromLatin1(e.height)) << e.name;
        EXPECT_EQ(control<QLabel>(p, "lblInfo_ColorDepth")->text(), QString::fromLatin1(e.depth)) << e.name;
        EXPECT_EQ(control<QLabel>(p, "lblInfo_Path")->text(), file);
        EXPECT_TRUE(
            control<QLabel>(p, "lblInfo_Size")->text().contains(QLocale().toString(QFileInfo(file).size())))
            << e.name;
        QCoreApplication::processEvents();
        EXPECT_EQ(!control<QLabel>(p, "imgShow")->isHidden(), e.preview.has_value()) << e.name;
        if (e.preview) {
            // As large as the box allows, proportions kept, centred.
            const QRect box = control<QWidget>(p, "picShow")->rect();
            const QRect shown = control<QLabel>(p, "imgShow")->geometry();
            EXPECT_TRUE(shown.width() == box.width() || shown.height() == box.height()) << e.name;
            EXPECT_NEAR(shown.width() * e.preview->height(), shown.height() * e.preview->width(),
                        e.preview->width() + e.preview->height())
                << e.name;
            EXPECT_NEAR(shown.center().x(), box.center().x(), 1) << e.name;
            EXPECT_NEAR(shown.center().y(), box.center().y(), 1) << e.name;
            EXPECT_EQ(p.workingPicture().Picture().size(), *e.preview) << e.name;
        } else {
            EXPECT_TRUE(p.workingPicture().Picture().isNull()) << e.name;
        }
        EXPECT_EQ(control<QLabel>(p, "lblEXIFNotFound_249")->isHidden(), e.exif) << e.name;
        for (QLabel* l : {control<QLabel>(p, "lblEXIF_244"), control<QLabel>(p, "lblEXIF_248"),
                          control<QLabel>(p, "lblEXIFManufact"), control<QLabel>(p, "lblEXIFDateDigi")})
            EXPECT_EQ(!l->isHidden(), e.exif) << e.name;
        if (!e.exif)
            return;
        EXPECT_EQ(control<QLabel>(p, "lblEXIFManufact")->text(), QString::fromLatin1(e.maker));
        EXPECT_EQ(control<QLabel>(p, "lblEXIFModel")->text(), QString::fromLatin1(e.model));
        EXPECT_EQ(control<QLabel>(p, "lblEXIFResolution")->text(), QString::fromLatin1(e.resolution));
        EXPECT_EQ(control<QLabel>(p, "lblEXIFDateGen")->text(), QString::fromLatin1(e.taken));
        EXPECT_EQ(control<QLabel>(p, "lblEXIFDateDigi")->text(), QString::fromLatin1(e.digitized));
    };
    const Expected a{"a.jpg",
                     QSize(40, 30),
                     "40",
                     "30",
                     "24 Bit",
                     true,
                     "Maker One",
                     "Model Two",
                     "72 x 300",
                     "14.07.2023 09:30:05",
                     "15.07.2023 10:00:00"};
    const Expected b{"b.JPEG", QSize(30, 20), "30", "20", "24 Bit", false, "", "", "", "", ""};
    const Expected d{"d.jpg", std::nullopt, "0", "0", "0 Bit", false, "", "", "", "", ""};
    const Expected e{"e.jpg", QSize(20, 40),         "20", "40", "24 Bit", true, "", "Model Three",
                     " x ",   "02.01.2022 03:04:05", ""};

    check(a);
    clickRow(1);
    check(b);
    clickRow(3);
    check(e);
    // The arrow keys move the current item as well.
    QTest::keyClick(&list(), Qt::Key_Up);
    check(d);
    QTest::keyClick(&list(), Qt::Key_Home);
    check(a);
}

TEST_F(PicturePageTest, PreviewFollowsTheBoxAndTheVersionBoxTakesThePageColours) {
    setUpGallery({{"a.jpg", jpeg(2000, 500)}});
    PicturePage& p = startOnPictures();
    EXPECT_EQ(m_window->lblVersion->palette().color(QPalette::WindowText),
              m_window->palette().color(QPalette::Button));
    EXPECT_EQ(m_window->picVersion->palette().color(QPalette::Window),
              m_window->palette().color(QPalette::Dark));

    for (const QSize size : {QSize(1100, 900), QSize(900, 700)}) {
        m_window->resize(size);
        QCoreApplication::processEvents();
        // A wide picture takes the box's width and sits in the middle of its height.
        const QRect box = control<QWidget>(p, "picShow")->rect();
        EXPECT_EQ(control<QLabel>(p, "imgShow")->width(), box.width()) << size.width();
        EXPECT_NEAR(control<QLabel>(p, "imgShow")->height(), box.width() / 4.0, 1) << size.width();
        EXPECT_NEAR(control<QLabel>(p, "imgShow")->geometry().center().y(), box.center().y(), 1)
            << size.width();
        // Once the resizing has settled, the preview is made afresh at the box's size.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return control<QLabel>(p, "imgShow")->pixmap().width() == box.width(); }, 5000))
            << size.width();
    }
}

TEST_F(PicturePageTest, FrameButtonsShowOneFrameWhichStaysAcrossPictures) {
    setUpTenPictures();
    PicturePage& p = startOnPictures();
    const auto visible = [&p] {
        return QList<bool>{!control<QGroupBox>(p, "fraPicInfo_091")->isHidden(),
                           !control<QGroupBox>(p, "fraPicEXIF_241")->isHidden(),
                           !control<QGroupBox>(p, "fraPicText_164")->isHidden()};
    };
    EXPECT_EQ(visible(), QList<bool>({true, false, false}));
    const struct {
        int button;
        QList<bool> frames;
    } cases[] = {{1, {false, true, false}}, {2, {false, false, true}}, {0, {true, false, false}}};
    for (const auto& c : cases) {
        QTest::mouseClick(testing_support::controlAt<kivA3DButton>(p, "cmdPicButton", c.button),
                          Qt::LeftButton);
        EXPECT_EQ(visible(), c.frames) << c.button;
        clickRow(c.button + 3);
        EXPECT_EQ(visible(), c.frames) << c.button;
    }
    p.cmdPicButton_Click(3);
    EXPECT_EQ(visible(), QList<bool>({true, false, false}));
}

TEST_F(PicturePageTest, SelectionsShowTheCurrentPictureOnce) {
    setUpTenPictures();
    PicturePage& p = startOnPictures();
    EXPECT_EQ(list().currentRow(), 0);

    // From code.
    auto shows = watchShows();
    list().setCurrentRow(4);
    EXPECT_EQ(shows->count(), 1);
    EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(), QStringLiteral("p04.jpg"));
    EXPECT_EQ(p.ShownPictureIndex, 4);

    // Ctrl+A selects every picture and shows the last one once.
    shows = watchShows();
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shows->count(), 1);
    EXPECT_EQ(selectedRows().size(), list().count());
    EXPECT_EQ(list().currentRow(), 9);
    EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(), QStringLiteral("p09.jpg"));
    EXPECT_FALSE(p.SuppressListClick);

    // A plain click selects one picture, Ctrl and Shift with a click add to it; each shows once.
    const struct {
        int row;
        Qt::KeyboardModifiers modifiers;
        QList<int> selected;
    } clicks[] = {
        {2, Qt::NoModifier, {2}},
        {5, Qt::ControlModifier, {2, 5}},
        {7, Qt::ShiftModifier, {2, 5, 6, 7}},
    };
    for (const auto& c : clicks) {
        shows = watchShows();
        clickRow(c.row, c.modifiers);
        EXPECT_EQ(shows->count(), 1) << c.row;
        EXPECT_EQ(selectedRows(), c.selected) << c.row;
        EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(),
                  QStringLiteral("p%1.jpg").arg(c.row, 2, 10, QLatin1Char('0')));
    }
}

// A held arrow key: every picture passed becomes current and selected and gets its header, file
// information, status text and caption at its own press, while only the picture current when the
// waiting presses have been taken is decoded. A command given before that decode acts on the
// current picture.
TEST_F(PicturePageTest, HeldArrowKeyDecodesOnlyThePictureWhereItStops) {
    constexpr int kCount = 12;
    const auto name = [](int i) { return QStringLiteral("p%1.jpg").arg(i, 2, 10, QLatin1Char('0')); };
    QList<std::pair<QString, QByteArray>> files;
    QByteArray captionLines = "[PicText]\r\n";
    for (int i = 0; i < kCount; ++i) {
        // Each picture is known by its width.
        files.append({name(i), jpeg(20 + i, 10)});
        captionLines += name(i).toLatin1() + "=Caption " + QByteArray::number(i) + "\r\n";
    }
    setUpGallery(files);
    writeBytes(QStringLiteral("Holiday.ini"), captionLines);
    PicturePage& p = startOnPictures();
    QCoreApplication::processEvents();
    QSignalSpy decodes(&p, &PicturePage::previewDecoded);
    const auto shows = watchShows();
    const auto* imgShow = control<QLabel>(p, "imgShow");
    const auto passes = [&](int from, int to) {
        list().setFocus();
        for (int i = from; i <= to; ++i) {
            QTest::keyClick(&list(), Qt::Key_Down);
            EXPECT_EQ(list().currentRow(), i);
            EXPECT_EQ(selectedRows(), QList<int>{i});
            EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(), name(i));
            EXPECT_EQ(control<QLabel>(p, "lblInfo_Width")->text(), QString::number(20 + i));
            EXPECT_EQ(m_window->sbrMainPanel1->text(), path(QStringLiteral("pics/") + name(i)));
            EXPECT_EQ(control<QPlainTextEdit>(p, "txtPicText")->toPlainText(),
                      QStringLiteral("Caption %1").arg(i));
            EXPECT_EQ(p.ShownPictureIndex, i);
        }
    };
    const auto decoded = [&] {
        QStringList paths;
        for (const QList<QVariant>& signal : decodes)
            paths << QFileInfo(signal.at(0).toString()).fileName();
        return paths;
    };

    // Two bursts with a turn of the event loop after each: one decode each.
    passes(1, 5);
    EXPECT_TRUE(decoded().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(decoded(), QStringList{name(5)});
    passes(6, kCount - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(decoded(), QStringList({name(5), name(kCount - 1)}));
    EXPECT_EQ(shows->count(), kCount - 1);
    // Presses of a held key waiting in the event queue, as the window system hands them over while
    // a picture is decoded: they are all taken before the decode that the first one asked for.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::postEvent(&list(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Up, {}, {}, true));
        QCoreApplication::postEvent(&list(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Up, {}, {}, true));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return decodes.count() == 3; }));
    EXPECT_EQ(decoded(), QStringList({name(5), name(kCount - 1), name(kCount - 5)}));
    EXPECT_EQ(shows->count(), kCount + 3);
    passes(kCount - 4, kCount - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(decoded().size(), 4);
    // The last picture is shown, fitted into its box, as the working picture.
    EXPECT_FALSE(imgShow->isHidden());
    EXPECT_EQ(imgShow->width(), control<QWidget>(p, "picShow")->width());
    EXPECT_EQ(p.workingPicture().Picture().size(), QSize(20 + kCount - 1, 10));

    // A turn right away, before the event loop took another turn: the picture reached is decoded
    // first, once, and turned.
    QTest::keyClick(&list(), Qt::Key_Up);
    QTest::keyClick(&list(), Qt::Key_Up);
    QTest::keyClick(&list(), Qt::Key_F6);
    EXPECT_EQ(decoded().size(), 5);
    EXPECT_EQ(decoded().last(), name(kCount - 3));
    EXPECT_EQ(p.workingPicture().Picture().size(), QSize(10, 20 + kCount - 3));
    EXPECT_EQ(p.saveImage(), QStringLiteral("save"));
    QCoreApplication::processEvents();
    EXPECT_EQ(decoded().size(), 5);
    EXPECT_EQ(p.workingPicture().Picture().size(), QSize(10, 20 + kCount - 3));
}

// A picture is decoded into the memory of the picture shown before it when that fits, also when the
// list was read again in between; it shows its own pixels, never the old ones.
TEST_F(PicturePageTest, ShownPictureTakesTheMemoryOfThePictureBefore) {
    const auto file = [](int w, int h, platform::Rgb colour) {
        return platform::encodeJpeg(*platform::Picture::canvas(w, h, colour), {}).value_or(QByteArray());
    };
    // 64 x 48 and 48 x 64 take the same bytes; 200 x 150 takes more.
    const QByteArray a = file(64, 48, {250, 10, 10});
    const QByteArray b = file(48, 64, {10, 10, 250});
    const QByteArray c = file(200, 150, {10, 250, 10});
    setUpGallery({{"a.jpg", a}, {"b.jpg", b}, {"c.jpg", c}});
    PicturePage& p = startOnPictures();
    const auto memory = [&] { return p.workingPicture().buffer().rowFromBottom(0); };
    const auto shows = [&](const QByteArray& bytes) {
        const platform::Picture expected = *platform::decodeJpeg(bytes);
        const platform::Picture& shown = p.workingPicture().buffer();
        if (shown.width() != expected.width() || shown.height() != expected.height())
            return false;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != expected.pixel(x, y))
                    return false;
        return true;
    };
    ASSERT_TRUE(shows(a));
    const std::uint8_t* first = memory();
    clickRow(1);
    EXPECT_TRUE(shows(b));
    EXPECT_EQ(memory(), first);
    clickRow(2);
    EXPECT_TRUE(shows(c));
    const std::uint8_t* larger = memory();
    page().RereadPictures();
    EXPECT_EQ(list().currentRow(), 2);
    EXPECT_TRUE(shows(c));
    EXPECT_EQ(memory(), larger);
    // Much less than the memory in hand: the picture gets memory of its own size.
    clickRow(1);
    EXPECT_TRUE(shows(b));
}

// A photo stored on its side: its size, preview and working picture are the upright photo's, and a
// quarter turn of the user's turns the upright picture.
TEST_F(PicturePageTest, APhotoStoredOnItsSideIsShownAndTurnedUpright) {
    const QByteArray coded =
        platform::encodeJpeg(testing_support::cornerMarked(96, 48), {}).value_or(QByteArray());
    setUpGallery(
        {{"side.jpg", testing_support::withExifSegment(coded, testing_support::orientationBlock(6))}});
    PicturePage& p = startOnPictures();
    EXPECT_EQ(control<QLabel>(p, "lblInfo_Width")->text(), QStringLiteral("48"));
    EXPECT_EQ(control<QLabel>(p, "lblInfo_Height")->text(), QStringLiteral("96"));
    const QRect shown = control<QLabel>(p, "imgShow")->geometry();
    EXPECT_LT(shown.width(), shown.height());
    const platform::Picture& working = p.workingPicture().buffer();
    EXPECT_EQ(QSize(working.width(), working.height()), QSize(48, 96));
    EXPECT_EQ(testing_support::cornerMarksOf(working), testing_support::kUprightCorners[6]);

    QTest::keyClick(&list(), Qt::Key_F6); // a quarter turn clockwise
    const platform::Picture& turned = p.workingPicture().buffer();
    EXPECT_EQ(QSize(turned.width(), turned.height()), QSize(96, 48));
    // Upright and then turned a quarter clockwise: the stored photo turned half round.
    EXPECT_EQ(testing_support::cornerMarksOf(turned), testing_support::kUprightCorners[3]);
}

TEST_F(PicturePageTest, PictureToolBarMovesThroughTheListAndStopsAtItsEnds) {
    setUpTenPictures();
    PicturePage& p = startOnPictures();
    const struct {
        int from;
        const char* button;
        int to;
    } cases[] = {
        {5, "PICNEXT", 6}, {9, "PICNEXT", 9},  {5, "PICPREV", 4},
        {0, "PICPREV", 0}, {5, "PICFIRST", 0}, {5, "PICLAST", 9},
    };
    for (const auto& c : cases) {
        list().setCurrentRow(c.from);
        // A picture selected beside the current one stays selected.
        list().item(1)->setSelected(true);
        auto shows = watchShows();
        clickPictureButton(c.button);
        EXPECT_EQ(shows->count(), 1) << c.button << " from " << c.from;
        EXPECT_EQ(list().currentRow(), c.to) << c.button << " from " << c.from;
        EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(),
                  QStringLiteral("p%1.jpg").arg(c.to, 2, 10, QLatin1Char('0')));
        QList<int> expected = {1, c.to};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(selectedRows(), expected) << c.button << " from " << c.from;
    }
}

TEST_F(PicturePageTest, EscapeAndUndoShowThePictureAgainWithoutItsEdits) {
    setUpGallery({{"a.jpg", jpeg(40, 30)}, {"b.jpg", jpeg(30, 20)}});
    PicturePage& p = startOnPictures();
    for (const bool escape : {true, false}) {
        ASSERT_TRUE(p.workingPicture().ProcessImage(clsPictureEx::RotateImage, 0, 0, 1));
        p.setSaveImage(QStringLiteral("save"));
        ASSERT_EQ(p.workingPicture().Picture().size(), QSize(30, 40));
        auto shows = watchShows();
        if (escape)
            QTest::keyClick(&list(), Qt::Key_Escape);
        else
            clickPictureButton("UNDO");
        EXPECT_EQ(shows->count(), 1) << escape;
        EXPECT_EQ(p.workingPicture().Picture().size(), QSize(40, 30)) << escape;
        EXPECT_EQ(p.saveImage(), QStringLiteral("save_grey")) << escape;
        EXPECT_EQ(list().currentRow(), 0);
    }
}

TEST_F(PicturePageTest, RightClickAddsTheEntryAndOpensTheMenuOnlyOverAnEntry) {
    setUpGallery({{"a.jpg", jpeg(8, 6)}, {"b.jpg", jpeg(8, 6)}, {"c.jpg", jpeg(8, 6)}});
    PicturePage& p = startOnPictures();

    auto shows = watchShows();
    clickRow(2, {}, Qt::RightButton);
    EXPECT_EQ(shows->count(), 1);
    EXPECT_EQ(selectedRows(), QList<int>({0, 2}));
    EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(), QStringLiteral("c.jpg"));
    EXPECT_TRUE(control<QMenu>(p, "mnuContext")->isVisible());
    control<QMenu>(p, "mnuContext")->close();

    // Below the last entry there is none: no menu, nothing changes.
    shows = watchShows();
    const QRect last = list().visualItemRect(list().item(2));
    QTest::mouseClick(list().viewport(), Qt::RightButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_EQ(shows->count(), 0);
    EXPECT_FALSE(control<QMenu>(p, "mnuContext")->isVisible());
    EXPECT_EQ(selectedRows(), QList<int>({0, 2}));
}

TEST_F(PicturePageTest, EmptyFolderShowsNothingAndItsCommandsDoNothing) {
    setUpGallery({{"a.jpg", jpeg(8, 6)}},
                 "[Empty]\r\nPicFolder=" + path(QStringLiteral("empty")).toLocal8Bit() + "\r\n");
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("empty"))));
    writeBytes(QStringLiteral("Holiday.ini"), "[PicText]\r\na.jpg=Old\r\n");
    writeBytes(QStringLiteral("Empty.ini"), "[PicText]\r\n=Nameless\r\n");
    PicturePage& p = startOnPictures();
    EXPECT_EQ(control<QPlainTextEdit>(p, "txtPicText")->toPlainText(), QStringLiteral("Old"));

    m_window->Browse(QStringLiteral("Empty"));
    EXPECT_EQ(list().count(), 0);
    EXPECT_TRUE(control<QLabel>(p, "imgShow")->isHidden());
    EXPECT_TRUE(p.workingPicture().Picture().isNull());
    EXPECT_EQ(control<QLabel>(p, "lblHeader")->text(), QString());
    EXPECT_EQ(control<QLabel>(p, "lblInfo_Path")->text(), QString());
    EXPECT_EQ(control<QPlainTextEdit>(p, "txtPicText")->toPlainText(), QString());
    EXPECT_EQ(p.ShownPictureIndex, -1);

    auto shows = watchShows();
    p.GotoPic(3);
    list().setFocus();
    QTest::keyClick(&list(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shows->count(), 0);
    // A caption typed without a picture goes nowhere.
    typeCaption(QStringLiteral("Nobody's"));
    EXPECT_EQ(readBytes(QStringLiteral("Empty.ini")), QByteArray("[PicText]\r\n=Nameless\r\n"));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\na.jpg=Old\r\n"));
}

// ---- Captions ---------------------------------------------------------------------------------------

TEST_F(PicturePageTest, CaptionIsStoredOnOneLineWhenTheBoxLosesTheFocus) {
    setUpGallery({{"a.jpg", jpeg(8, 6)}, {"b.jpg", jpeg(8, 6)}});
    writeBytes(QStringLiteral("Holiday.ini"), "[PicText]\r\nb.jpg=Beach\r\n");
    PicturePage& p = startOnPictures();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    EXPECT_EQ(control<QPlainTextEdit>(p, "txtPicText")->toPlainText(), QString());

    typeCaption(QStringLiteral("Line one\nLine two"));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\nb.jpg=Beach\r\na.jpg=Line one Line two\r\n"));

    clickRow(1);
    EXPECT_EQ(control<QPlainTextEdit>(p, "txtPicText")->toPlainText(), QStringLiteral("Beach"));
    // Clearing the box removes the picture's key.
    typeCaption(QString());
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\na.jpg=Line one Line two\r\n"));
}

TEST_F(PicturePageTest, TypedCaptionStaysWithItsPictureWhateverHappensNext) {
    enum class Next { ToolBarNext, ClickOther, ReadAgain, OpenOtherGallery, Close };
    const struct {
        Next next;
        const char* name;
    } cases[] = {
        {Next::ToolBarNext, "next picture"},  {Next::ClickOther, "click on another picture"},
        {Next::ReadAgain, "list read again"}, {Next::OpenOtherGallery, "other gallery opened"},
        {Next::Close, "window closed"},
    };
    for (const auto& c : cases) {
        setUpGallery({{"a.jpg", jpeg(8, 6)}, {"b.jpg", jpeg(8, 6)}},
                     "[Other]\r\nPicFolder=" + path(QStringLiteral("pics")).toLocal8Bit() + "\r\n");
        QFile::remove(captionFile());
        writeBytes(QStringLiteral("Other.ini"), "[PicText]\r\nb.jpg=Theirs\r\n");
        startOnPictures();
        // Still in the box, which keeps the focus.
        typeCaption(QStringLiteral("Mine"), false);
        switch (c.next) {
        case Next::ToolBarNext:
            clickPictureButton("PICNEXT");
            break;
        case Next::ClickOther:
            clickRow(1);
            break;
        case Next::ReadAgain:
            clickEntry("LIST", "ReadPic");
            break;
        case Next::OpenOtherGallery:
            m_window->OpenRecentGallery(QStringLiteral("Other"));
            break;
        case Next::Close:
            m_window->close();
            break;
        }
        EXPECT_EQ(captions(), QByteArray("[PicText]\r\na.jpg=Mine\r\n")) << c.name;
        EXPECT_EQ(readBytes(QStringLiteral("Other.ini")), QByteArray("[PicText]\r\nb.jpg=Theirs\r\n"))
            << c.name;
        m_window.reset();
        resetState();
    }
}

TEST_F(PicturePageTest, EveryPictureShowsItsOwnCaptionAfterARestartWhateverItsName) {
    // Names the code page cannot hold, names an INI key line cannot hold, and names that differ only
    // in letter case, which the keys compare without.
    const QStringList names = {QStringLiteral("日本.jpg"),   QStringLiteral("Łódź.jpg"),
                               QStringLiteral("Ελλάδα.jpg"), QStringLiteral("[sec].jpg"),
                               QStringLiteral(";semi.jpg"),  QStringLiteral("a=b.jpg"),
                               QStringLiteral("A.jpg"),      QStringLiteral("a.jpg"),
                               QStringLiteral("Ä.jpg"),      QStringLiteral("ä.jpg")};
    QList<std::pair<QString, QByteArray>> files;
    for (const QString& name : names)
        files.append({name, jpeg(8, 6)});
    setUpGallery(files);
    const auto rowOf = [&](const QString& name) {
        const QList<QListWidgetItem*> found = list().findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? -1 : list().row(found.first());
    };
    startOnPictures();
    for (int i = 0; i < names.size(); ++i) {
        clickRow(rowOf(names[i]));
        typeCaption(QStringLiteral("Caption %1").arg(i));
    }
    EXPECT_TRUE(m_dialogs.messages.isEmpty());

    m_window.reset();
    resetState();
    startOnPictures();
    const auto* box = m_window->findChild<QPlainTextEdit*>(QStringLiteral("txtPicText"));
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < names.size(); ++i) {
        clickRow(rowOf(names[i]));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("Caption %1").arg(i)) << names[i].toStdString();
    }
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(PicturePageTest, CaptionThatCannotBeStoredIsReportedOnce) {
    setUpGallery({{"a.jpg", jpeg(8, 6)}, {"b.jpg", jpeg(8, 6)}});
    startOnPictures();
    // A folder in the caption file's place: every write fails.
    ASSERT_TRUE(QDir().mkpath(captionFile()));
    typeCaption(QStringLiteral("Mine"), false);
    clickRow(1);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].text.toStdString(),
              (QStringLiteral("75 - Path/File access error: \"") + captionFile() +
               QStringLiteral("\" cannot be read: Is a directory"))
                  .toStdString());
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_TRUE(control<QPlainTextEdit>(page(), "txtPicText")->toPlainText().isEmpty());
}

TEST_F(PicturePageTest, CaptionFollowsTheCaptionFileWhenTheGalleryIsRenamed) {
    setUpGallery({{"a.jpg", jpeg(8, 6)}});
    writeBytes(QStringLiteral("Holiday.ini"), "[PicText]\r\na.jpg=Old\r\n");
    startOnPictures();
    control<QLineEdit>(m_window->tabMain, "txtGalleryTitle")->setText(QStringLiteral("Trip"));
    // Typed, then the gallery saved under its new title from the picture page.
    typeCaption(QStringLiteral("Before"), false);
    clickEntry("BUILD", "SaveGal");
    EXPECT_FALSE(QFile::exists(captionFile()));
    EXPECT_EQ(readBytes(QStringLiteral("Trip.ini")), QByteArray("[PicText]\r\na.jpg=Before\r\n"));

    typeCaption(QStringLiteral("After"));
    EXPECT_FALSE(QFile::exists(captionFile()));
    EXPECT_EQ(readBytes(QStringLiteral("Trip.ini")), QByteArray("[PicText]\r\na.jpg=After\r\n"));
}

} // namespace
