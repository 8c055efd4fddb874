/*
 * Answers screen size and twips per pixel from the override if one is set, else from the primary
 * screen, else from fixed values (800 x 600, 15 twips). The override is plain global state without
 * a lock.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace platform {
namespace {
bool gOverride = false;
QSize gSize;
int gTwips = 15;

int twipsFromDpi(double dpi) {
    if (dpi <= 0)
        return 15;
    // 1440 twips make an inch: 96 dpi gives 15, 120 dpi gives 12. Above 2880 dpi this rounds to 0,
    // which falls back to 15.
    const int t = static_cast<int>(std::lround(1440.0 / dpi));
    return t > 0 ? t : 15;
}

// Null without a QGuiApplication, as in a console program; callers then use their fixed values.
QScreen* primary() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                       : nullptr;
}
} // namespace

QSize screenSize() {
    if (gOverride)
        return gSize;
    if (QScreen* s = primary())
        return s->size();
    return QSize(800, 600);
}

int twipsPerPixelX() {
    if (gOverride)
        return gTwips;
    QScreen* s = primary();
    return s ? twipsFromDpi(s->logicalDotsPerInchX()) : 15;
}

int twipsPerPixelY() {
    if (gOverride)
        return gTwips;
    QScreen* s = primary();
    return s ? twipsFromDpi(s->logicalDotsPerInchY()) : 15;
}

void setScreenOverride(QSize size, int twipsPerPixel) {
    gOverride = true;
    gSize = size;
    gTwips = twipsPerPixel;
}

void clearScreenOverride() { gOverride = false; }

} // namespace platform
