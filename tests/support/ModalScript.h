#pragma once
// Acting on a modal window that code under test is about to run: the step runs once the window is the
// active modal widget. A window that never comes up is reported and nothing is left blocking.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace testing_support {

inline void whenModal(std::function<void(QWidget*)> step, int triesLeft = 200) {
    QTimer::singleShot(10, [step = std::move(step), triesLeft] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            step(modal);
            return;
        }
        if (triesLeft > 0)
            whenModal(step, triesLeft - 1);
        else
            ADD_FAILURE() << "no modal window came up";
    });
}

} // namespace testing_support
