#include "platform/FileBuffer.h"

#include "platform/BlockMemory.h"
#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace platform {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

std::filesystem::path fsPath(const QString& path) {
    const QByteArray local = QFile::encodeName(path);
    return std::filesystem::path(std::string(local.constData(), static_cast<std::size_t>(local.size())));
}

} // namespace

QString systemMessage(int code) {
    // generic_category's text is the system's own, and safe on the build's worker threads.
    return QString::fromStdString(std::generic_category().message(code));
}

std::optional<QByteArray> loadFile(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        setError(error, QStringLiteral("\"%1\" is not a file.").arg(path));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size > kMaxFileBytes) {
        setError(error, QStringLiteral("\"%1\" is too big.").arg(path));
        return std::nullopt;
    }
    QByteArray bytes;
    try {
        bytes.resize(static_cast<qsizetype>(size));
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("Not enough memory to read \"%1\".").arg(path));
        return std::nullopt;
    }
    qint64 done = 0;
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    if (done != size) {
        setError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    return bytes;
}

struct FileSnapshot::Held {
    QByteArray bytes;  // a view of the block, or the bytes themselves
    MemoryBlock block; // the memory mapped for the bytes, if any
    ~Held() { unmapBlock(block); }
};

namespace {

QString unreadable(const QFile& file, int code) {
    return QStringLiteral("\"%1\" cannot be read: %2").arg(file.fileName(), systemMessage(code));
}

QString changed(const QFile& file) {
    return QStringLiteral("\"%1\" changed while it was read.").arg(file.fileName());
}

// Reads the file's size bytes, from its first byte, into to: 0, or errno (-1 when the file turned
// out shorter or longer).
int readWhole(int from, qint64 size, char* to) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(from, to + done, static_cast<std::size_t>(size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return -1;
        done += got;
    }
    // One byte more would be a file that grew while it was read.
    char extra = 0;
    const ssize_t more = ::pread(from, &extra, 1, size);
    return more == 0 ? 0 : more > 0 ? -1 : errno;
}

} // namespace

bool readFileHead(QFile& file, qint64 bytes, QByteArray& into) {
    const int fd = file.handle();
    if (fd < 0) {
        // A file the system does not hold (a resource): through the device.
        into = file.peek(bytes);
        return file.error() == QFileDevice::NoError;
    }
    into.resize(static_cast<qsizetype>(bytes));
    qint64 done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(fd, into.data() + done, static_cast<std::size_t>(bytes - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            into.resize(0);
            return false;
        }
        if (got == 0)
            break;
        done += got;
    }
    into.resize(static_cast<qsizetype>(done));
    return true;
}

std::optional<FileSnapshot> FileSnapshot::take(QFile& file, QString* error, FileSnapshot recycled) {
    const int fd = file.handle();
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        setError(error, unreadable(file, fd < 0 ? EBADF : errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
        setError(error, S_ISREG(st.st_mode) ? QStringLiteral("\"%1\" is too big.").arg(file.fileName())
                                            : QStringLiteral("\"%1\" is not a file.").arg(file.fileName()));
        return std::nullopt;
    }
    const qint64 size = st.st_size;
    std::shared_ptr<Held> held;
    // Memory no other snapshot shares, of a fitting size, takes the bytes in place of new memory.
    if (recycled.m_held && recycled.m_held.use_count() == 1 && recycled.m_held->block.data &&
        static_cast<qint64>(recycled.m_held->block.size) >= size &&
        static_cast<qint64>(recycled.m_held->block.size) <= 2 * size)
        held = std::const_pointer_cast<Held>(std::move(recycled.m_held));
    recycled.m_held.reset();
    try {
        if (!held) {
            held = std::make_shared<Held>();
            if (size > 0)
                held->block = mapLargePageBlock(static_cast<std::size_t>(size));
        }
        int code = 0;
        if (held->block.data) {
            code = readWhole(fd, size, reinterpret_cast<char*>(held->block.data));
            held->bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(held->block.data), size);
        } else if (size > 0) {
            // No memory to be mapped: the heap.
            held->bytes.resize(size);
            code = readWhole(fd, size, held->bytes.data());
        }
        if (code != 0) {
            setError(error, code == -1 ? changed(file) : unreadable(file, code));
            return std::nullopt;
        }
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("Not enough memory to read \"%1\".").arg(file.fileName()));
        return std::nullopt;
    }
    FileSnapshot snapshot;
    snapshot.m_held = std::move(held);
    return snapshot;
}

const QByteArray& FileSnapshot::bytes() const {
    static const QByteArray none;
    return m_held ? m_held->bytes : none;
}

namespace {

QString systemError(const QString& path, int code) {
    return QStringLiteral("\"%1\" cannot be written: %2").arg(path, systemMessage(code));
}

// The longest file name, in bytes, that the folder of target takes.
long nameLimit(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(std::max<qsizetype>(slash, 1));
    const long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    return limit > 0 ? limit : NAME_MAX;
}

// The target's name with ".~<process>-<number>.tmp" added. A name too long for that is cut first, at
// a whole character, so that any name the folder takes can be written; the process and the number
// keep writers apart, and the ending keeps the file out of every listing of pictures and pages.
QByteArray temporaryName(const QByteArray& target, long limit, unsigned number) {
    const QByteArray suffix = ".~" + QByteArray::number(static_cast<qint64>(::getpid())) + '-' +
                              QByteArray::number(number) + ".tmp";
    const qsizetype nameStart = target.lastIndexOf('/') + 1;
    qsizetype kept = target.size() - nameStart;
    if (kept + suffix.size() > limit) {
        kept = std::max<qsizetype>(1, limit - suffix.size());
        while (kept > 1 && (static_cast<uchar>(target[nameStart + kept]) & 0xC0) == 0x80)
            --kept;
    }
    return target.left(nameStart + kept) + suffix;
}

// A new file beside target under a name no other writer uses, made with the mode a new file gets.
int createTemporary(const QByteArray& target, QByteArray& name) {
    static std::atomic<unsigned> counter{0};
    const long limit = nameLimit(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, limit, counter.fetch_add(1));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The new version of a file, written beside it under a temporary name with the system's own calls,
// so that every failure keeps the system's reason (a full disk, a file-size limit, a refused folder):
// Qt's file classes report a short write without one. A file that is replaced keeps its permissions.
class NewFile {
public:
    explicit NewFile(const QString& path) : m_path(path) {
        const QByteArray target = QFile::encodeName(path);
        // A file the user may not write (made read-only) is refused, not replaced behind its back.
        if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0) {
            m_code = errno;
            return;
        }
        m_fd = createTemporary(target, m_temporary);
        if (m_fd < 0) {
            m_code = errno;
            m_temporary.clear();
            return;
        }
        struct stat old {};
        if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode) &&
            ::fchmod(m_fd, old.st_mode & 07777) != 0)
            m_code = errno;
    }
    ~NewFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool write(const char* data, qint64 size) {
        while (m_code == 0 && size > 0) {
            const ssize_t done = ::write(m_fd, data, static_cast<std::size_t>(size));
            if (done < 0) {
                if (errno != EINTR)
                    m_code = errno;
                continue;
            }
            data += done;
            size -= done;
        }
        return m_code == 0;
    }

    // Ends the writing; durable forces the bytes to the disk first. close reports write errors held
    // back until then (a full disk on network file systems). The name of the complete file, or
    // empty with error set.
    QByteArray finish(bool durable, QString* error) {
        if (m_code == 0 && durable && ::fdatasync(m_fd) != 0)
            m_code = errno;
        if (m_fd >= 0 && ::close(m_fd) != 0 && m_code == 0)
            m_code = errno;
        m_fd = -1;
        if (m_code != 0) {
            setError(error, systemError(m_path, m_code));
            return QByteArray();
        }
        return std::exchange(m_temporary, QByteArray());
    }

private:
    QString m_path;
    QByteArray m_temporary;
    int m_fd = -1;
    int m_code = 0;
};

// Renames the complete temporary file over path; on failure it goes and path stays as it was.
bool replaceWith(const QString& path, const QByteArray& temporary, QString* error) {
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    setError(error, systemError(path, errno));
    ::unlink(temporary.constData());
    return false;
}

// The file a path names, through a symbolic link: replacing a linked settings file writes the file
// the link points to and keeps the link.
QString linkedFile(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Writes path anew with bytes: nothing of the old file changes unless the whole new file is there.
bool storeWhole(const QString& path, const QByteArray& bytes, bool durable, QString* error) {
    NewFile file(path);
    file.write(bytes.constData(), bytes.size());
    const QByteArray temporary = file.finish(durable, error);
    return !temporary.isEmpty() && replaceWith(path, temporary, error);
}

} // namespace

bool storeFile(const QString& path, const QByteArray& bytes, QString* error) {
    return storeWhole(linkedFile(path), bytes, true, error);
}

namespace {

// The process that made a pending file of that name, or 0 when the name is not of that form.
pid_t pendingFileProcess(const QString& fileName) {
    static const QRegularExpression pending(QStringLiteral("^.+\\.~([0-9]{1,9})-[0-9]+\\.tmp$"));
    const QRegularExpressionMatch m = pending.match(fileName);
    return m.hasMatch() ? static_cast<pid_t>(m.captured(1).toLong()) : 0;
}

} // namespace

bool isPendingFileName(const QString& fileName) {
    return pendingFileProcess(fileName) > 0;
}

int removeLeftoverPendingFiles(const QString& folder) {
    // The folder's names as the system lists them, in no order: a build's folders hold thousands of
    // files, and only a name shaped like a pending file's is looked at further.
    FolderEntries entries(folder);
    std::vector<QByteArray> leftovers;
    while (const char* raw = entries.next()) {
        const std::size_t length = std::strlen(raw);
        if (length < 8 || std::memcmp(raw + length - 4, ".tmp", 4) != 0)
            continue;
        const pid_t pid = pendingFileProcess(QFile::decodeName(raw));
        if (pid <= 0)
            continue;
        // Only a plain file of its own: never a link, a folder or anything else of that name.
        struct stat self {};
        if (fstatat(entries.fd(), raw, &self, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(self.st_mode))
            continue;
        // kill with signal 0 only asks whether the process exists; EPERM means it does.
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        leftovers.emplace_back(raw);
    }
    // Every name is listed before any goes.
    int removed = 0;
    for (const QByteArray& raw : leftovers) {
        if (unlinkat(entries.fd(), raw.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

std::optional<PendingFile> PendingFile::write(const QString& path, const QByteArray& bytes, QString* error) {
    NewFile file(path);
    file.write(bytes.constData(), bytes.size());
    QByteArray temporary = file.finish(false, error);
    if (temporary.isEmpty())
        return std::nullopt;
    return PendingFile(path, std::move(temporary));
}

bool PendingFile::commit(QString* error) {
    if (m_temporary.isEmpty()) {
        setError(error, QStringLiteral("\"%1\" cannot be written twice.").arg(m_path));
        return false;
    }
    return replaceWith(m_path, std::exchange(m_temporary, QByteArray()), error);
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_path(std::move(other.m_path)), m_temporary(std::exchange(other.m_temporary, QByteArray())) {}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        discard();
        m_path = std::move(other.m_path);
        m_temporary = std::exchange(other.m_temporary, QByteArray());
    }
    return *this;
}

PendingFile::~PendingFile() {
    discard();
}

void PendingFile::discard() {
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
}

bool storeBuildOutput(const QString& path, const QByteArray& bytes, QString* error) {
    return storeWhole(path, bytes, false, error);
}

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                     static_cast<qint64>(st.st_size), static_cast<qint64>(st.st_mtim.tv_sec),
                     static_cast<qint64>(st.st_mtim.tv_nsec)};
}

bool isSameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(fsPath(a), fsPath(b), ec);
    return !ec && same;
}

bool copyFileReplacing(const QString& source, const QString& target, QString* error) {
    // Copying onto the same file would truncate the only copy before reading it.
    if (isSameFile(source, target))
        return true;
    if (!QFileInfo(source).isFile()) {
        setError(error, QStringLiteral("\"%1\" is not a file.").arg(source));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(source, in.errorString()));
        return false;
    }
    NewFile out(linkedFile(target));
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0) {
            setError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(source, in.errorString()));
            return false;
        }
        if (got == 0 || !out.write(chunk.constData(), got))
            break;
    }
    const QByteArray temporary = out.finish(true, error);
    return !temporary.isEmpty() && replaceWith(linkedFile(target), temporary, error);
}

bool makeFolder(const QString& path, QString* error) {
    if (::mkdir(QFile::encodeName(path).constData(), 0777) == 0)
        return true;
    setError(error, QStringLiteral("\"%1\" cannot be made: %2").arg(path, systemMessage(errno)));
    return false;
}

bool renameFile(const QString& from, const QString& to, bool replace, int* errorNumber, QString* error) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    int result = ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                             replace ? 0U : RENAME_NOREPLACE);
    if (result != 0 && !replace && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the refusing rename: a hard link refuses an existing name as well.
        result = ::link(source.constData(), target.constData());
        if (result == 0 && ::unlink(source.constData()) != 0) {
            const int kept = errno;
            ::unlink(target.constData());
            errno = kept;
            result = -1;
        }
    }
    if (result == 0)
        return true;
    const int number = errno;
    if (errorNumber)
        *errorNumber = number;
    setError(error, systemMessage(number));
    return false;
}

} // namespace platform
