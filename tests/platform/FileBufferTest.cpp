#include "platform/FileBuffer.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

// The two replacing writers: the one for settings and captions, which forces the bytes to disk, and
// the one for what a build makes again.
struct Store {
    const char* name;
    bool (*store)(const QString& path, const QByteArray& bytes, QString* error);
};
const Store kStores[] = {{"storeFile", platform::storeFile},
                         {"storeBuildOutput", platform::storeBuildOutput}};

TEST(FileBuffer, StoreReplacesTheWholeFileAndLoadReadsItBack) {
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString file = dir.filePath("a.jpg");
        const QByteArray bytes("\xFF\xD8\x00\x01 binary \r\n", 14);
        ASSERT_TRUE(s.store(file, QByteArray(5000, 'x'), nullptr));
        // A replaced file keeps its permissions.
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ASSERT_TRUE(s.store(file, bytes, nullptr));
        EXPECT_EQ(contents(file), bytes);
        EXPECT_EQ(platform::loadFile(file), bytes);
        const auto ownerAndOthers = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther;
        EXPECT_EQ(QFile::permissions(file) & ownerAndOthers,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jpg"});
    }
}

TEST(FileBuffer, FailuresLeaveEverythingAsItWas) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(platform::loadFile(dir.filePath("missing.jpg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::loadFile(dir.path()));
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.jpg"));
    for (const Store& s : kStores) {
        SCOPED_TRACE(s.name);
        error.clear();
        EXPECT_FALSE(s.store(dir.filePath("no/folder/a.jpg"), "x", &error));
        EXPECT_FALSE(error.isEmpty());
        // A folder where the file should go stays a folder, and no temporary file stays behind.
        EXPECT_FALSE(s.store(dir.filePath("taken.jpg"), "x", nullptr));
        EXPECT_TRUE(QFileInfo(dir.filePath("taken.jpg")).isDir());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"taken.jpg"});
    }
    const auto reason = [](int code) {
        return QString::fromStdString(std::generic_category().message(code));
    };
    EXPECT_FALSE(platform::makeFolder(dir.filePath("no/folder"), &error));
    EXPECT_EQ(error,
              QStringLiteral("\"%1\" cannot be made: %2").arg(dir.filePath("no/folder"), reason(ENOENT)));
    EXPECT_FALSE(platform::makeFolder(dir.filePath("taken.jpg"), &error));
    EXPECT_TRUE(error.endsWith(reason(EEXIST))) << error.toStdString();
    EXPECT_TRUE(platform::makeFolder(dir.filePath("made"), &error));
    EXPECT_TRUE(QFileInfo(dir.filePath("made")).isDir());
}

TEST(FileBuffer, SettingsAndCopiesWriteThroughALinkAndKeepIt) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real.ini");
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(platform::storeFile(real, "old"));
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(platform::storeFile(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "new");
    ASSERT_TRUE(platform::storeFile(dir.filePath("source"), "copied"));
    ASSERT_TRUE(platform::copyFileReplacing(dir.filePath("source"), link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), "copied");
}

TEST(FileBuffer, APendingFileReplacesItsTargetOnlyWhenCommittedAndLeavesNothingOtherwise) {
    QTemporaryDir dir;
    const QString target = dir.filePath("pic.jpg");
    ASSERT_TRUE(platform::storeFile(target, "old"));
    {
        auto dropped = platform::PendingFile::write(target, "dropped");
        ASSERT_TRUE(dropped);
        EXPECT_EQ(contents(target), "old");
    }
    EXPECT_EQ(contents(target), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pic.jpg"});
    auto kept = platform::PendingFile::write(target, "new");
    ASSERT_TRUE(kept);
    auto moved = std::move(*kept);
    kept.reset();
    EXPECT_TRUE(moved.commit());
    EXPECT_FALSE(moved.commit());
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"pic.jpg"});
}

TEST(FileBuffer, LeftoversOfEndedProcessesGoAndLivePendingFilesStay) {
    QTemporaryDir dir;
    // A process that has ended: its number is free (until the system hands it out again).
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const QString dead = QString::number(ended);
    auto live = platform::PendingFile::write(dir.filePath("pic.jpg"), "live");
    ASSERT_TRUE(live);
    const QStringList others = {"a.jpg.~" + dead + "-x.tmp", "notes.tmp", "b.jpg.~1-2.tmp.jpg", "pic.jpg"};
    for (const QString& name :
         QStringList{"a.jpg.~" + dead + "-0.tmp", "index.htm.~" + dead + "-17.tmp"} + others)
        ASSERT_TRUE(platform::storeFile(dir.filePath(name), "x")) << name.toStdString();

    // Named as an ended process's pending file, but no plain file: a folder and a link (to a file
    // that stays too) are left alone.
    const QString folder = "c.jpg.~" + dead + "-1.tmp", link = "d.jpg.~" + dead + "-2.tmp";
    ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
    ASSERT_TRUE(QFile::link(dir.filePath("pic.jpg"), dir.filePath(link)));

    EXPECT_EQ(platform::removeLeftoverPendingFiles(dir.path()), 2);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                                                  QDir::System);
    EXPECT_EQ(left.size(), others.size() + 3); // and the live pending file, the folder and the link
    for (const QString& name : others + QStringList{folder, link})
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
    EXPECT_TRUE(live->commit());
    EXPECT_EQ(contents(dir.filePath("pic.jpg")), "live");
}

// A name as long as the file system allows (255 bytes here, in one-byte and two-byte characters)
// is written like any other: the temporary file beside it must not need a longer name.
TEST(FileBuffer, EveryWriterTakesATargetOfTheLongestLegalName) {
    QTemporaryDir dir;
    const long limit = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    const QString source = dir.filePath("source.jpg");
    ASSERT_TRUE(platform::storeFile(source, "copied"));
    const QString names[] = {QString(limit - 4, u'n') + ".jpg",
                             QString((limit - 4) / 2, QChar(0xE4)) + ".jpg"};
    struct Writer {
        const char* name;
        bool (*write)(const QString& target, const QString& source, QString* error);
    };
    const Writer writers[] = {
        {"storeFile",
         [](const QString& t, const QString&, QString* e) { return platform::storeFile(t, "x", e); }},
        {"storeBuildOutput",
         [](const QString& t, const QString&, QString* e) { return platform::storeBuildOutput(t, "x", e); }},
        {"copyFileReplacing",
         [](const QString& t, const QString& s, QString* e) { return platform::copyFileReplacing(s, t, e); }},
        {"PendingFile",
         [](const QString& t, const QString&, QString* e) {
             auto pending = platform::PendingFile::write(t, "x", e);
             return pending && pending->commit(e);
         }},
    };
    for (const QString& name : names) {
        ASSERT_GE(QFile::encodeName(name).size(), limit - 1);
        for (const Writer& w : writers) {
            SCOPED_TRACE(w.name);
            const QString target = dir.filePath(name);
            QString error;
            EXPECT_TRUE(w.write(target, source, &error)) << error.toStdString();
            EXPECT_TRUE(QFile::exists(target));
            QFile::remove(target);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"source.jpg"});
        }
    }
}

// The temporary file of a long name is cut to fit, at a whole character, and still known for what
// it is: once its process has ended it is removed like any other leftover.
TEST(FileBuffer, ALeftoverOfALongNameFitsAndIsRemovedOnceItsProcessHasEnded) {
    QTemporaryDir dir;
    const long limit = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(limit, 20);
    for (const QString& name :
         {QString(limit - 4, u'n') + ".jpg", QString((limit - 4) / 2, QChar(0xE4)) + ".jpg",
          QString((limit - 4) / 3, QChar(0x20AC)) + ".htm"}) {
        SCOPED_TRACE(name.size());
        // A process that ends between the write and the commit.
        const pid_t ended = ::fork();
        ASSERT_GE(ended, 0);
        if (ended == 0) {
            auto pending = platform::PendingFile::write(dir.filePath(name), "half");
            ::_exit(pending ? 0 : 1);
        }
        int status = -1;
        ASSERT_EQ(::waitpid(ended, &status, 0), ended);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(left.size(), 1);
        const QByteArray leftover = QFile::encodeName(left[0]);
        EXPECT_LE(leftover.size(), limit);
        EXPECT_TRUE(leftover.endsWith(".tmp"));
        EXPECT_TRUE(QFile::encodeName(name).startsWith(leftover.left(leftover.indexOf(".~"))));
        EXPECT_TRUE(platform::isPendingFileName(left[0]));
        EXPECT_EQ(platform::removeLeftoverPendingFiles(dir.path()), 1);
        EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
    }
}

TEST(FileBuffer, CopyReplacesTheTargetAndLeavesAFileCopiedOntoItselfWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath("photo.jpeg");
    const QString target = dir.filePath("out.jpg");
    QByteArray big(3 << 20, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(platform::storeFile(source, big));
    ASSERT_TRUE(platform::storeFile(target, "old"));
    EXPECT_TRUE(platform::copyFileReplacing(source, target));
    EXPECT_EQ(contents(target), big);

    EXPECT_TRUE(platform::isSameFile(source, dir.filePath("./photo.jpeg")));
    EXPECT_FALSE(platform::isSameFile(source, target));
    EXPECT_FALSE(platform::isSameFile(source, dir.filePath("missing")));
    EXPECT_TRUE(platform::copyFileReplacing(source, dir.filePath("./photo.jpeg")));
    EXPECT_EQ(contents(source), big);

    EXPECT_FALSE(platform::copyFileReplacing(dir.filePath("missing"), target));
    EXPECT_EQ(contents(target), big);
}

TEST(FileBuffer, RenameRefusesOrReplacesAnExistingTargetAsAsked) {
    const struct {
        bool targetExists;
        bool replace;
        bool renamed;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString from = dir.filePath("a.jpg");
        const QString to = dir.filePath("b.jpg");
        ASSERT_TRUE(platform::storeFile(from, "picture"));
        if (c.targetExists) {
            ASSERT_TRUE(platform::storeFile(to, "other"));
        }
        int number = 0;
        QString error;
        EXPECT_EQ(platform::renameFile(from, to, c.replace, &number, &error), c.renamed) << c.replace;
        EXPECT_EQ(QFile::exists(from), !c.renamed) << c.replace;
        EXPECT_EQ(contents(to), c.renamed ? QByteArray("picture") : QByteArray("other")) << c.replace;
        EXPECT_EQ(number, c.renamed ? 0 : EEXIST) << c.replace;
        EXPECT_EQ(error.isEmpty(), c.renamed) << c.replace;
    }
}

namespace {

// A write that fails the way it fails on a full disk: every way the program replaces a file reports
// the failure and leaves the old file as it was, with no temporary file left behind.
TEST(FileBuffer, AWriteThatRunsOutOfRoomFailsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("page.htm");
    const QString source = dir.filePath("source.jpg");
    const QByteArray old("old page\r\n");
    const QByteArray big(10000, 'x'); // below the write buffer: the failure comes only at the end
    struct Writer {
        const char* name;
        bool (*write)(const QString& target, const QString& source, const QByteArray& bytes, QString* error);
    };
    const Writer writers[] = {
        {"storeFile", [](const QString& t, const QString&, const QByteArray& b,
                         QString* e) { return platform::storeFile(t, b, e); }},
        {"storeBuildOutput", [](const QString& t, const QString&, const QByteArray& b,
                                QString* e) { return platform::storeBuildOutput(t, b, e); }},
        {"copyFileReplacing", [](const QString& t, const QString& s, const QByteArray&,
                                 QString* e) { return platform::copyFileReplacing(s, t, e); }},
    };
    for (const Writer& w : writers) {
        ASSERT_TRUE(platform::storeFile(target, old));
        ASSERT_TRUE(platform::storeFile(source, big));
        bool wrote = true;
        QString error;
        {
            testing_support::FileSizeLimit full(4096);
            ASSERT_TRUE(full.active());
            wrote = w.write(target, source, big, &error);
        }
        EXPECT_FALSE(wrote) << w.name;
        // The system's own reason reaches the caller (here the limit's "File too large").
        EXPECT_EQ(error, QStringLiteral("\"%1\" cannot be written: %2")
                             .arg(target, QString::fromStdString(std::generic_category().message(EFBIG))))
            << w.name;
        EXPECT_EQ(contents(target), old) << w.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"page.htm", "source.jpg"}))
            << w.name;
    }
}

} // namespace

// A file made read-only is refused with the system's reason and stays as it was. The owner's write
// bit means nothing to root, so the case only runs for an ordinary user.
TEST(FileBuffer, AReadOnlyFileIsRefusedNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    QTemporaryDir dir;
    const QString target = dir.filePath("locked.ini");
    ASSERT_TRUE(platform::storeFile(target, "old"));
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    QString error;
    EXPECT_FALSE(platform::storeFile(target, "new", &error));
    EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::strerror(EACCES)))) << error.toStdString();
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
}

// A file's head is read from its first byte whatever its position, which it leaves as it was, into
// the memory of the buffer handed in when that holds enough; a shorter file gives what it has.
TEST(FileBuffer, AFileHeadIsReadFromTheStartIntoTheBufferGiven) {
    QTemporaryDir dir;
    QByteArray content(100'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 13 + i / 256);
    const QString longer = dir.filePath("long.jpg");
    const QString shorter = dir.filePath("short.jpg");
    ASSERT_TRUE(platform::storeFile(longer, content));
    ASSERT_TRUE(platform::storeFile(shorter, content.left(1000)));

    QByteArray head;
    QFile file(longer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(file.read(10).size(), 10);
    ASSERT_TRUE(platform::readFileHead(file, 60'000, head));
    EXPECT_EQ(head, content.left(60'000));
    EXPECT_EQ(file.pos(), 10);
    EXPECT_EQ(file.read(5), content.mid(10, 5));
    const char* memory = head.constData();

    QFile small(shorter);
    ASSERT_TRUE(small.open(QIODevice::ReadOnly));
    ASSERT_TRUE(platform::readFileHead(small, 60'000, head));
    EXPECT_EQ(head, content.left(1000));
    EXPECT_EQ(head.constData(), memory);
    ASSERT_TRUE(platform::readFileHead(file, 50'000, head));
    EXPECT_EQ(head, content.left(50'000));
    EXPECT_EQ(head.constData(), memory);

    // A file that cannot be read (opened for writing only) gives nothing.
    QFile writing(dir.filePath("out.jpg"));
    ASSERT_TRUE(writing.open(QIODevice::WriteOnly));
    EXPECT_FALSE(platform::readFileHead(writing, 100, head));
    EXPECT_TRUE(head.isEmpty());
}

// A snapshot holds the whole file as it was read, from its first byte whatever was read before, and
// keeps it when the file is then rewritten in place, shortened or replaced; copies share the bytes
// and keep them after the first snapshot is gone.
TEST(FileBuffer, ASnapshotKeepsTheFileAsItWasRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.jpg");
    QByteArray original(300'000, Qt::Uninitialized);
    for (qsizetype i = 0; i < original.size(); ++i)
        original[i] = static_cast<char>(i * 7 + i / 251);
    ASSERT_TRUE(platform::storeFile(path, original));

    enum class Then { RewrittenLonger, Shortened, Emptied, Replaced };
    for (const Then then : {Then::RewrittenLonger, Then::Shortened, Then::Emptied, Then::Replaced}) {
        SCOPED_TRACE(static_cast<int>(then));
        ASSERT_TRUE(platform::storeFile(path, original));
        std::optional<platform::FileSnapshot> copy;
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.read(4).size(), 4);
            ASSERT_EQ(file.peek(1000).size(), 1000);
            std::optional<platform::FileSnapshot> snapshot = platform::FileSnapshot::take(file);
            ASSERT_TRUE(snapshot);
            EXPECT_EQ(snapshot->bytes(), original);
            copy = *snapshot;
        }
        QFile in(path);
        switch (then) {
        case Then::RewrittenLonger:
            ASSERT_TRUE(in.open(QIODevice::WriteOnly | QIODevice::Truncate));
            in.write(QByteArray(400'000, 'n'));
            break;
        case Then::Shortened:
            ASSERT_TRUE(in.resize(10));
            break;
        case Then::Emptied:
            ASSERT_TRUE(in.resize(0));
            break;
        case Then::Replaced:
            ASSERT_TRUE(platform::storeFile(path, "other"));
            break;
        }
        in.close();
        EXPECT_EQ(copy->bytes(), original);
        const platform::FileSnapshot second = *copy;
        copy.reset();
        EXPECT_EQ(second.bytes(), original);
    }
}

TEST(FileBuffer, ASnapshotOfAnEmptyFileIsEmptyAndOfNoFileIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.jpg");
    ASSERT_TRUE(platform::storeFile(path, QByteArray()));
    QFile empty(path);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    const std::optional<platform::FileSnapshot> snapshot = platform::FileSnapshot::take(empty);
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(snapshot->isEmpty());

    // An endless device is no file: refused at once, not read until memory runs out.
    QFile endless(QStringLiteral("/dev/zero"));
    ASSERT_TRUE(endless.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_FALSE(platform::FileSnapshot::take(endless, &error));
    EXPECT_EQ(error, QStringLiteral("\"/dev/zero\" is not a file."));
    QFile closed(path);
    EXPECT_FALSE(platform::FileSnapshot::take(closed, &error));
    EXPECT_TRUE(error.contains(path));
}

// A snapshot no other copy shares hands its memory to the next one when the bytes fit it without
// wasting more than half; a shared one keeps its bytes.
TEST(FileBuffer, ASnapshotTakesTheMemoryOfOneNoLongerShared) {
    QTemporaryDir dir;
    const auto take = [&](const char* name, qsizetype size, char fill, platform::FileSnapshot recycled) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(platform::storeFile(path, QByteArray(size, fill)));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        std::optional<platform::FileSnapshot> snapshot =
            platform::FileSnapshot::take(file, nullptr, std::move(recycled));
        EXPECT_TRUE(snapshot);
        EXPECT_EQ(snapshot->bytes(), QByteArray(size, fill)) << name;
        return snapshot.value_or(platform::FileSnapshot());
    };
    platform::FileSnapshot a = take("a.jpg", 300'000, 'a', {});
    const platform::FileSnapshot kept = a;
    platform::FileSnapshot b = take("b.jpg", 250'000, 'b', std::move(a));
    EXPECT_EQ(kept.bytes(), QByteArray(300'000, 'a'));
    EXPECT_NE(b.bytes().constData(), kept.bytes().constData());

    const char* memory = b.bytes().constData();
    platform::FileSnapshot c = take("c.jpg", 200'000, 'c', std::move(b));
    EXPECT_EQ(c.bytes().constData(), memory);
    // Less than half of it: memory of its own.
    platform::FileSnapshot d = take("d.jpg", 90'000, 'd', std::move(c));
    EXPECT_NE(d.bytes().constData(), memory);

    // A photo's bytes lie on whole large pages: 3 MB in two of them, which then take 3.5 MB too.
    constexpr qsizetype kMB = 1 << 20;
    platform::FileSnapshot e = take("e.jpg", 3 * kMB, 'e', std::move(d));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(e.bytes().constData()) % (2 * kMB), 0u);
    memory = e.bytes().constData();
    platform::FileSnapshot f = take("f.jpg", 3 * kMB + kMB / 2, 'f', std::move(e));
    EXPECT_EQ(f.bytes().constData(), memory);
}
