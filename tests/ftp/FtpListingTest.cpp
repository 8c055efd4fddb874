// Folder listings as servers send them, in both common forms, and lines that are none of them.
#include "ftp/FtpListing.h"
#include "ftp/clsFTPList.h"

#include <QLocale>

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

namespace {

// A listing of many lines as a build leaves it: files written in runs within the same second or
// minute, folders between them, both forms.
QByteArray longListing(bool facts, int lines) {
    QByteArray text;
    for (int n = 0; n < lines; ++n) {
        const QDateTime at(QDate(2026, 12, 1 + n / 1000 % 20), QTime(8, n / 50 % 60, n / 7 % 60));
        const bool folder = n % 97 == 0;
        const QByteArray name = (folder ? "folder" : "pic") + QByteArray::number(n) + (folder ? "" : ".jpg");
        if (facts)
            text += QByteArray(folder ? "type=dir" : "type=file") + ";size=" + QByteArray::number(n) +
                    ";modify=" + at.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1() + "; " + name +
                    "\r\n";
        else
            text += QByteArray(folder ? "drwxr-xr-x" : "-rw-r--r--") + " 1 owner group " +
                    QByteArray::number(n) + ' ' +
                    QLocale::c().toString(at, QStringLiteral("MMM d hh:mm")).toLatin1() + ' ' + name + "\r\n";
    }
    return text;
}

void expectSameEntries(const QList<ftp::ListingEntry>& got, const QList<ftp::ListingEntry>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype at = 0; at < got.size(); ++at) {
        SCOPED_TRACE(got.at(at).name.toStdString());
        EXPECT_EQ(got.at(at).name, expected.at(at).name);
        EXPECT_EQ(got.at(at).directory, expected.at(at).directory);
        EXPECT_EQ(got.at(at).size, expected.at(at).size);
        EXPECT_EQ(got.at(at).modified, expected.at(at).modified);
        EXPECT_EQ(got.at(at).exactTime, expected.at(at).exactTime);
    }
}

// A long listing is read in slices with a turn between them, as many as its lines ask for, and
// gives each line what the line gives alone; a turn that asks to stop ends it there.
TEST(FtpListing, ALongListingIsReadInSlicesAndEachLineAsAlone) {
    constexpr int kLines = 10000;
    for (const bool facts : {true, false}) {
        SCOPED_TRACE(facts ? "machine form" : "long form");
        const QByteArray listing = longListing(facts, kLines);
        const auto parse = [&](const QByteArray& text, const platform::Turn& turn) {
            return facts ? ftp::parseFactListing(text, turn) : ftp::parseListing(text, kToday, turn);
        };
        QList<ftp::ListingEntry> alone;
        for (const QByteArray& line : listing.split('\n'))
            alone += parse(line, {});
        int turns = 0;
        const QList<ftp::ListingEntry> sliced = parse(listing, [&] {
            ++turns;
            return true;
        });
        expectSameEntries(sliced, alone);
        EXPECT_GE(turns, kLines / ftp::kListingSliceLines);

        turns = 0;
        const QList<ftp::ListingEntry> stopped = parse(listing, [&] { return ++turns < 2; });
        EXPECT_EQ(turns, 2);
        EXPECT_LE(stopped.size(), 2 * ftp::kListingSliceLines);
    }
}

} // namespace
