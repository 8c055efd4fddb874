/*
 * Tests the folder scan, the length query, the cutting of paths and the folder dialog, mostly
 * against real files in a temporary folder. make and mkdir build a tree, FindFiles appends its
 * entries to the caller's list and raises the caller's count, and found turns the entries back
 * into short names, so content and order are compared in one step. The path tests work on plain
 * text and need no disk.
 */
#include "core/modFile.h"
#include "core/modBrowseForFolder.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace {

using modFile::FileEntry;

class ModFileTest : public ::testing::Test {
protected:
    // Without a valid folder its path is unusable and the files would be made somewhere else.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString at(const QString& name) const { return m_dir.path() + u'/' + name; }
    void make(const QString& name, qint64 size = 0) {
        // Opening a file for writing does not create its folders, so Beta/deep/y.htm needs this
        // first.
        QDir().mkpath(QFileInfo(at(name)).path());
        QFile f(at(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Sets the length without writing data, which keeps even files of several gigabytes quick
        // to make.
        ASSERT_TRUE(f.resize(size));
    }
    void mkdir(const QString& name) { ASSERT_TRUE(QDir().mkpath(at(name))); }
    // "sub/x.jpg" style names relative to the scanned folder, in the order found.
    QStringList found(const QList<FileEntry>& entries) const {
        QStringList names;
        // Path ends with a separator, so cutting the root and one more character leaves a relative
        // folder. With root /t, the path /t/alpha/ and the name c.jpg become alpha/c.jpg.
        for (const FileEntry& e : entries)
            names.append(e.Path.mid(m_dir.path().size() + 1) + e.Name);
        return names;
    }
    QTemporaryDir m_dir;
};

TEST_F(ModFileTest, OwnFilesFirstThenEachSubFolderTreeByNameWithoutCase) {
    make(QStringLiteral("b.jpg"));
    make(QStringLiteral("A.jpg"));
    make(QStringLiteral(".hidden"));
    make(QStringLiteral("Beta/z.htm"));
    make(QStringLiteral("Beta/deep/y.htm"));
    make(QStringLiteral("Beta/x.htm"));
    make(QStringLiteral("alpha/c.jpg"));
    make(QStringLiteral("c.JPG"));
    mkdir(QStringLiteral("empty"));

    QList<FileEntry> entries;
    long count = 0;
    modFile::FindFiles(m_dir.path(), entries, count, QString(), true);

    // Within a folder its own files come before its sub folders, so Beta/z.htm stands ahead of
    // Beta/deep/y.htm. Hidden files are listed, and the folder empty leaves no trace.
    EXPECT_EQ(found(entries), (QStringList{".hidden", "A.jpg", "b.jpg", "c.JPG", "alpha/c.jpg", "Beta/x.htm",
                                           "Beta/z.htm", "Beta/deep/y.htm"}));
    // Counts files only; the four folders do not add to it.
    EXPECT_EQ(count, 8);

    // Without recursion only the folder's own files; a trailing separator changes nothing.
    QList<FileEntry> flat;
    long flatCount = 0;
    modFile::FindFiles(m_dir.path() + u'/', flat, flatCount, QString(), false);
    EXPECT_EQ(found(flat), (QStringList{".hidden", "A.jpg", "b.jpg", "c.JPG"}));
    for (const FileEntry& e : flat) {
        // The call ended in a separator already, and Path must still have exactly one.
        EXPECT_EQ(e.Path, m_dir.path() + u'/');
        EXPECT_TRUE(e.Reserved.isEmpty());
        EXPECT_TRUE(e.Modified.isValid());
    }
}

TEST_F(ModFileTest, AppendsToWhatTheListAlreadyHolds) {
    make(QStringLiteral("one/a.txt"), 5);
    make(QStringLiteral("two/b.txt"), 7);
    QList<FileEntry> entries;
    long count = 0;
    modFile::FindFiles(at(QStringLiteral("one")), entries, count, QString(), false);
    modFile::FindFiles(at(QStringLiteral("two")), entries, count, QString(), false);
    ASSERT_EQ(entries.size(), 2);
    // The count goes on from the first call just as the list does. Callers who want a fresh result
    // have to reset both.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(entries[0].Size, 5.0);
    EXPECT_EQ(entries[1].Size, 7.0);
    EXPECT_EQ(entries[1].Path, at(QStringLiteral("two/")));
}

TEST_F(ModFileTest, ExtensionFilterIsAPieceTestWithLetterCase) {
    for (const char* name : {"x.lng", "a.ng", "c.LNG", "d.l", "e.", "lng", "f.txt", "g.lngs"})
        make(QString::fromLatin1(name));
    QList<FileEntry> entries;
    long count = 0;
    modFile::FindFiles(m_dir.path(), entries, count, QStringLiteral("lng"), false);
    // A file called just lng passes, because a name without a dot counts as its own extension. The
    // longer lngs is not a piece of lng and is dropped, as is the upper-case LNG.
    EXPECT_EQ(found(entries), (QStringList{"a.ng", "d.l", "e.", "lng", "x.lng"}));
}

TEST_F(ModFileTest, ExcludedTextDropsFilesAndWholeFolders) {
    make(QStringLiteral("index.htm"));
    make(QStringLiteral("a_vti_cnf.htm"));
    make(QStringLiteral("_vti_cnf/index.htm"));
    make(QStringLiteral("pages/_vti_cnf/page_0001.htm"));
    make(QStringLiteral("pages/page_0001.htm"));
    make(QStringLiteral("pages/x_VTI_CNF.htm")); // letter case counts
    QList<FileEntry> entries;
    long count = 0;
    // The text is looked for anywhere in a name. It drops the file a_vti_cnf.htm and also whole
    // folders, so their index.htm is gone while the one at the top stays.
    modFile::FindFiles(m_dir.path(), entries, count, QString(), true, QStringLiteral("_vti_cnf"));
    EXPECT_EQ(found(entries), (QStringList{"index.htm", "pages/page_0001.htm", "pages/x_VTI_CNF.htm"}));
}

TEST_F(ModFileTest, LinkedFoldersAreNotFollowed) {
    make(QStringLiteral("tree/a.jpg"));
    make(QStringLiteral("outside/secret.jpg"));
    // This link leads back to the folder it lies in, so a scan that followed it would go round in
    // circles.
    ASSERT_TRUE(QFile::link(at(QStringLiteral("tree")), at(QStringLiteral("tree/loop"))));
    // This one leads out of the tree, and following it would list a file the caller never asked
    // for.
    ASSERT_TRUE(QFile::link(at(QStringLiteral("outside")), at(QStringLiteral("tree/out"))));
    QList<FileEntry> entries;
    long count = 0;
    modFile::FindFiles(at(QStringLiteral("tree")), entries, count, QString(), true);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].Name, QStringLiteral("a.jpg"));
    EXPECT_EQ(count, 1);
}

TEST_F(ModFileTest, MissingFolderAddsNothing) {
    QList<FileEntry> entries;
    // Starts at 3 to show that a missing folder leaves the count alone and does not set it to
    // zero.
    long count = 3;
    modFile::FindFiles(at(QStringLiteral("nowhere")), entries, count, QString(), true);
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(count, 3);
}

TEST_F(ModFileTest, SizesBeyondFourGigabytesStayWhole) {
    // Sparse files: nothing is written to disk.
    make(QStringLiteral("three.bin"), 3221225472LL);
    make(QStringLiteral("five.bin"), 5368709120LL);
    QList<FileEntry> entries;
    long count = 0;
    modFile::FindFiles(m_dir.path(), entries, count, QString(), false);
    ASSERT_EQ(entries.size(), 2);
    // Each size catches a different 32-bit mistake. Three gigabytes would turn negative in a
    // signed number, and five would shrink to 1073741824 once the upper bits are lost.
    EXPECT_EQ(entries[0].Size, 5368709120.0);
    EXPECT_EQ(entries[1].Size, 3221225472.0);
    EXPECT_EQ(modFile::GetFileLength(at(QStringLiteral("five.bin")), false).toLongLong(), 5368709120LL);
}

TEST_F(ModFileTest, FileLengthAsTextAndAsNumber) {
    // The text form uses the default locale for its decimal point and digit groups, so it is fixed
    // here to get 1,234,567 on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    make(QStringLiteral("empty.jpg"), 0);
    make(QStringLiteral("small.jpg"), 532);
    make(QStringLiteral("big.jpg"), 1234567);
    // The megabytes are cut and not rounded: 1234567 / 1048576 is 1.177, shown as 1.17. A missing
    // file gives the same answer as an empty one.
    const struct {
        const char* name;
        const char* text;
        qint64 size;
    } cases[] = {
        {"empty.jpg", "0 bytes (0 Bytes)", 0},
        {"small.jpg", "532 bytes (532 Bytes)", 532},
        {"big.jpg", "1.17 MB (1,234,567 Bytes)", 1234567},
        {"missing.jpg", "0 bytes (0 Bytes)", 0},
    };
    for (const auto& c : cases) {
        const QString p = at(QString::fromLatin1(c.name));
        EXPECT_EQ(modFile::GetFileLength(p, true).toString(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(modFile::GetFileLength(p, false).toLongLong(), c.size) << c.name;
    }
    // A folder gives an invalid value, unlike a missing file, which gives 0.
    EXPECT_FALSE(modFile::GetFileLength(m_dir.path(), true).isValid());
    EXPECT_FALSE(modFile::GetFileLength(m_dir.path(), false).isValid());
    // The default locale holds for the whole process, so it is put back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

TEST(ModFilePathTest, PathPieces) {
    // Path and name part at the last slash. The extension starts after the last dot, even if that
    // dot is in a folder name, so /my.folder/readme gives folder/readme and strips to /my. Without
    // a dot the extension is the whole text, and stripping changes nothing.
    const struct {
        const char* text;
        const char* path;
        const char* name;
        const char* ext;
        const char* stripped;
    } cases[] = {
        {"/a/b.jpg", "/a/", "b.jpg", "jpg", "/a/b"},
        {"b", "", "b", "b", "b"},
        {"b.tar.gz", "", "b.tar.gz", "gz", "b.tar"},
        {"/my.folder/readme", "/my.folder/", "readme", "folder/readme", "/my"},
        {"/a/", "/a/", "", "/a/", "/a/"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromLatin1(c.text);
        EXPECT_EQ(modFile::GetFilePath(t), QString::fromLatin1(c.path)) << c.text;
        EXPECT_EQ(modFile::GetFileName(t), QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(modFile::GetFileExt(t), QString::fromLatin1(c.ext)) << c.text;
        EXPECT_EQ(modFile::StripFileExt(t), QString::fromLatin1(c.stripped)) << c.text;
    }
}

TEST(ModFilePathTest, ExtensionMatchesExactlyOrWhenNothingIsWanted) {
    EXPECT_TRUE(modFile::ExtensionMatches(QStringLiteral("jpg"), QString()));
    EXPECT_TRUE(modFile::ExtensionMatches(QStringLiteral("jpg"), QStringLiteral("jpg")));
    EXPECT_FALSE(modFile::ExtensionMatches(QStringLiteral("jpg"), QStringLiteral("JPG")));
    // The whole extension is compared here. The filter of FindFiles is looser and would take htm
    // as a piece of html.
    EXPECT_FALSE(modFile::ExtensionMatches(QStringLiteral("htm"), QStringLiteral("html")));
}

TEST_F(ModFileTest, FolderDialogGivesAFolderOrNothing) {
    mkdir(QStringLiteral("chosen"));
    make(QStringLiteral("file.txt"));
    testing_support::ScriptedDialogs dialogs;
    // One answer is used up per call, in this order. A file and a vanished folder end up like a
    // cancelled dialog, so callers have only the empty text to check for.
    dialogs.folderAnswers = {at(QStringLiteral("chosen")), QString(), at(QStringLiteral("file.txt")),
                             at(QStringLiteral("gone"))};

    EXPECT_EQ(modBrowseForFolder::BrowseForFolder(QStringLiteral("Pick"), m_dir.path()),
              at(QStringLiteral("chosen")));
    EXPECT_TRUE(
        modBrowseForFolder::BrowseForFolder(QStringLiteral("Pick"), m_dir.path()).isEmpty()); // cancelled
    EXPECT_TRUE(
        modBrowseForFolder::BrowseForFolder(QStringLiteral("Pick"), m_dir.path()).isEmpty()); // a file
    EXPECT_TRUE(
        modBrowseForFolder::BrowseForFolder(QStringLiteral("Pick"), m_dir.path()).isEmpty()); // vanished

    EXPECT_EQ(dialogs.folderTitles.first(), QStringLiteral("Pick"));
    EXPECT_EQ(dialogs.folderStarts.first(), m_dir.path());
    // No root is passed on, so the start folder is the only place the dialog is given.
    EXPECT_TRUE(dialogs.folderRoots.first().isEmpty());
}

} // namespace
