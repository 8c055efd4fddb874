#pragma once
// What the window benchmarks share beside their options.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

namespace bench {

// Shows the window and waits until the platform has exposed it (false after 5 s); with paint, the
// window is painted at once as well, so that what is timed next finds it drawn.
inline bool showWindow(QWidget& window, bool paint = false) {
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (waited.elapsed() > 5000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (paint)
        window.repaint();
    QApplication::processEvents();
    return true;
}

} // namespace bench
