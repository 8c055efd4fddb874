/*
 * Checks wildcard matching on bare names first, then the deletion that applies it to the entries
 * of one folder. The fixture builds a gallery folder holding plain files, a sub-folder and links,
 * beside an outside folder the links point to. Deletion tests take the set of names before the
 * call, remove those that should go and compare the rest, so a file deleted by mistake shows up as
 * well as one left over. Folders, links to folders, pipes and names on the keep list must survive.
 */
#include "platform/WildcardDelete.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {

// A pattern must cover the whole name, so index*.htm refuses index.html. A final .* also accepts a
// name without a dot, as noext and backpic show, while ? needs exactly one character and brackets
// stand for themselves. The long row of a's against many stars ends in a mismatch, which would
// keep a matcher that tries every split busy for a very long time.
TEST(Wildcard, MatchesWithoutLetterCase) {
    const struct {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"OLD.JPG", "*.jpg", true},
        {"new.jpg", "*.JPG", true},
        {"x.jpeg", "*.jpg", false},
        {"a.jpg.bak", "*.jpg", false},
        {".jpg", "*.jpg", true},
        {"index.htm", "index*.htm", true},
        {"INDEX02.HTM", "index*.htm", true},
        {"index.html", "index*.htm", false},
        {"myindex.htm", "index*.htm", false},
        {"page_0001.asp", "page_*.asp", true},
        {"page_0001.htm", "page_*.asp", false},
        {"noext", "*.*", true},
        {"a.b.c", "*.*", true},
        {"backpic", "backpic.*", true},
        {"backpic.JPG", "backpic.*", true},
        {"pic1.jpg", "pic?.jpg", true},
        {"pic.jpg", "pic?.jpg", false},
        {"pic12.jpg", "pic?.jpg", false},
        {"[1].jpg", "[1].jpg", true},
        {"1.jpg", "[1].jpg", false},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*a*a*a*a*c", false},
        {"", "*", true},
        {"x", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.pattern);
        EXPECT_EQ(platform::matchesWildcard(QString::fromLatin1(c.name), QString::fromLatin1(c.pattern)),
                  c.match);
    }
    // Kept out of the table because its names go through fromLatin1, which would turn the UTF-8
    // bytes of an umlaut into two wrong characters.
    EXPECT_TRUE(platform::matchesWildcard(QStringLiteral("ÄRGER.JPG"), QStringLiteral("ärger.jpg")));
}

// A gallery folder with a sub-folder and links that lead out of it, next to an outside folder.
class WildcardDeleteFolder : public ::testing::Test {
protected:
    // Builds a fresh pair of folders under the temporary folder and returns the gallery folder.
    QString makeFolders() {
        // A new number for each call gives every table row untouched folders, though one test
        // shares a single temporary root.
        const QString base = m_root.filePath(QString::number(++m_count));
        m_folder = base + QStringLiteral("/gallery");
        m_outside = base + QStringLiteral("/outside");
        // The sub-folder's name fits *.jpg on purpose: a match by name alone must not be enough to
        // delete it.
        EXPECT_TRUE(QDir().mkpath(m_folder + QStringLiteral("/sub.jpg")));
        EXPECT_TRUE(QDir().mkpath(m_outside + QStringLiteral("/dir.jpg")));
        touch(m_outside + QStringLiteral("/target.jpg"));
        touch(m_folder + QStringLiteral("/sub.jpg/inner.jpg"));
        for (const char* name : {"OLD.JPG", "new.jpg", "x.jpeg", "a.jpg.bak", ".hidden.jpg", "index.htm",
                                 "INDEX02.HTM", "index.html", "page_0001.asp", "page_0001.htm", "noext"}) {
            touch(m_folder + QLatin1Char('/') + QLatin1String(name));
        }
        EXPECT_TRUE(
            QFile::link(m_outside + QStringLiteral("/target.jpg"), m_folder + QStringLiteral("/link.jpg")));
        EXPECT_TRUE(
            QFile::link(m_outside + QStringLiteral("/dir.jpg"), m_folder + QStringLiteral("/dirlink.jpg")));
        // gone.jpg is never created, so this link dangles; it still counts as a link to delete.
        EXPECT_TRUE(
            QFile::link(m_outside + QStringLiteral("/gone.jpg"), m_folder + QStringLiteral("/dangling.jpg")));
        return m_folder;
    }

    static void touch(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    QSet<QString> names() const {
        // Hidden is needed for .hidden.jpg, and System for the dangling link and the pipe; without
        // them those entries would be missing from both the before and after sets.
        const QStringList list =
            QDir(m_folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        return QSet<QString>(list.begin(), list.end());
    }

    QTemporaryDir m_root;
    int m_count = 0;
    QString m_folder;
    QString m_outside;
};

TEST_F(WildcardDeleteFolder, RemovesOnlyMatchingFilesAndLinks) {
    const struct {
        const char* pattern;
        // The exact names that must go; their number must also equal the reported count. A pattern
        // that fits nothing, like *.gif, is a success with zero deletions.
        QStringList gone;
    } cases[] = {
        {"*.jpg", {"OLD.JPG", "new.jpg", ".hidden.jpg", "link.jpg", "dangling.jpg"}},
        {"index*.htm", {"index.htm", "INDEX02.HTM"}},
        {"page_*.asp", {"page_0001.asp"}},
        {"*.gif", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const QString folder = makeFolders();
        const QSet<QString> before = names();
        const auto result = platform::deleteMatchingFiles(folder, QString::fromLatin1(c.pattern));
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.deleted, c.gone.size());
        QSet<QString> expected = before;
        for (const QString& g : c.gone) {
            // remove returns false for a name that was not there, so a mistyped entry in the table
            // fails here.
            EXPECT_TRUE(expected.remove(g)) << g.toStdString();
        }
        EXPECT_EQ(names(), expected);
        // Deleting link.jpg must remove the link itself, not the file it points to.
        EXPECT_TRUE(QFileInfo::exists(m_outside + QStringLiteral("/target.jpg")));
    }
}

TEST_F(WildcardDeleteFolder, AllFilesLeaveFoldersAndLinkTargetsAlone) {
    const auto result = platform::deleteMatchingFiles(makeFolders(), QStringLiteral("*.*"));
    EXPECT_TRUE(result.ok);
    // The 11 plain files plus link.jpg and dangling.jpg make 13; noext is among them because *.*
    // also fits names without a dot.
    EXPECT_EQ(result.deleted, 13);
    EXPECT_EQ(names(), (QSet<QString>{QStringLiteral("sub.jpg"), QStringLiteral("dirlink.jpg")}));
    EXPECT_TRUE(QFileInfo::exists(m_folder + QStringLiteral("/sub.jpg/inner.jpg")));
    EXPECT_TRUE(QFileInfo::exists(m_outside + QStringLiteral("/target.jpg")));
    EXPECT_TRUE(QFileInfo(m_outside + QStringLiteral("/dir.jpg")).isDir());
}

TEST_F(WildcardDeleteFolder, KeptNamesPipesAndNamesOutsideUtf8Stay) {
    const QString folder = makeFolders();
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.jpg")).constData(), 0600), 0);
    // The bytes ff and fe never occur in UTF-8, so a QString can't carry this name faithfully. The
    // file is therefore created and later checked through its raw bytes with open and access.
    const QByteArray raw = QFile::encodeName(folder) + "/\xff\xfe.jpg";
    {
        const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    const QSet<QString> before = names();
    // Of the two kept names only new.jpg fits the pattern, so it alone is saved by the list: five
    // matches become four deletions. x.jpeg would stay anyway.
    const auto result = platform::deleteMatchingFiles(folder, QStringLiteral("*.jpg"),
                                                      {QStringLiteral("new.jpg"), QStringLiteral("x.jpeg")});
    EXPECT_TRUE(result.ok);
    QSet<QString> expected = before;
    for (const char* gone : {"OLD.JPG", ".hidden.jpg", "link.jpg", "dangling.jpg"})
        EXPECT_TRUE(expected.remove(QString::fromLatin1(gone))) << gone;
    EXPECT_EQ(result.deleted, 4);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(::access(raw.constData(), F_OK), 0);
}

TEST(WildcardDelete, MissingFolderOrFileIsAFailure) {
    QTemporaryDir root;
    const QString file = root.filePath(QStringLiteral("plain.jpg"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A missing folder, a plain file given as the folder and a null path must each report failure,
    // unlike a folder where nothing matches.
    for (const QString& folder : {root.filePath(QStringLiteral("missing")), file, QString()}) {
        SCOPED_TRACE(folder.toStdString());
        const auto result = platform::deleteMatchingFiles(folder, QStringLiteral("*.*"));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.deleted, 0);
    }
    // The file's own name fits *.*, yet passing its path as the folder must not delete it.
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace
