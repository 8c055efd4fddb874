#pragma once
// Large blocks of memory taken straight from the system, for the decoder's whole-picture buffers
// (a progressive picture's coefficients: tens of megabytes). A fresh block reads as zeros without
// anyone clearing it, and large ones are laid on huge pages where the system offers them, so
// filling one costs a fault per two megabytes instead of one per page.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

struct MemoryBlock {
    std::uint8_t* data = nullptr; // null: no block
    std::size_t size = 0;
    bool zeroed = false; // every byte is known to be zero
};

// A new block of at least bytes (bytes > 0), every byte zero; no block when the system has no
// memory to give.
MemoryBlock mapZeroedBlock(std::size_t bytes) noexcept;

// A new block of at least bytes (bytes > 0) for memory that is filled at once: from one large page
// up, it is laid on whole large pages where the system offers them (a fault per two megabytes
// instead of one per page when it is first filled), else it is as mapZeroedBlock's.
MemoryBlock mapLargePageBlock(std::size_t bytes) noexcept;

// Gives the block back to the system; no block: nothing.
void unmapBlock(MemoryBlock block) noexcept;

// Blocks handed on from one decode to the next, so that a run of many pictures does not have the
// system map and clear fresh memory for every one. The blocks it keeps for the next taker, with
// those in use, stay within keepBytes: the blocks in use may pass it (the caller bounds what its
// decodes hold at once), and one given back while the pool holds more goes back to the system.
// Safe to use from several threads at once.
class BlockPool {
public:
    explicit BlockPool(std::size_t keepBytes) : m_keep(keepBytes) {}
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of at least bytes: the smallest kept one that is big enough, its bytes as its last user
    // left them (not zeroed), else a fresh one; no block when the system has no memory to give.
    MemoryBlock take(std::size_t bytes) noexcept;
    // Gives a block taken from this pool back to it.
    void give(MemoryBlock block) noexcept;

    // What the pool holds now, in use and kept.
    std::size_t heldBytes() const;

private:
    const std::size_t m_keep;
    mutable std::mutex m_mutex;
    std::size_t m_held = 0;
    std::vector<MemoryBlock> m_kept;
};

} // namespace platform
