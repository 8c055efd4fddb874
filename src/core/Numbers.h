#pragma once
// Number rules the stored settings and page layouts rely on. Use these instead of qRound,
// std::round or QString::toInt where a value is "rounded" or is "the number of a text".
#include <QString>

namespace core {

// Nearest whole number, a half going to the even neighbour: 26.5 gives 26, 27.5 gives 28.
long long roundHalfEven(double value);

// The leading number of a text: blanks skipped, an optional sign, digits, an optional "." and
// digits; "." is the decimal point whatever the locale. "12abc" gives 12, "abc" gives 0.
double leadingNumber(const QString& text);

// Integer division as the stored layouts were computed: both operands are rounded to whole
// numbers first (halves to even), then divided and truncated toward zero. A divisor that rounds
// to 0 gives 0.
long long intDiv(double dividend, double divisor);

} // namespace core
