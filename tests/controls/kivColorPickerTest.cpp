/*
 * Exercises a colour chooser dialog and the small field that opens it by filling in boxes, sending
 * mouse events and pressing buttons. A colour travels as one number, red + 256 * green + 65536 *
 * blue: it goes in through LongTransfer, shows in five text boxes and a strip, and comes back
 * through the transfer members on OK. The first fixture works on the dialog alone; the second puts
 * the field on a host widget and runs a scripted step inside the modal chooser. Both depend on a
 * screen override and a language file that outlive a test, so TearDown has to undo them.
 */
#include "controls/ui/kivColorPicker.h"
#include "controls/ui/frmColorPicker.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "support/ModalScript.h"
#include "support/ScriptedHost.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using testing_support::whenModal;

namespace {

class ColorPickerTest : public ::testing::Test {
protected:
    // Runs before a test builds a dialog, because the chooser's texts come from the language file
    // and its expected positions from the fixed 800 by 600 screen.
    void SetUp() override {
        platform::setScreenOverride(QSize(800, 600), 15);
        gLanguageFile = QStringLiteral(MIROVANT_DATA_DIR "/kivryx_en.lng");
    }
    void TearDown() override {
        gLanguageFile.clear();
        platform::clearScreenOverride();
    }

    // A chooser showing a colour, as the colour field opens it.
    std::unique_ptr<frmColorPicker> chooser(qint64 color) {
        auto dialog = std::make_unique<frmColorPicker>();
        // ShowDefColor takes no argument, so the colour has to be in LongTransfer before the call.
        dialog->LongTransfer = double(color);
        dialog->ShowDefColor();
        return dialog;
    }
    // Reads the palette role instead of painted pixels, so it also works on a dialog that was not
    // shown.
    static QColor strip(const frmColorPicker& d) { return d.picNowColor->palette().color(QPalette::Window); }
    // The expected lists in the tests follow this order: red, green, blue, hex, number.
    static QStringList boxes(const frmColorPicker& d) {
        return {d.txtR->text(), d.txtG->text(), d.txtB->text(), d.txtHex->text(), d.txtLong->text()};
    }
    // Sends the event straight to the widget and returns once it is handled. For a move, button is
    // NoButton and held tells what is pressed; for a release, button names the key let go and held
    // no longer contains it.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
        QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Collects the message texts of the whole test in order, so the expected counts below keep
    // growing from step to step.
    testing_support::ScriptedDialogs m_dialogs;
};

TEST_F(ColorPickerTest, ShowsTheGivenColourInEveryView) {
    auto d = chooser(16777215);
    EXPECT_EQ(strip(*d), QColor(255, 255, 255));
    EXPECT_EQ(boxes(*d), QStringList({"255", "255", "255", "#FFFFFF", "16777215"}));
    EXPECT_EQ(d->currentColor(), 16777215);
    // The light bar's top: the red and green of the colour, blue 1.
    const QImage bar = d->picLight->grab().toImage();
    EXPECT_EQ(bar.pixelColor(2, 0), QColor(255, 255, 1));
    EXPECT_EQ(d->windowTitle(), modTools::GetLangText(410));
    // Text 412 may contain '~' where the frame shows a space, so the expected text gets the same
    // replacement.
    EXPECT_EQ(d->fraRGBValue_412->title(), modTools::GetLangText(412).replace(u'~', u' '));
}

TEST_F(ColorPickerTest, BoxChecksOnLeaving) {
    auto d = chooser(0);
    // Typed without '#' and in lower case; the box is rewritten as #FF8000. Red is the low byte of
    // the number: 255 + 128 * 256 = 33023.
    d->txtHex->setText(QStringLiteral("ff8000"));
    d->txtHex_LostFocus();
    EXPECT_EQ(boxes(*d), QStringList({"255", "128", "0", "#FF8000", "33023"}));
    EXPECT_EQ(strip(*d), QColor(255, 128, 0));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());

    // Five digits are not a colour. The message appears, the bad text stays in the box, and the
    // other boxes keep the last good colour.
    d->txtHex->setText(QStringLiteral("#12345"));
    d->txtHex_LostFocus();
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(810));
    EXPECT_EQ(boxes(*d), QStringList({"255", "128", "0", "#12345", "33023"}));

    // 300 is above 255, so green falls back to 0 while the hex box, the number and currentColor()
    // stay as they were. Until the next successful check the RGB boxes and the colour disagree.
    d->txtG->setText(QStringLiteral("300"));
    d->ApplyRGBValues();
    ASSERT_EQ(m_dialogs.messages.size(), 2);
    EXPECT_EQ(m_dialogs.messages[1].text, modTools::GetLangText(812) + QStringLiteral(" (0-255)"));
    EXPECT_EQ(boxes(*d), QStringList({"255", "0", "0", "#12345", "33023"})) << "only green is reset";
    EXPECT_EQ(d->currentColor(), 33023);

    // An empty box counts as 0. Green is still 0 from the failed check before, so the result is
    // black.
    d->txtR->setText(QString());
    d->ApplyRGBValues();
    EXPECT_EQ(boxes(*d), QStringList({"0", "0", "0", "#000000", "0"}));
    EXPECT_EQ(strip(*d), QColor(0, 0, 0));

    // Unlike the hex box, the number box does not keep its bad text but returns to the last value,
    // here 0.
    d->txtLong->setText(QStringLiteral("blue"));
    d->txtLong_LostFocus();
    EXPECT_EQ(m_dialogs.messages.last().text, modTools::GetLangText(811));
    EXPECT_EQ(boxes(*d), QStringList({"0", "0", "0", "#000000", "0"}));

    d->txtLong->setText(QStringLiteral("65280"));
    d->txtLong_LostFocus();
    EXPECT_EQ(boxes(*d), QStringList({"0", "255", "0", "#00FF00", "65280"}));
    // One more than the highest colour, 16777215.
    d->txtLong->setText(QStringLiteral("16777216"));
    d->txtLong_LostFocus();
    EXPECT_EQ(boxes(*d), QStringList({"0", "0", "0", "#000000", "0"})) << "no colour: black";
}

TEST_F(ColorPickerTest, LeavingABoxRunsItsCheckAndAFailedBoxGetsTheFocusBack) {
    auto d = chooser(0);
    d->show();
    d->activateWindow();
    // Focus changes reach the boxes only in an active window; without this wait the checks on
    // leaving would not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->txtHex->setFocus();
    d->txtHex->setText(QStringLiteral("0000ff"));
    // Moving the focus is what triggers the check here, with no direct call: 0000ff is blue 255,
    // so 255 * 65536 = 16711680.
    d->txtLong->setFocus();
    EXPECT_EQ(d->txtLong->text(), QStringLiteral("16711680"));

    d->txtG->setFocus();
    d->txtG->setText(QStringLiteral("x"));
    d->txtB->setFocus();
    EXPECT_EQ(d->txtG->text(), QStringLiteral("0"));
    // Polled instead of tested once, since the focus may come back only after pending events have
    // run.
    QTRY_VERIFY(d->txtG->hasFocus());
    // Entering a box selects its text from the caret on.
    EXPECT_EQ(d->txtG->selectedText(), QStringLiteral("0"));
}

TEST_F(ColorPickerTest, PickingFromSwatchesPaletteAndLightBar) {
    auto d = chooser(0);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    // Swatch row 3, column 3 is #FF8000: a press picks it at once.
    QWidget* swatch = d->picColors[2 * 6 + 2];
    // picColors runs row by row with six swatches to a row, so this one has index 2 * 6 + 2 = 14.
    mouse(swatch, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(boxes(*d), QStringList({"255", "128", "0", "#FF8000", "33023"}));

    // On the palette a press picks nothing; moves with the left button held do.
    const QImage palette = d->picPalette->grab().toImage();
    // The palette image was grabbed before a marker was drawn, so it supplies both the colour
    // expected from the pick and the pixels expected once the marker is gone.
    const QPoint at(100, 40);
    mouse(d->picPalette, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(d->currentColor(), 33023);
    mouse(d->picPalette, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(d->currentColor(), 33023) << "a move without the button";
    mouse(d->picPalette, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    const QColor picked = palette.pixelColor(at);
    EXPECT_EQ(strip(*d), picked);
    EXPECT_EQ(d->txtR->text().toInt(), picked.red());
    EXPECT_EQ(d->txtB->text().toInt(), picked.blue());

    // Releasing leaves the white marker, going up and to the left from the release point.
    mouse(d->picPalette, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    const QImage marked = d->picPalette->grab().toImage();
    // Two sample points 4 pixels from the release point, one on the upward arm and one on the left
    // arm.
    EXPECT_EQ(marked.pixelColor(at.x(), at.y() - 4), QColor(Qt::white));
    EXPECT_EQ(marked.pixelColor(at.x() - 4, at.y()), QColor(Qt::white));
    // A swatch takes the marker away.
    mouse(swatch, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(d->picPalette->grab().toImage().pixelColor(at.x(), at.y() - 4),
              palette.pixelColor(at.x(), at.y() - 4));

    // The light bar shows the current red and green with blue rising downwards.
    const QPoint low(5, platform::twipsToPixelsY(13 * 200));
    mouse(d->picLight, QEvent::MouseMove, low, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(d->txtR->text(), QStringLiteral("255"));
    EXPECT_EQ(d->txtG->text(), QStringLiteral("128"));
    EXPECT_NEAR(d->txtB->text().toInt(), 200, 2);
}

TEST_F(ColorPickerTest, OkGivesTheColourAndCancelSaysSo) {
    auto d = chooser(255);
    d->show();
    QTest::mouseClick(d->cmdOK_908, Qt::LeftButton);
    EXPECT_FALSE(d->IsCanceled);
    EXPECT_EQ(d->LongTransfer, 255);
    EXPECT_EQ(d->HexTransfer, QStringLiteral("#FF0000"));
    EXPECT_EQ(d->RTransfer, 255);
    EXPECT_EQ(d->result(), QDialog::Accepted);

    // A number with an exponent counts whole, in every view and in what OK gives back.
    auto e = chooser(255);
    e->show();
    // 1e3 is 1000 = 232 + 3 * 256, so green becomes 3. Replacing red 232 by 1e2 = 100 then gives
    // 100 + 768 = 868, or #640300.
    e->txtLong->setText(QStringLiteral("1e3"));
    e->txtLong_LostFocus();
    e->txtR->setText(QStringLiteral("1e2"));
    e->ApplyRGBValues();
    EXPECT_EQ(e->txtHex->text(), QStringLiteral("#640300"));
    QTest::mouseClick(e->cmdOK_908, Qt::LeftButton);
    EXPECT_EQ(e->LongTransfer, 100 + 3 * 256);
    EXPECT_EQ(e->RTransfer, 100);
    EXPECT_EQ(e->GTransfer, 3);

    auto c = chooser(255);
    c->show();
    // Changes the colour first, so Cancel is tried with something to discard.
    c->txtLong->setText(QStringLiteral("0"));
    c->txtLong_LostFocus();
    QTest::mouseClick(c->cmdCancel_909, Qt::LeftButton);
    EXPECT_TRUE(c->IsCanceled);
    EXPECT_EQ(c->result(), QDialog::Rejected);
}

// Adds the field on a shown host. The base SetUp has to come first because the twip conversion
// below needs the screen override.
class ColorFieldTest : public ColorPickerTest {
protected:
    void SetUp() override {
        ColorPickerTest::SetUp();
        m_host = std::make_unique<QWidget>();
        m_host->setGeometry(0, 0, 400, 300);
        // The host owns the field, so m_field is a plain pointer that is valid until
        // m_host.reset().
        m_field = new kivColorPicker(m_host.get());
        // At 15 twips per pixel this is a field of 94 by 20 pixels at (20, 20).
        m_field->setGeometry(platform::twipsToPixels(300, 300, 1410, 300));
        m_field->setDefColor(16777215);
        m_host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.get()));
    }
    void TearDown() override {
        // The widgets go first, while the screen override and the language file are still in
        // place.
        m_host.reset();
        ColorPickerTest::TearDown();
    }
    // Opens the chooser with the button and runs a step in it.
    void choose(std::function<void(frmColorPicker*)> step) {
        whenModal([step](QWidget* modal) {
            auto* d = qobject_cast<frmColorPicker*>(modal);
            // Leaves just this lambda on failure, so the step is not run on a null pointer.
            ASSERT_NE(d, nullptr);
            step(d);
        });
        m_field->cmdChoose->click();
    }

    std::unique_ptr<QWidget> m_host;
    kivColorPicker* m_field = nullptr;
};

TEST_F(ColorFieldTest, TakesTheChosenColourOnOkOnly) {
    QSignalSpy closed(m_field, &kivColorPicker::FormClosed);
    choose([](frmColorPicker* d) {
        EXPECT_EQ(d->txtLong->text(), QStringLiteral("16777215"));
        d->txtHex->setText(QStringLiteral("#FF8000"));
        d->txtHex_LostFocus();
        QTest::mouseClick(d->cmdCancel_909, Qt::LeftButton);
    });
    EXPECT_EQ(m_field->DefColor(), 16777215);
    // FormClosed is sent after Cancel too, so a listener has to read DefColor() to learn whether
    // the colour changed.
    EXPECT_EQ(closed.count(), 1);

    choose([](frmColorPicker* d) {
        d->txtHex->setText(QStringLiteral("#FF8000"));
        d->txtHex_LostFocus();
        QTest::mouseClick(d->cmdOK_908, Qt::LeftButton);
    });
    EXPECT_EQ(m_field->DefColor(), 33023);
    EXPECT_EQ(m_field->picColor->palette().color(QPalette::Window), QColor(255, 128, 0));
    EXPECT_EQ(closed.count(), 2);

    choose([](frmColorPicker* d) { QTest::mouseClick(d->cmdOK_908, Qt::LeftButton); });
    EXPECT_EQ(m_field->DefColor(), 33023) << "OK without a change";
    EXPECT_EQ(closed.count(), 3);
}

// Below is preferred as long as field bottom + chooser height stays within the screen: 227 + 20 +
// 353 = 600 still fits, 228 gives 601 and flips to 228 - 353 = -125. The place is not clamped, so
// it may be negative, and x is always the field's own.
TEST_F(ColorFieldTest, ChooserOpensBelowTheFieldOrAboveWhenItWouldNotFit) {
    struct Case {
        QRect field;
        int chooserHeight;
        int screenHeight;
        QPoint place;
    } cases[] = {
        {QRect(100, 50, 94, 20), 353, 600, QPoint(100, 70)},
        {QRect(100, 227, 94, 20), 353, 600, QPoint(100, 247)}, // just fits
        {QRect(100, 228, 94, 20), 353, 600, QPoint(100, 228 - 353)},
        {QRect(700, 500, 94, 20), 353, 600, QPoint(700, 147)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kivColorPicker::chooserPlace(c.field, c.chooserHeight, c.screenHeight), c.place);

    // Puts the host at the lower screen edge, which leaves roughly 260 pixels under the field.
    m_host->move(0, 600 - m_host->height());
    // Lets the move take effect before the global position is read.
    QTest::qWait(20);
    const QPoint fieldTop = m_field->picColor->mapToGlobal(QPoint(0, 0));
    QPoint placed;
    int chooserHeight = 0;
    choose([&](frmColorPicker* d) {
        placed = d->pos();
        chooserHeight = d->height();
        QTest::mouseClick(d->cmdCancel_909, Qt::LeftButton);
    });
    EXPECT_EQ(placed, QPoint(fieldTop.x(), fieldTop.y() - chooserHeight));
}

TEST_F(ColorFieldTest, LayoutPlacesTheButtonInsideTheBoxEdge) {
    // The field is 1410 by 300 twips, so the button ends 55 twips short of its right edge (1410 -
    // 1070 - 285) and of its bottom edge (300 - 245).
    const QRect button = platform::twipsToPixels(1070, 0, 285, 245);
    EXPECT_EQ(m_field->cmdChoose->geometry(), button);
    EXPECT_EQ(m_field->picColor->size(), m_field->size());
    // Repainting must not shift the button, as it would if offsets added up from one paint to the
    // next.
    for (int i = 0; i < 5; ++i)
        m_field->repaint();
    EXPECT_EQ(m_field->cmdChoose->geometry(), button);

    // The offsets take effect through layoutParts(): the width grows from 285 to 315 and the top
    // moves from 0 to 15, while left edge and height stay.
    m_field->BtnWidthOffset = 30;
    m_field->BtnTopOffset = 15;
    m_field->layoutParts();
    EXPECT_EQ(m_field->cmdChoose->geometry(), platform::twipsToPixels(1070, 15, 315, 245));

    // Too low a control keeps its parts as they were.
    auto* low = new kivColorPicker(m_host.get());
    // Read before the resize, so it holds the geometry from construction. The new height of 195
    // twips is 13 pixels.
    const QRect designed = low->cmdChoose->geometry();
    low->setGeometry(platform::twipsToPixels(0, 0, 1410, 195));
    low->show();
    low->layoutParts();
    EXPECT_EQ(low->cmdChoose->geometry(), designed);

    m_field->setFieldEnabled(false);
    EXPECT_FALSE(m_field->cmdChoose->isEnabled());
}

} // namespace
