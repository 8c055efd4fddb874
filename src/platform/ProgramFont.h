#pragma once
// The program's own font for every window, chosen once at start-up instead of the desktop's.
#include <QFont>

namespace platform {

// Every window is placed in twips drawn for an 8-point system font of about 13 pixels a line at
// 96 dpi, with Arial-like letter widths. The program therefore sets its own application font:
// Liberation Sans (Debian's fonts-liberation, metric-compatible with Arial) at 8 points, which
// scales with the screen's logical dpi exactly as the twips do. A desktop's default (DejaVu Sans
// 9 pt: 14-15 pixels a line, wider letters) would cut descenders and the ends of texts. The few
// controls whose texts are longer than their boxes in some language grow into free room or wrap
// where they are made; the windows keep their sizes.
QFont programFont();

// Makes programFont() the application font. Called by the program's start-up and by the test
// programs' start-up, before any window exists, so tests measure what users see.
void setProgramFont();

} // namespace platform
