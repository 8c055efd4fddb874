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

// The machine form: facts in any order and letter case, the time in UTC to the second (a fraction
// dropped), the name after the one blank as it stands. Only these times count as the server's own.
TEST(FtpListing, ReadsFactLinesWithTheirTimesToTheSecond) {
    const QDateTime utc(QDate(2026, 12, 17), QTime(11, 20, 7), Qt::UTC);
    const std::vector<Case> cases = {
        {"type=file;size=510;modify=20261217112007;perm=adfrw; a.jpg", false, 510, utc, "a.jpg"},
        {"Modify=20261217112007.123;Type=dir;sizd=4096;UNIX.mode=0755; thumbs", true, 0, utc, "thumbs"},
        {"size=7;type=file;modify=20261217112007; my page .htm ", false, 7, utc, "my page .htm "},
        {"type=file;size=3;modify=20261217112007; caf\xe9.jpg", false, 3, utc, QString::fromUtf8("café.jpg")},
        // A time that is none: the entry stays, without a time.
        {"type=file;size=5;modify=2026121711; short.htm", false, 5, QDateTime(), "short.htm"},
        {"type=file;size=5;modify=20261317112007; month13.htm", false, 5, QDateTime(), "month13.htm"},
        {"type=file;size=5; untimed.htm", false, 5, QDateTime(), "untimed.htm"},
    };
    for (const Case& c : cases) {
        const QList<ftp::ListingEntry> entries = ftp::parseFactListing(QByteArray(c.line) + "\r\n");
        ASSERT_EQ(entries.size(), 1) << c.line;
        EXPECT_EQ(entries[0].directory, c.directory) << c.line;
        if (!c.directory) {
            EXPECT_EQ(entries[0].size, c.size) << c.line;
        }
        EXPECT_EQ(entries[0].modified, c.modified) << c.line;
        EXPECT_EQ(entries[0].exactTime, c.modified.isValid()) << c.line;
        EXPECT_EQ(entries[0].name, c.name) << c.line;
    }
    // The long form never gives the second, and guesses the year of recent entries.
    for (const ftp::ListingEntry& entry :
         ftp::parseListing("-rw-r--r-- 1 o g 510 Dec 17 11:20 a.jpg\r\n"
                           "12-17-26  11:20AM                 1234 b.jpg\r\n",
                           kToday))
        EXPECT_FALSE(entry.exactTime) << entry.name.toStdString();
}

TEST(FtpListing, PassesOverFactLinesThatAreNoFilesOrFolders) {
    const char* const lines[] = {
        "type=cdir;modify=20261217112007; /site",
        "type=pdir;modify=20261217112007; ..",
        "type=OS.unix=slink:/x;size=3; link",
        "size=3;modify=20261217112007; untyped.jpg",
        "type=file;size=12x;modify=20261217112007; badsize.jpg",
        "type=file;size=99999999999999999999; huge.jpg",
        "type=file;size=3;modify=20261217112007;",
        "-rw-r--r-- 1 owner group 510 Dec 17 11:20 a.jpg",
        "",
        "\xff\xfe\x00 garbage",
    };
    for (const char* line : lines)
        EXPECT_TRUE(ftp::parseFactListing(QByteArray(line) + "\n").isEmpty()) << line;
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
