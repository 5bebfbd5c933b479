/*
 * Keeps objects in slots and names each by its slot index and the slot's generation. Add advances
 * the generation when it fills a slot, so Decode, which Find and Remove both rely on, rejects
 * handles to earlier occupants. Remove queues the emptied slot, and Add reuses it only once more
 * than 256 are waiting or the table cannot grow.
 */
#include "HandleTable.h"

namespace win32::gdi {
namespace {

constexpr int kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
constexpr std::uint32_t kGenerationMask = 0x7FF;  // 11 bits above the index; never 0

}  // namespace

void* HandleTable::Add(std::unique_ptr<Object> object) {
    std::uint32_t index;
    if (!free_.empty() && (slots_.size() >= kIndexMask || free_.size() > 256)) {
        index = free_.front();
        free_.pop_front();
    } else if (slots_.size() < kIndexMask) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        return nullptr;  // a million live objects: out of handles, as GDI would be
    }
    Slot& slot = slots_[index];
    // Runs from 1 to 2047 and then returns to 1: 2047 % 2047 + 1 = 1.
    slot.generation = slot.generation % kGenerationMask + 1;
    slot.object = std::move(object);
    // Index 0 in generation 1 gives 0x100001; adding 1 keeps the low 20 bits from being zero.
    const std::uintptr_t value = (static_cast<std::uintptr_t>(slot.generation) << kIndexBits) | (index + 1);
    return reinterpret_cast<void*>(value);
}

bool HandleTable::Decode(const void* handle, std::uint32_t& index, std::uint32_t& generation) const {
    const auto value = reinterpret_cast<std::uintptr_t>(handle);
    if (value >> 31) return false;
    const std::uint32_t low = value & kIndexMask;
    generation = static_cast<std::uint32_t>(value >> kIndexBits);
    if (low == 0 || generation == 0) return false;
    index = low - 1;
    return index < slots_.size() && slots_[index].generation == generation && slots_[index].object;
}

Object* HandleTable::Find(const void* handle) const {
    std::uint32_t index, generation;
    return Decode(handle, index, generation) ? slots_[index].object.get() : nullptr;
}

void HandleTable::Remove(const void* handle) {
    std::uint32_t index, generation;
    if (!Decode(handle, index, generation)) return;
    slots_[index].object.reset();
    free_.push_back(index);
}

}  // namespace win32::gdi
