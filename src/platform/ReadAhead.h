#pragma once
// Reads a device (a local file being uploaded) on a thread of its own, a few large blocks ahead of
// the one who takes the bytes, and (when asked) takes the SHA-256 of every block it read: the taker
// (libcurl's read callback on the connection's thread) then only copies, and the file is still read
// once. The thread reads as far ahead as the ring allows first and digests what it read when there
// is nothing to read, so the bytes come at the pace of reading, and a file that fits in the ring is
// digested while it goes. The digest is of the very bytes handed out, so a file that changes while
// it is read is described as it went. Memory stays bounded: the ring holds kBlocks blocks of
// kBlockBytes, and a block is read into again only when it was taken and digested.
//
// The reading thread ends when the device ends or fails, and at the latest at finish() (or when the
// object is destroyed), which waits for it: no thread outlives the reading of its device.
#include "platform/Sha256.h"

#include <QByteArray>
#include <QIODevice>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

class ReadAhead {
public:
    static constexpr qint64 kBlockBytes = 1024 * 1024;
    static constexpr int kBlocks = 4;

    // The ring is made at the first start and kept for every later one: fresh memory for each file
    // would cost a page fault for every few kilobytes read.
    ReadAhead();
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Finishes the device before, then starts reading device, which is open for reading and is
    // touched by no one else until finish(); with digest, the bytes are digested as they are read.
    void start(QIODevice& device, bool digest);

    // From one thread at a time, after start: copies the next bytes, at most capacity, into buffer
    // and returns how many; waits while none are read yet. 0 once everything was handed out, -1
    // when the device could not be read at this point (the bytes before it were all handed out).
    qint64 read(char* buffer, qint64 capacity);

    // Waits for the thread to end: once read handed out the end, after it digested the last block;
    // otherwise it stops reading at once. Afterwards the device is the caller's again.
    void finish();
    // After finish(): the bytes handed out, and (when asked for a digest) their SHA-256 when read
    // handed out the whole device up to its end; empty otherwise.
    qint64 handed() const { return m_handed; }
    QByteArray sha256() const { return m_result; }

private:
    void readBlocks();
    // Under m_lock: what the thread can do next.
    bool canRead() const;
    bool canDigest() const;

    QIODevice* m_device = nullptr;
    std::optional<Sha256> m_digest; // its sums are the reading thread's alone until it ended
    std::vector<std::unique_ptr<char[]>> m_ring;
    std::vector<qint64> m_sizes;

    std::mutex m_lock;
    std::condition_variable m_changed;
    // Under m_lock: blocks read into the ring so far, blocks taken from it and blocks digested, how
    // reading ended.
    qint64 m_read = 0;
    qint64 m_taken = 0;
    qint64 m_digested = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    // Set under m_lock too; atomic so that it may also be looked at without it.
    std::atomic<bool> m_stop{false};

    // The taker's side: where it stands in the block it takes from, what it handed out, and (under
    // m_lock) whether it handed out the end.
    qint64 m_offset = 0;
    qint64 m_handed = 0;
    bool m_handedEnd = false;
    QByteArray m_result;

    std::thread m_reader;
};

} // namespace platform
