#pragma once
// The two coupled boxes of the resized pictures' size: width and height keep the 4:3 aspect. Leaving
// a box pulls its number into its range and sets the other box; a step of the up-down arrows sets
// the other box without pulling anything into range. A box's number is the number at the start of
// its text (none counts as 0).
#include <QString>

namespace gallery {

// Width over height. Not exactly four thirds: stored sizes were computed with this value and must
// come out the same.
constexpr double kResolutionFactor = 1.3333333333;

constexpr int kResolutionMinX = 32;
constexpr int kResolutionMaxX = 1280;
constexpr int kResolutionMinY = 24;
constexpr int kResolutionMaxY = 960;

struct Resolution {
    QString x;
    QString y;
    bool operator==(const Resolution&) const = default;
};

// The width box left with text x: a number below the range becomes "32", above it "1280", anything
// else keeps its text; the height becomes the width's number / factor, rounded (halves to even).
Resolution leaveResolutionX(const QString& x);
// The height box left with text y: "24" and "960" at the ends; the width = the height x factor.
Resolution leaveResolutionY(const QString& y);

// The other box's text after an up-down step, from the stepped box's text.
QString resolutionYForX(const QString& x);
QString resolutionXForY(const QString& y);

} // namespace gallery
