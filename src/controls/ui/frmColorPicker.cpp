/*
 * Every pick and every text check ends in one colour number, which goes to the strip, to
 * m_CurrentColor and to the boxes. The palette, light bar and swatches pass their number to
 * pickColor, while typed text is checked when eventFilter sees its box lose the focus. The order
 * of updates matters: the red, green and blue boxes are filled from m_CurrentColor, and the hex
 * text is then built from those boxes. A failed check sends the focus back through a zero timer,
 * with m_refusing holding off other checks until then. OK hands back what the boxes hold, not
 * m_CurrentColor.
 */
#include "controls/ui/frmColorPicker.h"

#include "controls/ColorValues.h"
#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modTools.h"
#include "core/ui/TranslateForm.h"
#include "platform/Dialogs.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

using controls::placed;

namespace {

constexpr int kCaptionText = 410;
constexpr int kMarkerTwips = 120;

// A box that shows a colour as its background.
void fill(QWidget* box, const QColor& color) {
    QPalette p = box->palette();
    p.setColor(QPalette::Window, color);
    box->setPalette(p);
    // A plain child widget lets its parent show through, so without this the new palette colour
    // would stay invisible.
    box->setAutoFillBackground(true);
}

// The spectrum: its picture, and a marker where the left button was last released. Moves with the
// left button held pick the pixel under the pointer; the press itself picks nothing.
class PaletteBox : public QWidget {
public:
    PaletteBox(frmColorPicker* dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {
        m_picture = controls::paletteImage();
        // The box takes its picture's size.
        resize(m_picture.size());
        // Qt no longer erases the box before painting, so paintEvent has to cover all of it. That
        // is why it fills the rectangle before it draws the picture.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void clearMarker() {
        // Drag moves call this again and again; the test saves a repaint when no marker is shown.
        if (m_hasMarker) {
            m_hasMarker = false;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        p.drawImage(0, 0, m_picture);
        if (m_hasMarker) {
            p.setPen(QPen(Qt::white, 2));
            // The two arms run up and to the left, so the released point is the lower right corner
            // of the marker.
            p.drawLine(m_marker, m_marker - QPoint(0, platform::twipsToPixelsY(kMarkerTwips)));
            p.drawLine(m_marker, m_marker - QPoint(platform::twipsToPixelsX(kMarkerTwips), 0));
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A move event names no button of its own, so the held state is read from buttons(). The
        // release handler below asks button() instead, for the one that just went up.
        if (!(event->buttons() & Qt::LeftButton))
            return;
        // This comes before the bounds test, so dragging outside the picture also removes the
        // marker.
        m_dialog->clearMarker();
        const QPoint at = event->position().toPoint();
        // Outside the picture there is nothing to pick.
        if (m_picture.rect().contains(at))
            m_dialog->pickColor(controls::numberOfColor(m_picture.pixelColor(at)));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
            return;
        m_marker = event->position().toPoint();
        m_hasMarker = true;
        update();
    }

private:
    frmColorPicker* m_dialog;
    QImage m_picture;
    QPoint m_marker;
    bool m_hasMarker = false;
};

// The light bar: white until the dialog draws its gradient; moves with the left button held pick
// its pixel.
class LightBar : public QWidget {
public:
    LightBar(frmColorPicker* dialog, QWidget* parent) : QWidget(parent), m_dialog(dialog) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    void draw(int red, int green) {
        // The image gets the bar's present size, and drawing outside it is clipped. Its format has
        // no alpha, so a pixel read back by a drag is an opaque colour.
        m_picture = QImage(size(), QImage::Format_RGB32);
        m_picture.fill(Qt::white);
        QPainter p(&m_picture);
        const int right = platform::twipsToPixelsX(245);
        for (int i = 1; i <= 254; ++i) {
            // Step i stands 13 * i twips down: 13 for the first, 26 for the second. At 15 twips a
            // pixel that is less than a pixel apart, so the two-pixel pen leaves no white gaps and
            // later lines partly cover earlier ones.
            p.setPen(QPen(controls::colorOfNumber(controls::lightBarColor(red, green, i)), 2));
            const int y = platform::twipsToPixelsY(13 * i);
            p.drawLine(0, y, right, y);
        }
        update();
    }
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (m_picture.isNull())
            p.fillRect(rect(), Qt::white);
        else
            p.drawImage(0, 0, m_picture);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Before the first draw the bar is plain white with no image behind it, so there is no
        // pixel to read.
        if (!(event->buttons() & Qt::LeftButton) || m_picture.isNull())
            return;
        m_dialog->clearMarker();
        const QPoint at = event->position().toPoint();
        // The pixel is read before pickColor runs. That matters because pickColor redraws this
        // same image through UpdateRGBValues.
        if (m_picture.rect().contains(at))
            m_dialog->pickColor(controls::numberOfColor(m_picture.pixelColor(at)));
    }

private:
    frmColorPicker* m_dialog;
    QImage m_picture;
};

// One swatch: a press with the left button and every move with it held pick its colour.
class Swatch : public QWidget {
public:
    Swatch(frmColorPicker* dialog, qint64 color, QWidget* parent)
        : QWidget(parent), m_dialog(dialog), m_color(color) {
        fill(this, controls::colorOfNumber(color));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            pick();
    }
    // Qt keeps sending moves to the widget that was pressed, so dragging from one swatch over
    // another still picks the first one's colour.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton)
            pick();
    }

private:
    void pick() {
        m_dialog->clearMarker();
        m_dialog->pickColor(m_color);
    }
    frmColorPicker* m_dialog;
    qint64 m_color;
};

// A box's number read as the checks on leaving it read it ("1e3" is 1000), so what OK hands back
// is the colour every view shows.
double boxValue(const QLineEdit* box) {
    const QString text = box->text();
    return controls::numberOfText(text).value_or(core::leadingNumber(text));
}

int boxNumber(const QLineEdit* box) {
    // The cast alone would cut a fraction off, turning 2.7 into 2, so the value is rounded first.
    return int(core::roundHalfEven(boxValue(box)));
}

} // namespace

frmColorPicker::frmColorPicker(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmColorPicker"));
    controls::makeFixedDialog(this, 5295, 5295);

    // The palette has already sized itself to its picture, so it is only moved here, while the
    // light bar is given a width and height.
    picPalette = new PaletteBox(this, this);
    picPalette->setObjectName(QStringLiteral("picPalette"));
    picPalette->move(platform::twipsToPixelsX(75), platform::twipsToPixelsY(60));
    picLight = placed(new LightBar(this, this), "picLight", 2835, 60, 230, 2850);

    // The swatches keep the numbers of their control array: 0 to 29, then 32 to 49.
    constexpr int kLefts[controls::kSwatchColumns] = {3165, 3525, 3885, 4245, 4605, 4965};
    constexpr int kTops[controls::kSwatchRows] = {75, 450, 825, 1200, 1575, 1935, 2295, 2655};
    for (int row = 0; row < controls::kSwatchRows; ++row) {
        for (int column = 0; column < controls::kSwatchColumns; ++column) {
            const int n = row * controls::kSwatchColumns + column;
            auto* swatch = placed(new Swatch(this, controls::swatchColor(row, column), this), "picColors",
                                  kLefts[column], kTops[row], 255, 255);
            // Row 4, column 5 gives n = 29 and keeps Index 29; the next swatch, row 5, column 0,
            // gives n = 30 and gets Index 32. The position in picColors stays n, so the two differ
            // from there on.
            swatch->setProperty("Index", n < 30 ? n : n + 2);
            picColors.append(swatch);
        }
    }

    lblChosenColor_411 = placed(new QLabel(this), "lblChosenColor_411", 90, 2985, 1575, 255);
    picNowColor = placed(new QWidget(this), "picNowColor", 75, 3210, 5145, 345);

    fraRGBValue_412 = placed(new QGroupBox(this), "fraRGBValue_412", 75, 3675, 2055, 930);
    lblRed_413 = placed(new QLabel(fraRGBValue_412), "lblRed_413", 135, 270, 630, 240);
    lblGreen_414 = placed(new QLabel(fraRGBValue_412), "lblGreen_414", 765, 270, 630, 240);
    lblBlue_415 = placed(new QLabel(fraRGBValue_412), "lblBlue_415", 1410, 270, 630, 240);
    txtR = placed(new QLineEdit(fraRGBValue_412), "txtR", 135, 510, 495, 285);
    txtG = placed(new QLineEdit(fraRGBValue_412), "txtG", 765, 510, 495, 285);
    txtB = placed(new QLineEdit(fraRGBValue_412), "txtB", 1410, 510, 495, 285);
    fraHexValue_416 = placed(new QGroupBox(this), "fraHexValue_416", 2280, 3675, 1395, 930);
    txtHex = placed(new QLineEdit(fraHexValue_416), "txtHex", 135, 510, 1110, 285);
    fraLongValue_417 = placed(new QGroupBox(this), "fraLongValue_417", 3825, 3675, 1395, 930);
    txtLong = placed(new QLineEdit(fraLongValue_417), "txtLong", 135, 525, 1110, 285);

    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 75, 4725, 2520, 495);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 2700, 4725, 2520, 495);
    connect(cmdOK_908, &kivA3DButton::Click, this, &frmColorPicker::cmdOK_Click);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &frmColorPicker::cmdCancel_Click);

    // eventFilter treats a watched line edit other than txtLong and txtHex as one of the red,
    // green and blue boxes. A further box added here needs its own branch there.
    for (QLineEdit* box : {txtR, txtG, txtB, txtHex, txtLong})
        box->installEventFilter(this);
    controls::resetButtonsOnMouseMoves(this, {fraRGBValue_412, fraHexValue_416, fraLongValue_417});

    // This comes last, when the labels, frames and buttons that take texts exist.
    modTools::TranslateForm(this, kCaptionText);
}

void frmColorPicker::ShowDefColor() {
    // Fifteen digits keep a colour number whole: 16777215 stays as it is, where the default six
    // would give 1.67772e+07.
    txtLong->setText(QString::number(LongTransfer, 'g', 15));
    txtLong_LostFocus();
}

void frmColorPicker::pickColor(qint64 color) {
    showInStrip(color);
    m_CurrentColor = color;
    txtLong->setText(QString::number(color));
    // m_CurrentColor must be set before this call, which splits it into the three boxes.
    // UpdateHexValue must follow, because it reads those boxes; swapped, the hex box would show
    // the previous colour.
    UpdateRGBValues();
    UpdateHexValue();
}

void frmColorPicker::clearMarker() {
    // The cast relies on the constructor having put a PaletteBox in picPalette. The member is a
    // plain QWidget because the class is local to this source file.
    static_cast<PaletteBox*>(picPalette)->clearMarker();
}

void frmColorPicker::txtLong_LostFocus() {
    const controls::DecimalCheck check = controls::checkDecimalText(txtLong->text());
    if (check.messageId)
        note(check.messageId);
    // The message and the reset are separate results of the check. Unlike the other two checks,
    // this one does not stop after a refusal: the views go on to take check.color.
    if (check.reset)
        refuse(txtLong);
    showInStrip(check.color);
    m_CurrentColor = check.color;
    UpdateRGBValues();
    UpdateHexValue();
}

void frmColorPicker::txtHex_LostFocus() {
    const controls::HexCheck check = controls::checkHexText(txtHex->text());
    // The text goes back into the box even when it is rejected. A rejected text is not replaced by
    // "0", so it can be corrected, and the other views keep the earlier colour.
    txtHex->setText(check.text);
    if (!check.accepted) {
        note(check.messageId);
        refocus(txtHex);
        return;
    }
    txtLong->setText(QString::number(check.color));
    showInStrip(check.color);
    m_CurrentColor = check.color;
    // The hex box keeps the text as typed.
    UpdateRGBValues();
}

void frmColorPicker::ApplyRGBValues() {
    // The order must match the texts passed to the check, since emptied and failedBox are indexes
    // into this array. A negative failedBox means that no box failed.
    QLineEdit* boxes[3] = {txtR, txtG, txtB};
    const controls::RgbCheck check = controls::checkRgbTexts({txtR->text(), txtG->text(), txtB->text()});
    for (int box : check.emptied)
        boxes[box]->setText(QStringLiteral("0"));
    if (check.failedBox >= 0) {
        note(check.messageId, check.messageSuffix);
        refuse(boxes[check.failedBox]);
        return;
    }
    drawLightBar(check.parts.red, check.parts.green);
    // The hex text comes from the boxes, so it is right even though m_CurrentColor is set further
    // down. The three boxes themselves are not rewritten and keep the text as typed.
    UpdateHexValue();
    showInStrip(check.color);
    m_CurrentColor = check.color;
    txtLong->setText(QString::number(check.color));
}

void frmColorPicker::UpdateRGBValues() {
    const controls::Rgb parts = controls::splitColor(m_CurrentColor);
    txtR->setText(QString::number(parts.red));
    txtG->setText(QString::number(parts.green));
    txtB->setText(QString::number(parts.blue));
    // The bar's gradient depends on red and green, so it is redrawn whenever these boxes are
    // filled.
    drawLightBar(parts.red, parts.green);
}

void frmColorPicker::UpdateHexValue() {
    txtHex->setText(
        modTools::ColorToHtml(controls::packColor(boxNumber(txtR), boxNumber(txtG), boxNumber(txtB))));
}

void frmColorPicker::drawLightBar(int red, int green) {
    static_cast<LightBar*>(picLight)->draw(red, green);
}

void frmColorPicker::showInStrip(qint64 color) {
    fill(picNowColor, controls::colorOfNumber(color));
}

void frmColorPicker::note(int textId, const QString& suffix) {
    platform::dialogs().messageBox(modTools::GetLangText(textId) + suffix, platform::MsgIcon::Information,
                                   platform::MsgButtons::Ok);
}

void frmColorPicker::refuse(QLineEdit* box) {
    box->setText(QStringLiteral("0"));
    refocus(box);
}

void frmColorPicker::refocus(QLineEdit* box) {
    // After the focus change under way has ended; the box that gets the focus meanwhile is not checked.
    QPointer<QLineEdit> target(box);
    // Leaving txtLong for txtHex with a bad number puts the focus in txtHex for a moment. When the
    // timer takes it away again, this flag keeps txtHex from being checked and raising a second
    // message.
    m_refusing = true;
    // With the dialog as context, the call is dropped if the dialog is destroyed first; the
    // QPointer covers the box in the same way.
    QTimer::singleShot(0, this, [this, target] {
        if (target)
            target->setFocus(Qt::OtherFocusReason);
        // setFocus delivers the other box's focus-out before it returns, so the flag may be
        // lowered only now.
        m_refusing = false;
    });
}

bool frmColorPicker::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    // A box that refocus brings back arrives with OtherFocusReason and is selected whole, so
    // typing replaces the refused text.
    if (event->type() == QEvent::FocusIn) {
        // From the caret to the end. A box whose text was set keeps its caret at the start, so it
        // is all selected; a click places the caret first.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            box->setSelection(box->cursorPosition(), int(box->text().size()));
        else
            box->selectAll();
        // False lets the line edit handle the event too, which it needs to show its caret.
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming up (a note, a menu) does not leave the box.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || m_refusing)
            return false;
        if (box == txtLong)
            txtLong_LostFocus();
        else if (box == txtHex)
            txtHex_LostFocus();
        else
            ApplyRGBValues();
    }
    return QDialog::eventFilter(watched, event);
}

void frmColorPicker::cmdOK_Click() {
    IsCanceled = false;
    // The buttons take the focus when clicked, so the check of the box being left has started
    // before this reads the texts. The numbers travel as doubles and are not rounded here.
    LongTransfer = boxValue(txtLong);
    HexTransfer = txtHex->text();
    RTransfer = boxValue(txtR);
    GTransfer = boxValue(txtG);
    BTransfer = boxValue(txtB);
    accept();
}

void frmColorPicker::cmdCancel_Click() {
    IsCanceled = true;
    // The base version is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

// Escape and the window's close button both come through here, so they set IsCanceled as the
// button does, even after an earlier OK. The transfer values stay as they were.
void frmColorPicker::reject() {
    cmdCancel_Click();
}
