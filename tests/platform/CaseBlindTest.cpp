/*
 * Checks a folder lookup that ignores letter case, and a rewriting of file dialog filters so that
 * their patterns match in either case. The lookup tests fill a temporary folder of their own and
 * compare the full path returned, which carries the spelling on disk and not the one asked for; an
 * empty string means nothing was found. The filter test touches no disk and compares text alone.
 */
#include "platform/CaseBlind.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class CaseBlindTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void touch(const QString& name) {
        QFile f(m_dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString at(const QString& name) const { return m_dir.path() + u'/' + name; }
    QTemporaryDir m_dir;
};

TEST_F(CaseBlindTest, FindsANameWhateverItsCase) {
    touch(QStringLiteral("Kivryx_DE.lng"));
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("kivryx_de.lng")),
              at(QStringLiteral("Kivryx_DE.lng")));
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("KIVRYX_DE.LNG")),
              at(QStringLiteral("Kivryx_DE.lng")));
    EXPECT_TRUE(platform::findCaseBlind(m_dir.path(), QStringLiteral("kivryx_fr.lng")).isEmpty());
    EXPECT_TRUE(platform::findCaseBlind(at(QStringLiteral("missing")), QStringLiteral("x")).isEmpty());
}

TEST_F(CaseBlindTest, ExactNameWinsAndOtherwiseTheChoiceIsFixed) {
    // These three names differ only in letter case, so the test needs a file system that keeps
    // them apart.
    touch(QStringLiteral("help.HTM"));
    touch(QStringLiteral("Help.htm"));
    // Capitals have the lower codes: E (69) comes before e (101), so this name sorts ahead of
    // Help.htm, and H (72) before h (104) puts both ahead of help.HTM.
    touch(QStringLiteral("HELP.htm"));
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("Help.htm")),
              at(QStringLiteral("Help.htm")));
    // No exact match: the first by character codes, whatever order the disk lists them in.
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("help.htm")),
              at(QStringLiteral("HELP.htm")));
}

TEST_F(CaseBlindTest, KindSelectsFilesOrFolders) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("IMAGES")));
    touch(QStringLiteral("images"));
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("Images"), platform::EntryKind::Folder),
              at(QStringLiteral("IMAGES")));
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("Images"), platform::EntryKind::File),
              at(QStringLiteral("images")));
    // An exact name of the wrong kind does not stop the search.
    EXPECT_EQ(platform::findCaseBlind(m_dir.path(), QStringLiteral("images"), platform::EntryKind::Folder),
              at(QStringLiteral("IMAGES")));
}

TEST_F(CaseBlindTest, NamesThatLeaveTheFolderFindNothing) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
    touch(QStringLiteral("sub/a.txt"));
    // sub/a.txt and the folders "." and ".." do exist, so an empty answer for them is a refusal
    // and not a miss.
    for (const char* name : {"sub/a.txt", "SUB/A.TXT", "..", ".", ""})
        EXPECT_TRUE(platform::findCaseBlind(m_dir.path(), QString::fromLatin1(name)).isEmpty()) << name;
}

TEST(CaseBlindFilter, PatternsMatchEveryLetterCase) {
    // A letter becomes a pair with the small one first, so J gives [jJ]; digits, the label before
    // the parentheses and an existing set such as [bc] stay as they are.
    const struct {
        const char* filter;
        const char* caseBlind;
    } cases[] = {
        {"Bilddateien (*.jpg *.gif *.png)", "Bilddateien (*.[jJ][pP][gG] *.[gG][iI][fF] *.[pP][nN][gG])"},
        {"ASP (*.asp);;All (*)", "ASP (*.[aA][sS][pP]);;All (*)"},
        {"*.Jp2", "*.[jJ][pP]2"},
        {"Mine (a[bc].txt)", "Mine ([aA][bc].[tT][xX][tT])"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::caseBlindNameFilter(QString::fromLatin1(c.filter)),
                  QString::fromLatin1(c.caseBlind))
            << c.filter;
}

} // namespace
