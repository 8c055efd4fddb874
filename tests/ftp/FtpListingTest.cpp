// Folder listings as servers send them, in both common forms, and lines that are none of them.
#include "ftp/FtpListing.h"
#include "ftp/clsFTPList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QDate kToday(2026, 12, 17);

struct Case {
    const char* line;
    bool directory;
    qint64 size;
    QDateTime modified;
    QString name;
};

TEST(FtpListing, ReadsUnixAndDosLines) {
    const std::vector<Case> cases = {
        {"-rw-r--r--   1 owner group       510 Dec 17 11:20 a.jpg", false, 510,
         QDateTime(QDate(2026, 12, 17), QTime(11, 20)), "a.jpg"},
        {"drwxr-xr-x   2 owner group      4096 Jan 03  2025 thumbs", true, 4096,
         QDateTime(QDate(2025, 1, 3), QTime(0, 0)), "thumbs"},
        // A date without a year that would lie ahead belongs to last year.
        {"-rw-r--r-- 1 owner group 7 Dec 30 09:05 late.htm", false, 7,
         QDateTime(QDate(2025, 12, 30), QTime(9, 5)), "late.htm"},
        // No group column; blanks inside and at the end of the name are kept.
        {"-rw-r--r-- 1 ftp 12 Mar  1  2024 my page .htm ", false, 12,
         QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "my page .htm "},
        {"lrwxrwxrwx 1 owner group 11 Feb 02 2023 www -> public_html", false, 11,
         QDateTime(QDate(2023, 2, 2), QTime(0, 0)), "www"},
        {"12-17-26  11:20AM       <DIR>          pages", true, 0,
         QDateTime(QDate(2026, 12, 17), QTime(11, 20)), "pages"},
        {"01-05-1999  12:07PM                 1234 old picture.jpg", false, 1234,
         QDateTime(QDate(1999, 1, 5), QTime(12, 7)), "old picture.jpg"},
        {"12-17-26  12:00AM                    0 empty.htm", false, 0,
         QDateTime(QDate(2026, 12, 17), QTime(0, 0)), "empty.htm"},
        // Names in the single-byte code page.
        {"-rw-r--r-- 1 o g 3 Dec 01 10:00 caf\xe9.jpg", false, 3, QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
         QString::fromUtf8("café.jpg")},
    };
    for (const Case& c : cases) {
        const QList<ftp::ListingEntry> entries = ftp::parseListing(QByteArray(c.line) + "\r\n", kToday);
        ASSERT_EQ(entries.size(), 1) << c.line;
        EXPECT_EQ(entries[0].directory, c.directory) << c.line;
        EXPECT_EQ(entries[0].size, c.size) << c.line;
        EXPECT_EQ(entries[0].modified, c.modified) << c.line;
        EXPECT_EQ(entries[0].name, c.name) << c.line;
    }
}

TEST(FtpListing, PassesOverLinesThatAreNoEntries) {
    const char* const lines[] = {
        "total 12",
        "drwxr-xr-x 2 owner group 4096 Dec 17 11:20 .",
        "drwxr-xr-x 2 owner group 4096 Dec 17 11:20 ..",
        "-rw-r--r-- 1 owner group 99999999999999999999 Dec 17 11:20 huge.jpg",
        "-rw-r--r-- 1 owner group 12 Foo 17 11:20 nomonth.jpg",
        "-rw-r--r-- 1 owner group 12 Dec 17 11:20",
        "12-17-26  11:20AM       <DIR>",
        "13/17/26  11:20AM       12 slash.jpg",
        "",
        "\xff\xfe\x00 garbage",
    };
    for (const char* line : lines)
        EXPECT_TRUE(ftp::parseListing(QByteArray(line) + "\n", kToday).isEmpty()) << line;
}

TEST(FtpListing, KeepsTheServersOrderAndBothEntriesThatDifferOnlyInCase) {
    const QByteArray listing = "-rw-r--r-- 1 o g 1 Dec 17 11:20 b.jpg\n"
                               "drwxr-xr-x 2 o g 4096 Dec 17 11:20 Thumbs\n"
                               "-rw-r--r-- 1 o g 2 Dec 17 11:20 THUMBS\n"
                               "-rw-r--r-- 1 o g 3 Dec 17 11:20 a.jpg";
    clsFTPList list;
    for (const ftp::ListingEntry& entry : ftp::parseListing(listing, kToday))
        list.Add(entry.directory ? kFtpAttributeDirectory : kFtpAttributeNormal, entry.modified,
                 entry.modified, entry.modified, entry.size, entry.name);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Item(1)->Filename, QStringLiteral("b.jpg"));
    EXPECT_EQ(list.Item(4)->Filename, QStringLiteral("a.jpg"));
    EXPECT_EQ(list.Item(0), nullptr);
    EXPECT_EQ(list.Item(5), nullptr);
    // The name finds the first of the two.
    EXPECT_TRUE(list.Item(QStringLiteral("thumbs"))->Directory);
    EXPECT_EQ(list.Item(QStringLiteral("missing")), nullptr);
}

} // namespace
