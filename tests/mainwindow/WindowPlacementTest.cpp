#include "mainwindow/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

using mainwindow::TwipRect;

namespace {

const TwipRect kCurrent{1000, 2000, 12000, 9000};
const QSize kScreen{15360, 11520}; // 1024 x 768 pixels at 15 twips per pixel

struct PositionCase {
    const char* name; // the case's name in the test list
    const char* stored;
    TwipRect expected;
};

// The test list and the test runner name a case by its name, not by its bytes.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowPositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(WindowPositionTest, Parses) {
    const PositionCase& c = GetParam();
    EXPECT_EQ(mainwindow::startRect(QString::fromUtf8(c.stored), kCurrent, kScreen), c.expected) << c.stored;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPositionTest,
    ::testing::Values(
        // Missing: centred with the current size.
        PositionCase{"Missing", "", {1680, 1260, 12000, 9000}},
        PositionCase{"FourParts", "10, 20, 13000, 9500", {10, 20, 13000, 9500}},
        // Two parts move the window and keep its size.
        PositionCase{"TwoPartsKeepTheSize", "100, 200", {100, 200, 12000, 9000}},
        // Empty first parts keep left and top.
        PositionCase{"EmptyPartsKeepThePlace", ", , 14000, 10000", {1000, 2000, 14000, 10000}},
        // Halves go to the even neighbour.
        PositionCase{"HalvesToEven", "100.5, 101.5, 12000.5, 9001.5", {100, 102, 12000, 9002}},
        // Parts beyond the fourth are ignored; blanks around a part do not matter.
        PositionCase{"ExtraPartsAndBlanksIgnored", "  5 , 6, 13000, 9100, 77, 88", {5, 6, 13000, 9100}},
        // Only ", " separates: "1,2" is one part whose leading number is 1.
        PositionCase{"OnlyCommaBlankSeparates", "1,2", {1, 2000, 12000, 9000}},
        // A leading number with trailing text counts; one without a number keeps the measure.
        PositionCase{"LeadingNumbers", "12abc, abc, -, .5x", {12, 2000, 12000, 0}},
        // Negative positions are fine, negative sizes keep the current size.
        PositionCase{"NegativeValues", "-300, -1.5, -1, -13000", {-300, -2, 12000, 9000}},
        // Too large for 32 bits keeps the measure; the largest 32-bit values are taken.
        PositionCase{"BeyondThirtyTwoBits",
                     "2147483648, -2147483649, 2147483647, 99999999999999999999",
                     {1000, 2000, 2147483647, 9000}},
        PositionCase{"SmallestThirtyTwoBitValue", "-2147483648, 0, 0, 0", {-2147483648, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

TEST(WindowMaximizedTest, ReadsTruthValuesAndNumbers) {
    struct Case {
        const char* stored;
        bool maximized;
    };
    const Case cases[] = {{"True", true},   {"true", true}, {" TRUE ", true}, {"False", false},
                          {"false", false}, {"1", true},    {"-1", true},     {"0", false},
                          {"0.0", false},   {"2.5", true},  {"", false},      {"yes", false},
                          {"1abc", false},  {"nan", false}, {"inf", false}};
    for (const Case& c : cases)
        EXPECT_EQ(mainwindow::readMaximized(QString::fromUtf8(c.stored)), c.maximized) << c.stored;
}

TEST(WindowPositionFormatTest, JoinsWithCommaBlank) {
    EXPECT_EQ(mainwindow::formatWindowPosition({-15, 30, 12000, 9000}),
              QStringLiteral("-15, 30, 12000, 9000"));
    EXPECT_EQ(mainwindow::formatMaximized(true), QStringLiteral("True"));
    EXPECT_EQ(mainwindow::formatMaximized(false), QStringLiteral("False"));
}

} // namespace
