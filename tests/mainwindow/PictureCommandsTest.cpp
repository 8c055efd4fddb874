// The picture page's file commands on a temporary picture folder: rename with the caption, turns and
// flips, the balance preview, save, open, delete, copy and move; what each does on disk, in the
// caption file and in the list, and what each refuses.
#include "MainWindowFixture.h"

#include "controls/ui/SliderPic.h"
#include "controls/ui/kivA3DButton.h"
#include "gallery/GalleryPage.h"
#include "picture/clsPictureEx.h"
#include "picture/modGDI.h"
#include "picture/ui/frmBalance.h"
#include "picture/ui/frmRename.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ExifJpeg.h"
#include "support/Exiftool.h"
#include "support/FileSizeLimit.h"
#include "support/FindControl.h"
#include "support/JpegMarkers.h"
#include "support/ModalScript.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <system_error>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;
using platform::MsgAnswer;
using platform::MsgIcon;
using platform::Rgb;

// Any two of these colours lie 255 apart in at least two channels or, for white against a primary,
// in the two channels that primary lacks. near() with its tolerance of 48 can therefore not take
// one for another after JPEG coding.
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// A 16 x 8 JPEG in four colours: red top left, green top right, blue bottom left, white bottom right.
QByteArray quadrants() {
    auto picture = platform::Picture::canvas(16, 8, kWhite);
    // The borders run at x = 8 and y = 4: pixel (7, 3) is red, (8, 3) green, (7, 4) blue and (8,
    // 4) white. The picture is wider than high, so a quarter turn shows in its size as well as in
    // its colours.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            picture->setPixel(x, y, y < 4 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
    // A failed encoding becomes an empty array here; the size and colour checks of the tests would
    // then fail.
    return platform::encodeJpeg(*picture, {}).value_or(QByteArray());
}

// A small JPEG of one colour; the byte strings tell the files apart.
QByteArray plain(std::uint8_t shade) {
    // The tests call this again with the same shade and compare the bytes with a file on disk, so
    // they rely on the encoder giving equal bytes for equal pictures.
    const auto picture = platform::Picture::canvas(8, 6, Rgb{shade, shade, shade});
    return platform::encodeJpeg(*picture, {}).value_or(QByteArray());
}

// Compares channel by channel, and the worst channel decides. Against kRed a pixel of (220, 30,
// 40) is off by 35, 30 and 40 and passes, while (200, 0, 0) is off by 55 in red and fails.
bool near(QRgb pixel, Rgb expected, int tolerance = 48) {
    return std::abs(qRed(pixel) - expected.r) <= tolerance &&
           std::abs(qGreen(pixel) - expected.g) <= tolerance &&
           std::abs(qBlue(pixel) - expected.b) <= tolerance;
}

// The colours at the middle of the four quadrants: top left, top right, bottom left, bottom right.
std::array<QRgb, 4> corners(const QImage& image) {
    // For a 16 x 8 image the points are (4, 2), (12, 2), (4, 6) and (12, 6); for the same picture
    // on its side, 8 x 16, they are (2, 4), (6, 4), (2, 12) and (6, 12). They keep away from the
    // borders, where the JPEG coder mixes neighbouring colours.
    const int w = image.width();
    const int h = image.height();
    return {image.pixel(w / 4, h / 4), image.pixel(3 * w / 4, h / 4), image.pixel(w / 4, 3 * h / 4),
            image.pixel(3 * w / 4, 3 * h / 4)};
}

// Runs the picture page's commands against real files. A test first writes the folder and the ini
// file with setUpGallery, then starts the window on the picture page, scripts the answers of the
// dialogs and gives the command by key, button, context entry or direct call. The order matters,
// since the window finds its gallery through the ini file and the dialogs take their answers while
// the command runs. Afterwards the folder, the caption file, the list and the messages are
// compared with the expected state.
class PictureCommandsTest : public MainWindowTest {
protected:
    // The gallery "Holiday" with its picture folder "pics" holding the files, and its captions.
    void setUpGallery(const std::map<QString, QByteArray>& files, const QByteArray& captionFile = {}) {
        // mkpath also succeeds for a folder that exists already, so a repeated call is no error.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pics"))));
        for (const auto& [name, bytes] : files)
            writeBytes(QStringLiteral("pics/") + name, bytes);
        // An empty captionFile writes nothing and removes nothing. As nextCase leaves Holiday.ini
        // alone, a table whose cases change the captions has to pass the starting captions for
        // every case.
        if (!captionFile.isEmpty())
            writeBytes(QStringLiteral("Holiday.ini"), captionFile);
        // This writes the whole ini file, so the language is given again beside the gallery.
        // LastGallery1 is the entry that leads the window to the section [Holiday] and so to the
        // two folders.
        setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=Holiday\r\n[Holiday]\r\nPicFolder=" +
               path(QStringLiteral("pics")).toLocal8Bit() +
               "\r\nGalleryFolder=" + path(QStringLiteral("web")).toLocal8Bit() + "\r\n");
    }
    // p0.jpg to p4.jpg, each with its own bytes.
    void setUpFivePictures(const QByteArray& captionFile = {}) {
        std::map<QString, QByteArray> files;
        // The shades are 0, 40, 80, 120 and 160, within the range of a byte. Tests that look for a
        // certain picture later work out its shade from its number, so p3.jpg is the one with 120.
        for (int i = 0; i < 5; ++i)
            files[QStringLiteral("p%1.jpg").arg(i)] = plain(static_cast<std::uint8_t>(40 * i));
        setUpGallery(files, captionFile);
    }
    // Between the cases of a table: the window closes, the folders and what was asked are forgotten.
    void nextCase() {
        // The window goes before its files do, so no live page refers to a folder that is being
        // removed. The gallery globals outlive the window and need their own reset.
        m_window.reset();
        resetState();
        // These lists grow with each dialog, and the cases compare them whole, so leftovers would
        // make the next case fail. The scripted answers are not cleared, as the cases assign those
        // they use. inputPrompts is not cleared either, so a test that calls nextCase must not
        // compare it.
        for (QStringList* asked : {&m_dialogs.inputDefaults, &m_dialogs.inputTitles, &m_dialogs.folderTitles,
                                   &m_dialogs.folderStarts})
            asked->clear();
        m_dialogs.messages.clear();
        QDir(path(QStringLiteral("pics"))).removeRecursively();
        QDir(path(QStringLiteral("out"))).removeRecursively();
    }
    // The returned page belongs to m_window. The reference is good until nextCase or TearDown
    // resets the window, so a loop has to fetch it anew for each case.
    PicturePage& startOnPictures() {
        start();
        clickButton("LIST");
        // The first picture's preview is decoded on the event loop's next turn.
        QCoreApplication::processEvents();
        return page();
    }
    // page() and list() go through m_window and may be called only after start().
    PicturePage& page() { return *m_window->picPictures; }
    QListWidget& list() { return *control<QListWidget>(m_window->picPictures, "filPictureList"); }

    // Selects the rows; the last one becomes the current entry.
    void select(const QList<int>& rows) {
        // The flag is false for the first row and true for the others: the first call begins a new
        // selection and the later ones add to it. select({3, 1}) leaves rows 1 and 3 selected with
        // row 1 current. An empty list changes nothing.
        for (int i = 0; i < rows.size(); ++i)
            page().selectEntry(rows[i], i > 0);
    }
    void clickPictureButton(const char* key) {
        QAction* button = page().tbrPicButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        // Without a position QTest clicks the middle of the widget. That suits these plain
        // buttons; clickButton in the fixture aims at the left edge, because a button there may
        // carry a menu.
        QTest::mouseClick(control<QToolBar>(page(), "tbrPic")->widgetForAction(button), Qt::LeftButton);
    }
    // Gives the command the way the context menu does, but without opening a menu on the screen.
    void runContextEntry(const char* name) {
        m_window->RunCommand(frmMain::CommandSource::ContextMenu, QString::fromLatin1(name));
    }

    // Hidden files are listed too, so a temporary file left behind by a command makes a comparison
    // fail. Folders are left out. The names come back sorted, so the expected lists have to be
    // written in that order.
    QStringList filesIn(const char* folder) const {
        return QDir(path(QString::fromLatin1(folder))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray picture(const QString& name) const { return readBytes(QStringLiteral("pics/") + name); }
    QByteArray captions() const { return readBytes(QStringLiteral("Holiday.ini")); }
    // The icons come in the order in which the boxes appeared, so one comparison checks how many
    // boxes there were, their kinds and their sequence.
    QList<MsgIcon> asked() const {
        QList<MsgIcon> icons;
        for (const auto& m : m_dialogs.messages)
            icons << m.icon;
        return icons;
    }
    // The header label holds the name of the picture on show and is empty when there is none, as
    // after the deletion of the whole list.
    QString shownName() { return control<QLabel>(page(), "lblHeader")->text(); }
    QString listCaption() const { return m_window->tbrMainButton(QStringLiteral("LIST"))->text(); }
};

// ---- Rename -----------------------------------------------------------------------------------------

TEST_F(PictureCommandsTest, RenameOnePictureMovesItsCaptionOrRefuses) {
    // The two pictures differ in their bytes, so after a replacement the content of x.jpg tells
    // whether the renamed picture took the place or the old one stayed.
    const QByteArray a = plain(10);
    const QByteArray b = plain(200);
    // The typed extension does not count: Holiday.png and Trip both end as .jpg, although the
    // picture was a .JPEG. A moved caption goes to the end of its section, after the caption of
    // x.jpg; when x.jpg is replaced, its caption Bee goes and Sea takes its name. In the last case
    // the key is written as /%58.jpg, where %58 is the hexadecimal code of X. A refused name
    // leaves files, captions and list as they were.
    const struct {
        const char* name;
        QString typed; // null: the box is cancelled
        QList<MsgAnswer> answers;
        QList<MsgIcon> asked;
        QStringList files;
        QByteArray captions;
        const char* renamed; // the file that holds the picture now
        const char* shown;   // the list's first entry: the old position
    } cases[] = {
        {"other extension, any case",
         "Holiday.png",
         {},
         {},
         {"Holiday.jpg", "x.jpg"},
         "[PicText]\r\nx.jpg=Bee\r\nHoliday.jpg=Sea\r\n",
         "Holiday.jpg",
         "Holiday.jpg"},
        {"no extension",
         "Trip",
         {},
         {},
         {"Trip.jpg", "x.jpg"},
         "[PicText]\r\nx.jpg=Bee\r\nTrip.jpg=Sea\r\n",
         "Trip.jpg",
         "Trip.jpg"},
        {"cancelled",
         QString(),
         {},
         {},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"blank",
         "   ",
         {},
         {},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"only an extension",
         ".png",
         {},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"into another folder",
         "../up.png",
         {},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"out of the folder, leaving only a dot",
         "../escape",
         {},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"hidden",
         ".hidden.png",
         {},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"dots only",
         "..",
         {},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"backslash",
         "x\\y",
         {},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"existing name, No",
         "x",
         {MsgAnswer::No},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"existing name, Yes",
         "x.JPG",
         {MsgAnswer::Yes},
         {MsgIcon::Warning},
         {"x.jpg"},
         "[PicText]\r\nx.jpg=Sea\r\n",
         "x.jpg",
         "x.jpg"},
        // Another picture holds the name in other letter case: asked as well; its caption stays
        // unless it is replaced.
        {"existing name in other letter case, No",
         "X",
         {MsgAnswer::No},
         {MsgIcon::Warning},
         {"Img_01.JPEG", "x.jpg"},
         "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n",
         "Img_01.JPEG",
         "Img_01.JPEG"},
        {"existing name in other letter case, Yes",
         "X",
         {MsgAnswer::Yes},
         {MsgIcon::Warning},
         {"X.jpg"},
         "[PicText]\r\n/%58.jpg=Sea\r\n",
         "X.jpg",
         "X.jpg"},
    };
    for (const auto& c : cases) {
        setUpGallery({{"Img_01.JPEG", a}, {"x.jpg", b}}, "[PicText]\r\nImg_01.JPEG=Sea\r\nx.jpg=Bee\r\n");
        startOnPictures();
        // A null string counts as one answer, the cancelled box. It is not the same as the blank
        // text of the next case in the table, although both end without a message.
        m_dialogs.inputAnswers = {c.typed};
        m_dialogs.answers = c.answers;
        // The key goes to the list widget, so the handling of F2 is tested along with the rename
        // itself.
        QTest::keyClick(&list(), Qt::Key_F2);

        // The box offers the full present name with its extension, also in the cases that are
        // cancelled or refused later.
        EXPECT_EQ(m_dialogs.inputDefaults, QStringList({"Img_01.JPEG"})) << c.name;
        EXPECT_EQ(m_dialogs.inputTitles, QStringList({"Rename picture"})) << c.name;
        EXPECT_EQ(asked(), c.asked) << c.name;
        EXPECT_EQ(filesIn("pics"), c.files) << c.name;
        EXPECT_EQ(captions(), c.captions) << c.name;
        EXPECT_EQ(shownName(), QString::fromLatin1(c.shown)) << c.name;
        // Where the rename is refused, this column holds the old name, so the same line also
        // checks that the picture was left untouched.
        EXPECT_EQ(picture(QString::fromLatin1(c.renamed)), a) << c.name;
        // The cases with an answer are those with a name in use. Each of their names has a stem of
        // one letter, which left(1) takes: x.JPG gives "x" and the message names x.jpg, while X
        // gives X.jpg. A new case with a longer stem needs another way to build the text.
        if (!c.answers.isEmpty()) {
            ASSERT_FALSE(m_dialogs.messages.isEmpty()) << c.name;
            EXPECT_EQ(m_dialogs.messages.constFirst().text,
                      QStringLiteral("A file named %1.jpg already exists. Do you want to replace it?")
                          .arg(c.typed.left(1)))
                << c.name;
        } else if (!c.asked.isEmpty()) {
            EXPECT_EQ(m_dialogs.messages.constFirst().text, QStringLiteral("Please enter a file name."))
                << c.name;
        }
        nextCase();
    }
}

TEST_F(PictureCommandsTest, RenameOntoItselfOrAFailedRenameKeepsPictureAndCaption) {
    setUpGallery({{"a.jpg", plain(10)}, {"b.jpg", plain(90)}}, "[PicText]\r\na.jpg=Sea\r\n");
    PicturePage& p = startOnPictures();

    // Its own name: asked, and after Yes the picture and its caption stay as they were.
    m_dialogs.inputAnswers = {QStringLiteral("a")};
    // The typed "a" becomes a.jpg, the name the picture has already. Replacing a file by itself
    // must not end with the file deleted, and its caption must not be dropped as that of a
    // replaced picture.
    m_dialogs.answers = {MsgAnswer::Yes};
    p.RenamePicture();
    EXPECT_EQ(asked(), QList<MsgIcon>({MsgIcon::Warning}));
    EXPECT_EQ(filesIn("pics"), QStringList({"a.jpg", "b.jpg"}));
    EXPECT_EQ(picture(QStringLiteral("a.jpg")), plain(10));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\na.jpg=Sea\r\n"));

    // Renamed, but no room for the caption under the longer name: it stays under the old one, and
    // the user is told.
    m_dialogs.messages.clear();
    m_dialogs.inputAnswers = {QStringLiteral("a_much_longer_name")};
    {
        // The caption file has 22 bytes, so the limit is 30. With the longer name its caption line
        // alone takes 28 bytes and the file would take 39, so the write fails. The rename of the
        // picture writes no file content and gets through. The block ends the limit before the
        // checks below.
        testing_support::FileSizeLimit full(captions().size() + 8);
        ASSERT_TRUE(full.active());
        p.RenamePicture();
    }
    // The first number is the program's own error, and the text after the path is the system's
    // message for a file that grew beyond its limit.
    ASSERT_EQ(asked(), QList<MsgIcon>({MsgIcon::Critical}));
    EXPECT_EQ(m_dialogs.messages.constFirst().text,
              QStringLiteral("75 - Path/File access error: \"%1\" cannot be written: %2")
                  .arg(path(QStringLiteral("Holiday.ini")),
                       QString::fromStdString(std::generic_category().message(EFBIG))));
    // The picture keeps its new name although the caption could not follow; the rename is not
    // taken back.
    EXPECT_EQ(filesIn("pics"), QStringList({"a_much_longer_name.jpg", "b.jpg"}));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\na.jpg=Sea\r\n"));
    // The test puts the old name back by hand, so that picture and caption match again for the
    // last part.
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("pics/a_much_longer_name.jpg")),
                              path(QStringLiteral("pics/a.jpg"))));
    // The page learns of the change on disk only by reading the folder again.
    clickEntry("LIST", "ReadPic");

    // The file went away behind the list's back: the error box, the caption stays, the list too.
    m_dialogs.messages.clear();
    // The list still holds a.jpg as its current entry, so the command starts as usual and fails at
    // the rename itself.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pics/a.jpg"))));
    m_dialogs.inputAnswers = {QStringLiteral("c")};
    p.RenamePicture();
    ASSERT_EQ(asked(), QList<MsgIcon>({MsgIcon::Critical}));
    EXPECT_EQ(m_dialogs.messages.constFirst().text, QStringLiteral("2 - No such file or directory"));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\na.jpg=Sea\r\n"));
    // After the failure the folder is not read again: a.jpg is still listed although its file is
    // gone.
    EXPECT_EQ(p.pictureNames(), QStringList({"a.jpg", "b.jpg"}));
}

TEST_F(PictureCommandsTest, RenameTakesTheLastSelectedPictureAndKeepsTheListPosition) {
    setUpFivePictures("[PicText]\r\np3.jpg=Three\r\n");
    PicturePage& p = startOnPictures();
    // Nothing selected: nothing is asked.
    list().clearSelection();
    // The list may still have a current row here, but the command goes by the selection.
    p.RenamePicture();
    EXPECT_TRUE(m_dialogs.inputPrompts.isEmpty());

    select({3});
    m_dialogs.inputAnswers = {QStringLiteral("a0")};
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_EQ(m_dialogs.inputPrompts, QStringList({"New file name:"}));
    // The new name sorts first and pushes p0, p1 and p2 down by one, so row 3 now holds p2.jpg.
    // The row is kept and not the picture: the renamed a0.jpg at row 0 is no longer the one shown.
    EXPECT_EQ(p.pictureNames(), QStringList({"a0.jpg", "p0.jpg", "p1.jpg", "p2.jpg", "p4.jpg"}));
    // The entry at the old position is shown.
    EXPECT_EQ(list().currentRow(), 3);
    EXPECT_EQ(shownName(), QStringLiteral("p2.jpg"));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\na0.jpg=Three\r\n"));
}

TEST_F(PictureCommandsTest, RenameOfSeveralPicturesOpensTheBatchRenameAndReadsTheListAgain) {
    setUpFivePictures("[PicText]\r\np1.jpg=One\r\n");
    PicturePage& p = startOnPictures();
    select({1, 3});
    // The key below does not return before the modal window has closed, so the handler that
    // operates the window has to be set up first.
    testing_support::whenModal([](QWidget* modal) {
        // The cast gives null for any other dialog, for instance a box for a single name, and the
        // test then fails here.
        auto* batch = qobject_cast<frmRename*>(modal);
        ASSERT_NE(batch, nullptr);
        // The # stands for the running number. The pictures are numbered in list order, so p1.jpg
        // becomes x1.jpg and takes its caption along, and p3.jpg becomes x2.jpg.
        batch->txtTemplate->setText(QStringLiteral("x#"));
        QTest::mouseClick(batch->cmdOK_908, Qt::LeftButton, {}, batch->cmdOK_908->rect().center());
    });
    QTest::keyClick(&list(), Qt::Key_F2);
    // No single-name box was asked; the list shows the new names and the caption moved.
    EXPECT_TRUE(m_dialogs.inputPrompts.isEmpty());
    EXPECT_EQ(p.pictureNames(), QStringList({"p0.jpg", "p2.jpg", "p4.jpg", "x1.jpg", "x2.jpg"}));
    EXPECT_EQ(captions(), QByteArray("[PicText]\r\nx1.jpg=One\r\n"));
}

// ---- Turns, flips, balance and save -----------------------------------------------------------------

TEST_F(PictureCommandsTest, TurnsAndFlipsAddUpInThePreviewUntilShownAgain) {
    setUpGallery({{"q.jpg", quadrants()}});
    PicturePage& p = startOnPictures();
    const std::array<Rgb, 4> start = {kRed, kGreen, kBlue, kWhite};
    // Each command appears twice, once by its button and once by its key, with equal results. For
    // the turn to the right, the new top left is the old bottom left (blue), the top right is the
    // old top left (red), the bottom left is the old bottom right (white) and the bottom right is
    // the old top right (green).
    const struct {
        const char* name;
        std::function<void()> run;
        QSize size;
        std::array<Rgb, 4> colours; // top left, top right, bottom left, bottom right
    } cases[] = {
        {"MIRROR", [&] { clickPictureButton("MIRROR"); }, {16, 8}, {kGreen, kRed, kWhite, kBlue}},
        {"F5", [&] { QTest::keyClick(&list(), Qt::Key_F5); }, {16, 8}, {kGreen, kRed, kWhite, kBlue}},
        {"FLIP", [&] { clickPictureButton("FLIP"); }, {16, 8}, {kBlue, kWhite, kRed, kGreen}},
        {"Shift+F5",
         [&] { QTest::keyClick(&list(), Qt::Key_F5, Qt::ShiftModifier); },
         {16, 8},
         {kBlue, kWhite, kRed, kGreen}},
        {"ROTATERIGHT", [&] { clickPictureButton("ROTATERIGHT"); }, {8, 16}, {kBlue, kRed, kWhite, kGreen}},
        {"F6", [&] { QTest::keyClick(&list(), Qt::Key_F6); }, {8, 16}, {kBlue, kRed, kWhite, kGreen}},
        {"ROTATELEFT", [&] { clickPictureButton("ROTATELEFT"); }, {8, 16}, {kGreen, kWhite, kRed, kBlue}},
        {"Shift+F6",
         [&] { QTest::keyClick(&list(), Qt::Key_F6, Qt::ShiftModifier); },
         {8, 16},
         {kGreen, kWhite, kRed, kBlue}},
    };
    for (const auto& c : cases) {
        // Edits add up, and the cases share one window. Showing the picture again drops the edit
        // of the case before, so every case starts from the colours in the file.
        p.ShowPictureAgain();
        c.run();
        // The preview shows the working picture, made at the size it is shown at.
        const QImage shown = modGDI::DrawPictureBits(p.workingPicture().shownPicture());
        EXPECT_EQ(shown.size(), c.size) << c.name;
        // QImage compares the pixel format along with the pixels, so both sides are brought to the
        // same format first.
        EXPECT_EQ(p.workingPicture().Picture().convertToFormat(QImage::Format_RGB32),
                  shown.convertToFormat(QImage::Format_RGB32))
            << c.name;
        // Smaller than its place, the picture is in the preview as it is, stretched.
        EXPECT_EQ(control<QLabel>(p, "imgShow")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  shown.convertToFormat(QImage::Format_RGB32))
            << c.name;
        const auto got = corners(shown);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(near(got[size_t(i)], c.colours[size_t(i)])) << c.name << " corner " << i;
        // Fitted again in its new shape, in the middle of the box.
        EXPECT_NEAR(control<QLabel>(p, "imgShow")->width() * c.size.height(),
                    control<QLabel>(p, "imgShow")->height() * c.size.width(),
                    c.size.width() + c.size.height())
            << c.name;
        EXPECT_NEAR(control<QLabel>(p, "imgShow")->geometry().center().x(),
                    control<QWidget>(p, "picShow")->rect().center().x(), 1)
            << c.name;
        // The name of the save button's image tells whether there is something to save: "save"
        // after an edit, "save_grey" when the picture is as it is in its file.
        EXPECT_EQ(p.saveImage(), QStringLiteral("save")) << c.name;
    }
    // Two quarter turns the same way make a half turn.
    p.ShowPictureAgain();
    // In RotateFlipPicture the first argument is 1 for a quarter turn and 0 for a flip. With a
    // turn, the second is 1 for right and 0 for left; with a flip, 1 mirrors left and right.
    p.RotateFlipPicture(1, 1);
    p.RotateFlipPicture(1, 1);
    const auto half = corners(control<QLabel>(p, "imgShow")->pixmap().toImage());
    // A half turn reverses the order of the four quadrants: the top left shows the old bottom
    // right, start[3], and so on.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(half[size_t(i)], start[size_t(3 - i)])) << i;
}

TEST_F(PictureCommandsTest, BalancePreviewsDoNotAddUpAndItsCancelDropsEveryEdit) {
    setUpGallery({{"q.jpg", quadrants()}});
    PicturePage& p = startOnPictures();
    const QRect placed = control<QLabel>(p, "imgShow")->geometry();

    // The third argument is the brightness, as the reduced preview test below shows by its
    // counterpart in clsPictureEx.
    m_window->DoPicBalance(0, 0, 100);
    const QImage bright = control<QLabel>(p, "imgShow")->pixmap().toImage();
    EXPECT_EQ(p.saveImage(), QStringLiteral("save"));
    // A balance changes colours and not the shape, so the preview must not move or change its
    // size.
    EXPECT_EQ(control<QLabel>(p, "imgShow")->geometry(), placed);
    EXPECT_GT(qGreen(corners(bright)[2]), 100); // the blue quarter got brighter in every channel
    // The same preview again gives the same picture: it is drawn from the unchanged picture.
    m_window->DoPicBalance(0, 0, 100);
    // If the second preview were drawn on top of the first, the picture would be brighter than
    // before and the images would differ.
    EXPECT_EQ(control<QLabel>(p, "imgShow")->pixmap().toImage(), bright);

    // A turn after a preview shows the turned picture without the balance.
    p.RotateFlipPicture(1, 1);
    // A right turn brings the blue quarter to the top left. near() allows 48 in green, while the
    // balanced blue had more than 100, so this fails if the balance is still in the picture.
    EXPECT_TRUE(near(corners(control<QLabel>(p, "imgShow")->pixmap().toImage())[0], kBlue));

    // Ending the balance drops the turn as well: the picture is 16 x 8 again with red at the top
    // left, and nothing is left to save.
    m_window->EndPicBalance();
    EXPECT_EQ(p.workingPicture().Picture().size(), QSize(16, 8));
    EXPECT_TRUE(near(corners(control<QLabel>(p, "imgShow")->pixmap().toImage())[0], kRed));
    EXPECT_EQ(p.saveImage(), QStringLiteral("save_grey"));
}

TEST_F(PictureCommandsTest, BalanceWindowPreviewsThroughTheMainWindowAndItsCancelDropsThePreview) {
    setUpGallery({{"q.jpg", quadrants()}});
    PicturePage& p = startOnPictures();
    const QImage before = control<QLabel>(p, "imgShow")->pixmap().toImage();
    QImage previewed;
    // The handler is set up before F7, as the key does not return while the balance window is
    // open. The handler has to close the window itself, which its last line does by cancelling.
    testing_support::whenModal([&](QWidget* modal) {
        auto* balance = qobject_cast<frmBalance*>(modal);
        ASSERT_NE(balance, nullptr);
        SliderPic* brightness = balance->sdpBalance[0];
        int position = 100;
        // Plays a drag of the slider by hand: the change from the present position to 100, the new
        // position itself, then the release of the mouse button.
        emit brightness->PositionChanged(brightness->CurPosition(), position);
        brightness->setCurPosition(position);
        emit brightness->MouseUp(Qt::LeftButton, {}, 0, 0);
        balance->cmdPreview_157_Click();
        // The preview is taken while the window is still open, because the cancel that follows
        // removes it.
        previewed = control<QLabel>(p, "imgShow")->pixmap().toImage();
        balance->cmdCancel_909_Click();
    });
    QTest::keyClick(&list(), Qt::Key_F7);
    // If no modal window appears, the handler does not run and its checks do not either. The image
    // is then still null, and the test fails here instead of passing unnoticed.
    ASSERT_FALSE(previewed.isNull()) << "the balance window did not come up";
    EXPECT_NE(previewed, before);
    // Lets the pending events run first, so that the comparison sees the preview as it is after
    // the cancel.
    QCoreApplication::processEvents();
    EXPECT_EQ(control<QLabel>(p, "imgShow")->pixmap().toImage(), before);
    EXPECT_EQ(p.saveImage(), QStringLiteral("save_grey"));
}

TEST_F(PictureCommandsTest, SaveCodesWhatThePreviewShowsIntoThePictureFolder) {
    // Only the last part of the typed path counts, and its extension becomes .jpg, so
    // /somewhere/else\New.png is saved as New.jpg in the picture folder. New.jpg sorts before
    // q.jpg, so it takes over the old position 0 and is shown. A cancelled or blank name brings a
    // warning box here, unlike in the rename.
    const struct {
        const char* name;
        QString typed; // null: cancelled
        QList<MsgAnswer> answers;
        QList<MsgIcon> asked;
        const char* file; // the file that holds the turned picture; empty: none
        QStringList files;
        const char* shown = "q.jpg"; // the list's first entry, the old position
    } cases[] = {
        {"default name, Yes", "q.jpg", {MsgAnswer::Yes}, {MsgIcon::Warning}, "q.jpg", {"q.jpg", "r.jpg"}},
        {"default name, No", "q.jpg", {MsgAnswer::No}, {MsgIcon::Warning}, "", {"q.jpg", "r.jpg"}},
        {"a path and another extension",
         "/somewhere/else\\New.png",
         {},
         {},
         "New.jpg",
         {"New.jpg", "q.jpg", "r.jpg"},
         "New.jpg"},
        {"cancelled", QString(), {}, {MsgIcon::Warning}, "", {"q.jpg", "r.jpg"}},
        {"blank", "  .jpg", {}, {MsgIcon::Warning}, "", {"q.jpg", "r.jpg"}},
    };
    for (const auto& c : cases) {
        setUpGallery({{"q.jpg", quadrants()}, {"r.jpg", plain(5)}});
        PicturePage& p = startOnPictures();
        QTest::keyClick(&list(), Qt::Key_F6);
        // The image is kept before the save, because afterwards the page shows the picture read
        // from the file and the working picture is no longer the edited one.
        const QImage preview = modGDI::DrawPictureBits(p.workingPicture().shownPicture());
        m_dialogs.inputAnswers = {c.typed};
        m_dialogs.answers = c.answers;
        QTest::keyClick(&list(), Qt::Key_F12);

        EXPECT_EQ(m_dialogs.inputDefaults, QStringList({"q.jpg"})) << c.name;
        EXPECT_EQ(asked(), c.asked) << c.name;
        EXPECT_EQ(filesIn("pics"), c.files) << c.name;
        // An empty name marks the cases in which nothing may be written.
        if (*c.file) {
            const auto decoded = platform::decodeJpeg(picture(QString::fromLatin1(c.file)));
            ASSERT_TRUE(decoded) << c.name;
            // A picture saved without its turn fails here already, as it would be 16 x 8 instead
            // of 8 x 16.
            ASSERT_EQ(QSize(decoded->width(), decoded->height()), preview.size()) << c.name;
            // The sum runs over three channels of 8 x 16 pixels, 384 values in all. The average
            // has to stay below 16, so a sum of up to 6143 passes.
            long long difference = 0;
            for (int y = 0; y < decoded->height(); ++y)
                for (int x = 0; x < decoded->width(); ++x) {
                    const Rgb d = decoded->pixel(x, y);
                    const QRgb s = preview.pixel(x, y);
                    difference +=
                        std::abs(d.r - qRed(s)) + std::abs(d.g - qGreen(s)) + std::abs(d.b - qBlue(s));
                }
            // The coder's colour sampling softens the sharp colour edges a little; a picture that is
            // turned the wrong way or not at all is off by a hundred and more.
            EXPECT_LT(difference / (3 * decoded->width() * decoded->height()), 16) << c.name;
            EXPECT_EQ(p.saveImage(), QStringLiteral("save_grey")) << c.name;
            // The shown picture is read again from its file.
            EXPECT_EQ(shownName(), QString::fromLatin1(c.shown)) << c.name;
            // The count on the button includes a newly added file: three for New.jpg, two where
            // q.jpg was replaced.
            EXPECT_EQ(listCaption(), gallery::listButtonCaption(c.files.size())) << c.name;
        } else {
            // Without a save the file is the same byte for byte, and the turn is still waiting to
            // be saved.
            EXPECT_EQ(picture(QStringLiteral("q.jpg")), quadrants()) << c.name;
            EXPECT_EQ(p.saveImage(), QStringLiteral("save")) << c.name;
        }
        nextCase();
    }
}

// A photo of more than twice the preview's size is shown from a decode at a reduced scale; the
// commands still work on the whole photo as it was shown, so every saved file is, byte for byte, the
// one made from the whole picture: after turns and flips, with a balance preview, and also when the
// file changed on disk after it was shown.
TEST_F(PictureCommandsTest, CommandsAfterAReducedPreviewWorkOnTheWholePhoto) {
    // The sides are odd, so the picture does not end on a JPEG block border. The casts let the red
    // and green values wrap round at 256, which gives a pattern that changes from pixel to pixel;
    // a picture enlarged from a reduced decode could not reproduce it.
    auto photo = platform::Picture::create(1603, 1201);
    for (int y = 0; y < photo->height(); ++y)
        for (int x = 0; x < photo->width(); ++x)
            photo->setPixel(x, y,
                            Rgb{static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>((x ^ y) * 3),
                                static_cast<std::uint8_t>(x % 5 * 50)});
    const QByteArray file = *platform::encodeJpeg(*photo, {.quality = 90});
    // Each case names the same edit twice, for the page and for clsPictureEx. RotateFlipPicture(1,
    // 1) matches ProcessImage(1, 0, 0, 1), and the mirror (0, 1) matches (0, 0, 1, 0). The
    // brightness is the third argument of DoPicBalance but the second of Balance.
    const struct {
        const char* name;
        std::function<void(PicturePage&)> edit;
        std::function<void(clsPictureEx&)> sameEdit; // on the whole picture decoded at once
        bool turned;
    } cases[] = {
        {"as shown", [](PicturePage&) {}, [](clsPictureEx&) {}, false},
        {"turned right", [](PicturePage& p) { p.RotateFlipPicture(1, 1); },
         [](clsPictureEx& w) { w.ProcessImage(1, 0, 0, 1); }, true},
        {"mirrored, then turned left",
         [](PicturePage& p) {
             p.RotateFlipPicture(0, 1);
             p.RotateFlipPicture(1, 0);
         },
         [](clsPictureEx& w) {
             w.ProcessImage(0, 0, 1, 0);
             w.ProcessImage(1, 0, 0, 0);
         },
         true},
        {"brightness preview", [](PicturePage& p) { p.DoPicBalance(0, 0, 80); },
         [](clsPictureEx& w) { w.Balance(0, 80, 0); }, false},
    };
    for (const auto& c : cases) {
        setUpGallery({{"big.jpg", file}});
        PicturePage& p = startOnPictures();
        const QSize previewSize = control<QLabel>(p, "imgShow")->pixmap().size();
        // The preview is at most 801 pixels wide, half of 1603, which shows that the case does
        // start from a reduced picture.
        EXPECT_LE(previewSize.width() * 2, photo->width()) << c.name;
        // The file changes after it was shown: the shown photo is still the one worked on.
        writeBytes(QStringLiteral("pics/big.jpg"), plain(9));
        // The file is overwritten before the edit, because the edit is what makes the page need
        // the whole photo. If the page went back to the disk, it would get the small grey picture,
        // 8 pixels wide, and the next check would fail.
        c.edit(p);
        EXPECT_EQ(p.workingPicture().buffer().width(), c.turned ? 1201 : 1603) << c.name;
        // No picture has this name yet, so no question comes up and no answer is scripted.
        m_dialogs.inputAnswers = {QStringLiteral("z.jpg")};
        p.SavePictureAs();

        // The expected file is made from the original bytes: decoded whole, edited once and coded
        // with the settings the save uses. Equal bytes are possible only if the page used the same
        // pixels and the same settings, so a change of the coding settings has to be made here
        // too.
        clsPictureEx whole;
        whole.setPicture(*platform::decodeJpeg(file));
        c.sameEdit(whole);
        EXPECT_EQ(picture(QStringLiteral("z.jpg")),
                  platform::encodeJpeg(whole.shownPicture(),
                                       {.quality = 100, .smoothing = 0, .optimizeCoding = true}))
            << c.name;
        nextCase();
    }
}

// A large photo stored on its side is shown from a reduced decode standing upright, and the whole
// picture the commands then work on stands upright as well.
TEST_F(PictureCommandsTest, AReducedPreviewOfAPhotoStoredOnItsSideStandsUpright) {
    const auto coded = platform::encodeJpeg(testing_support::cornerMarked(1600, 1200), {.quality = 90});
    ASSERT_TRUE(coded);
    // These are the EXIF orientations without mirroring: 1 is upright, 3 a half turn, 6 and 8 the
    // two quarter turns.
    for (const int orientation : {1, 3, 6, 8}) {
        SCOPED_TRACE(orientation);
        // From 5 upward the EXIF orientations swap width and height, so with 6 or 8 the photo of
        // 1600 x 1200 stands 1200 x 1600.
        const bool across = orientation >= 5;
        setUpGallery({{"big.jpg", testing_support::withExifSegment(
                                      *coded, testing_support::orientationBlock(orientation))}});
        PicturePage& p = startOnPictures();
        const QImage shown = control<QLabel>(p, "imgShow")->pixmap().toImage();
        // The longer side of the preview is at most 800, so it comes from the reduced decode.
        EXPECT_LE(std::max(shown.width(), shown.height()) * 2, 1600);
        EXPECT_EQ(shown.height() > shown.width(), across);
        EXPECT_EQ(testing_support::cornerMarksOf(modGDI::LoadPictureBits(shown)),
                  testing_support::kUprightCorners[orientation]);
        // The whole picture is checked apart from the preview, since the two come from different
        // decodes and each has to be turned upright.
        const platform::Picture& whole = p.workingPicture().buffer();
        EXPECT_EQ(QSize(whole.width(), whole.height()), across ? QSize(1200, 1600) : QSize(1600, 1200));
        EXPECT_EQ(testing_support::cornerMarksOf(whole), testing_support::kUprightCorners[orientation]);
        nextCase();
    }
}

TEST_F(PictureCommandsTest, SaveThatCannotWriteKeepsTheOldFile) {
    setUpGallery({{"q.jpg", quadrants()}});
    // A folder with the target's name: the name is in use, so the user is asked first, and after
    // Yes the write fails because a folder cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pics/taken.jpg"))));
    PicturePage& p = startOnPictures();
    p.RotateFlipPicture(0, 1);
    m_dialogs.inputAnswers = {QStringLiteral("taken")};
    m_dialogs.answers = {MsgAnswer::Yes};
    p.SavePictureAs();
    EXPECT_EQ(asked(), QList<MsgIcon>({MsgIcon::Warning, MsgIcon::Critical}));
    EXPECT_EQ(m_dialogs.messages.constLast().text, QStringLiteral("\"%1\" cannot be written: Is a directory")
                                                       .arg(path(QStringLiteral("pics/taken.jpg"))));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("pics/taken.jpg"))).isDir());
    // The edit is still there after the failure and can be saved under another name.
    EXPECT_EQ(p.saveImage(), QStringLiteral("save"));
}

// Whether a JPEG file holds an EXIF segment.
bool hasExifSegment(const QByteArray& file) {
    const auto segments = testing_support::jpegSegments(file);
    // An unreadable file has no segments and would pass as one without EXIF, so that is reported
    // as a failure of its own.
    EXPECT_FALSE(segments.empty()) << "not a JPEG file";
    return std::any_of(segments.begin(), segments.end(), [](const testing_support::JpegSegment& s) {
        // The marker 0xE1 is shared by EXIF and XMP, so the start of the payload decides. The
        // length 6 is given because the text ends in two zero bytes, at which a plain string would
        // stop.
        return s.marker == 0xE1 && s.payload.startsWith(QByteArray("Exif\0\0", 6));
    });
}

TEST_F(PictureCommandsTest, SaveKeepsThePhotosExifFittedToTheTurnedPicture) {
    const QByteArray captions = "[PicText]\r\nq.jpg=Sunset at the pier\r\n";
    const struct {
        const char* name;
        QString typed;
        const char* saved;
    } cases[] = {
        {"over the photo", "q.jpg", "q.jpg"},
        {"beside it", "Turned", "Turned.jpg"},
    };
    ASSERT_TRUE(testing_support::writeCameraPhoto(path("camera.jpg"), quadrants(), 16, 8));
    const QByteArray photo = readBytes(QStringLiteral("camera.jpg"));
    for (const auto& c : cases) {
        setUpGallery({{"q.jpg", photo}}, captions);
        // The tags are read before the save, since in the first case it replaces this very file.
        const QMap<QString, QString> before = testing_support::exiftoolTags(path("pics/q.jpg"));
        PicturePage& p = startOnPictures();
        QTest::keyClick(&list(), Qt::Key_F6);
        m_dialogs.inputAnswers = {c.typed};
        // Only the first case uses this answer: Turned.jpg does not exist yet, so nothing is asked
        // for it.
        m_dialogs.answers = {MsgAnswer::Yes};
        QTest::keyClick(&list(), Qt::Key_F12);
        ASSERT_EQ(p.saveImage(), QStringLiteral("save_grey")) << c.name;

        const QString saved = QStringLiteral("pics/") + QString::fromLatin1(c.saved);
        const QMap<QString, QString> tags = testing_support::exiftoolTags(path(saved));
        for (const char* kept : {"IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal", "GPS:GPSLatitude",
                                 "GPS:GPSLongitude", "GPS:GPSLatitudeRef", "GPS:GPSLongitudeRef"})
            EXPECT_EQ(tags.value(kept), before.value(kept)) << c.name << " " << kept;
        // Upright as stored, at the turned size (the photo stands 8 x 16 by its orientation; turned,
        // 16 x 8), without the old picture's thumbnail.
        EXPECT_EQ(tags.value("IFD0:Orientation"), "1") << c.name;
        EXPECT_EQ(tags.value("ExifIFD:ExifImageWidth"), "16") << c.name;
        EXPECT_EQ(tags.value("ExifIFD:ExifImageHeight"), "8") << c.name;
        EXPECT_EQ(tags.value("IFD0:ImageWidth"), "16") << c.name;
        EXPECT_EQ(tags.value("IFD0:ImageHeight"), "8") << c.name;
        EXPECT_EQ(tags.value("File:ImageWidth"), "16") << c.name;
        EXPECT_EQ(tags.value("File:ImageHeight"), "8") << c.name;
        // IFD1 is the EXIF directory that describes the thumbnail. A thumbnail kept from before
        // would show the picture unturned.
        for (auto it = tags.begin(); it != tags.end(); ++it)
            EXPECT_FALSE(it.key().startsWith("IFD1:")) << c.name << " " << it.key().toStdString();
        // exiftool reports a damaged structure as a warning, so its absence shows that the
        // rewritten block can be read without complaint.
        EXPECT_FALSE(tags.contains("ExifTool:Warning")) << c.name;
        // The caption stays in the caption file only.
        EXPECT_FALSE(readBytes(saved).contains("Sunset")) << c.name;
        EXPECT_EQ(readBytes(QStringLiteral("Holiday.ini")), captions) << c.name;
        // Saved under another name, the photo it was made from has to stay byte for byte as it
        // was.
        if (QLatin1String(c.saved) != QLatin1String("q.jpg")) {
            EXPECT_EQ(picture("q.jpg"), photo) << c.name;
        }
        nextCase();
    }
}

// A photo with a colour profile, IPTC keywords and an XMP rating beside its EXIF block, saved turned
// over itself: every block stays, the XMP packet made to fit the turned picture as the EXIF block is.
TEST_F(PictureCommandsTest, SaveKeepsTheColourProfileIptcAndXmpOfThePhoto) {
    ASSERT_TRUE(testing_support::writeCameraPhoto(path("camera.jpg"), quadrants(), 16, 8));
    // A profile too big for one segment.
    const QByteArray profile = testing_support::iccProfile(70000);
    // The profile goes by way of a file because the option with <= takes the value of a tag from
    // one.
    writeBytes(QStringLiteral("wide.icc"), profile);
    // The # after the tag name makes exiftool take 6 as the number itself and not as a
    // description. With -overwrite_original no backup copy is left in the folder.
    testing_support::runExiftool({"-q", "-overwrite_original", "-ICC_Profile<=" + path("wide.icc"),
                                  "-IPTC:Keywords=Pier", "-IPTC:By-line=Ann Author", "-XMP-xmp:Rating=5",
                                  "-XMP-tiff:Orientation#=6", path("camera.jpg")});
    const QByteArray photo = readBytes(QStringLiteral("camera.jpg"));
    setUpGallery({{"q.jpg", photo}});
    PicturePage& p = startOnPictures();
    QTest::keyClick(&list(), Qt::Key_F6);
    m_dialogs.inputAnswers = {QStringLiteral("q.jpg")};
    m_dialogs.answers = {MsgAnswer::Yes};
    QTest::keyClick(&list(), Qt::Key_F12);
    ASSERT_EQ(p.saveImage(), QStringLiteral("save_grey"));

    // The length field of a JPEG segment has 16 bits, so 70000 bytes need at least two segments.
    // The profile comes back equal only if the save kept its parts complete and in order.
    EXPECT_EQ(testing_support::runExiftool({"-b", "-ICC_Profile", path("pics/q.jpg")}), profile);
    const QMap<QString, QString> tags = testing_support::exiftoolTags(path("pics/q.jpg"));
    EXPECT_EQ(tags.value("IPTC:Keywords"), "Pier");
    EXPECT_EQ(tags.value("IPTC:By-line"), "Ann Author");
    EXPECT_EQ(tags.value("XMP-xmp:Rating"), "5");
    // The pixels are stored upright now. If the XMP packet still said 6, a program that goes by it
    // would turn the picture once more.
    EXPECT_EQ(tags.value("XMP-tiff:Orientation"), "1");
    EXPECT_EQ(tags.value("IFD0:Orientation"), "1");
    EXPECT_EQ(tags.value("File:ImageWidth"), "16");
    EXPECT_FALSE(tags.contains("ExifTool:Warning")) << tags.value("ExifTool:Warning").toStdString();
    // The path in the status bar means that no loss was reported; a save that has to give up the
    // EXIF block shows a message there instead.
    EXPECT_EQ(m_window->sbrMainPanel1->text(), path(QStringLiteral("pics/q.jpg")));
}

// The file shown is replaced on disk (a sync tool, another program) before the turn is saved: the
// saved picture is the shown one, and so is its metadata.
TEST_F(PictureCommandsTest, SaveAfterTheFileWasReplacedKeepsTheShownPhotosMetadata) {
    ASSERT_TRUE(testing_support::writeCameraPhoto(path("camera.jpg"), quadrants(), 16, 8));
    const QByteArray shownPhoto = readBytes(QStringLiteral("camera.jpg"));
    writeBytes(QStringLiteral("other.jpg"), plain(200));
    // The replacement has its own maker, model and date, so metadata taken from the wrong file
    // shows up in the comparison.
    testing_support::runExiftool({"-q", "-overwrite_original", "-Make=Other Maker", "-Model=Phone 9",
                                  "-DateTimeOriginal=2020:01:02 03:04:05", path("other.jpg")});
    const QByteArray replacement = readBytes(QStringLiteral("other.jpg"));
    // Once with the photo decoded whole when shown, once from its bytes when a command needs it
    // (a photo of twice the preview's size or more).
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large ? "decoded when needed" : "decoded when shown");
        QByteArray photo = shownPhoto;
        if (large) {
            auto big = platform::Picture::canvas(1600, 800, kRed);
            ASSERT_TRUE(big);
            writeBytes(QStringLiteral("big.jpg"), platform::encodeJpeg(*big, {}).value_or(QByteArray()));
            // The plain red picture gets the camera photo's tags, so both rounds check the same
            // metadata and differ in the size of the picture.
            testing_support::runExiftool({"-q", "-overwrite_original", "-tagsFromFile", path("camera.jpg"),
                                          "-all:all", path("big.jpg")});
            photo = readBytes(QStringLiteral("big.jpg"));
        }
        setUpGallery({{"q.jpg", photo}});
        const QMap<QString, QString> before = testing_support::exiftoolTags(path("pics/q.jpg"));
        // Makes sure the photo has its tags at all. Without them both sides of the comparison
        // below would be empty, and it would pass for nothing.
        ASSERT_EQ(before.value("IFD0:Make"), "Maker Inc.");
        PicturePage& p = startOnPictures();
        // The order is the point of the test: the photo is shown first, then its file is replaced,
        // then the turn asks for the picture. For the large photo that is the moment when it is
        // decoded whole.
        writeBytes(QStringLiteral("pics/q.jpg"), replacement);
        QTest::keyClick(&list(), Qt::Key_F6);
        m_dialogs.inputAnswers = {QStringLiteral("q.jpg")};
        m_dialogs.answers = {MsgAnswer::Yes};
        QTest::keyClick(&list(), Qt::Key_F12);
        ASSERT_EQ(p.saveImage(), QStringLiteral("save_grey"));

        const QMap<QString, QString> tags = testing_support::exiftoolTags(path("pics/q.jpg"));
        for (const char* kept : {"IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal", "GPS:GPSLatitude"})
            EXPECT_EQ(tags.value(kept), before.value(kept)) << kept;
        EXPECT_EQ(tags.value("IFD0:Orientation"), "1");
        nextCase();
    }
}

TEST_F(PictureCommandsTest, SaveOfAPhotoWithoutAReadableExifBlockWritesNone) {
    // Both damaged blocks begin with a valid TIFF header. In the first, the offset of IFD0 points
    // far beyond the 8 bytes of the block. In the second the offset is 8, but the directory there
    // announces 65535 entries and the block ends right after that count. The lengths are given
    // because the blocks contain zero bytes.
    const struct {
        const char* name;
        QByteArray photo;
    } cases[] = {
        {"no EXIF block", quadrants()},
        {"a broken EXIF block", testing_support::jpeg(16, 8, QByteArray("II*\0\xFF\xFF\xFF\x7F", 8))},
        {"IFD0 cut short", testing_support::jpeg(16, 8, QByteArray("II*\0\x08\0\0\0\xFF\xFF", 10))},
    };
    for (const auto& c : cases) {
        setUpGallery({{"q.jpg", c.photo}});
        PicturePage& p = startOnPictures();
        QTest::keyClick(&list(), Qt::Key_F6);
        m_dialogs.inputAnswers = {QStringLiteral("q.jpg")};
        m_dialogs.answers = {MsgAnswer::Yes};
        QTest::keyClick(&list(), Qt::Key_F12);
        // The one box is the question about replacing the file. The loss of the EXIF block is not
        // worth a box and goes to the status bar.
        EXPECT_EQ(asked(), QList<MsgIcon>({MsgIcon::Warning})) << c.name;
        EXPECT_EQ(p.saveImage(), QStringLiteral("save_grey")) << c.name;
        // A block that was there and could not be kept is named; without one, the status bar shows
        // the saved picture's path as after any selection.
        EXPECT_EQ(m_window->sbrMainPanel1->text(),
                  c.photo == quadrants()
                      ? path(QStringLiteral("pics/q.jpg"))
                      : QStringLiteral("The picture was saved without the photo's EXIF data."))
            << c.name;
        const QByteArray saved = picture(QStringLiteral("q.jpg"));
        EXPECT_FALSE(hasExifSegment(saved)) << c.name;
        const auto decoded = platform::decodeJpeg(saved);
        ASSERT_TRUE(decoded) << c.name;
        // An unreadable block counts as no orientation: the picture of 16 x 8 is turned once by F6
        // and by nothing else.
        EXPECT_EQ(QSize(decoded->width(), decoded->height()), QSize(8, 16)) << c.name;
        nextCase();
    }
}

TEST_F(PictureCommandsTest, SaveOfAPhotoThatCannotBeReplacedKeepsItWhole) {
    ASSERT_TRUE(testing_support::writeCameraPhoto(path("camera.jpg"), quadrants(), 16, 8));
    const QByteArray photo = readBytes(QStringLiteral("camera.jpg"));
    // Goes through each way of making the file unwritable that the helper knows, with the same
    // expectation: the user is told why and the photo stays whole.
    for (const testing_support::Unwritable kind : testing_support::kUnwritableKinds) {
        setUpGallery({{"q.jpg", photo}});
        PicturePage& p = startOnPictures();
        p.RotateFlipPicture(1, 1);
        m_dialogs.inputAnswers = {QStringLiteral("q.jpg")};
        m_dialogs.answers = {MsgAnswer::Yes};
        // On the full disk the new file gets as far as its EXIF segment.
        testing_support::whileUnwritable(kind, path("pics/q.jpg"), 200, [&] { p.SavePictureAs(); });
        ASSERT_EQ(asked(), QList<MsgIcon>({MsgIcon::Warning, MsgIcon::Critical})) << int(kind);
        // The save reads nothing of the file it replaces: a folder in its place refuses the write.
        const QString file = path("pics/q.jpg");
        const QString expected =
            kind == testing_support::Unwritable::Folder
                ? QStringLiteral("\"%1\" cannot be written: %2")
                      .arg(file, QString::fromStdString(std::generic_category().message(EISDIR)))
                : testing_support::unwritableError(kind, file);
        // The texts are compared as std::string, so that a failure prints them readably.
        EXPECT_EQ(m_dialogs.messages.constLast().text.toStdString(), expected.toStdString()) << int(kind);
        // The file is read after whileUnwritable has returned, when the obstacle is gone again.
        EXPECT_EQ(picture("q.jpg"), photo) << int(kind);
        // Hidden files are part of this list, so a half-written temporary file would be noticed.
        EXPECT_EQ(filesIn("pics"), QStringList({"q.jpg"})) << int(kind);
        EXPECT_EQ(p.saveImage(), QStringLiteral("save")) << int(kind);
        nextCase();
    }
}

// ---- Open, delete, copy and move --------------------------------------------------------------------

TEST_F(PictureCommandsTest, EditOpensEverySelectedPictureInListOrder) {
    setUpFivePictures();
    PicturePage& p = startOnPictures();
    // Selected in the order 3, 1, but opened as p1, p3. Row 1 came last and is the current entry,
    // which is why p1.jpg is on show afterwards.
    select({3, 1});
    clickPictureButton("EDIT");
    EXPECT_EQ(m_shell.opened,
              QStringList({path(QStringLiteral("pics/p1.jpg")), path(QStringLiteral("pics/p3.jpg"))}));
    EXPECT_EQ(shownName(), QStringLiteral("p1.jpg"));
    EXPECT_EQ(p.pictureNames().size(), 5);
}

TEST_F(PictureCommandsTest, DeleteRemovesTheSelectedPicturesAndKeepsThePosition) {
    const QByteArray captionFile = "[PicText]\r\np1.jpg=One\r\np3.jpg=Three\r\n";
    // The current entry is the last row in each list. After a deletion the same position is shown,
    // or the last entry if the list has become shorter: with rows 1 and 3 gone, position 3 lies
    // beyond the three that are left, so row 2 with p4.jpg is shown. With the last two gone,
    // position 4 falls back to row 2, p2.jpg.
    const struct {
        const char* name;
        QList<int> rows;
        MsgAnswer answer;
        QStringList left;
        const char* shown; // empty: nothing shown
    } cases[] = {
        {"No", {1, 3}, MsgAnswer::No, {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"}, "p3.jpg"},
        {"two in the middle", {1, 3}, MsgAnswer::Yes, {"p0.jpg", "p2.jpg", "p4.jpg"}, "p4.jpg"},
        {"the last two", {3, 4}, MsgAnswer::Yes, {"p0.jpg", "p1.jpg", "p2.jpg"}, "p2.jpg"},
        {"all", {0, 1, 2, 3, 4}, MsgAnswer::Yes, {}, ""},
    };
    for (const auto& c : cases) {
        setUpFivePictures(captionFile);
        PicturePage& p = startOnPictures();
        select(c.rows);
        m_dialogs.answers = {c.answer};
        QTest::keyClick(&list(), Qt::Key_Delete);
        EXPECT_EQ(asked(), QList<MsgIcon>({MsgIcon::Question})) << c.name;
        EXPECT_EQ(m_dialogs.messages.constFirst().text,
                  QStringLiteral("Do you really want to delete the selected pictures?"));
        EXPECT_EQ(filesIn("pics"), c.left) << c.name;
        EXPECT_EQ(p.pictureNames(), c.left) << c.name;
        EXPECT_EQ(shownName(), QString::fromLatin1(c.shown)) << c.name;
        // The preview is brought up to date on the event loop's next turn, so the events run
        // before its visibility is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(control<QLabel>(p, "imgShow")->isHidden(), !*c.shown) << c.name;
        EXPECT_EQ(listCaption(), gallery::listButtonCaption(c.left.size())) << c.name;
        // Deleting leaves the caption file alone, even the captions of the pictures that are gone.
        EXPECT_EQ(captions(), captionFile) << c.name;
        nextCase();
    }
}

TEST_F(PictureCommandsTest, DeleteStopsAtTheFirstFailure) {
    setUpFivePictures();
    PicturePage& p = startOnPictures();
    select({1, 2, 3});
    // The middle one of the three is removed behind the list's back. p1 is deleted, p2 fails, and
    // p3 is not tried, so it is still on disk.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pics/p2.jpg"))));
    m_dialogs.answers = {MsgAnswer::Yes};
    p.DeletePictures();
    EXPECT_EQ(asked(), QList<MsgIcon>({MsgIcon::Question, MsgIcon::Critical}));
    EXPECT_EQ(filesIn("pics"), QStringList({"p0.jpg", "p3.jpg", "p4.jpg"}));
    // After a failure the list is not read again and still has five names, p1 and p2 among them.
    EXPECT_EQ(p.pictureNames().size(), 5);
}

TEST_F(PictureCommandsTest, CopyAndMoveAskBeforeReplacingAndNeverLoseAPicture) {
    // p1 (shade 40) is new to the folder "out", while p3 (shade 120) meets a file of the same name
    // with shade 7, so there is one question, about p3. With No, p1 is still transferred and a p3
    // that was to be moved stays where it is. After a move the position 3 is kept or falls back to
    // the last row; both moves end on p4.jpg. For its own folder nothing is asked and nothing
    // changes.
    const struct {
        const char* name;
        bool move;
        const char* folder; // empty: cancelled; "pics": the picture folder itself
        QList<MsgAnswer> answers;
        QList<MsgIcon> asked;
        QStringList pics;
        std::map<QString, std::uint8_t> out; // the files in "out" by the shade they hold
        const char* shown;
    } cases[] = {
        {"cancelled",
         true,
         "",
         {},
         {},
         {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"},
         {{"p3.jpg", 7}},
         "p3.jpg"},
        {"copy, keep the existing one",
         false,
         "out",
         {MsgAnswer::No},
         {MsgIcon::Question},
         {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"},
         {{"p1.jpg", 40}, {"p3.jpg", 7}},
         "p3.jpg"},
        {"copy, replace the existing one",
         false,
         "out",
         {MsgAnswer::Yes},
         {MsgIcon::Question},
         {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"},
         {{"p1.jpg", 40}, {"p3.jpg", 120}},
         "p3.jpg"},
        {"move, keep the existing one",
         true,
         "out",
         {MsgAnswer::No},
         {MsgIcon::Question},
         {"p0.jpg", "p2.jpg", "p3.jpg", "p4.jpg"},
         {{"p1.jpg", 40}, {"p3.jpg", 7}},
         "p4.jpg"},
        {"move, replace the existing one",
         true,
         "out",
         {MsgAnswer::Yes},
         {MsgIcon::Question},
         {"p0.jpg", "p2.jpg", "p4.jpg"},
         {{"p1.jpg", 40}, {"p3.jpg", 120}},
         "p4.jpg"},
        {"move into its own folder",
         true,
         "pics",
         {},
         {},
         {"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"},
         {{"p3.jpg", 7}},
         "p3.jpg"},
    };
    for (const auto& c : cases) {
        setUpFivePictures("[PicText]\r\np1.jpg=One\r\n");
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
        writeBytes(QStringLiteral("out/p3.jpg"), plain(7));
        PicturePage& p = startOnPictures();
        select({1, 3});
        // An empty folder name becomes a null string, which stands for the cancelled folder box.
        m_dialogs.folderAnswers = {*c.folder ? path(QString::fromLatin1(c.folder)) : QString()};
        m_dialogs.answers = c.answers;
        runContextEntry(c.move ? "mnuContext_Move" : "mnuContext_Copy");

        EXPECT_EQ(m_dialogs.folderTitles, QStringList({"Choose the target folder"})) << c.name;
        // The box starts at the gallery folder from the ini file, not at the picture folder.
        EXPECT_EQ(m_dialogs.folderStarts, QStringList({path(QStringLiteral("web"))})) << c.name;
        EXPECT_EQ(asked(), c.asked) << c.name;
        EXPECT_EQ(filesIn("pics"), c.pics) << c.name;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("p%1.jpg").arg(i);
            // Pictures that stay must still hold their own shade, so a mix-up of two files is
            // noticed and not just a lost one.
            if (c.pics.contains(name)) {
                EXPECT_EQ(picture(name), plain(static_cast<std::uint8_t>(40 * i))) << c.name << " " << i;
            }
        }
        QStringList outNames;
        // The map is sorted by name, so outNames comes out in the order in which filesIn lists the
        // folder.
        for (const auto& [name, shade] : c.out) {
            outNames << name;
            EXPECT_EQ(readBytes(QStringLiteral("out/") + name), plain(shade))
                << c.name << " " << name.toStdString();
        }
        EXPECT_EQ(filesIn("out"), outNames) << c.name;
        EXPECT_EQ(p.pictureNames(), c.pics) << c.name;
        EXPECT_EQ(shownName(), QString::fromLatin1(c.shown)) << c.name;
        // A caption does not travel with its picture: after a move it is still in the caption file
        // of the gallery.
        EXPECT_EQ(captions(), QByteArray("[PicText]\r\np1.jpg=One\r\n")) << c.name;
        nextCase();
    }
}

TEST_F(PictureCommandsTest, CopyStopsAtTheFirstFailureAndStartsAtTheRootWithoutAGalleryFolder) {
    setUpFivePictures();
    // The folder has content, so it cannot simply be removed to make room for the file. Its name
    // is in use, which brings the question, and after Yes the transfer of p1 fails.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out/p1.jpg/inside")))); // a folder where p1 would go
    PicturePage& p = startOnPictures();
    // With this field empty there is no gallery folder to start from, and the folder box opens at
    // the root.
    control<QLineEdit>(m_window->tabMain, "txtGalleryFolder")->clear();
    select({1, 3});
    m_dialogs.folderAnswers = {path(QStringLiteral("out"))};
    m_dialogs.answers = {MsgAnswer::Yes};
    p.CopyMovePictures(true);
    EXPECT_EQ(m_dialogs.folderStarts, QStringList({QDir::rootPath()}));
    EXPECT_EQ(asked(), QList<MsgIcon>({MsgIcon::Question, MsgIcon::Critical}));
    EXPECT_EQ(filesIn("pics").size(), 5);
    // p3 comes after the failed p1 and would have had a free name, so its absence shows that the
    // command stopped.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/p3.jpg"))));
}

TEST_F(PictureCommandsTest, SaveCopyAndMoveOntoAFullDiskSayWhatTheSystemSays) {
    const QString tooLarge = QString::fromStdString(std::generic_category().message(EFBIG));
    const struct {
        const char* name;
        const char* command; // a context entry, or "" for the save
        const char* target;
    } cases[] = {
        {"save", "", "pics/new.jpg"},
        {"copy", "mnuContext_Copy", "out/p1.jpg"},
        {"move", "mnuContext_Move", "out/p1.jpg"},
    };
    for (const auto& c : cases) {
        setUpFivePictures();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
        PicturePage& p = startOnPictures();
        select({1});
        if (!*c.command)
            p.RotateFlipPicture(0, 1);
        // Both kinds of answer are scripted for every case; the save uses the name and the two
        // others use the folder.
        m_dialogs.folderAnswers = {path(QStringLiteral("out"))};
        m_dialogs.inputAnswers = {QStringLiteral("new")};
        {
            // A JPEG file is longer than 16 bytes, so every one of the writes breaks off. The
            // limit lasts until the end of the block, before the results are looked at.
            testing_support::FileSizeLimit full(16);
            ASSERT_TRUE(full.active());
            if (*c.command)
                runContextEntry(c.command);
            else
                p.SavePictureAs();
        }
        // Exactly one box: the target names are free, so no question comes before the error.
        ASSERT_EQ(m_dialogs.messages.size(), 1) << c.name;
        EXPECT_EQ(m_dialogs.messages[0].icon, MsgIcon::Critical) << c.name;
        EXPECT_EQ(
            m_dialogs.messages[0].text,
            QStringLiteral("\"%1\" cannot be written: %2").arg(path(QString::fromLatin1(c.target)), tooLarge))
            << c.name;
        // The broken write leaves no partial file in either folder, and in the move the source
        // p1.jpg is still there, as it may go only once its copy is complete.
        EXPECT_EQ(filesIn("pics"), QStringList({"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg"})) << c.name;
        EXPECT_EQ(filesIn("out"), QStringList()) << c.name;
        nextCase();
    }
}

} // namespace
