/*
 * Tables for the number helpers of core: rounding, reading the number a text starts with, and
 * integer division.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(Numbers, RoundHalfEven) {
    // Values too large for the result type stop at a fixed limit of either sign.
    const struct {
        double in;
        long long out;
    } cases[] = {{26.5, 26},
                 {27.5, 28},
                 {0.5, 0},
                 {1.5, 2},
                 {-0.5, 0},
                 {-1.5, -2},
                 {2.4999, 2},
                 {2.5001, 3},
                 {-2.6, -3},
                 {1e300, 9200000000000000000LL},
                 {-1e300, -9200000000000000000LL}};
    for (const auto& c : cases)
        EXPECT_EQ(core::roundHalfEven(c.in), c.out) << c.in;
}

TEST(Numbers, LeadingNumber) {
    // A comma ends the number, and a sign must touch its digits.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12abc", 12},  {"abc", 0},  {"", 0},    {"  42", 42},    {"-3.5x", -3.5}, {"+7", 7},
        {"1.25", 1.25}, {".5", 0.5}, {"1,5", 1}, {"640 px", 640}, {"- 3", 0},      {"3.", 3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(core::leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(Numbers, IntDivRoundsOperandsFirst) {
    // 7.5 / 2 becomes 8 / 2 = 4, and 10 / 3.5 becomes 10 / 4 = 2, cut toward zero. The divisor 0.4
    // rounds to 0, which gives 0 and no fault.
    const struct {
        double a, b;
        long long out;
    } cases[] = {{7, 2, 3}, {7.5, 2, 4}, {6.5, 2, 3}, {10, 2.5, 5}, {10, 3.5, 2}, {-7, 2, -3}, {5, 0.4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(core::intDiv(c.a, c.b), c.out) << c.a << " \\ " << c.b;
}

} // namespace
