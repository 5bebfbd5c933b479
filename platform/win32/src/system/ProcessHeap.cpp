// The heap grown far ahead at once and marked for large pages.
#include "win32/ProcessHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace win32 {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Within glibc's largest threshold for blocks of their own mapping (32 MiB on 64 bits).
constexpr std::size_t kAhead = std::size_t{32} << 20;

std::uintptr_t AlignedDown(std::uintptr_t at) { return at & ~std::uintptr_t{kLargePage - 1}; }

}  // namespace

void BackHeapWithLargePages() {
    // Large blocks from the heap too: a block of its own mapping is faulted in 4 KiB at a
    // time, and the room a freed one leaves is given back and faulted in again.
    if (mallopt(M_TOP_PAD, kAhead) == 0 || mallopt(M_MMAP_THRESHOLD, kAhead) == 0 ||
        mallopt(M_TRIM_THRESHOLD, 2 * kAhead) == 0)
        return;
    // A block past what the heap holds makes it grow by the block and kAhead. It stays:
    // the blocks after it then start where the large pages do, and its own pages below
    // them are never touched.
    static void* const first = std::malloc(kLargePage);
    if (!first) return;
    const std::uintptr_t from = AlignedDown(reinterpret_cast<std::uintptr_t>(first) + kLargePage - 1);
    const std::uintptr_t to = AlignedDown(reinterpret_cast<std::uintptr_t>(sbrk(0)));
    // Only when the block lies in the heap's own contiguous area, just below its end:
    // where brk could not grow, glibc maps its room elsewhere, and that is left as it is.
    if (to > from && to - from <= kAhead + kLargePage) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace win32
