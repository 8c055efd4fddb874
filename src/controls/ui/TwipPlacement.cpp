/*
 * Converts rectangles in twips to widget geometry and back. placeTwips stores the twips and the
 * resulting pixels as properties on the control, and twipsOf returns the stored twips while the
 * pixels still match.
 */
#include "controls/ui/TwipPlacement.h"

#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QVariant>
#include <QWidget>

namespace controls {
namespace {
constexpr const char* kTwipsProperty = "mirovantTwips";
constexpr const char* kPixelsProperty = "mirovantTwipsAsPixels";
} // namespace

bool placeTwips(QWidget* control, double left, double top, double width, double height) {
    if (!control || width < 0 || height < 0)
        return false;
    const QRect pixels = platform::twipsToPixels(left, top, width, height);
    control->setGeometry(pixels);
    control->setProperty(kTwipsProperty, QRectF(left, top, width, height));
    // Reads the geometry back because size limits may have altered it; storing the requested
    // pixels would make twipsOf think the control had moved.
    control->setProperty(kPixelsProperty, control->geometry());
    return true;
}

QRectF twipsOf(const QWidget* control) {
    if (!control)
        return {};
    // The remembered twips hold only while nobody has moved the control since.
    const QVariant twips = control->property(kTwipsProperty);
    if (twips.isValid() && control->property(kPixelsProperty).toRect() == control->geometry())
        return twips.toRectF();
    // Never placed, or moved since: the pixels are converted, at the pixel grid's precision.
    const QRect g = control->geometry();
    return QRectF(platform::pixelsToTwipsX(g.x()), platform::pixelsToTwipsY(g.y()),
                  platform::pixelsToTwipsX(g.width()), platform::pixelsToTwipsY(g.height()));
}

double innerWidthTwips(const QWidget* control) {
    return control ? platform::pixelsToTwipsX(control->contentsRect().width()) : 0;
}

double innerHeightTwips(const QWidget* control) {
    return control ? platform::pixelsToTwipsY(control->contentsRect().height()) : 0;
}

} // namespace controls
