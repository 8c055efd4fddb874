#include "platform/BlockMemory.h"

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace platform {

namespace {

constexpr std::size_t kPage = 4096;
// Where the system lays a block on huge pages, they start at a multiple of their size.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t roundUp(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

} // namespace

MemoryBlock mapZeroedBlock(std::size_t bytes) noexcept {
    if (bytes == 0 || bytes > (std::size_t{1} << 46))
        return {};
    const std::size_t size = roundUp(bytes, kPage);
    if (size < kHugePage) {
        void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return p == MAP_FAILED ? MemoryBlock{} : MemoryBlock{static_cast<std::uint8_t*>(p), size, true};
    }
    // Map a huge page more than asked, then give back what lies before the first huge page
    // boundary and after the block.
    const std::size_t mapped = size + kHugePage;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return {};
    auto* start = static_cast<std::uint8_t*>(p);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    auto* aligned = start + (roundUp(address, kHugePage) - address);
    if (aligned > start)
        munmap(start, static_cast<std::size_t>(aligned - start));
    if (const std::size_t tail = static_cast<std::size_t>(start + mapped - (aligned + size)); tail > 0)
        munmap(aligned + size, tail);
#ifdef MADV_HUGEPAGE
    // Only advice: where huge pages are not to be had, the block is made of normal pages.
    madvise(aligned, size, MADV_HUGEPAGE);
#endif
    return MemoryBlock{aligned, size, true};
}

MemoryBlock mapLargePageBlock(std::size_t bytes) noexcept {
    // A large page is only used where the whole of it lies in the block.
    return mapZeroedBlock(bytes >= kHugePage ? roundUp(bytes, kHugePage) : bytes);
}

void unmapBlock(MemoryBlock block) noexcept {
    if (block.data)
        munmap(block.data, block.size);
}

BlockPool::~BlockPool() {
    for (const MemoryBlock& block : m_kept)
        unmapBlock(block);
}

MemoryBlock BlockPool::take(std::size_t bytes) noexcept {
    std::vector<MemoryBlock> released;
    {
        std::lock_guard lock(m_mutex);
        const auto fits = [bytes](const MemoryBlock& b) { return b.size >= bytes; };
        auto best = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (fits(*it) && (best == m_kept.end() || it->size < best->size))
                best = it;
        if (best != m_kept.end()) {
            MemoryBlock block = *best;
            m_kept.erase(best);
            block.zeroed = false;
            return block;
        }
        // Every kept block is too small: the largest make room for the new one first.
        std::sort(m_kept.begin(), m_kept.end(),
                  [](const MemoryBlock& a, const MemoryBlock& b) { return a.size < b.size; });
        while (!m_kept.empty() && m_held + bytes > m_keep) {
            m_held -= m_kept.back().size;
            released.push_back(m_kept.back());
            m_kept.pop_back();
        }
    }
    for (const MemoryBlock& block : released)
        unmapBlock(block);
    const MemoryBlock block = mapZeroedBlock(bytes);
    if (block.data) {
        std::lock_guard lock(m_mutex);
        m_held += block.size;
    }
    return block;
}

void BlockPool::give(MemoryBlock block) noexcept {
    if (!block.data)
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_held <= m_keep) {
            try {
                m_kept.push_back(block);
                return;
            } catch (const std::bad_alloc&) {
            }
        }
        m_held -= block.size;
    }
    unmapBlock(block);
}

std::size_t BlockPool::heldBytes() const {
    std::lock_guard lock(m_mutex);
    return m_held;
}

} // namespace platform
