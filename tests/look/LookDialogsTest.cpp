/*
 * Drives the colour, scrollbar, font and icon dialogs through their own widgets and compares the
 * settings file with the exact bytes expected. A typical test seeds the file, constructs a dialog,
 * which reads its keys and writes back those that are missing, then clicks a button and reads the
 * file again. OK stores the fields, whereas Default and a chosen icon are stored at once, so a
 * later Cancel does not undo them. The last tests repeat these stores, and the opening itself,
 * while the file cannot be written. Fonts registered for a single test make the face list
 * predictable.
 */
#include "controls/ColorValues.h"
#include "controls/ui/frmColorPicker.h"
#include "controls/ui/kivA3DButton.h"
#include "controls/ui/kivColorPicker.h"
#include "core/Language.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "look/LookFixture.h"
#include "look/ui/ScrollbarPreview.h"
#include "look/ui/frmColorDef.h"
#include "look/ui/frmFontDef.h"
#include "look/ui/frmIconDef.h"
#include "look/ui/frmScrollbarDef.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "support/ModalScript.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"
#include "support/UnwritableFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace {

// A gallery "Alpha" with its page keys only, and a neighbour section that no dialog may touch.
const QByteArray kPlainIni = "[Main]\r\nLastGallery1=Alpha\r\n[Alpha]\r\nGalleryFolder=/tmp/x\r\n"
                             "[Beta]\r\nColorBack=255\r\n";

// Gives each test a settings file with known content and the helpers to compare it. Comparisons
// cover the whole file, so a changed neighbour section, key order or line ending fails a test just
// as a wrong value does.
class LookDialogTest : public look_testing::LookTest {
protected:
    // The base set-up comes first; the settings file is then overwritten, so a test starts from
    // kPlainIni whatever the base class left there.
    void SetUp() override {
        LookTest::SetUp();
        writeBytes(QStringLiteral("Mirovant.ini"), kPlainIni);
    }
    QByteArray ini() const { return readBytes(QStringLiteral("Mirovant.ini")); }
    // Exactly one box was shown: the access error with the settings file and the system's reason.
    void expectOneAccessBox(testing_support::Unwritable kind) {
        // ASSERT leaves only this helper, not the calling test. It guards the messages[0] accesses
        // below, and callers that must stop as well check HasFatalFailure() afterwards.
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages[0].text,
                  QStringLiteral("75 - Path/File access error: ") +
                      testing_support::unwritableError(kind, path(QStringLiteral("Mirovant.ini"))));
    }
    // The settings file with these lines added at the end of [Alpha].
    static QByteArray alphaWith(const QByteArray& lines) {
        // [Beta] is repeated unchanged, so a store that strays into the neighbour section breaks
        // the comparison.
        return "[Main]\r\nLastGallery1=Alpha\r\n[Alpha]\r\nGalleryFolder=/tmp/x\r\n" + lines +
               "[Beta]\r\nColorBack=255\r\n";
    }
    // Reads the colour from the palette, not from painted pixels, so the dialog need not be shown.
    static QColor back(const QWidget* w) { return w->palette().color(QPalette::Window); }
    static QStringList facesOf(const QWidget& dialog) {
        // The list is looked up by object name; if it is not found, the loop condition stops at
        // once and the result is empty.
        const auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cboType"));
        QStringList faces;
        for (int i = 0; list && i < list->count(); ++i)
            faces.append(list->itemText(i));
        return faces;
    }
    static QColor fore(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
};

// The keys stand in the order in which the dialog adds them to a section that has none. A colour
// is a decimal number with red in the lowest byte: 15754340 is 0xF06464, which means red 0x64,
// green 0x64 and blue 0xF0.
const QByteArray kDefaultColours =
    "ColorBack=16777215\r\nColorText=0\r\nColorHover=15754340\r\nColorLine=12632256\r\n";
// Same number format and also in the order of writing, which is the order of the seven fields
// cpk[0] to cpk[6] too.
const QByteArray kDefaultScrollbar =
    "ScrollbarArrow=15754340\r\nScrollbar3DLight=13160660\r\nScrollbarHighlight="
    "16777215\r\nScrollbarFace=13160660\r\nScrollbarShadow=8421504\r\n"
    "ScrollbarDarkshadow=4210752\r\nScrollbarTrack=14936298\r\n";

// ---- colour dialog ----

TEST_F(LookDialogTest, ColourDialogShowsTheDefaultsAndPaintsTheMockPage) {
    // Constructing the dialog is enough to read the settings and write the missing keys; it is
    // never shown here.
    frmColorDef d;
    EXPECT_EQ(d.cpkBack->DefColor(), 16777215);
    EXPECT_EQ(d.cpkText->DefColor(), 0);
    EXPECT_EQ(d.cpkHover->DefColor(), 15754340);
    EXPECT_EQ(d.cpkLine->DefColor(), 12632256);
    // Reading the colours fills in the missing keys.
    EXPECT_EQ(ini(), alphaWith(kDefaultColours));

    // Distinct colours show which part takes which.
    d.cpkBack->setDefColor(0x000001);
    d.cpkText->setDefColor(0x000002);
    d.cpkHover->setDefColor(0x000003);
    d.cpkLine->setDefColor(0x000004);
    // Setting a field does not repaint the mock page by itself, so the preview has to be asked
    // for.
    d.ShowPreview();
    // The numbers 1 to 4 lie in the lowest byte, which is red, hence QColor(1, 0, 0) to QColor(4,
    // 0, 0).
    const QColor B(1, 0, 0), T(2, 0, 0), H(3, 0, 0), L(4, 0, 0);
    // One row for each kind of part. The indexes pick samples from the control arrays: cell 1
    // plays the cell under the mouse, so its background takes the hover colour and its number the
    // page colour, while cells 0 and 14 look normal.
    struct Part {
        const char* what;
        QColor shown;
        QColor expected;
    } parts[] = {
        {"page", back(d.picSample), B},
        {"title", fore(d.lblTitle_137), T},
        {"header line 0", back(d.picHeaderLine[0]), L},
        {"header line 2", back(d.picHeaderLine[2]), L},
        {"current page", fore(d.lblNavAct[0]), H},
        {"next pages", fore(d.lblNavNext[3]), T},
        {"pages beyond", fore(d.lblNavInactive[6]), L},
        {"cell", back(d.picRec[0]), B},
        {"cell under the mouse", back(d.picRec[1]), H},
        {"last cell", back(d.picRec[14]), B},
        {"cell frame", back(d.linRec[59]), L},
        {"cell number", fore(d.lblPicNo[0]), T},
        {"number under the mouse", fore(d.lblPicNo[1]), B},
        {"footer links", fore(d.lblFooter2_176), H},
        {"picture count", fore(d.lblFooter3), T},
    };
    for (const Part& p : parts)
        EXPECT_EQ(p.shown, p.expected) << p.what;
    EXPECT_EQ(d.lblFooter3->text(), QStringLiteral("15 ") + modTools::GetLangText(52));
    EXPECT_EQ(d.lblTitle_137->text(), modTools::GetLangText(137));
    // Four frame lines for each of the 15 cells; linRec[59] above is therefore the last one.
    EXPECT_EQ(d.linRec.size(), 60);
}

TEST_F(LookDialogTest, ColourDialogOkStoresDecimalNumbers) {
    // The blanks around 255 are deliberate: the number must still be read as 255, and after OK the
    // line holds it without them.
    writeBytes(QStringLiteral("Mirovant.ini"),
               alphaWith("ColorBack=  255 \r\nColorText=65280\r\nColorHover=1\r\nColorLine=2\r\n"));
    frmColorDef d;
    EXPECT_EQ(d.cpkBack->DefColor(), 255);
    // 16777215 is 0xFFFFFF, the largest number three colour bytes can hold, and must be stored in
    // full.
    d.cpkText->setDefColor(16777215);
    QTest::mouseClick(d.cmdOK_908, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(ini(), alphaWith("ColorBack=255\r\nColorText=16777215\r\nColorHover=1\r\nColorLine=2\r\n"));
}

TEST_F(LookDialogTest, ColourDialogDefaultIsStoredAtOnceAndCancelKeepsIt) {
    // None of these values equals its default, so a store that should not happen, or a Default
    // that skips a key, shows up in the file.
    const QByteArray mine = "ColorBack=1\r\nColorText=2\r\nColorHover=3\r\nColorLine=4\r\n";
    writeBytes(QStringLiteral("Mirovant.ini"), alphaWith(mine));
    {
        // The inner block destroys this dialog before the file is compared, so a write made on
        // destruction would be noticed as well.
        frmColorDef d;
        d.cpkText->setDefColor(99);
        QTest::mouseClick(d.cmdCancel_909, Qt::LeftButton);
    }
    EXPECT_EQ(ini(), alphaWith(mine)) << "Cancel stores nothing";

    frmColorDef d;
    QTest::mouseClick(d.cmdDefault_138, Qt::LeftButton);
    EXPECT_EQ(d.cpkHover->DefColor(), 15754340);
    // The hover cell shows 0xF06464 as QColor(0x64, 0x64, 0xF0) without a call to ShowPreview(),
    // so Default repaints the mock page itself.
    EXPECT_EQ(back(d.picRec[1]), QColor(0x64, 0x64, 0xF0));
    QTest::mouseClick(d.cmdCancel_909, Qt::LeftButton);
    // Cancel comes after Default here, and the defaults must stay in the file.
    EXPECT_EQ(ini(), alphaWith(kDefaultColours));
}

TEST_F(LookDialogTest, ColourDialogRepaintsWhenAChooserClosesEvenByCancel) {
    frmColorDef d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.cpkBack->setDefColor(0x0000FF); // not yet on the mock page
    // The page still has the default white, which proves that the red seen at the end comes from
    // the closing of the chooser.
    EXPECT_EQ(back(d.picSample), QColor(255, 255, 255));
    // Has to be set up before the click on cmdChoose, since that click does not return until the
    // chooser has been closed.
    testing_support::whenModal([](QWidget* modal) {
        auto* chooser = qobject_cast<frmColorPicker*>(modal);
        ASSERT_NE(chooser, nullptr);
        QTest::mouseClick(chooser->cmdCancel_909, Qt::LeftButton);
    });
    d.cpkBack->cmdChoose->click();
    // 0x0000FF has its value in the red byte, so the page turns red. The chooser was cancelled, so
    // this is the colour set above and not one picked in it.
    EXPECT_EQ(back(d.picSample), QColor(255, 0, 0));
}

// Enter means OK to a user, never "open a chooser": only a click or Space on a field's button opens
// its chooser, in both colour dialogs and for every field.
TEST_F(LookDialogTest, EnterInTheColourDialogsOpensNoChooser) {
    // Closes any chooser that comes up, so that a key which wrongly opens one cannot hang the test.
    QTimer closer;
    // A timer still fires inside the event loop of a modal dialog, which is what lets it close a
    // chooser while the key click is waiting. The cast leaves other modal widgets alone.
    closer.callOnTimeout([] {
        if (auto* chooser = qobject_cast<frmColorPicker*>(QApplication::activeModalWidget()))
            chooser->reject();
    });
    closer.start(5);
    frmColorDef colours;
    frmScrollbarDef scrollbar;
    const struct {
        QDialog* dialog;
        // The number of colour fields expected in the dialog; it is checked before the loop so
        // that a field missed by findChildren cannot pass unnoticed.
        qsizetype fields;
    } dialogs[] = {{&colours, 4}, {&scrollbar, 7}};
    for (const auto& c : dialogs) {
        c.dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.dialog));
        const QList<kivColorPicker*> fields = c.dialog->findChildren<kivColorPicker*>();
        ASSERT_EQ(fields.size(), c.fields) << qPrintable(c.dialog->objectName());
        for (kivColorPicker* field : fields) {
            const std::string name = (c.dialog->objectName() + u'/' + field->objectName()).toStdString();
            // The signal is the evidence that a chooser was open, because it is sent when the
            // chooser closes, even by the timer's reject(). The count runs on over all three keys:
            // 0 after Return and Enter, then exactly 1 after Space.
            QSignalSpy closed(field, &kivColorPicker::FormClosed);
            field->cmdChoose->setFocus();
            // Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so
            // both are tried.
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(field->cmdChoose, key);
            EXPECT_EQ(closed.count(), 0) << name << ": Enter opened the chooser";
            QTest::keyClick(field->cmdChoose, Qt::Key_Space);
            EXPECT_EQ(closed.count(), 1) << name << ": Space did not open the chooser";
        }
        c.dialog->hide();
    }
}

// ---- scrollbar colour dialog ----

QByteArray previewPage(const QList<const char*>& colours) {
    // The properties follow the order of the dialog's fields, so colours[i] belongs to cpk[i]. The
    // list passed in must hold at least seven entries.
    const char* props[] = {
        "scrollbar-arrow-color: ", "scrollbar-3dlight-color: ", "scrollbar-highlight-color: ",
        "scrollbar-face-color: ",  "scrollbar-shadow-color: ",  "scrollbar-darkshadow-color: ",
        "scrollbar-track-color: "};
    QByteArray page = "<html><head>\r\n<style>\r\nBODY{\r\n";
    for (int i = 0; i < 7; ++i)
        page += QByteArray(props[i]) + colours[i] + ";\r\n";
    page += "}\r\n</style>\r\n</head><body>\r\n";
    for (int i = 0; i < 12; ++i)
        page += "<p>Test</p>\r\n";
    return page + "</body></html>\r\n";
}

// The numbers of kDefaultScrollbar as HTML colours, where red comes first instead of last:
// 14936298 is 0xE3E8EA and becomes #EAE8E3.
const QList<const char*> kDefaultPageColours = {"#6464F0", "#D4D0C8", "#FFFFFF", "#D4D0C8",
                                                "#808080", "#404040", "#EAE8E3"};

// Checks the page that the dialog writes on opening, the folder it lies in, and then the place of
// each field in it.
TEST_F(LookDialogTest, ScrollbarDialogWritesThePreviewPageInAPrivateFolder) {
    frmScrollbarDef d;
    EXPECT_EQ(d.cpk[0]->DefColor(), 15754340);
    EXPECT_EQ(ini(), alphaWith(kDefaultScrollbar));

    const QString page = d.previewPath();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_EQ(QFileInfo(page).fileName(), QStringLiteral("~ryxsbtmp.htm"));
    // Both sides are cleaned so that a trailing slash or a doubled separator cannot make equal
    // folders look different.
    EXPECT_NE(QDir::cleanPath(QFileInfo(page).absolutePath()), QDir::cleanPath(QDir::tempPath()))
        << "not a name that anybody can predict in the shared folder";
    // Only the read and write bits for other users are masked out and compared with none; the
    // remaining bits are not looked at.
    EXPECT_EQ(QFileInfo(QFileInfo(page).absolutePath()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    // A page that cannot be read counts as empty and so fails the comparison instead of ending the
    // test run.
    EXPECT_EQ(platform::loadFile(page).value_or(QByteArray()), previewPage(kDefaultPageColours));

    // Each field in its own place of the page.
    for (int i = 0; i < 7; ++i)
        d.cpk[i]->setDefColor(i + 1);
    // The fields now hold 1 to 7, and the page must be rewritten from them: cpk[0] with 1 gives
    // #010000 for the arrow, cpk[6] with 7 gives #070000 for the track.
    d.ShowPreview();
    EXPECT_EQ(platform::loadFile(page).value_or(QByteArray()),
              previewPage({"#010000", "#020000", "#030000", "#040000", "#050000", "#060000", "#070000"}));
}

TEST_F(LookDialogTest, ScrollbarPreviewShowsTheSevenColours) {
    frmScrollbarDef d;
    // Seven different colours, so that each one can be found separately in the picture.
    const std::array<qint64, 7> colours = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                           0xFF00FF, 0xFFFF00, 0x808080};
    for (int i = 0; i < 7; ++i)
        d.cpk[i]->setDefColor(colours[i]);
    d.ShowPreview();
    EXPECT_EQ(d.WebBrowser1->colors(), colours);
    // grab() paints the widget into a pixmap without showing the dialog, so the check covers what
    // is really drawn and not just the values held.
    const QImage shown = d.WebBrowser1->grab().toImage();
    // Gathers each colour that occurs in the picture. The mask drops the alpha byte here and in
    // the check below, so that only red, green and blue are compared.
    QSet<QRgb> seen;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            seen.insert(shown.pixel(x, y) & 0xFFFFFF);
    // The numbers have red in the lowest byte but QRgb has blue there, so they are converted
    // first: 0x0000FF must be sought as 0xFF0000.
    for (qint64 c : colours)
        EXPECT_TRUE(seen.contains(controls::colorOfNumber(c).rgb() & 0xFFFFFF)) << c;
}

TEST_F(LookDialogTest, ScrollbarDialogOkDefaultAndCancel) {
    {
        frmScrollbarDef d;
        // cpk[6] is the track colour, the last key in the file; 1 differs from its default.
        d.cpk[6]->setDefColor(1);
        QTest::mouseClick(d.cmdOK_908, Qt::LeftButton);
    }
    QByteArray stored = kDefaultScrollbar;
    // Only this one line may differ from the defaults that the dialog wrote when it opened.
    stored.replace("ScrollbarTrack=14936298", "ScrollbarTrack=1");
    EXPECT_EQ(ini(), alphaWith(stored));
    {
        frmScrollbarDef d;
        // A new dialog reads back what OK stored; its own change to cpk[0] is then dropped by
        // Cancel.
        EXPECT_EQ(d.cpk[6]->DefColor(), 1);
        d.cpk[0]->setDefColor(7);
        QTest::mouseClick(d.cmdCancel_909, Qt::LeftButton);
    }
    EXPECT_EQ(ini(), alphaWith(stored));

    frmScrollbarDef d;
    d.cpk[0]->setDefColor(7);
    // Puts the changed arrow colour into the page first, so that the default page found after the
    // click proves that Default wrote it again.
    d.ShowPreview();
    QTest::mouseClick(d.cmdDefault_138, Qt::LeftButton);
    EXPECT_EQ(platform::loadFile(d.previewPath()).value_or(QByteArray()), previewPage(kDefaultPageColours));
    QTest::mouseClick(d.cmdCancel_909, Qt::LeftButton);
    // ScrollbarTrack was stored as 1 before, so this also shows that Default replaced a value
    // already in the file.
    EXPECT_EQ(ini(), alphaWith(kDefaultScrollbar));
}

// ---- font dialog ----

const QByteArray kDefaultFonts =
    "FontType=verdana\r\nFontTitle=16pt\r\nFontSubTitle=14pt\r\nFontText=10pt\r\n"
    "FontNavText=9pt\r\nFontPicText=7pt\r\n";

TEST_F(LookDialogTest, FontDialogListsAndDefaults) {
    frmFontDef d;
    // One row for each size list: the entry shown when no key is stored, and the full list in its
    // order.
    struct List {
        QComboBox* box;
        QString shown;
        QStringList entries;
    } lists[] = {
        {d.cboTitle, "16pt", {"10pt", "12pt", "14pt", "16pt", "18pt", "20pt", "22pt", "24pt"}},
        {d.cboSubTitle, "14pt", {"8pt", "10pt", "12pt", "14pt", "16pt", "18pt", "20pt", "22pt"}},
        {d.cboText, "10pt", {"8pt", "9pt", "10pt", "11pt", "12pt", "13pt", "14pt"}},
        {d.cboNavText, "9pt", {"8pt", "9pt", "10pt", "11pt", "12pt"}},
        {d.cboPicText, "7pt", {"6pt", "7pt", "8pt", "9pt", "10pt", "11pt", "12pt"}},
    };
    for (const List& l : lists) {
        QStringList entries;
        for (int i = 0; i < l.box->count(); ++i)
            entries.append(l.box->itemText(i));
        EXPECT_EQ(entries, l.entries) << qPrintable(l.box->objectName());
        EXPECT_EQ(l.box->currentText(), l.shown) << qPrintable(l.box->objectName());
        EXPECT_FALSE(l.box->isEditable());
    }
    EXPECT_EQ(ini(), alphaWith(kDefaultFonts));

    // Every face the system reports, by character codes: upper case before lower case.
    const QStringList faces = facesOf(d);
    // A family from several makers is reported as "Family [maker]"; section() keeps the part
    // before " [", which is the name the dialog lists.
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(faces.contains(family.section(QStringLiteral(" ["), 0, 0))) << qPrintable(family);
    // Compares the bytes, not the letters of a language, so "Z" (0x5A) comes before "a" (0x61).
    // Each face is only held against the one before it, which is enough for the whole order.
    for (int i = 1; i < faces.size(); ++i)
        EXPECT_LE(faces[i - 1].toLatin1(), faces[i].toLatin1()) << qPrintable(faces[i]);
    // The list may spell an installed face in its own way, such as "Verdana", so case is ignored
    // here.
    EXPECT_EQ(d.cboType->currentText().toLower(), QStringLiteral("verdana"));
}

// Where a table of a TrueType font lies: its offset and length, or nothing.
std::optional<std::pair<quint32, quint32>> fontTable(const QByteArray& font, const char* tag) {
    // The file begins with a 12-byte header whose bytes 4 and 5 hold the number of tables. Shorter
    // data counts as having no tables, so nothing is read past its end.
    const int tables = font.size() >= 12 ? qFromBigEndian<quint16>(font.constData() + 4) : 0;
    // Each table has a 16-byte record after the header; the second condition stops at the first
    // record that does not fit completely, even if the header promises more.
    for (int i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
        const char* record = font.constData() + 12 + 16 * i;
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        const quint32 length = qFromBigEndian<quint32>(record + 12);
        // Added in 64 bits, because offset and length are 32-bit values read from the file:
        // 0xFFFFFFF0 + 0x20 would wrap round to 0x10 and pass the test.
        if (QByteArray(record, 4) == tag && quint64(offset) + length <= quint64(font.size()))
            return std::make_pair(offset, length);
    }
    return std::nullopt;
}

// A font of the test's own, whatever the machine has: a copy of an installed TrueType font, changed
// by `edit` before the system sees it, and known to the program only while the object lives.
class OwnFont {
public:
    explicit OwnFont(const std::function<void(QByteArray&)>& edit) {
        QDirIterator fonts(QStringLiteral("/usr/share/fonts"), {QStringLiteral("*.ttf")}, QDir::Files,
                           QDirIterator::Subdirectories);
        QStringList files;
        while (fonts.hasNext())
            files << fonts.next();
        // The iterator promises no order, so sorting makes the same machine choose the same font
        // each time.
        files.sort();
        // Without any font file value(0) is an empty name and the open fails. The object then
        // keeps an empty family, which the tests check for before going on.
        QFile file(files.value(0));
        if (!file.open(QIODevice::ReadOnly))
            return;
        QByteArray font = file.readAll();
        // The change is made in memory only; the installed file stays as it is.
        edit(font);
        m_id = QFontDatabase::addApplicationFontFromData(font);
        family = QFontDatabase::applicationFontFamilies(m_id).value(0);
    }
    // Unregisters the font, so later tests see the machine's own families again. An object that
    // registered nothing has nothing to remove.
    ~OwnFont() {
        if (m_id >= 0)
            QFontDatabase::removeApplicationFont(m_id);
    }
    // Not copyable: two objects with the same id would both remove the font.
    OwnFont(const OwnFont&) = delete;
    OwnFont& operator=(const OwnFont&) = delete;
    QString family;

private:
    // Stays -1 while no font is registered, which is also what Qt returns for data it cannot use.
    int m_id = -1;
};

// A second maker's copy of an installed family: another maker in its OS/2 table. The system then
// reports the family once per maker, as "Family [maker]", and no longer by its plain name.
class SecondMakersFont : public OwnFont {
public:
    SecondMakersFont()
        : OwnFont([](QByteArray& font) {
              const auto os2 = fontTable(font, "OS/2");
              // The maker's four-letter code lies 58 bytes into the OS/2 table.
              const quint32 vendor = os2 ? os2->first + 58 : 0;
              // 58 bytes before the code and 4 for the code itself make 62; a shorter table is
              // left alone. The second code is used when the font already carries the first, so
              // the maker is different in either case.
              if (os2 && os2->second >= 62)
                  font.replace(vendor, 4, font.mid(vendor, 4) == "UKWN" ? "ZZZZ" : "UKWN");
          }) {}
};

// A family that no machine has, so that the system reports it by its plain name from one maker:
// the family names of the copy are spelled anew, letter for letter in their own places.
class UniqueFamilyFont : public OwnFont {
public:
    UniqueFamilyFont()
        : OwnFont([](QByteArray& font) {
              const auto names = fontTable(font, "name");
              // The name table starts with 6 bytes: format, number of records, and the offset of
              // its strings.
              if (!names || names->second < 6)
                  return;
              const char* table = font.constData() + names->first;
              const quint32 count = qFromBigEndian<quint16>(table + 2);
              // String offsets in the records count from here, so both the table's own place and
              // its string offset have to be added.
              const quint32 strings = names->first + qFromBigEndian<quint16>(table + 4);
              // The records take 12 bytes each after the 6-byte header; one that would reach past
              // the table ends the loop.
              for (quint32 i = 0; i < count && 6 + 12 * (i + 1) <= names->second; ++i) {
                  // Taken from constData() anew in each round, because writing through font[...]
                  // below may move a shared array's bytes and leave an older pointer stale.
                  const char* record = font.constData() + names->first + 6 + 12 * i;
                  const quint16 platform = qFromBigEndian<quint16>(record);
                  const quint16 id = qFromBigEndian<quint16>(record + 6);
                  const quint32 length = qFromBigEndian<quint16>(record + 8);
                  const quint32 at = strings + qFromBigEndian<quint16>(record + 10);
                  // The family (1) and the typographic family (16); Macintosh names take a byte a
                  // letter, the others two.
                  if ((id != 1 && id != 16) || quint64(at) + length > quint64(font.size()))
                      continue;
                  const int width = platform == 1 ? 1 : 2;
                  // A name keeps its length, so no offset in the font has to change. An odd byte
                  // at the end of a two-byte name is not touched.
                  for (quint32 k = 0; k + width <= length; k += width) {
                      // Two-byte letters are stored high byte first, and the new letters are plain
                      // ASCII, so the high byte is 0.
                      if (width == 2)
                          font[at + k] = 0;
                      // The letters repeat when a name is longer than the 12 of kSpelling: an
                      // 11-letter family becomes "MiroTestFac", and a 13th letter would be "M"
                      // again. The - 1 leaves out the closing null.
                      font[at + k + width - 1] = kSpelling[(k / width) % (sizeof kSpelling - 1)];
                  }
              }
          }) {}

private:
    static constexpr char kSpelling[] = "MiroTestFace";
};

TEST_F(LookDialogTest, FontDialogListsEachFamilyOnceByItsPlainName) {
    // Registered before the dialog is built, because the dialog fills its list on construction.
    SecondMakersFont font;
    ASSERT_FALSE(font.family.isEmpty());
    const QStringList families = QFontDatabase::families();
    // Makes sure that the situation under test exists: the system no longer offers the plain name,
    // so the dialog has to derive it.
    ASSERT_FALSE(families.contains(font.family)) << qPrintable(families.join(u','));
    frmFontDef d;
    const QStringList faces = facesOf(d);
    EXPECT_EQ(faces.count(font.family), 1) << qPrintable(faces.join(u','));
    // A set drops duplicates, so equal sizes mean that no face is listed twice.
    EXPECT_EQ(QSet<QString>(faces.begin(), faces.end()).size(), faces.size());
    for (const QString& face : faces)
        EXPECT_FALSE(face.contains(u'[')) << qPrintable(face);

    // The plain name is what OK stores, and what the style sheet then names.
    d.findChild<QComboBox*>(QStringLiteral("cboType"))->setCurrentText(font.family);
    QTest::mouseClick(d.findChild<kivA3DButton*>(QStringLiteral("cmdOK_908")), Qt::LeftButton);
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("Alpha"), QStringLiteral("FontType"), QString(), QString()),
              font.family);
}

TEST_F(LookDialogTest, FontDialogOkStoresTheListsTextsAndKeepsAFaceNotInstalled) {
    UniqueFamilyFont font;
    const QString face = font.family;
    ASSERT_FALSE(face.isEmpty());
    ASSERT_TRUE(QFontDatabase::families().contains(face)) << qPrintable(face);
    // The face is stored in lower case to show that it is matched without regard to case. 15pt is
    // not among the entries of the title list and must still be shown and kept.
    writeBytes(QStringLiteral("Mirovant.ini"),
               alphaWith("FontType=" + face.toLower().toLatin1() + "\r\nFontTitle=15pt\r\n"));
    {
        frmFontDef d;
        EXPECT_EQ(d.cboType->currentText(), face) << "the list's own spelling";
        EXPECT_EQ(d.cboTitle->currentText(), QStringLiteral("15pt"));
        d.cboText->setCurrentIndex(d.cboText->findText(QStringLiteral("13pt")));
        QTest::mouseClick(d.cmdOK_908, Qt::LeftButton);
    }
    // Keys already present keep their places and the missing ones follow. FontType now has the
    // spelling of the list, since OK stores the text shown.
    EXPECT_EQ(ini(),
              alphaWith("FontType=" + face.toLatin1() +
                        "\r\nFontTitle=15pt\r\nFontSubTitle=14pt\r\nFontText=13pt\r\nFontNavText=9pt\r\n"
                        "FontPicText=7pt\r\n"));

    // A face that the system does not have must survive opening and OK instead of giving way to
    // some installed one.
    writeBytes(QStringLiteral("Mirovant.ini"), alphaWith("FontType=No Such Face\r\n"));
    {
        frmFontDef d;
        EXPECT_EQ(d.cboType->currentText(), QStringLiteral("No Such Face"));
        QTest::mouseClick(d.cmdOK_908, Qt::LeftButton);
    }
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("Alpha"), QStringLiteral("FontType"), QString(), QString()),
              QStringLiteral("No Such Face"));
}

TEST_F(LookDialogTest, FontDialogDefaultThenCancelLeavesTheDefaults) {
    writeBytes(QStringLiteral("Mirovant.ini"), alphaWith("FontTitle=20pt\r\nFontPicText=12pt\r\n"));
    frmFontDef d;
    QTest::mouseClick(d.cmdDefault_138, Qt::LeftButton);
    EXPECT_EQ(d.cboTitle->currentText(), QStringLiteral("16pt"));
    QTest::mouseClick(d.cmdCancel_909, Qt::LeftButton);
    // FontTitle and FontPicText stay in front because they were there first; Default changes their
    // values in place and the other keys come after them.
    EXPECT_EQ(ini(),
              alphaWith("FontTitle=16pt\r\nFontPicText=7pt\r\nFontType=verdana\r\nFontSubTitle=14pt\r\n"
                        "FontText=10pt\r\nFontNavText=9pt\r\n"));
}

// ---- icon dialog ----

TEST_F(LookDialogTest, IconDialogShowsTheFirstIconAndStoresAChosenFileAtOnce) {
    const QString icons = platform::joinPath(platform::programFolder(), QStringLiteral("GalleryImages"));
    // A picture of our own for one icon, and a stored path whose file has gone for another.
    QImage own(7, 5, QImage::Format_RGB32);
    // The unusual size of 7 by 5 lets the preview be recognised later as this picture.
    own.fill(Qt::red);
    const QString ownPath = path(QStringLiteral("pics/own.gif"));
    QDir().mkpath(path(QStringLiteral("pics")));
    // PNG data under a .gif name: Qt writes no GIF files, and on loading it can tell the format
    // from the content.
    ASSERT_TRUE(own.save(ownPath, "PNG"));
    writeBytes(QStringLiteral("Mirovant.ini"), alphaWith("IconNextActive=/gone/next.gif\r\n"));

    frmIconDef d;
    EXPECT_EQ(d.lstIcons->count(), 11);
    EXPECT_EQ(d.lstIcons->currentRow(), 0);
    EXPECT_EQ(d.lstIcons->item(4)->text(), modTools::GetLangText(122) + ", " + modTools::GetLangText(124));
    const QString index = icons + QStringLiteral("/gindex.gif");
    EXPECT_EQ(d.txtIcon->toPlainText(), index);
    EXPECT_FALSE(d.picIcon->pixmap().isNull());
    // Opening stores the default of the selected icon only. The entry with the missing file
    // belongs to another icon and is not touched until that one is selected.
    const QByteArray afterOpening =
        alphaWith("IconNextActive=/gone/next.gif\r\nIconIndex=" + index.toLocal8Bit() + "\r\n");
    EXPECT_EQ(ini(), afterOpening);

    // A stored file that has gone shows, and is stored as, the default.
    d.lstIcons->setCurrentRow(1);
    EXPECT_EQ(d.txtIcon->toPlainText(), icons + QStringLiteral("/gnext.gif"));

    // Cancelling the file dialog changes nothing; the first starts at the root, the next in the
    // folder of the file chosen before.
    d.lstIcons->setCurrentRow(4);
    // Taken after row 4 was selected, because the selection itself stores that icon's default; the
    // replacement below needs this line to be there.
    const QByteArray before = ini();
    // One answer for each of the three clicks: cancel, choose the picture, cancel again.
    m_dialogs.fileAnswers = {QString(), ownPath, QString()};
    QTest::mouseClick(d.cmdChoose_904, Qt::LeftButton);
    EXPECT_EQ(ini(), before);
    QTest::mouseClick(d.cmdChoose_904, Qt::LeftButton);
    EXPECT_EQ(d.txtIcon->toPlainText(), ownPath);
    EXPECT_EQ(d.picIcon->pixmap().size(), QSize(7, 5));
    QByteArray chosen = before;
    chosen.replace("IconPrevInactive=" + (icons + QStringLiteral("/gprevwhite.gif")).toLocal8Bit(),
                   "IconPrevInactive=" + ownPath.toLocal8Bit());
    EXPECT_EQ(ini(), chosen) << "only the selected icon's key";
    QTest::mouseClick(d.cmdChoose_904, Qt::LeftButton);
    ASSERT_EQ(m_dialogs.fileTitles.size(), 3);
    EXPECT_EQ(m_dialogs.fileTitles[0], QStringLiteral("Dateiauswahl"));
    EXPECT_EQ(m_dialogs.fileStarts,
              QStringList({QDir::rootPath(), QDir::rootPath(), path(QStringLiteral("pics/"))}));
    // The last, cancelled choice leaves the icon chosen before it in place.
    EXPECT_EQ(ini(), chosen);
}

// ---- a settings file that cannot be replaced ----

// Every store of the look dialogs (OK, Default, a chosen icon) when the settings file cannot be
// replaced (a full disk, a folder in its place, a link into a folder that is not there): one box says
// why, the file stays as it was, and the dialog stays open with what the user chose, so the same
// action stores it once the file can be written again.
TEST_F(LookDialogTest, AStoreThatFailsSaysWhyOnceAndKeepsTheDialogOpen) {
    using testing_support::Unwritable;
    const QString ownPath = path(QStringLiteral("pics/own.gif"));
    // Holds each key of the colour, scrollbar and font dialogs, with no value equal to its default
    // or to one set by the cases, so the stored line can only come from the action.
    const QByteArray mine = "ColorBack=1\r\nColorText=2\r\nColorHover=3\r\nColorLine=4\r\n"
                            "ScrollbarArrow=1\r\nScrollbar3DLight=2\r\nScrollbarHighlight=3\r\n"
                            "ScrollbarFace=4\r\nScrollbarShadow=5\r\nScrollbarDarkshadow=6\r\n"
                            "ScrollbarTrack=7\r\nFontType=Courier\r\nFontTitle=20pt\r\n"
                            "FontSubTitle=8pt\r\nFontText=8pt\r\nFontNavText=8pt\r\nFontPicText=6pt\r\n";
    // Each row names a dialog, how to open it, the action that stores, whether that action closes
    // the dialog once it succeeds, and a line the file must then contain. The casts in act rely on
    // open making the same type.
    const struct {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> open;
        std::function<void(QDialog&)> act;
        bool closes;
        QByteArray stored;
    } cases[] = {
        {"colour OK", [] { return std::make_unique<frmColorDef>(); },
         [](QDialog& d) {
             auto& c = static_cast<frmColorDef&>(d);
             c.cpkText->setDefColor(77);
             QTest::mouseClick(c.cmdOK_908, Qt::LeftButton);
         },
         true, "ColorText=77\r\n"},
        {"colour Default", [] { return std::make_unique<frmColorDef>(); },
         [](QDialog& d) { QTest::mouseClick(static_cast<frmColorDef&>(d).cmdDefault_138, Qt::LeftButton); },
         false, "ColorBack=16777215\r\n"},
        {"scrollbar OK", [] { return std::make_unique<frmScrollbarDef>(); },
         [](QDialog& d) {
             auto& c = static_cast<frmScrollbarDef&>(d);
             c.cpk[6]->setDefColor(99);
             QTest::mouseClick(c.cmdOK_908, Qt::LeftButton);
         },
         true, "ScrollbarTrack=99\r\n"},
        {"scrollbar Default", [] { return std::make_unique<frmScrollbarDef>(); },
         [](QDialog& d) {
             QTest::mouseClick(static_cast<frmScrollbarDef&>(d).cmdDefault_138, Qt::LeftButton);
         },
         false, "ScrollbarArrow=15754340\r\n"},
        {"font OK", [] { return std::make_unique<frmFontDef>(); },
         [](QDialog& d) {
             auto& c = static_cast<frmFontDef&>(d);
             c.cboTitle->setCurrentIndex(c.cboTitle->findText(QStringLiteral("12pt")));
             QTest::mouseClick(c.cmdOK_908, Qt::LeftButton);
         },
         true, "FontTitle=12pt\r\n"},
        {"font Default", [] { return std::make_unique<frmFontDef>(); },
         [](QDialog& d) { QTest::mouseClick(static_cast<frmFontDef&>(d).cmdDefault_138, Qt::LeftButton); },
         false, "FontTitle=16pt\r\n"},
        {"icon chosen", [] { return std::make_unique<frmIconDef>(); },
         [&](QDialog& d) {
             // Set on each call, because the action runs twice and each run needs an answer for
             // the file dialog.
             m_dialogs.fileAnswers = {ownPath};
             QTest::mouseClick(static_cast<frmIconDef&>(d).cmdChoose_904, Qt::LeftButton);
         },
         false, "IconIndex=" + ownPath.toLocal8Bit() + "\r\n"},
    };
    for (const auto& c : cases) {
        for (const Unwritable kind : testing_support::kUnwritableKinds) {
            SCOPED_TRACE(c.what + std::string(" ") + std::to_string(int(kind)));
            writeBytes(QStringLiteral("Mirovant.ini"), alphaWith(mine));
            const std::unique_ptr<QDialog> d = c.open();
            // Read after opening and not taken from the seed, since the icon dialog finds its key
            // missing and adds it while the file is still writable.
            const QByteArray before = ini();
            m_dialogs.messages.clear();
            // Only the action runs while the file is blocked; the dialog was opened before, so the
            // one box expected next must come from the store.
            testing_support::whileUnwritable(kind, path(QStringLiteral("Mirovant.ini")), 0,
                                             [&] { c.act(*d); });
            expectOneAccessBox(kind);
            // A fatal failure inside the helper does not end this test, so it is passed on here by
            // hand.
            if (HasFatalFailure())
                return;
            EXPECT_EQ(ini(), before);
            EXPECT_NE(d->result(), QDialog::Accepted);

            // The same action on the same dialog, now with a writable file: it must store without
            // a further box, so the count stays at 1.
            c.act(*d);
            EXPECT_EQ(m_dialogs.messages.size(), 1);
            EXPECT_TRUE(ini().contains(c.stored)) << ini().toStdString();
            // OK ends its dialog as accepted, while Default and a chosen icon leave theirs open.
            EXPECT_EQ(d->result() == QDialog::Accepted, c.closes);
        }
    }
}

// Opening a look dialog writes back what it reads: a settings file that cannot take that write (or
// cannot be read) is told once, with the file and the system's reason, and the dialog opens all the
// same with what could be read; the file stays as it was.
TEST_F(LookDialogTest, AWriteBackThatFailsWhenADialogOpensIsToldOnce) {
    using testing_support::Unwritable;
    // No action is needed here, since constructing the dialog already performs the write under
    // test.
    const struct {
        const char* what;
        std::function<std::unique_ptr<QDialog>()> open;
    } dialogs[] = {
        {"colour", [] { return std::make_unique<frmColorDef>(); }},
        {"scrollbar", [] { return std::make_unique<frmScrollbarDef>(); }},
        {"font", [] { return std::make_unique<frmFontDef>(); }},
        {"icon", [] { return std::make_unique<frmIconDef>(); }},
    };
    for (const auto& d : dialogs) {
        for (const Unwritable kind : testing_support::kUnwritableKinds) {
            SCOPED_TRACE(d.what + std::string(" ") + std::to_string(int(kind)));
            // Leaves keys missing for each of the four dialogs, so each has something to write
            // back on opening.
            writeBytes(QStringLiteral("Mirovant.ini"), alphaWith("ColorBack=1\r\nFontType=Courier\r\n"));
            const QByteArray before = ini();
            m_dialogs.messages.clear();
            // Declared outside the call so that the dialog outlives the time in which the file is
            // blocked.
            std::unique_ptr<QDialog> opened;
            testing_support::whileUnwritable(kind, path(QStringLiteral("Mirovant.ini")), 0,
                                             [&] { opened = d.open(); });
            ASSERT_NE(opened, nullptr);
            expectOneAccessBox(kind);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(ini(), before);
        }
    }
}

} // namespace
