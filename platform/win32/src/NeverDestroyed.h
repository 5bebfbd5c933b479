#pragma once
// The layer's state that outlives static destruction on purpose: threads still ending
// while the process exits (reapers, workers, late static destructors) may reach it, so
// it is made on first use and never destroyed. Held in a static reference:
//
//     static auto& registry = NeverDestroyed<Registry>();

#include <utility>

namespace win32 {

template <typename T, typename... Args>
T& NeverDestroyed(Args&&... args) {
    return *new T(std::forward<Args>(args)...);
}

}  // namespace win32
