/*
 * Checks both directions between a balance slider and its text box: a position becomes gamma text,
 * and typed text becomes a position plus, where needed, a corrected text. Both depend on the
 * default locale, which is shared by the process, so it is fixed before each test and put back
 * afterwards.
 */
#include "picture/BalanceValues.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using picture::BoxReading;

class BalanceValuesTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(BalanceValuesTest, GammaBoxShowsFourCharactersInTheUsersNumberFormat) {
    // The values fit 10^((position - 50) / 50): position 25 gives 10^-0.5 = 0.316, shown as 0.32.
    const std::pair<int, const char*> cases[] = {{0, "0.10"}, {25, "0.32"}, {50, "1.00"}, {100, "10.0"}};
    for (const auto& [position, text] : cases)
        EXPECT_EQ(picture::gammaText(position), QString::fromLatin1(text)) << position;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(picture::gammaText(50), QStringLiteral("1,00"));
}

TEST_F(BalanceValuesTest, BoxTextsGoBackIntoTheSliderWithinItsRange) {
    struct Case {
        const char* text;
        bool gamma;
        int position;
        QString boxText; // null: the box keeps the typed text
    };
    const Case cases[] = {
        {"70", false, 70, QString()},  {"40.5", false, 40, QString()}, {"250", false, 100, "100"},
        {"-5", false, 0, "0"},         {"", false, 0, QString()},      {"abc", false, 0, QString()},
        {"1", true, 50, QString()},    {"0.32", true, 25, QString()},  {"10", true, 100, QString()},
        {"100", true, 100, "10.0"},    {"0", true, 0, "0.10"},         {"-2", true, 0, "0.10"},
        {"gamma", true, 0, QString()}, {"1e300", false, 100, "100"},
    };
    for (const Case& c : cases) {
        const BoxReading reading = picture::readBalanceBox(QString::fromLatin1(c.text), c.gamma);
        EXPECT_EQ(reading.position, c.position) << c.text;
        EXPECT_EQ(reading.boxText, c.boxText) << c.text;
        // QString treats null and empty as equal, so the comparison above cannot tell "keep the
        // typed text" from "empty the box".
        EXPECT_EQ(reading.boxText.isNull(), c.boxText.isNull()) << c.text;
    }
}

} // namespace
