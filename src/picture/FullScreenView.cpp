/*
 * Computes scale, placement and drag positions for the full-screen picture from the sizes and
 * points passed in. The functions keep no state and take the zoom step as an argument rather than
 * reading gZoomIndex. Only PictureDrag remembers anything: press starts a drag, and each move
 * relies on the points the previous call left.
 */
#include "picture/FullScreenView.h"

#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

int gZoomIndex = picture::kFitZoomIndex;

namespace picture {

int zoomStepAfter(int index, const QString& zoomType) {
    if (zoomType == QLatin1String("+") && index < kLastZoomIndex)
        return index + 1;
    if (zoomType == QLatin1String("-") && index > 0)
        return index - 1;
    return index;
}

double zoomFactor(const QString& zoomType, int index, QSize screen, QSize picture) {
    if (picture.isEmpty() || screen.isEmpty())
        return 0;
    if (zoomType == QLatin1String("="))
        return 1;
    const int step = std::clamp(index, 0, kLastZoomIndex);
    // The smaller ratio lets both sides fit: a 4000 x 3000 picture on 1920 x 1080 gives 0.48 and
    // 0.36, so 0.36 is used, and step 3 (50 per cent) scales by 0.18.
    const double fit = std::min(static_cast<double>(screen.width()) / picture.width(),
                                static_cast<double>(screen.height()) / picture.height());
    return gZoomLevels[static_cast<std::size_t>(step)] / 100.0 * fit;
}

int centredOffset(double viewer, double box) {
    // Spare room of 3 gives 1 and of -3 gives -1, as the integer division drops the fraction
    // towards zero.
    return static_cast<int>(core::roundHalfEven(viewer - box) / 2);
}

DragPointer dragPointer(QSizeF box, QSizeF viewer) {
    const bool wider = box.width() > viewer.width();
    const bool higher = box.height() > viewer.height();
    if (wider && higher)
        return DragPointer::FourWay;
    if (wider)
        return DragPointer::WestEast;
    if (higher)
        return DragPointer::NorthSouth;
    return DragPointer::Normal;
}

void PictureDrag::press(QPointF grab, QPointF cursor) {
    m_dragging = true;
    m_grab = QPointF(static_cast<double>(core::roundHalfEven(grab.x())),
                     static_cast<double>(core::roundHalfEven(grab.y())));
    m_last = cursor;
}

namespace {

// One axis of a drag: the box's new near edge, and the grab moved where an edge stops.
double dragAxis(double cursor, double last, double& grab, double near, double box, double viewer) {
    if (box <= viewer)
        return near;
    // The proposed place only tests the edges; the result is the cursor minus the grab. Moving the
    // grab at an edge pins the box there and lets it follow again as soon as the cursor turns
    // back. With a viewer of 1000 and a box of 1500 the lowest result is -502, which puts the far
    // edge at 998.
    const double proposed = near + (cursor - last);
    if (proposed > 0)
        grab = cursor;
    else if (viewer > box + proposed + 2)
        grab = cursor - viewer + box + 2;
    return cursor - grab;
}

} // namespace

QPointF PictureDrag::move(QPointF cursor, QPointF boxPlace, QSizeF box, QSizeF viewer) {
    if (!m_dragging)
        return boxPlace;
    double grabX = m_grab.x();
    double grabY = m_grab.y();
    const double left = dragAxis(cursor.x(), m_last.x(), grabX, boxPlace.x(), box.width(), viewer.width());
    const double top = dragAxis(cursor.y(), m_last.y(), grabY, boxPlace.y(), box.height(), viewer.height());
    m_grab = QPointF(grabX, grabY);
    m_last = cursor;
    return {left, top};
}

} // namespace picture
