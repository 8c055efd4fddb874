#pragma once
// What the upload last sent of each file of a gallery, to one server account and remote folder: the
// file's size, its modification time and a digest of its bytes at the time it was sent. The
// only-new comparison reads it to tell a file that changed at the same size (a page whose picture
// count or colours changed) from one that is as it was sent, and a rebuild that wrote the same bytes
// again from one that wrote others.
//
// The record of a gallery is one file beside the program, "<gallery>.upload" (the gallery's name
// reduced as for its caption file), never in the gallery folder, so it is never sent. It holds a
// section for each server, user and remote folder (never a password), then a line for each file:
//   Mirovant upload record 1
//   @ <server> <user> <remote folder>
//   <size> <modification time in nanoseconds since 1970> <SHA-256 in hex> <path below the gallery>
// in ASCII with CR LF, texts as UTF-8 with "%XX" for blanks and every byte outside letters, digits
// and "-._~/". A line that is not of this form is passed over; a file without the first line holds
// no record at all. It is written through the program's one safe writer.
//
// A rebuild writes every file anew with the same bytes. Where a comparison finds that a file's bytes
// are those that were sent, the record takes the file's new modification time, so that the next
// comparison knows the file by its size and time alone and reads no byte of it.
//
// A record may hold a million files: it is read and written in slices, a turn (a yield to the event
// loop, which may ask to stop) between every few thousand lines.
#include "platform/EventLoop.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace ftp {

// A file as it was sent, or as it is now.
struct SentFile {
    qint64 size = 0;
    qint64 modifiedNs = 0;
    QByteArray digest; // SHA-256 of the bytes; empty while not read
    friend bool operator==(const SentFile&, const SentFile&) = default;
};

// The size and modification time of a local file, with the digest of its bytes when asked for;
// nothing when the file cannot be looked at or read.
std::optional<SentFile> localFile(const QString& path, bool withDigest);

// The server account and remote folder a record belongs to. The server name is compared without
// letter case and blanks around it, a folder without a "/" at its end.
struct UploadTarget {
    QString server;
    QString user;
    QString folder;
};

// The record file of a gallery in the program folder; empty for a name that leaves no file name.
QString uploadRecordFile(const QString& galleryName);

class UploadRecord {
public:
    // Remembers nothing and writes nothing.
    UploadRecord() = default;
    // The record of target in file; a missing, unreadable or broken file holds none. turn runs
    // between the slices of the reading and of every later write; when it asks to stop the reading,
    // the record holds nothing and never writes its file (stopped()).
    UploadRecord(const QString& file, const UploadTarget& target, platform::Turn turn = {});

    // The reading was stopped: the record knows nothing and keeps the file as it is.
    bool stopped() const { return m_stopped; }

    enum class Since {
        NoRecord,  // nothing was sent of it, or the local file cannot be looked at
        Unchanged, // the size and the modification time are those of the file sent
        Changed,   // the size differs
        Rewritten, // the size is the same, the time is not: only the bytes can tell (sameBytes)
    };
    // What the size and modification time of a local file (localFile without digest) tell of the
    // file of that key since it was sent.
    Since lookAt(const QString& key, const std::optional<SentFile>& now) const;

    // Told the bytes of a file read so far; false stops the reading.
    using Reading = std::function<bool(qint64 bytes)>;
    // Whether the local file at localPath holds the very bytes sent of key (nothing read when
    // nothing was sent of it, or the size differs): false when they differ or cannot be read,
    // nothing when reading told it to stop. Where they are the same, the file's present
    // modification time replaces the one recorded (written by the next write), unless the file
    // changed while it was read, or its time is so near the present that a change in the same
    // tick of the file system's clock would leave the time as it is.
    std::optional<bool> sameBytes(const QString& key, const QString& localPath, const Reading& reading = {});

    // key was sent as file was then.
    void remember(const QString& key, const SentFile& file);
    // Writes what was remembered since the last write, but not more often than once a second, so
    // that a run of many small files does not spend its time writing the record.
    bool writeIfDue(QString* error = nullptr);
    // Writes what was remembered since the last write, now, and forces it to the disk. True when
    // there was nothing to write.
    bool write(QString* error = nullptr);
    // Writes the times a comparison learnt, now, but without forcing them to the disk (which on a
    // disk busy with a rebuild's files can hold the window for long): lost to a crash, they cost
    // only a reading of those files again. True when there was nothing to write.
    bool writeLearnt(QString* error = nullptr);

    // What the record holds for key, or nullptr.
    const SentFile* find(const QString& key) const;

    // How many files the record holds for its target.
    qsizetype size() const { return m_sent.size(); }

private:
    bool store(bool durable, QString* error);
    void read();
    void readLine(QByteArrayView line, bool* ours, bool* other);

    QString m_file;
    platform::Turn m_turn;
    bool m_stopped = false;
    QByteArray m_head;              // the section line of this target
    QList<QByteArray> m_otherLines; // the sections of other targets, as read
    QMap<QString, SentFile> m_sent;
    bool m_unwritten = false;
    QElapsedTimer m_sinceWrite;
    qint64 m_lastWriteMs = 0; // how long the last write took
    QByteArray m_piece;       // what sameBytes reads into, kept from file to file
};

} // namespace ftp
