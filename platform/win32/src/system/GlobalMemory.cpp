// Global memory blocks: plain heap memory behind a handle that is looked up, so a
// freed or foreign handle fails instead of being used.

#include <map>
#include <stdexcept>
#include <memory>
#include <mutex>
#include <vector>

#include "SystemInternal.h"
#include "win32/OlePictures.h"
#include "NeverDestroyed.h"

namespace {

struct MemoryBlock {
    std::vector<std::uint8_t> bytes;
    int locks = 0;
};

struct MemoryBlocks {
    std::mutex mutex;  // guards everything below
    std::map<std::uintptr_t, std::unique_ptr<MemoryBlock>> byHandle;
    std::uintptr_t next = 0x10000;  // never a small integer
};

MemoryBlocks& TheMemoryBlocks() {
    static auto& blocks = win32::NeverDestroyed<MemoryBlocks>();  // never destroyed: streams may free their memory late
    return blocks;
}

// Must be called with the blocks' mutex held.
MemoryBlock* FindBlock(MemoryBlocks& blocks, HGLOBAL memory) {
    const auto it = blocks.byHandle.find(reinterpret_cast<std::uintptr_t>(memory));
    return it == blocks.byHandle.end() ? nullptr : it->second.get();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) {
    (void)flags;  // every block starts zeroed and none ever moves
    if (win32::system::Failing("GlobalAlloc")) return nullptr;
    auto block = std::make_unique<MemoryBlock>();
    try {
        block->bytes.assign(bytes, 0);
    } catch (const std::exception&) {  // too big for this machine
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    MemoryBlocks& blocks = TheMemoryBlocks();
    std::lock_guard lock(blocks.mutex);
    const std::uintptr_t handle = blocks.next;
    blocks.next += 0x10;
    blocks.byHandle.emplace(handle, std::move(block));
    return reinterpret_cast<HGLOBAL>(handle);
}

LPVOID GlobalLock(HGLOBAL memory) {
    if (win32::system::Failing("GlobalLock")) return nullptr;
    MemoryBlocks& blocks = TheMemoryBlocks();
    std::lock_guard lock(blocks.mutex);
    MemoryBlock* block = FindBlock(blocks, memory);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    // A block of no bytes still has an address, as on Windows.
    return block->bytes.empty() ? static_cast<void*>(block) : block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    MemoryBlocks& blocks = TheMemoryBlocks();
    std::lock_guard lock(blocks.mutex);
    MemoryBlock* block = FindBlock(blocks, memory);
    if (!block || block->locks == 0) return FALSE;
    return --block->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL memory) {
    MemoryBlocks& blocks = TheMemoryBlocks();
    std::lock_guard lock(blocks.mutex);
    const MemoryBlock* block = FindBlock(blocks, memory);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    MemoryBlocks& blocks = TheMemoryBlocks();
    std::lock_guard lock(blocks.mutex);
    if (blocks.byHandle.erase(reinterpret_cast<std::uintptr_t>(memory)) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return memory;
    }
    return nullptr;
}
