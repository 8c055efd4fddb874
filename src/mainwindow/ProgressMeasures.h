#pragma once
// Measures of the progress strip that the build shows over the status bar, apart from its widgets.

namespace mainwindow {

// The slide's width for a percentage of the strip's inner width, rounded (halves to even). A value
// above 100 reaches past the strip's edge; below 0 gives no width.
int progressSlideWidth(int percent, int innerWidth);

// The caption's top inside the strip: (inner height - text height - 1) / 2, rounded (halves to even).
int progressTextTop(int innerHeight, int textHeight);

// Which progress updates are drawn: a build of small pictures updates the strip hundreds of times
// a second, more than anyone can read. An update is drawn when the strip was just shown or the last
// drawing is at least kProgressDrawMs old; the others only let the window handle its events.
constexpr long long kProgressDrawMs = 40;
class ProgressPacer {
public:
    void restart() { m_drawn = false; }
    // Whether the update at this time (in milliseconds of a steady clock) is drawn.
    bool drawNow(long long nowMs);

private:
    bool m_drawn = false;
    long long m_lastMs = 0;
};

} // namespace mainwindow
