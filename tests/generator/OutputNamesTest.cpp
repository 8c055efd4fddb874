/*
 * Checks the names given to pictures, thumbnails and pages, and the number of index pages, by
 * calling each naming function with fixed values; no files or fixture are needed.
 */
#include "generator/OutputNames.h"

#include <gtest/gtest.h>

namespace {

// Each # in the mask becomes the number, padded with zeros to at least four digits: 12 gives 0012,
// while 12345 keeps all five. A mask without # gives the same name for every number.
TEST(OutputNames, NamesFromMaskPrefixAndNumber) {
    const struct {
        const char* mask;
        long long n;
        const char* output;
        const char* thumb;
    } cases[] = {
        {"pic#.jpg", 1, "pic0001.jpg", "th_pic0001.jpg"},
        {"pic#.jpg", 12, "pic0012.jpg", "th_pic0012.jpg"},
        {"pic#.jpg", 9999, "pic9999.jpg", "th_pic9999.jpg"},
        {"pic#.jpg", 12345, "pic12345.jpg", "th_pic12345.jpg"},
        {"a#b#.jpeg", 3, "a0003b0003.jpeg", "th_a0003b0003.jpeg"},
        {"same.jpg", 7, "same.jpg", "th_same.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(generator::OutputName(QString::fromLatin1(c.mask), c.n), QString::fromLatin1(c.output));
        EXPECT_EQ(generator::ThumbnailName(QStringLiteral("th_"), QString::fromLatin1(c.mask), c.n),
                  QString::fromLatin1(c.thumb));
    }
}

// Photo pages pad to four digits and index pages to two, and longer numbers are not cut. The first
// index page carries no number.
TEST(OutputNames, PageNames) {
    EXPECT_EQ(generator::PhotoPageName(12, false), QStringLiteral("page_0012.htm"));
    EXPECT_EQ(generator::PhotoPageName(10000, true), QStringLiteral("page_10000.asp"));
    EXPECT_EQ(generator::IndexPageName(1), QStringLiteral("index.htm"));
    EXPECT_EQ(generator::IndexPageName(2), QStringLiteral("index02.htm"));
    EXPECT_EQ(generator::IndexPageName(100), QStringLiteral("index100.htm"));
}

// A page holds 5 times 8, or 40 pictures, so the 41st opens a second page and no pictures need no
// page.
TEST(OutputNames, IndexPageCountRoundsUp) {
    EXPECT_EQ(generator::IndexPageCount(45, 5, 8), 2);
    EXPECT_EQ(generator::IndexPageCount(40, 5, 8), 1);
    EXPECT_EQ(generator::IndexPageCount(41, 5, 8), 2);
    EXPECT_EQ(generator::IndexPageCount(0, 5, 8), 0);
}

// Later # signs stay in the part after the split; without one, the whole mask is the part before.
TEST(OutputNames, SplitMaskAtTheFirstHash) {
    EXPECT_EQ(generator::SplitMask(QStringLiteral("pic#.jpg")).before, QStringLiteral("pic"));
    EXPECT_EQ(generator::SplitMask(QStringLiteral("a#b#.jpg")).after, QStringLiteral("b#.jpg"));
    EXPECT_EQ(generator::SplitMask(QStringLiteral("x.jpg")).before, QStringLiteral("x.jpg"));
}

} // namespace
