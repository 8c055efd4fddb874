#pragma once
// Watches the event loop while a call waits for a server: a timer every 10 ms that runs only when
// the loop turns, counting the turns and the longest pause between two of them.
#include <QElapsedTimer>
#include <QTimer>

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
