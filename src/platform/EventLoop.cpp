/*
 * Handlers run inside this call, before the caller's work goes on.
 */
#include "platform/EventLoop.h"

#include <QCoreApplication>

namespace platform {

void yieldToEventLoop() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace platform
