#include "platform/BlockMemory.h"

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
        return p == MAP_FAILED ? MemoryBlock{} : MemoryBlock{static_cast<std::uint8_t*>(p), size};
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
    return MemoryBlock{aligned, size};
}

void unmapBlock(MemoryBlock block) noexcept {
    if (block.data)
        munmap(block.data, block.size);
}

} // namespace platform
