#include "platform/FileBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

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

QString cannotWrite(const QString& path, const QFileDevice& file) {
    return QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString());
}

// The end of every replacement: the data still buffered is flushed and checked before the rename,
// because QSaveFile::commit() reports success when its buffered data could not be written (a full
// disk, a file-size limit). On any failure the temporary file goes and the old file stays.
bool commitChecked(QSaveFile& file, const QString& path, QString* error) {
    if (!file.flush()) {
        setError(error, cannotWrite(path, file));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setError(error, cannotWrite(path, file));
        return false;
    }
    return true;
}

} // namespace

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

bool storeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(path, file));
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        setError(error, cannotWrite(path, file));
        file.cancelWriting();
        return false;
    }
    return commitChecked(file, path, error);
}

namespace {

QString systemError(const QString& path, int code) {
    return QStringLiteral("\"%1\" cannot be written: %2")
        .arg(path, QString::fromLocal8Bit(std::strerror(code)));
}

// A new file beside target under a name no other writer uses, made with the mode a new file gets.
int createTemporary(const QByteArray& target, QByteArray& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".~" + QByteArray::number(static_cast<qint64>(::getpid())) + '-' +
               QByteArray::number(counter.fetch_add(1)) + ".tmp";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, static_cast<std::size_t>(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= done;
    }
    return true;
}

} // namespace

int removeLeftoverPendingFiles(const QString& folder) {
    static const QRegularExpression leftover(QStringLiteral("^.+\\.~([0-9]{1,9})-[0-9]+\\.tmp$"));
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QRegularExpressionMatch m = leftover.match(entry.fileName());
        if (!m.hasMatch() || entry.isSymLink())
            continue;
        const pid_t pid = static_cast<pid_t>(m.captured(1).toLong());
        // kill with signal 0 only asks whether the process exists; EPERM means it does.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH))
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

std::optional<PendingFile> PendingFile::write(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        setError(error, systemError(path, errno));
        return std::nullopt;
    }
    // A file that is replaced keeps its permissions, as with storeFile.
    struct stat old {};
    bool ok = true;
    if (::stat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && writeAll(fd, bytes.constData(), bytes.size());
    int code = ok ? 0 : errno;
    // close reports write errors held back until then (a full disk on network file systems).
    if (::close(fd) != 0 && ok) {
        ok = false;
        code = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        setError(error, systemError(path, code));
        return std::nullopt;
    }
    return PendingFile(path, temporary);
}

bool PendingFile::commit(QString* error) {
    if (m_temporary.isEmpty()) {
        setError(error, QStringLiteral("\"%1\" cannot be written twice.").arg(m_path));
        return false;
    }
    if (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0) {
        setError(error, systemError(m_path, errno));
        discard();
        return false;
    }
    m_temporary.clear();
    return true;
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
    std::optional<PendingFile> file = PendingFile::write(path, bytes, error);
    return file && file->commit(error);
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
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(target, out));
        return false;
    }
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0) {
            setError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(source, in.errorString()));
            out.cancelWriting();
            return false;
        }
        if (got == 0)
            break;
        if (out.write(chunk.constData(), got) != got) {
            setError(error, cannotWrite(target, out));
            out.cancelWriting();
            return false;
        }
    }
    return commitChecked(out, target, error);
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
    setError(error, QString::fromStdString(std::generic_category().message(number)));
    return false;
}

} // namespace platform
