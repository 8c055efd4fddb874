#pragma once
// Watches for the help window while an action runs: a modal help window that opens is looked at
// (its page and how far it scrolled) and closed, so the action can return.
#include "core/ui/frmHelp.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace testing_support {

struct OpenedHelp {
    bool opened = false;
    QUrl source;
    int scrolled = 0; // the browser's vertical scroll position when it was looked at
};

inline OpenedHelp whileHelpOpens(const std::function<void()>& action) {
    OpenedHelp seen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        auto* help = qobject_cast<frmHelp*>(QApplication::activeModalWidget());
        if (!help || !help->isVisible())
            return;
        seen.opened = true;
        seen.source = help->WebBrowser1->source();
        seen.scrolled = help->WebBrowser1->verticalScrollBar()->value();
        help->close();
    });
    watch.start();
    action();
    return seen;
}

} // namespace testing_support
