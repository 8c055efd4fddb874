#include "core/Numbers.h"

#include <cfenv>
#include <cmath>

namespace core {

long long roundHalfEven(double value) {
    if (!std::isfinite(value))
        return 0;
    // A value typed into a settings file by hand can be far beyond any whole number we hold.
    constexpr double kLimit = 9.2e18;
    if (value >= kLimit)
        return static_cast<long long>(kLimit);
    if (value <= -kLimit)
        return -static_cast<long long>(kLimit);
    // nearbyint honours the current rounding mode; the program never changes it from "to nearest".
    return static_cast<long long>(std::nearbyint(value));
}

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        double scale = 0.1;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            value += (text[i].unicode() - u'0') * scale;
            scale /= 10;
            ++i;
        }
    }
    return negative ? -value : value;
}

long long intDiv(double dividend, double divisor) {
    const long long d = roundHalfEven(divisor);
    if (d == 0)
        return 0;
    return roundHalfEven(dividend) / d;
}

} // namespace core
