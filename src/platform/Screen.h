#pragma once
// Screen size and twips per pixel. Windows and dialogs are laid out in twips; at 96 dpi a pixel is
// 15 twips. Tests fix both through the override.
#include <QSize>

namespace platform {

QSize screenSize();
int twipsPerPixelX();
int twipsPerPixelY();

void setScreenOverride(QSize size, int twipsPerPixel = 15);
void clearScreenOverride();

} // namespace platform
