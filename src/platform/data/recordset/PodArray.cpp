// The large pages under a PodArray.
#include "platform/data/recordset/PodArray.h"

#include <cstdint>

#include <sys/mman.h>

namespace platform {

namespace {

// Large pages: a fault maps 2 MiB at once where small pages take a fault for
// every 4 KiB a big set fills, and a fault costs far more than the zeroing.
constexpr size_t kLargePage = size_t(2) << 20;

// Fresh pages of BYTES (whole large pages) starting on a large-page boundary;
// nullptr when memory runs out.
void* MapAligned(size_t bytes)
{
    void* raw = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kLargePage - 1) & ~uintptr_t(kLargePage - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const size_t tail = start + bytes + kLargePage - (aligned + bytes))
        munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* pages = reinterpret_cast<void*>(aligned);
    madvise(pages, bytes, MADV_HUGEPAGE);
    return pages;
}

} // namespace

size_t MapBytes(size_t bytes)
{
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

void* MovePages(void* block, size_t used, size_t bytes)
{
    void* pages = MapAligned(bytes);
    if (!pages)
        return nullptr;
    if (used)
        std::memcpy(pages, block, used);
    std::free(block);
    return pages;
}

void* RemapPages(void* pages, size_t oldBytes, size_t bytes)
{
    // Grown where it lies when the addresses after it are free; otherwise
    // its pages move (their tables, not their bytes) to the start of fresh
    // aligned pages, so they stay large.
    void* grown = mremap(pages, oldBytes, bytes, 0);
    if (grown != MAP_FAILED) {
        madvise(grown, bytes, MADV_HUGEPAGE);
        return grown;
    }
    void* fresh = MapAligned(bytes);
    if (!fresh)
        return nullptr;
    if (mremap(pages, oldBytes, oldBytes, MREMAP_MAYMOVE | MREMAP_FIXED, fresh) == MAP_FAILED) {
        munmap(fresh, bytes);
        return nullptr;
    }
    return fresh;
}

void UnmapPages(void* pages, size_t bytes)
{
    if (pages)
        munmap(pages, bytes);
}

} // namespace platform
