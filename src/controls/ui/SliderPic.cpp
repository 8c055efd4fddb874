// A first, plain form of the slider: positions, limits, pictures, the jump and the drag with
// PositionChanged before each change. The disabled look and the see-through drawing come with the
// slider's own work.
#include "controls/ui/SliderPic.h"

#include "core/Numbers.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

SliderPic::SliderPic(QWidget* parent) : QWidget(parent), m_maskColor(0xC0, 0xC0, 0xC0) {
    QImage track(30, 5, QImage::Format_RGB32);
    track.fill(QColor(0x80, 0x80, 0x80));
    QImage fill(30, 5, QImage::Format_RGB32);
    fill.fill(QColor(0x30, 0x60, 0xA0));
    QImage pointer(6, 17, QImage::Format_RGB32);
    pointer.fill(QColor(0x40, 0x40, 0x40));
    m_imageSlider = track;
    m_imageLeft = fill;
    m_imagePointer = pointer;
    Relayout();
}

SliderPic::~SliderPic() = default;

void SliderPic::setSliderEnabled(bool value) {
    m_enabled = value;
    Relayout();
}

void SliderPic::setOrientation(int value) {
    m_orientation = value;
    Relayout();
}

void SliderPic::setCurPosition(int value) {
    m_curPosition = std::clamp(value, m_min, std::max(m_min, m_max));
    Relayout();
}

SliderPic::Error SliderPic::setMin(int value) {
    if (value >= m_max)
        return {513, QStringLiteral("ActiveSlider"), QStringLiteral("Minimum must be less than Maximum")};
    m_min = value;
    setCurPosition(m_curPosition);
    return {};
}

SliderPic::Error SliderPic::setMax(int value) {
    if (value <= m_min)
        return {514, QStringLiteral("ActiveSlider"), QStringLiteral("Maximum must be greater than Minimum")};
    m_max = value;
    setCurPosition(m_curPosition);
    return {};
}

void SliderPic::setImageSlider(const QImage& picture) {
    m_imageSlider = picture;
    Relayout();
}

void SliderPic::setImageLeft(const QImage& picture) {
    m_imageLeft = picture;
}

void SliderPic::setImagePointer(const QImage& picture) {
    m_imagePointer = picture;
    Relayout();
}

void SliderPic::setBackStyle(int value) {
    m_backStyle = value;
    Relayout();
}

void SliderPic::setMaskColor(const QColor& color) {
    m_maskColor = color;
    Relayout();
}

void SliderPic::setDisabledStyle(int value) {
    m_disabledStyle = value;
    update();
}

void SliderPic::setDisabledIntense(int value) {
    if (value >= 0 && value <= 85)
        m_disabledIntense = value;
    update();
}

int SliderPic::PositionToPixel(int position) const {
    if (m_max == m_min)
        return 0;
    return static_cast<int>(
        core::roundHalfEven(double(position - m_min) * m_sliderWidth / double(m_max - m_min)));
}

int SliderPic::PixelToPosition(double coordinate) const {
    if (m_sliderWidth == 0)
        return m_min;
    return static_cast<int>(
        core::roundHalfEven(m_min + (coordinate - m_sliderX) * (m_max - m_min) / double(m_sliderWidth)));
}

void SliderPic::placePointer() {
    m_pointerX = PositionToPixel(m_curPosition);
}

void SliderPic::Relayout() {
    m_sliderWidth = m_imageSlider.width();
    m_sliderHeight = m_imageSlider.height();
    m_pointerWidth = m_imagePointer.width();
    m_pointerHeight = m_imagePointer.height();
    m_sliderX = static_cast<int>(core::roundHalfEven(m_pointerWidth / 2.0));
    m_sliderY = std::max(0, static_cast<int>(core::roundHalfEven((m_pointerHeight - m_sliderHeight) / 2.0)));
    m_pointerY = std::max(0, static_cast<int>(core::roundHalfEven((m_sliderHeight - m_pointerHeight) / 2.0)));
    m_totalWidth = m_pointerWidth + m_sliderWidth;
    m_totalHeight = std::max(m_sliderHeight, m_pointerHeight);
    placePointer();
    setFixedSize(m_totalWidth, m_totalHeight);
    DrawSlider();
}

void SliderPic::DrawSlider() {
    m_picture = QImage(m_totalWidth, m_totalHeight, QImage::Format_ARGB32);
    m_picture.fill(m_backStyle == 0 ? QColor(Qt::transparent) : m_maskColor);
    QPainter p(&m_picture);
    p.drawImage(m_sliderX, m_sliderY, m_imageSlider);
    if (!m_imageLeft.isNull())
        p.drawImage(QPoint(m_sliderX, m_sliderY), m_imageLeft, QRect(0, 0, m_pointerX, m_sliderHeight));
    if (!m_imagePointer.isNull())
        p.drawImage(m_pointerX, m_pointerY, m_imagePointer);
    p.end();
    update();
}

void SliderPic::applyDisabledLook() {}

void SliderPic::moveTo(double coordinate) {
    const double clamped = std::clamp(coordinate, double(m_sliderX), double(m_sliderX + m_sliderWidth));
    m_pointerX = static_cast<int>(core::roundHalfEven(clamped - m_sliderX));
    int newPosition = PixelToPosition(clamped);
    emit PositionChanged(m_curPosition, newPosition);
    m_curPosition = std::clamp(newPosition, m_min, m_max);
    DrawSlider();
}

void SliderPic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void SliderPic::resizeEvent(QResizeEvent*) {}

void SliderPic::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    if (!m_enabled || event->buttons() != Qt::LeftButton || m_imagePointer.isNull())
        return;
    if (at.x() > m_pointerX && at.x() < m_pointerX + m_pointerWidth) {
        m_noDragH = false;
        return;
    }
    moveTo(at.x());
}

void SliderPic::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    if (!m_enabled || event->buttons() != Qt::LeftButton || m_noDragH)
        return;
    moveTo(at.x());
}

void SliderPic::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    if (event->button() == Qt::LeftButton)
        m_noDragH = m_noDragV = true;
    emit Click();
}

void SliderPic::mouseDoubleClickEvent(QMouseEvent*) {
    emit DblClick();
}

void SliderPic::keyPressEvent(QKeyEvent* event) {
    QWidget::keyPressEvent(event);
}

void SliderPic::keyReleaseEvent(QKeyEvent* event) {
    QWidget::keyReleaseEvent(event);
}
