#pragma once
// Watches the event loop while a call waits for a server: a timer every 10 ms that runs only when
// the loop turns, counting the turns and the longest pause between two of them.
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

class TurnCounter {
public:
    TurnCounter() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++m_turns;
            m_longestPause = qMax(m_longestPause, m_sinceTurn.restart());
        });
        reset();
        m_timer.start();
    }
    int turns() const { return m_turns; }
    // Also the pause since the last turn, which a call that blocks the loop makes long.
    qint64 longestPause() const { return qMax(m_longestPause, m_sinceTurn.elapsed()); }
    void reset() {
        m_turns = 0;
        m_longestPause = 0;
        m_sinceTurn.start();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTurn;
    int m_turns = 0;
    qint64 m_longestPause = 0;
};

// The call that a stop, asked for when sinceStop started, was meant to end returned within a few
// seconds rather than at the time-out, and the event loop kept turning while it waited.
inline void expectStoppedSoonWhileTurning(const QElapsedTimer& sinceStop, const TurnCounter& loop) {
    ASSERT_TRUE(sinceStop.isValid()) << "the stop was never asked for";
    EXPECT_LT(sinceStop.elapsed(), 3000);
    EXPECT_GE(loop.turns(), 10);
    EXPECT_LT(loop.longestPause(), 1000);
}
