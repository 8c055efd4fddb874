#pragma once
// Counts the turns of the event loop while a call waits for a server: a timer every 10 ms that runs
// only when the loop turns.
#include <QTimer>

class TurnCounter {
public:
    TurnCounter() {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { ++m_turns; });
        m_timer.start();
    }
    int turns() const { return m_turns; }
    void reset() { m_turns = 0; }

private:
    QTimer m_timer;
    int m_turns = 0;
};
