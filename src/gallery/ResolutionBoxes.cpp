#include "gallery/ResolutionBoxes.h"

#include "core/Numbers.h"

namespace gallery {
namespace {

// A number outside the range becomes the end it passed; a number within it keeps its text.
QString clamped(const QString& text, int minimum, int maximum) {
    const double number = core::leadingNumber(text);
    if (number < minimum)
        return QString::number(minimum);
    if (number > maximum)
        return QString::number(maximum);
    return text;
}

} // namespace

QString resolutionYForX(const QString& x) {
    return QString::number(core::roundHalfEven(core::leadingNumber(x) / kResolutionFactor));
}

QString resolutionXForY(const QString& y) {
    return QString::number(core::roundHalfEven(core::leadingNumber(y) * kResolutionFactor));
}

Resolution leaveResolutionX(const QString& x) {
    const QString kept = clamped(x, kResolutionMinX, kResolutionMaxX);
    return {kept, resolutionYForX(kept)};
}

Resolution leaveResolutionY(const QString& y) {
    const QString kept = clamped(y, kResolutionMinY, kResolutionMaxY);
    return {resolutionXForY(kept), kept};
}

} // namespace gallery
