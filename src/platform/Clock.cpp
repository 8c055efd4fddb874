/*
 * Gives the real time unless a valid override is held in gNow.
 */
#include "platform/Clock.h"

namespace platform {
namespace {
QDateTime gNow;
}

QDateTime now() { return gNow.isValid() ? gNow : QDateTime::currentDateTime(); }

void setNowOverride(const QDateTime& when) { gNow = when; }

} // namespace platform
