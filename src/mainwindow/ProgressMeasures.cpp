/*
 * Works out the progress strip's sizes with half-even rounding and limits how often the strip is
 * redrawn.
 */
#include "mainwindow/ProgressMeasures.h"

#include "core/Numbers.h"

namespace mainwindow {

int progressSlideWidth(int percent, int innerWidth) {
    const float width = static_cast<float>(percent) / 100.0f * static_cast<float>(innerWidth);
    const long long rounded = core::roundHalfEven(width);
    return rounded > 0 ? static_cast<int>(rounded) : 0;
}

int progressTextTop(int innerHeight, int textHeight) {
    return static_cast<int>(core::roundHalfEven((innerHeight - textHeight - 1) / 2.0));
}

bool ProgressPacer::drawNow(long long nowMs) {
    // After a drawing at 100 ms, 139 is skipped and 140 drawn; skipped updates leave m_lastMs
    // unchanged.
    if (m_drawn && nowMs - m_lastMs < kProgressDrawMs)
        return false;
    m_drawn = true;
    m_lastMs = nowMs;
    return true;
}

} // namespace mainwindow
