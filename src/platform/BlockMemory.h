#pragma once
// Large blocks of memory taken straight from the system, for the decoder's whole-picture buffers
// (a progressive picture's coefficients: tens of megabytes). A fresh block reads as zeros without
// anyone clearing it, and large ones are laid on huge pages where the system offers them, so
// filling one costs a fault per two megabytes instead of one per page.
#include <cstddef>
#include <cstdint>

namespace platform {

struct MemoryBlock {
    std::uint8_t* data = nullptr; // null: no block
    std::size_t size = 0;
};

// A new block of at least bytes (bytes > 0), every byte zero; no block when the system has no
// memory to give.
MemoryBlock mapZeroedBlock(std::size_t bytes) noexcept;

// Gives the block back to the system; no block: nothing.
void unmapBlock(MemoryBlock block) noexcept;

} // namespace platform
