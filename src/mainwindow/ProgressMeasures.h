#pragma once
// Measures of the progress strip that the build shows over the status bar, apart from its widgets.

namespace mainwindow {

// The slide's width for a percentage of the strip's inner width, rounded (halves to even). A value
// above 100 reaches past the strip's edge; below 0 gives no width.
int progressSlideWidth(int percent, int innerWidth);

// The caption's top inside the strip: (inner height - text height - 1) / 2, rounded (halves to even).
int progressTextTop(int innerHeight, int textHeight);

} // namespace mainwindow
