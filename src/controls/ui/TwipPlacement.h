#pragma once
// Placing child controls in twips. A control remembers the twips it was placed at, so measures read
// back for the next step of a layout keep their twips precision instead of the pixel grid's.
#include <QRectF>

class QWidget;

namespace controls {

// Places the control at a rectangle in twips of its parent. A negative width or height is refused:
// the control stays where it was and the result is false.
bool placeTwips(QWidget* control, double left, double top, double width, double height);

// The control's rectangle in twips: as last placed, or from its pixels when it was moved otherwise.
QRectF twipsOf(const QWidget* control);

// Inner (client) width and height of a control in twips.
double innerWidthTwips(const QWidget* control);
double innerHeightTwips(const QWidget* control);

} // namespace controls
