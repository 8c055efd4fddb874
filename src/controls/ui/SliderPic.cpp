/*
 * Composes a slider from three pictures and turns mouse input into a whole position. Setters that
 * change the geometry run placePointer, which derives the pointer's offset from the position, and
 * Relayout, which computes the other offsets and the total size; Relayout ends in DrawSlider,
 * which builds m_picture and the widget's mask. paintEvent merely copies m_picture, so a change
 * shows after DrawSlider has run. Presses and drags go the other way through moveTo: mouse
 * coordinate to pointer offset and position, then DrawSlider.
 */
#include "controls/ui/SliderPic.h"

#include "controls/ui/modSliderPic.h"
#include "core/Numbers.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace {

const QColor kDefaultMask(0xC0, 0xC0, 0xC0);

// The pictures draw opaquely: whatever alpha a loaded file brings is dropped.
QImage opaque(const QImage& picture) {
    return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
}

int clampToInt(long long value) {
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int rounded(double value) {
    return clampToInt(core::roundHalfEven(value));
}

// Colour numbers as the slider compares and changes them: red in the lowest byte.
long long colourNumber(QRgb pixel) {
    return qRed(pixel) + qGreen(pixel) * 256LL + qBlue(pixel) * 65536LL;
}

// Undoes colourNumber: 16711935 (255 + 255 * 65536) gives red 255, green 0, blue 255.
QRgb pixelOf(long long number) {
    return qRgb(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

// The built-in pictures of a new slider: a sunken groove, a dark fill and a raised pointer.
QImage builtInTrack(QColor inside) {
    QImage track(30, 5, QImage::Format_RGB32);
    track.fill(inside);
    for (int x = 0; x < track.width(); ++x) {
        track.setPixel(x, 0, qRgb(128, 128, 128));
        track.setPixel(x, 4, qRgb(255, 255, 255));
    }
    return track;
}

QImage builtInPointer() {
    QImage pointer(6, 17, QImage::Format_RGB32);
    pointer.fill(QColor(212, 208, 200));
    QPainter p(&pointer);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, 0, 4, 0);
    p.drawLine(0, 0, 0, 15);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(5, 0, 5, 16);
    p.drawLine(0, 16, 5, 16);
    return pointer;
}

} // namespace

// The picture sizes must be copied before placePointer and Relayout, which work from these members
// and not from the images.
SliderPic::SliderPic(QWidget* parent) : QWidget(parent), m_maskColor(kDefaultMask) {
    setFocusPolicy(Qt::StrongFocus);
    m_imageSlider = builtInTrack(QColor(236, 233, 216));
    m_imageLeft = builtInTrack(QColor(49, 106, 197));
    m_imagePointer = builtInPointer();
    m_sliderWidth = m_imageSlider.width();
    m_sliderHeight = m_imageSlider.height();
    m_pointerWidth = m_imagePointer.width();
    m_pointerHeight = m_imagePointer.height();
    placePointer();
    Relayout();
}

SliderPic::~SliderPic() = default;

void SliderPic::setSliderEnabled(bool value) {
    m_enabled = value;
    setEnabled(value);
    Relayout();
}

// The orientation decides which coordinate pointerAlong refers to. placePointer then renews the
// coordinate along the track and Relayout the one across it, so neither keeps a value from the old
// axis.
void SliderPic::setOrientation(int value) {
    m_orientation = value;
    placePointer();
    Relayout();
}

void SliderPic::setCurPosition(int value) {
    m_curPosition = std::clamp(value, m_min, m_max);
    placePointer();
    Relayout();
}

// Min < Max must hold for the divisions by the range and for std::clamp. When both ends move up,
// set Max first: going from 0..10 to 20..30, setMin(20) is refused while Max is still 10.
SliderPic::Error SliderPic::setMin(int value) {
    if (value >= m_max)
        return {513, QStringLiteral("ActiveSlider"), QStringLiteral("Minimum must be less than Maximum")};
    m_min = value;
    m_curPosition = std::max(m_curPosition, m_min);
    placePointer();
    Relayout();
    return {};
}

SliderPic::Error SliderPic::setMax(int value) {
    if (value <= m_min)
        return {514, QStringLiteral("ActiveSlider"), QStringLiteral("Maximum must be greater than Minimum")};
    m_max = value;
    m_curPosition = std::min(m_curPosition, m_max);
    placePointer();
    Relayout();
    return {};
}

void SliderPic::setImageSlider(const QImage& picture) {
    m_imageSlider = opaque(picture);
    m_sliderWidth = m_imageSlider.width();
    m_sliderHeight = m_imageSlider.height();
    // A new track length puts the pointer on the position again, so it never stands off the track.
    placePointer();
    Relayout();
}

void SliderPic::setImageLeft(const QImage& picture) {
    m_imageLeft = opaque(picture);
}

void SliderPic::setImagePointer(const QImage& picture) {
    m_imagePointer = opaque(picture);
    m_pointerWidth = m_imagePointer.width();
    m_pointerHeight = m_imagePointer.height();
    placePointer();
    Relayout();
}

void SliderPic::setBackStyle(int value) {
    m_backStyle = value;
    Relayout();
}

// Alpha is dropped because the mask colour is compared with the pixels of opaque pictures.
void SliderPic::setMaskColor(const QColor& color) {
    m_maskColor = QColor(color.rgb());
    Relayout();
}

void SliderPic::setDisabledStyle(int value) {
    m_disabledStyle = value;
    DrawSlider();
}

void SliderPic::setDisabledIntense(int value) {
    if (value < 0 || value > 85)
        return;
    m_disabledIntense = value;
    DrawSlider();
}

// The result counts from the track's start, not from the widget's edge. With 0..100 on a track of
// 204, position 25 gives 51, or (25 - 100) * 204 / -100 = 153 when reversed. Doubles keep the
// products from overflowing int.
int SliderPic::PositionToPixel(int position) const {
    const double p = position;
    const double range = double(m_max) - m_min;
    if (range == 0)
        return 0;
    switch (m_orientation) {
    case Horizontal:
        return rounded((p - m_min) * m_sliderWidth / range);
    case HorizontalReversed:
        return rounded((p - m_max) * m_sliderWidth / -range);
    case Vertical:
        return rounded((p - m_min) * m_sliderHeight / range);
    case VerticalReversed:
        return rounded((p - m_max) * m_sliderHeight / -range);
    default:
        return 0;
    }
}

// Takes a widget coordinate, so the track's start comes off first: with the track at x 6, 204
// long, and a range of 0..100, x 57 gives 51 / 204 = a quarter, position 25. Coordinates off the
// track give positions outside the range; moveTo clamps beforehand.
int SliderPic::PixelToPosition(double coordinate) const {
    const double range = double(m_max) - m_min;
    // A track without length has one place: its start.
    auto along = [](double offset, int length) { return length == 0 ? 0.0 : offset / length; };
    switch (m_orientation) {
    case Horizontal:
        return rounded(m_min + along(coordinate - m_sliderX, m_sliderWidth) * range);
    case HorizontalReversed:
        return rounded(m_max - along(coordinate - m_sliderX, m_sliderWidth) * range);
    case Vertical:
        return rounded(m_min + along(coordinate - m_sliderY, m_sliderHeight) * range);
    case VerticalReversed:
        return rounded(m_max - along(coordinate - m_sliderY, m_sliderHeight) * range);
    default:
        return 0;
    }
}

void SliderPic::placePointer() {
    pointerAlong() = PositionToPixel(m_curPosition);
}

namespace {

// The measures of one orientation, named for the axis along the track and the one across it.
struct Axes {
    // The references bind to the slider's own members, so layOut writes its results straight into
    // them. Relayout fills this by order, swapping width with height and x with y for vertical
    // tracks.
    int trackAlong, trackAcross, pointerAlong, pointerAcross;
    int &trackStart, &trackAcrossAt, &pointerAcrossAt, &totalAlong, &totalAcross;
};

// Across, the narrower of track and pointer is centred on the wider; along, the track starts half a
// pointer in and the control is a pointer longer than the track.
void layOut(const Axes& a) {
    // A dialog track 25 high and a pointer 21 high put the pointer at 2 and the track at 0, with a
    // total of 25.
    if (a.pointerAcross < a.trackAcross) {
        a.pointerAcrossAt = rounded((a.trackAcross - a.pointerAcross) / 2.0);
        a.trackAcrossAt = 0;
        a.totalAcross = a.trackAcross;
    } else {
        a.trackAcrossAt = rounded((a.pointerAcross - a.trackAcross) / 2.0);
        a.pointerAcrossAt = 0;
        a.totalAcross = a.pointerAcross;
    }
    // The extra pointer length leaves half a pointer free at both ends. An offset of 0 therefore
    // puts the pointer's centre on the track's start, and the full track length puts it on the
    // track's end.
    a.totalAlong = a.pointerAlong + a.trackAlong;
    a.trackStart = rounded(a.pointerAlong / 2.0);
}

} // namespace

void SliderPic::Relayout() {
    if (horizontal())
        layOut({m_sliderWidth, m_sliderHeight, m_pointerWidth, m_pointerHeight, m_sliderX, m_sliderY,
                m_pointerY, m_totalWidth, m_totalHeight});
    else
        layOut({m_sliderHeight, m_sliderWidth, m_pointerHeight, m_pointerWidth, m_sliderY, m_sliderX,
                m_pointerX, m_totalHeight, m_totalWidth});
    // The totals must be set by now: resizeEvent compares the new size with them and calls
    // Relayout again if they differ.
    setFixedSize(m_totalWidth, m_totalHeight);
    DrawSlider();
}

// The order is the stacking order: mask colour as background, track, fill, pointer. A total width
// or height of 0 gives a null canvas, and nothing is drawn.
void SliderPic::DrawSlider() {
    QImage canvas(std::max(m_totalWidth, 0), std::max(m_totalHeight, 0), QImage::Format_RGB32);
    canvas.fill(m_maskColor);
    if (!canvas.isNull()) {
        if (!m_imageSlider.isNull()) {
            QPainter p(&canvas);
            p.drawImage(m_sliderX, m_sliderY, m_imageSlider);
        }
        // Style 1 snaps the pointer before the fill is drawn, because the fill's length depends on
        // the pointer's offset.
        if (m_style == 1)
            placePointer();
        if (!m_imageLeft.isNull()) {
            const double x = m_sliderX, y = m_sliderY, px = m_pointerX, py = m_pointerY;
            switch (m_orientation) {
            case Horizontal:
                modSliderPic::BlitTransparent(canvas, x, y, px, m_sliderHeight, m_imageLeft, 0, 0,
                                              m_maskColor);
                break;
            // The filled part runs from the pointer's centre to the far end. The source offset
            // moves along with it, so the fill picture stays in line with the track: x 6, offset
            // 51 and an 11 pixel pointer read from 51.5.
            case HorizontalReversed:
                modSliderPic::BlitTransparent(canvas, x + px, y, m_sliderWidth - px, m_sliderHeight,
                                              m_imageLeft, x + px - m_pointerWidth / 2.0, 0, m_maskColor);
                break;
            case Vertical:
                modSliderPic::BlitTransparent(canvas, x, y, m_sliderWidth, py, m_imageLeft, 0, 0,
                                              m_maskColor);
                break;
            case VerticalReversed:
                modSliderPic::BlitTransparent(canvas, x, y + py, m_sliderWidth, m_sliderHeight - py,
                                              m_imageLeft, 0, y + py - m_pointerHeight / 2.0, m_maskColor);
                break;
            default:
                break;
            }
        }
        if (!m_imagePointer.isNull())
            modSliderPic::BlitTransparent(canvas, m_pointerX, m_pointerY, m_pointerWidth, m_pointerHeight,
                                          m_imagePointer, 0, 0, m_maskColor);
    }
    // The disabled look works on this fresh drawing, so repeated draws don't add up. It comes
    // before the mask is cut, which needs the final colours.
    m_picture = canvas;
    if (!m_enabled)
        applyDisabledLook();

    // See-through pixels let the mouse through to the window as well.
    if (m_backStyle == 0 && !m_picture.isNull())
        setMask(QBitmap::fromImage(m_picture.createMaskFromColor(m_maskColor.rgb(), Qt::MaskInColor)));
    else
        clearMask();
    update();
}

void SliderPic::applyDisabledLook() {
    const int d = m_disabledStyle == 1 ? -m_disabledIntense : m_disabledIntense;
    const long long mask = colourNumber(m_maskColor.rgb());
    // Dark channels change two and a half times as much as bright ones: with d = 20, 100 becomes
    // 150, 200 becomes 220, and 250 stops at 255.
    auto change = [d](int v) {
        const long long changed = v >= 128 ? v + d : core::roundHalfEven(v + 2.5 * d);
        return int(std::clamp<long long>(changed, 0, 255));
    };
    for (int y = 0; y < m_picture.height(); ++y) {
        for (int x = 0; x < m_picture.width(); ++x) {
            const QRgb pixel = m_picture.pixel(x, y);
            // Mask-coloured pixels stay as they are; changed, they would no longer match the mask
            // and would show.
            if (colourNumber(pixel) == mask)
                continue;
            long long number =
                colourNumber(qRgb(change(qRed(pixel)), change(qGreen(pixel)), change(qBlue(pixel))));
            // A changed pixel must not turn see-through.
            if (number == mask)
                number = mask + 1;
            m_picture.setPixel(x, y, pixelOf(number));
        }
    }
}

void SliderPic::moveTo(double coordinate) {
    const int start = horizontal() ? m_sliderX : m_sliderY;
    const int length = horizontal() ? m_sliderWidth : m_sliderHeight;
    const double c = std::clamp(coordinate, double(start), double(start) + length);
    // An offset counted from the track's start centres the pointer under the mouse: with the start
    // at 6, x 57 gives offset 51.
    pointerAlong() = rounded(c - start);
    int newPosition = PixelToPosition(c);
    // Handlers still see the old CurPosition here. One that calls setCurPosition is overruled by
    // the assignment below; it has to change newPosition.
    emit PositionChanged(m_curPosition, newPosition);
    m_curPosition = std::clamp(newPosition, m_min, m_max);
    DrawSlider();
}

void SliderPic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void SliderPic::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (size() != QSize(m_totalWidth, m_totalHeight))
        Relayout();
}

void SliderPic::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseDown(event->button(), event->modifiers(), qFloor(at.x()), qFloor(at.y()));
    m_pressed = true;
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton || m_imagePointer.isNull())
        return;
    const double c = horizontal() ? at.x() : at.y();
    const int offset = pointerAlong();
    const int length = horizontal() ? m_pointerWidth : m_pointerHeight;
    // A press on the pointer allows dragging without moving it. A press elsewhere jumps there but
    // leaves dragging off until the pointer itself is pressed.
    if (c > offset && c < offset + length) {
        (horizontal() ? m_noDragH : m_noDragV) = false;
        return;
    }
    moveTo(c);
}

void SliderPic::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseMove(event->buttons(), event->modifiers(), qFloor(at.x()), qFloor(at.y()));
    if (event->buttons() != Qt::LeftButton || m_imagePointer.isNull())
        return;
    // Qt paints between two moves, so the window follows the drag without a yield here.
    if (horizontal() ? m_noDragH : m_noDragV)
        return;
    moveTo(horizontal() ? at.x() : at.y());
}

void SliderPic::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseUp(event->button(), event->modifiers(), qFloor(at.x()), qFloor(at.y()));
    // Both flags are set, so a drag ends even if the orientation changed during it.
    if (event->button() == Qt::LeftButton)
        m_noDragH = m_noDragV = true;
    const bool click = m_pressed && rect().contains(at.toPoint());
    m_pressed = false;
    if (click)
        emit Click();
}

// m_pressed stays false here, so the release that follows a double click raises no second Click.
void SliderPic::mouseDoubleClickEvent(QMouseEvent*) {
    // The second press of a double click is no new press: it neither jumps nor starts a drag.
    emit DblClick();
}

void SliderPic::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), event->modifiers());
    // Keys without text, such as the arrows, raise KeyDown alone.
    if (!event->text().isEmpty())
        emit KeyPress(event->text());
    // The base class ignores the key, so it travels on to the parent; a dialog still gets its
    // Escape.
    QWidget::keyPressEvent(event);
}

void SliderPic::keyReleaseEvent(QKeyEvent* event) {
    emit KeyUp(event->key(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}
