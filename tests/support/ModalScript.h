#pragma once
// Acting on a modal window that code under test is about to run: the step runs once the window is the
// active modal widget. A window that never comes up is reported and nothing is left blocking.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

// ready, when given, must hold for the window as well: a window whose own work yields to the event loop
// (a server call, say) may be asked while that work is still on the stack below, where a step that
// waited for it could never see it end; asking again later lets the work go on.
inline void whenModal(std::function<void(QWidget*)> step, int triesLeft = 200,
                      std::function<bool(QWidget*)> ready = {}) {
    QTimer::singleShot(10, [step = std::move(step), triesLeft, ready = std::move(ready)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (!ready || ready(modal))) {
            step(modal);
            return;
        }
        if (triesLeft > 0)
            whenModal(step, triesLeft - 1, ready);
        else
            ADD_FAILURE() << (modal ? "the modal window did not get ready" : "no modal window came up");
    });
}

} // namespace testing_support
