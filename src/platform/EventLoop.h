#pragma once
// Long work (folder scans, the build, the upload) lets the windows repaint and react while it runs.
// Everything that yields goes through here, so there is one place to look when a click arrives in
// the middle of such work.
#include <functional>

namespace platform {

// Runs pending events once and returns. Does nothing when no application object exists.
void yieldToEventLoop();

// What long work runs between its slices: a yield to the event loop, and whether the work may go on
// (false: stop it). The window's stop flag is read here.
using Turn = std::function<bool()>;

// Long work done on the window's thread in slices of many small steps (lines of a file, entries of
// a listing): step() is called after each step and runs the turn after every `every` of them, so
// no slice holds the windows still for long, however big the input. Without a turn the work runs
// in one piece.
class Slices {
public:
    Slices(Turn turn, int every) : m_turn(std::move(turn)), m_every(every > 0 ? every : 1) {}
    // False once a turn asked to stop; it stays false.
    bool step() {
        if (m_stopped)
            return false;
        if (m_turn && ++m_steps % m_every == 0)
            m_stopped = !m_turn();
        return !m_stopped;
    }
    // Runs the turn now (between two parts of the work); false as step().
    bool turn() {
        if (!m_stopped && m_turn)
            m_stopped = !m_turn();
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    Turn m_turn;
    int m_every;
    long long m_steps = 0;
    bool m_stopped = false;
};

} // namespace platform
