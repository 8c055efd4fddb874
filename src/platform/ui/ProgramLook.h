#pragma once
// The program's own font and frame look for every window, chosen once at start-up instead of the
// desktop's.
#include <QFont>

namespace platform {

// Every window is placed in twips drawn for an 8-point system font of about 13 pixels a line at
// 96 dpi, with Arial's letter widths, and for frames whose line runs through the middle of their
// title. The program therefore sets:
// - its own application font: Liberation Sans (Debian's fonts-liberation, metric-compatible with
//   Arial) at 8 points, which follows the screen's logical dpi exactly as the twips do. A desktop's
//   default (DejaVu Sans 9 pt: 14-15 pixels a line, wider letters) cuts descenders and the ends of
//   texts in those boxes;
// - frames (QGroupBox) whose line runs through the middle of the title, over the desktop's style,
//   which otherwise puts the title above the line and the line through the first row of controls.
// Where a text is still longer than its box in some language, that control grows into free room or
// wraps where its window makes it; the windows keep their sizes.
QFont programFont();

// Makes programFont() the application font and installs the frame look. Called by the program's
// start-up and by the window tests' start-up, before any window exists, so tests measure what users
// see.
void setProgramLook();

} // namespace platform
