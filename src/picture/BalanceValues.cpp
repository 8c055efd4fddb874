#include "picture/BalanceValues.h"

#include "core/Numbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

namespace picture {

namespace {

constexpr int kMin = 0;
constexpr int kMax = 100;

// The box's number in the user's format, or in the program's own with "." as the decimal point.
std::optional<double> numberOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString endText(int position, bool gamma) {
    return gamma ? gammaText(position) : QString::number(position);
}

} // namespace

double gammaOfPosition(int position) {
    return std::pow(10.0, (position - 50) / 50.0);
}

QString gammaText(int position) {
    return QLocale().toString(gammaOfPosition(position), 'f', 2).left(4);
}

BoxReading readBalanceBox(const QString& text, bool gamma) {
    const std::optional<double> value = numberOf(text);
    if (!value)
        return {kMin, QString()};
    double position = *value;
    if (gamma)
        position = *value <= 0 ? kMin - 1.0 : 50.0 + 50.0 * std::log10(*value);
    // Far outside the range a rounded value could not be held; it lies beyond an end all the same.
    const double clamped = std::clamp(position, kMin - 1.0, kMax + 1.0);
    const long long rounded = core::roundHalfEven(clamped);
    if (rounded > kMax)
        return {kMax, endText(kMax, gamma)};
    if (rounded < kMin)
        return {kMin, endText(kMin, gamma)};
    return {static_cast<int>(rounded), QString()};
}

} // namespace picture
