#include "platform/ReadAhead.h"

#include <cstring>

namespace platform {

ReadAhead::ReadAhead() = default;

void ReadAhead::start(QIODevice& device, bool digest) {
    finish();
    if (m_ring.empty()) {
        m_ring.reserve(kBlocks);
        for (int block = 0; block < kBlocks; ++block)
            m_ring.push_back(std::make_unique_for_overwrite<char[]>(static_cast<size_t>(kBlockBytes)));
        m_sizes.assign(kBlocks, 0);
    }
    m_device = &device;
    if (digest)
        m_digest.emplace();
    else
        m_digest.reset();
    m_read = m_taken = m_digested = 0;
    m_atEnd = m_failed = false;
    m_stop = false;
    m_offset = m_handed = 0;
    m_handedEnd = false;
    m_result.clear();
    m_reader = std::thread([this] { readBlocks(); });
}

ReadAhead::~ReadAhead() {
    finish();
}

bool ReadAhead::canRead() const {
    // A block is free again once it was taken and, with a digest, digested.
    const qint64 released = m_digest ? qMin(m_taken, m_digested) : m_taken;
    return !m_atEnd && !m_failed && m_read - released < kBlocks;
}

bool ReadAhead::canDigest() const {
    return m_digest && !m_failed && m_digested < m_read;
}

void ReadAhead::readBlocks() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || canRead() || canDigest() || m_atEnd || m_failed; });
        if (m_stop)
            return;
        // Reading first: the taker waits for it, the digest only the end of the call.
        if (canRead()) {
            // The block is the thread's until it is counted as read.
            const qint64 slot = m_read % kBlocks;
            char* block = m_ring[static_cast<size_t>(slot)].get();
            lock.unlock();
            const qint64 got = m_device->read(block, kBlockBytes);
            lock.lock();
            if (got < 0) {
                m_failed = true;
            } else if (got == 0) {
                m_atEnd = true;
            } else {
                m_sizes[static_cast<size_t>(slot)] = got;
                ++m_read;
            }
            m_changed.notify_all();
            continue;
        }
        if (canDigest()) {
            // A read block is only read from until it is released, by the taker and here alike.
            const qint64 slot = m_digested % kBlocks;
            const char* block = m_ring[static_cast<size_t>(slot)].get();
            const qint64 size = m_sizes[static_cast<size_t>(slot)];
            lock.unlock();
            m_digest->add(block, size);
            lock.lock();
            ++m_digested;
            m_changed.notify_all();
            continue;
        }
        // The device ended and every block read is digested, or it failed: a digest would be void.
        return;
    }
}

qint64 ReadAhead::read(char* buffer, qint64 capacity) {
    qint64 copied = 0;
    std::unique_lock<std::mutex> lock(m_lock);
    while (copied < capacity) {
        if (m_taken == m_read) {
            // Nothing more is read yet: what was copied goes now; with nothing, wait for the reader.
            if (copied > 0)
                break;
            m_changed.wait(lock, [this] { return m_taken < m_read || m_atEnd || m_failed || m_stop; });
            if (m_taken == m_read) {
                if (m_failed || m_stop)
                    return -1;
                m_handedEnd = true;
                return 0;
            }
        }
        const qint64 slot = m_taken % kBlocks;
        const qint64 size = m_sizes[static_cast<size_t>(slot)];
        // The block stays as it is until it is given back: copied without the lock.
        lock.unlock();
        const qint64 part = qMin(capacity - copied, size - m_offset);
        std::memcpy(buffer + copied, m_ring[static_cast<size_t>(slot)].get() + m_offset, static_cast<size_t>(part));
        copied += part;
        m_offset += part;
        lock.lock();
        if (m_offset == size) {
            m_offset = 0;
            ++m_taken;
            m_changed.notify_all();
        }
    }
    m_handed += copied;
    return copied;
}

void ReadAhead::finish() {
    if (!m_reader.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        // Handed out to its end, the device is digested to its end; otherwise reading stops here.
        if (!m_handedEnd)
            m_stop = true;
    }
    m_changed.notify_all();
    m_reader.join();
    if (m_digest && m_handedEnd)
        m_result = m_digest->result();
}

} // namespace platform
