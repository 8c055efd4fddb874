#include "platform/FileBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>
#include <system_error>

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
