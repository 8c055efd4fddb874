#pragma once
// Whole files in and out of memory. Every file the program writes (settings, captions, pages, style
// sheet, pictures, copied files) goes through one writer: a temporary file in the same folder, every
// write and the close checked, then the rename over the old file, so a full disk, a failure or a
// crash leaves the old file whole and the failure reaches the caller. A failure's text names the file
// and the system's own reason ("No space left on device", "Permission denied").
#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QFile;

namespace platform {

// The system's own words for an error number (errno): "No space left on device", "Permission denied".
QString systemMessage(int code);

// Files bigger than this are not read: no picture the program can decode comes near it.
constexpr qint64 kMaxFileBytes = qint64{1} << 30;

// The whole file's bytes; empty when it is missing, not a normal file, unreadable or too big.
std::optional<QByteArray> loadFile(const QString& path, QString* error = nullptr);

// The first bytes of an open file, up to bytes, whatever the file's position (which stays as it
// was), read into into: its memory is used again when it holds enough, so that a caller keeping one
// buffer for many files saves the page faults of fresh memory. False, with into emptied, when the
// file cannot be read.
bool readFileHead(QFile& file, qint64 bytes, QByteArray& into);

// A file's bytes as they were when it was read, held for as long as they are needed. They are read
// into memory mapped for them alone, which no other program holds: nothing another program does to
// the file afterwards (replacing it, rewriting or shortening it in place) reaches the bytes held.
// The memory lies on large pages where the system offers them, so that it is not faulted in page by
// page, which for a photo of tens of megabytes costs more than reading it. Where no memory can be
// mapped, the bytes are read into the heap. Copies share the bytes; they go back to the system with
// the last copy.
class FileSnapshot {
public:
    FileSnapshot() = default;
    // The whole file, from its first byte whatever the file's position; nothing, with the file and
    // the system's reason in error, when it cannot be read to its end or is bigger than
    // kMaxFileBytes. The bytes go into the memory of recycled when nothing else shares it and it
    // holds enough but not more than twice the file (the bytes of the photo shown before, say);
    // recycled goes in any case.
    static std::optional<FileSnapshot> take(QFile& file, QString* error = nullptr,
                                            FileSnapshot recycled = {});

    bool isEmpty() const { return bytes().isEmpty(); }
    // The bytes. The array does not own them: it and its copies are valid while this snapshot or
    // a copy of it lives.
    const QByteArray& bytes() const;

private:
    struct Held;
    std::shared_ptr<const Held> m_held;
};

// Replaces the file with the bytes (creates it when missing). False when it cannot be written; the
// old file is then untouched.
bool storeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same replacement for a file the build makes again from its sources (a picture, a thumbnail, a
// page): a failure still leaves the old file whole, but the new bytes are not forced to the disk
// before the rename. A crash right after may leave such a file empty or old, never half-written
// while the program runs; the next build writes it again. Settings and captions use storeFile.
bool storeBuildOutput(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// storeBuildOutput in two halves, so that the writing may happen on another thread ahead of time:
// write() puts the bytes into a new file beside path, commit() renames it over path. A pending file
// that is not committed is deleted when it goes; path stays as it was until the commit.
class PendingFile {
public:
    static std::optional<PendingFile> write(const QString& path, const QByteArray& bytes,
                                            QString* error = nullptr);
    bool commit(QString* error = nullptr);
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&& other) noexcept;
    ~PendingFile();

private:
    PendingFile(QString path, QByteArray temporary)
        : m_path(std::move(path)), m_temporary(std::move(temporary)) {}
    void discard();
    QString m_path;
    QByteArray m_temporary; // empty once committed or moved from
};

// Whether a file name is of the form every writer gives its temporary file beside the target:
// "<name>.~<process>-<number>.tmp", the name cut where the file system's name limit asks for it.
// Such a file is never a finished one (a crash between write and rename leaves it behind).
bool isPendingFileName(const QString& fileName);

// Deletes the temporary files that writers of processes that have ended left in the folder. Those
// of running processes, this one included, stay. Returns how many went.
int removeLeftoverPendingFiles(const QString& folder);

// What tells one version of a file from another: its device and node, size and modification time
// to the nanosecond. The program replaces a file on every write (a new node), so an equal stamp
// means the bytes have not changed.
struct FileStamp {
    quint64 device = 0;
    quint64 node = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// Empty when the file cannot be looked at.
std::optional<FileStamp> fileStamp(const QString& path);

// True when both paths name the same existing file (through links too).
bool isSameFile(const QString& a, const QString& b);

// Copies a file byte for byte onto target, replacing it. Copying a file onto itself leaves it as it
// is and counts as done.
bool copyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Creates one folder (its parent must exist). False when it cannot, with the folder and the system's
// reason in error.
bool makeFolder(const QString& path, QString* error = nullptr);

// Gives a file a new name in one step. Without replace an existing target is refused and kept;
// with replace an existing target is swapped for the file at once, so either name always holds a
// whole file. False with the system's error number and text when the file system refuses.
bool renameFile(const QString& from, const QString& to, bool replace, int* errorNumber = nullptr,
                QString* error = nullptr);

} // namespace platform
