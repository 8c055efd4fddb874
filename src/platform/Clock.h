#pragma once
// The current date and time, fixed by tests through the override.
#include <QDateTime>

namespace platform {

QDateTime now();
void setNowOverride(const QDateTime& when); // an invalid value returns to the real clock

} // namespace platform
