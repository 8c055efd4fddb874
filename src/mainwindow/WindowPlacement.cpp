/*
 * Converts the main window's stored position and maximized texts into values and back. startRect
 * starts from the current rectangle and overwrites only the measures for which partValue finds a
 * usable number, so one bad part does not spoil the others. The format functions write what
 * startRect and readMaximized read.
 */
#include "mainwindow/WindowPlacement.h"

#include "core/Numbers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <optional>

namespace mainwindow {
namespace {

// True when the (trimmed) text starts the way a leading number starts: an optional sign, then a
// digit, or a "." followed by a digit.
bool beginsWithNumber(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    if (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        return true;
    return i + 1 < text.size() && text[i] == u'.' && text[i + 1] >= u'0' && text[i + 1] <= u'9';
}

// The whole number of one part, or nothing when the part counts as missing.
std::optional<int> partValue(const QString& part) {
    const QString text = part.trimmed();
    if (!beginsWithNumber(text))
        return std::nullopt;
    const double value = core::leadingNumber(text);
    if (!std::isfinite(value))
        return std::nullopt;
    // The range is checked on the rounded value, before the cast to int: 2147483647.4 still fits,
    // while 2147483647.5 rounds up to 2147483648 and is dropped.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(INT32_MIN) || rounded > static_cast<double>(INT32_MAX))
        return std::nullopt;
    return static_cast<int>(core::roundHalfEven(value));
}

} // namespace

TwipRect startRect(const QString& windowPosition, const TwipRect& current, QSize screenTwips) {
    TwipRect r = current;
    if (windowPosition.isEmpty()) {
        // A window 9000 wide on a screen of 15360 starts at 3180; one larger than the screen gets
        // a negative start.
        r.left = static_cast<int>(core::roundHalfEven((screenTwips.width() - current.width) / 2.0));
        r.top = static_cast<int>(core::roundHalfEven((screenTwips.height() - current.height) / 2.0));
        return r;
    }
    // A comma without a space does not separate, so "10,20,30,40" is one part and can change only
    // left.
    QStringList parts = windowPosition.split(QStringLiteral(", "));
    while (parts.size() < 4)
        parts.append(QString());
    if (const auto v = partValue(parts[0]))
        r.left = *v;
    if (const auto v = partValue(parts[1]))
        r.top = *v;
    if (const auto v = partValue(parts[2]); v && *v >= 0)
        r.width = *v;
    if (const auto v = partValue(parts[3]); v && *v >= 0)
        r.height = *v;
    return r;
}

bool readMaximized(const QString& windowMaximized) {
    const QString text = windowMaximized.trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // The whole text must be a number here, so "1 x" counts as false while "-1" is true.
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) && value != 0;
}

QString formatWindowPosition(const TwipRect& rect) {
    return QStringLiteral("%1, %2, %3, %4").arg(rect.left).arg(rect.top).arg(rect.width).arg(rect.height);
}

QString formatMaximized(bool maximized) {
    return maximized ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace mainwindow
