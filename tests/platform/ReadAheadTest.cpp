// The read-ahead hands out a device's bytes in order, whatever the parts asked for, with the digest
// of exactly those bytes; a read error reaches the taker after the bytes before it; a stop midway
// waits for the reading thread and reads no further than the ring holds.
#include "platform/ReadAhead.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using platform::ReadAhead;

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(static_cast<quint32>(size));
    for (char& c : bytes)
        c = static_cast<char>(generator.bounded(256));
    return bytes;
}

// Everything the read-ahead hands out, in parts of part bytes, and what the last read returned.
QByteArray takeAll(ReadAhead& ahead, qint64 part, qint64* last) {
    QByteArray taken;
    QByteArray buffer(part, '\0');
    for (;;) {
        *last = ahead.read(buffer.data(), part);
        if (*last <= 0)
            return taken;
        EXPECT_LE(*last, part);
        taken.append(buffer.constData(), *last);
    }
}

// A device of size bytes (the byte at p is p modulo 251) that fails with -1 after failAt bytes
// when failAt >= 0, and holds a read that starts at holdAt or later until release(). It counts what
// it served and the reads under way.
class MadeUpDevice : public QIODevice {
public:
    explicit MadeUpDevice(qint64 size, qint64 failAt = -1, qint64 holdAt = -1)
        : m_size(size), m_failAt(failAt), m_holdAt(holdAt) {
        open(ReadOnly | Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 served() const { return m_served; }
    int readsUnderWay() const { return m_reading; }
    void release() {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        ++m_reading;
        if (m_holdAt >= 0 && m_served >= m_holdAt) {
            std::unique_lock<std::mutex> lock(m_lock);
            m_changed.wait(lock, [this] { return m_released; });
        }
        qint64 got = -1;
        if (m_failAt < 0 || m_served < m_failAt) {
            qint64 end = qMin(m_size, m_served + maxSize);
            if (m_failAt >= 0)
                end = qMin(end, m_failAt);
            for (qint64 at = m_served; at < end; ++at)
                data[at - m_served] = static_cast<char>(at % 251);
            got = end - m_served;
            m_served = end;
        }
        --m_reading;
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const qint64 m_size;
    const qint64 m_failAt;
    const qint64 m_holdAt;
    std::atomic<qint64> m_served{0};
    std::atomic<int> m_reading{0};
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_released = false;
};

TEST(ReadAheadTest, HandsOutEveryByteInOrderWithTheDigestOfWhatItHandedOut) {
    constexpr qint64 block = ReadAhead::kBlockBytes;
    struct Case {
        qint64 size;
        qint64 part;
    };
    // Sizes around a block and past a full ring; parts smaller than a block and across blocks.
    const Case cases[] = {
        {0, 7},
        {1, 7},
        {4093, 7},
        {block - 1, 4093},
        {block, 65537},
        {block + 1, 65537},
        {ReadAhead::kBlocks * block + 4093, 65537},
        {3 * block + 17, block + block / 2 + 3},
    };
    // One read-ahead for every device, as the FTP client keeps one for all its uploads.
    ReadAhead ahead;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " part " << c.part);
        QByteArray bytes = randomBytes(c.size);
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        ahead.start(device, true);
        qint64 last = -2;
        const QByteArray taken = takeAll(ahead, c.part, &last);
        EXPECT_EQ(last, 0);
        ahead.finish();
        EXPECT_TRUE(taken == bytes);
        EXPECT_EQ(ahead.handed(), c.size);
        EXPECT_EQ(ahead.sha256().toHex(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    }
    // Without a digest asked for, none is taken.
    QByteArray bytes = randomBytes(5000);
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ahead.start(device, false);
    qint64 last = -2;
    EXPECT_TRUE(takeAll(ahead, 999, &last) == bytes);
    ahead.finish();
    EXPECT_TRUE(ahead.sha256().isEmpty());
}

TEST(ReadAheadTest, AReadErrorComesAfterTheBytesBeforeItAndLeavesNoDigest) {
    constexpr qint64 block = ReadAhead::kBlockBytes;
    for (const qint64 failAt : {qint64(0), qint64(100), 2 * block + 5}) {
        SCOPED_TRACE(failAt);
        MadeUpDevice device(8 * block, failAt);
        ReadAhead ahead;
        ahead.start(device, true);
        qint64 last = 0;
        const QByteArray taken = takeAll(ahead, 4093, &last);
        EXPECT_EQ(last, -1);
        ASSERT_EQ(taken.size(), failAt);
        for (qint64 at = 0; at < failAt; ++at) {
            if (taken[at] != static_cast<char>(at % 251))
                FAIL() << "byte " << at;
        }
        ahead.finish();
        EXPECT_EQ(ahead.handed(), failAt);
        EXPECT_TRUE(ahead.sha256().isEmpty());
    }
}

TEST(ReadAheadTest, AStopMidwayWaitsForItsThreadAndReadsNoFurtherThanTheRing) {
    constexpr qint64 block = ReadAhead::kBlockBytes;
    // The third block's read is held until a little after the stop: the stop must wait for it.
    MadeUpDevice device(64 * block, -1, 2 * block);
    ReadAhead ahead;
    ahead.start(device, true);
    QByteArray buffer(4093, '\0');
    ASSERT_EQ(ahead.read(buffer.data(), buffer.size()), buffer.size());
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        device.release();
    });
    ahead.finish();
    EXPECT_EQ(device.readsUnderWay(), 0);
    releaser.join();
    // However far the reader got, it was never more than the ring ahead of the taker.
    EXPECT_LE(device.served(), (ReadAhead::kBlocks + 1) * block);
    EXPECT_EQ(ahead.handed(), buffer.size());
    // Not handed out to the end: no digest of a part.
    EXPECT_TRUE(ahead.sha256().isEmpty());

    // The end of the object while its reader is held waits alike, and so does a new start.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy);
        MadeUpDevice held(64 * block, -1, block);
        std::thread later([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            held.release();
        });
        {
            ReadAhead other;
            other.start(held, true);
            if (!destroy) {
                QByteArray bytes = randomBytes(10);
                QBuffer next(&bytes);
                ASSERT_TRUE(next.open(QIODevice::ReadOnly));
                other.start(next, true);
                EXPECT_EQ(held.readsUnderWay(), 0);
            }
        }
        EXPECT_EQ(held.readsUnderWay(), 0);
        later.join();
    }
}

} // namespace
