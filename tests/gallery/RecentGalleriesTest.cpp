/*
 * Checks how the numbered LastGallery keys of the settings file work as a list of recent
 * galleries. Each case writes a whole settings file, makes a SaveLastGalleries call or reads the
 * menu entries, and compares what results. Comparing the file byte for byte also fixes the order
 * of the key lines and shows that other keys stay as they were.
 */
#include "gallery/RecentGalleries.h"
#include "GalleryFixture.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace gallery;
using gallery_testing::GalleryTest;

class RecentGalleriesTest : public GalleryTest {};

// Numbers the names from 1 in list order: {"A", "B"} gives LastGallery1=A and LastGallery2=B. The
// tail follows as it stands, for lines placed by hand, such as one behind a gap.
QByteArray mainSection(const QStringList& names, const QByteArray& tail = {}) {
    QByteArray out = "[Main]\r\n";
    for (int i = 0; i < names.size(); ++i)
        out += "LastGallery" + QByteArray::number(i + 1) + '=' + names[i].toLatin1() + "\r\n";
    return out + tail;
}

TEST_F(RecentGalleriesTest, ListIsRewrittenAsTheTableSays) {
    const QStringList eight = {"A", "B", "C", "D", "E", "F", "G", "H"};
    struct Case {
        const char* name;
        QByteArray before;
        // An empty newFirst only removes oldName; an empty oldName means that no name is given up.
        // With both set, the new name takes the first place and the old one leaves.
        QString newFirst, oldName;
        QByteArray after;
    };
    // The list holds eight names, so a ninth pushes H out. In the gap case only key 1 belongs to
    // the list: B takes its place, A moves to a new key 2, and key 3 keeps its value.
    const Case cases[] = {
        {"open from menu", mainSection({"A", "B", "C"}), "C", "", mainSection({"C", "A", "B"})},
        {"rename A to D", mainSection({"A", "B", "C"}), "D", "A", mainSection({"D", "B", "C"})},
        {"delete A", mainSection({"A", "B", "C"}), "", "A", mainSection({"B", "C"})},
        {"delete unknown", mainSection({"A", "B"}), "", "X", mainSection({"A", "B"})},
        {"delete from empty list", "[Main]\r\nActualLanguage=EN\r\n", "", "X",
         "[Main]\r\nActualLanguage=EN\r\n"},
        {"ninth gallery", mainSection(eight), "I", "", mainSection({"I", "A", "B", "C", "D", "E", "F", "G"})},
        {"delete from full list", mainSection(eight), "", "C",
         mainSection({"A", "B", "D", "E", "F", "G", "H"})},
        {"duplicates leave too", mainSection({"A", "B", "A"}), "A", "",
         mainSection({"A", "B"}, "LastGallery3=A\r\n")},
        {"case counts", mainSection({"a", "B"}), "A", "", mainSection({"A", "a", "B"})},
        {"list ends at a gap", "[Main]\r\nLastGallery1=A\r\nLastGallery3=C\r\n", "B", "",
         "[Main]\r\nLastGallery1=B\r\nLastGallery3=C\r\nLastGallery2=A\r\n"},
    };
    for (const Case& c : cases) {
        setIni(c.before);
        SaveLastGalleries(c.newFirst, c.oldName);
        EXPECT_EQ(ini(), c.after) << c.name;
    }
}

TEST_F(RecentGalleriesTest, AListThatCannotBeStoredWholeStaysAsItWas) {
    const QByteArray before = mainSection({"A", "B"});
    setIni(before);
    {
        // Room for the new first name, not for the old second one moved to the third place.
        testing_support::FileSizeLimit full(before.size() + 12);
        ASSERT_TRUE(full.active());
        SaveLastGalleries(QStringLiteral("Long name"), QString());
    }
    EXPECT_EQ(ini(), before);
    // The same call succeeds once there is room, so the limit alone stopped the first one.
    SaveLastGalleries(QStringLiteral("Long name"), QString());
    EXPECT_EQ(ini(), mainSection({"Long name", "A", "B"}));
}

TEST_F(RecentGalleriesTest, RemovalWithoutASettingsFileCreatesNone) {
    SaveLastGalleries(QString(), QStringLiteral("X"));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(RecentGalleriesTest, MenuEntriesNumberTheListAndSkipRepeatedNames) {
    // Z lies behind the gap at 5 and gives no entry. The second A is skipped but still uses up
    // number 3, so C shows 4.
    setIni(mainSection({"A", "B", "A", "C"}, "LastGallery6=Z\r\n"));
    const QList<RecentMenuEntry> entries = recentMenuEntries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].key, QStringLiteral("A"));
    EXPECT_EQ(entries[0].text, QStringLiteral("1   A"));
    EXPECT_EQ(entries[1].text, QStringLiteral("2   B"));
    EXPECT_EQ(entries[2].key, QStringLiteral("C"));
    EXPECT_EQ(entries[2].text, QStringLiteral("4   C"));
}

} // namespace
