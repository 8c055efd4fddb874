#pragma once
// Conversions between twips (the unit windows are designed in) and pixels, through the screen's
// twips per pixel (platform/Screen.h). Pixels are rounded to the nearest whole number, halves to even.
#include <QRect>

namespace platform {

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
int pixelsToTwipsX(int pixels);
int pixelsToTwipsY(int pixels);

// A rectangle given in twips (left, top, width, height) in pixels.
QRect twipsToPixels(double left, double top, double width, double height);

} // namespace platform
