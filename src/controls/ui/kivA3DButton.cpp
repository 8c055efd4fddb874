#include "controls/ui/kivA3DButton.h"

#include "controls/ui/modDrawEdge.h"
#include "core/Numbers.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <limits>

namespace {

constexpr int kDefaultSizeTwips = 500;

} // namespace

bool kivA3DButton::Face::operator==(const Face& other) const {
    if (picture.cacheKey() != other.picture.cacheKey() || lookDrawn != other.lookDrawn)
        return false;
    return !lookDrawn || (edge == other.edge && borders == other.borders && caption == other.caption);
}

kivA3DButton::kivA3DButton(QWidget* parent) : QWidget(parent) {
    // The face is painted whole, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hover looks need moves without a button held.
    setMouseTracking(true);
    // A click takes the focus first, so a text box's leave-check runs before Click reads its value.
    setFocusPolicy(Qt::ClickFocus);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("timMain"));
    m_timer->setInterval(m_timerInterval);
    connect(m_timer, &QTimer::timeout, this, &kivA3DButton::timMain_Timer);

    m_designSize = QSize(qMax(0, platform::twipsToPixelsX(kDefaultSizeTwips)),
                         qMax(0, platform::twipsToPixelsY(kDefaultSizeTwips)));
    resize(m_designSize);
}

kivA3DButton::~kivA3DButton() = default;

int kivA3DButton::Height() const {
    return platform::pixelsToTwipsY(height());
}

void kivA3DButton::setHeight(int twips) {
    m_designSize.setHeight(qMax(0, platform::twipsToPixelsY(twips)));
    resize(width(), m_designSize.height());
    Repaint();
}

int kivA3DButton::Width() const {
    return platform::pixelsToTwipsX(width());
}

void kivA3DButton::setWidth(int twips) {
    m_designSize.setWidth(qMax(0, platform::twipsToPixelsX(twips)));
    resize(m_designSize.width(), height());
    Repaint();
}

void kivA3DButton::setImagelist(const QList<QPixmap>& images) {
    m_imagelist = images;
    AnimationStep();
}

void kivA3DButton::setShowAsButton(bool value) {
    m_showAsButton = value;
    Repaint();
}

void kivA3DButton::setTimerInterval(int milliseconds) {
    m_timerInterval = milliseconds;
    if (milliseconds > 0)
        m_timer->setInterval(milliseconds);
    applyTimer();
}

void kivA3DButton::setTimerEnabled(bool value) {
    m_timerOn = value;
    applyTimer();
}

void kivA3DButton::applyTimer() {
    // An interval of 0 means a timer that never fires, not one that fires whenever the loop is idle.
    if (m_timerOn && m_timerInterval > 0) {
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

void kivA3DButton::setButtonEnabled(bool value) {
    m_enabled = value;
    setTimerEnabled(value);
    Repaint();
}

void kivA3DButton::setPicture(const QPixmap& picture) {
    setFacePicture(picture);
    Repaint();
}

void kivA3DButton::setPictureDisabled(const QPixmap& picture) {
    m_pictureDisabled = picture;
    Repaint();
}

void kivA3DButton::setPictureEnabled(const QPixmap& picture) {
    m_pictureEnabled = picture;
    Repaint();
}

void kivA3DButton::setCaption(const QString& caption) {
    m_caption = caption;
    Repaint();
}

void kivA3DButton::setStyle(int value) {
    m_style = value;
    Repaint();
}

void kivA3DButton::setButtonHoverStyle(int edge) {
    m_buttonHoverStyle = edge;
    Repaint();
}

void kivA3DButton::setButtonStyle(int edge) {
    m_buttonStyle = edge;
    Repaint();
}

void kivA3DButton::setBorders(int borders) {
    m_borders = borders;
    Repaint();
}

void kivA3DButton::setPicOffsetLeft(int value) {
    m_picOffsetLeft = value;
    Repaint();
}

void kivA3DButton::setPicOffsetTop(int value) {
    m_picOffsetTop = value;
    Repaint();
}

QColor kivA3DButton::BackColor() const {
    return m_backColor.isValid() ? m_backColor : palette().color(QPalette::Button);
}

void kivA3DButton::setBackColor(const QColor& color) {
    m_backColor = color;
}

QColor kivA3DButton::ForeColor() const {
    return m_foreColor.isValid() ? m_foreColor : palette().color(QPalette::ButtonText);
}

void kivA3DButton::setForeColor(const QColor& color) {
    m_foreColor = color;
}

void kivA3DButton::setFirstImageInList(int value) {
    m_firstImageInList = value;
    Repaint();
}

void kivA3DButton::setLastImageInList(int value) {
    m_lastImageInList = value;
    Repaint();
}

void kivA3DButton::ResetButton() {
    if (m_enabled)
        setFacePicture(m_pictureEnabled);
    drawLook(m_buttonStyle, m_borders);
}

void kivA3DButton::setFacePicture(const QPixmap& picture) {
    m_face.picture = picture;
    m_face.lookDrawn = false;
    refresh();
}

void kivA3DButton::drawLook(int edge, int borders) {
    m_face.lookDrawn = true;
    m_face.edge = edge;
    m_face.borders = borders;
    m_face.caption = m_caption;
    refresh();
}

void kivA3DButton::refresh() {
    // Windows reset their buttons on every mouse move: paint only when the face really changed.
    if (!m_painted || !(m_face == m_paintedFace))
        update();
}

void kivA3DButton::Repaint() {
    setFacePicture(m_enabled ? m_pictureEnabled : m_pictureDisabled);
    if (!m_showAsButton)
        return;
    if (modDrawEdge::IsMouseOver(this))
        drawLook(m_buttonHoverStyle, modDrawEdge::BF_RECT);
    else
        drawLook(m_buttonStyle, m_borders);
}

void kivA3DButton::AnimationStep() {
    if (m_style != 0)
        return;
    const int count = m_lastImageInList != 0 ? m_lastImageInList - m_firstImageInList + 1
                                             : static_cast<int>(m_imagelist.size());
    int image;
    // A counter beyond the range (the list or the range got shorter) starts the cycle again instead of
    // running past the last image for good.
    if (m_imageCounter >= count) {
        image = m_firstImageInList;
        m_imageCounter = 1;
    } else {
        image = m_firstImageInList + m_imageCounter;
        if (m_imageCounter < std::numeric_limits<qint16>::max())
            ++m_imageCounter;
    }
    // A number outside the list leaves the picture as it was.
    if (image >= 1 && image <= m_imagelist.size())
        setPictureEnabled(m_imagelist.at(image - 1));
}

void kivA3DButton::timMain_Timer() {
    AnimationStep();
    Repaint();
}

bool kivA3DButton::isOver(const QPoint& position) const {
    return modDrawEdge::IsPointOver(this, position.x(), position.y());
}

void kivA3DButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), BackColor());
    if (!m_face.picture.isNull())
        painter.drawPixmap(0, 0, m_face.picture);
    if (m_face.lookDrawn)
        modDrawEdge::DrawButtonEdge(painter, rect(), m_face.edge, m_face.borders, m_face.caption, font(),
                                    ForeColor(), palette());
    m_paintedFace = m_face;
    m_painted = true;
}

void kivA3DButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Repaint();
}

void kivA3DButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!m_enabled)
        return;
    m_pressedEdge = m_buttonHoverStyle == modDrawEdge::EDGE_RAISED ? modDrawEdge::EDGE_SUNKEN
                                                                   : modDrawEdge::BDR_SUNKENOUTER;
    if (!m_showAsButton)
        return;
    m_resumeAnimation = m_timerOn;
    StopAnimation();
    drawLook(m_pressedEdge, modDrawEdge::BF_RECT);
}

void kivA3DButton::mouseMoveEvent(QMouseEvent* event) {
    // Taken here so the window's own move handler does not reset a button the pointer is on.
    event->accept();
    if (!m_showAsButton)
        return;
    if (isOver(event->position().toPoint())) {
        if (m_hover)
            setFacePicture(m_pictureHover);
        if (m_enabled)
            drawLook(m_pressedEdge != 0 ? m_pressedEdge : m_buttonHoverStyle, modDrawEdge::BF_RECT);
    } else {
        drawLook(m_buttonStyle, m_borders);
    }
}

void kivA3DButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Whatever happens below, the press is over: a press left open while the button was disabled
    // would otherwise show the pressed edge under the pointer once it is enabled again.
    const bool resume = m_resumeAnimation;
    m_pressedEdge = 0;
    m_resumeAnimation = false;
    if (!m_showAsButton || !m_enabled)
        return;
    if (!isOver(event->position().toPoint())) {
        // Released elsewhere: no Click, but an animation the press paused goes on.
        if (resume)
            StartAnimation();
        return;
    }
    drawLook(m_buttonStyle, m_borders);
    if (resume)
        StartAnimation();
    // The handler may run long work or a modal window: show the released face first.
    if (isVisible() && !(m_face == m_paintedFace))
        repaint();
    emit Click();
}
