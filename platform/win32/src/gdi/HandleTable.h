#pragma once
// Handle values for GDI objects: an index and a generation packed into 31 bits, so
// that a stale handle (its slot freed or reused) is recognised, and so that no
// handle looks like a small integer (an INTRESOURCE or a COLOR_* + 1 brush).

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "GdiObjects.h"

namespace win32::gdi {

class HandleTable {
public:
    void* Add(std::unique_ptr<Object> object);
    Object* Find(const void* handle) const;  // null for a stale or foreign handle
    template <class T>
    T* Find(const void* handle, Kind kind) const {
        Object* object = Find(handle);
        return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
    }
    void Remove(const void* handle);

private:
    struct Slot {
        std::uint32_t generation = 0;
        std::unique_ptr<Object> object;
    };
    bool Decode(const void* handle, std::uint32_t& index, std::uint32_t& generation) const;

    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;  // oldest first, so a freed slot is reused late
};

}  // namespace win32::gdi
