// The upload window's logic: which files a selection type picks, where a remote file belongs in
// the list, the folders an upload walks through, and the list of a gallery folder.
#include "ftp/UploadList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every row builds a selection from a type number, the thumbnail prefix "th_" and a picture mask,
// then asks whether one list entry passes it. Letter case counts in both name and extension:
// "th_pic0001.JPG" and "Pic0001.jpg" fail on a single capital.
TEST(UploadListTest, SelectionTypesPickByNamePartAndExactExtension) {
    struct Case {
        int type;
        const char* mask;
        const char* entry;
        bool picked;
    };
    // Type 4 with "pic#.jpg" also takes th_pic0001.jpg, so the text before "#" need not start the
    // name. Type 3 takes that same file but not pic0001.jpg, which lacks the prefix.
    const std::vector<Case> cases = {
        {0, "pic#.jpg", "images/next.gif", true}, {1, "pic#.jpg", "index.htm", true},
        {1, "pic#.jpg", "index02.htm", true},     {1, "pic#.jpg", "index.html", false},
        {1, "pic#.jpg", "index/page.htm", false}, // the name counts, not the folder
        {2, "pic#.jpg", "page_0001.htm", true},   {2, "pic#.jpg", "page_0001.asp", false},
        {3, "pic#.jpg", "th_pic0001.jpg", true},  {3, "pic#.jpg", "pic0001.jpg", false},
        {3, "pic#.jpg", "th_pic0001.JPG", false}, {4, "pic#.jpg", "pic0001.jpg", true},
        {4, "pic#.jpg", "th_pic0001.jpg", true},  {4, "pic#.jpg", "Pic0001.jpg", false},
        {4, "photo.jpg", "photo.jpg", true}, // a mask without "#" picks by its name
        {4, "photo.jpg", "pic0001.jpg", false},   {7, "pic#.jpg", "gallery.css", true},
    };
    for (const Case& c : cases) {
        const ftp::SelectionType type =
            ftp::SelectionOfType(c.type, QStringLiteral("th_"), QString::fromLatin1(c.mask));
        EXPECT_EQ(ftp::SelectionMatches(QString::fromLatin1(c.entry), type), c.picked)
            << c.type << " " << c.mask << " " << c.entry;
    }
}

TEST(UploadListTest, RemoteKeysAndFolderLevelsFollowTheBaseFolder) {
    struct KeyCase {
        const char *folder, *name, *base, *key;
    };
    // A folder below the base loses the base and its slash: "/site/images/deep" under "/site"
    // gives "images/deep/x.gif". A folder outside the base keeps its full path, so its leading "/"
    // sets it apart from the relative keys.
    const std::vector<KeyCase> keys = {
        {"/site", "index.htm", "/site", "index.htm"},
        {"/site/images/deep", "x.gif", "/site", "images/deep/x.gif"},
        {"/", "index.htm", "/", "index.htm"},
        {"//images", "x.gif", "/", "images/x.gif"},
        {"/other", "x.gif", "/site", "/other/x.gif"},
    };
    for (const KeyCase& c : keys) {
        EXPECT_EQ(ftp::RemoteKey(QString::fromLatin1(c.folder), QString::fromLatin1(c.name),
                                 QString::fromLatin1(c.base)),
                  QString::fromLatin1(c.key))
            << c.folder << " " << c.name;
    }
    // Of the base only the last folder is kept, then come the folders of the key without the file
    // name: "/www/site" gives just "site".
    EXPECT_EQ(ftp::FolderLevels(QStringLiteral("/www/site"), QStringLiteral("images/deep/x.gif")),
              QStringList({QStringLiteral("site"), QStringLiteral("images"), QStringLiteral("deep")}));
    EXPECT_EQ(ftp::FolderLevels(QStringLiteral("site"), QStringLiteral("images/x.gif")),
              QStringList({QStringLiteral("site"), QStringLiteral("images")}));
    // A file directly in the base folder gives an empty list, not one holding "site".
    EXPECT_TRUE(ftp::FolderLevels(QStringLiteral("/site"), QStringLiteral("index.htm")).isEmpty());
}

TEST(UploadListTest, PercentRoundsHalvesToEven) {
    // With nothing to do the run counts as complete, and there is no division by zero.
    EXPECT_EQ(ftp::PercentDone(0, 0), 100);
    EXPECT_EQ(ftp::PercentDone(0, 3), 0);
    // The two halves are needed together: cutting off the fraction would also give 12 here but 37
    // below, and rounding halves up would give 38 below but 13 here.
    EXPECT_EQ(ftp::PercentDone(1, 8), 12); // 12.5
    EXPECT_EQ(ftp::PercentDone(3, 8), 38); // 37.5
    EXPECT_EQ(ftp::PercentDone(2, 3), 67);
}

// A temporary file that a build ended by a crash left half-written beside its page is never sent.
TEST(UploadListTest, GalleryFilesListFoldersAfterFilesAndLeaveOutFrontPageFoldersAndHalfWrittenFiles) {
    QTemporaryDir dir;
    const QStringList files = {QStringLiteral("index.htm"),
                               QStringLiteral("b.jpg"),
                               QStringLiteral("images/next.gif"),
                               QStringLiteral("images/_vti_cnf/next.gif"),
                               QStringLiteral("_vti_cnf/index.htm"),
                               QStringLiteral("a/deep/x.gif"),
                               QStringLiteral("index.htm.~4711-0.tmp"),
                               QStringLiteral("a/deep/pic_with_a_long_na.~4711-12.tmp")};
    for (const QString& name : files) {
        // QFile creates no folders, so the path must exist before the file is opened.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path()));
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own name, one byte per character, so the size check below can
        // compare with the length of the entry's text. The file is closed at the end of each pass,
        // before the folder is listed.
        file.write(name.toLatin1());
    }
    QStringList listed;
    for (const ftp::UploadEntry& entry : ftp::GalleryFiles(dir.path())) {
        listed << entry.Text;
        EXPECT_EQ(entry.Key, entry.Text);
        EXPECT_EQ(entry.Size, entry.Text.size());
    }
    // The order matters in this comparison: a plain sort of the paths would put a/deep/x.gif
    // first, ahead of the files at the top level.
    EXPECT_EQ(listed, QStringList({QStringLiteral("b.jpg"), QStringLiteral("index.htm"),
                                   QStringLiteral("a/deep/x.gif"), QStringLiteral("images/next.gif")}));
}

} // namespace
