#pragma once
// Texts whose check passed in a recent run of a fuzz target: a table of their
// hashes, one slot each. Where a check depends on a text alone (what a writer
// made), most inputs make a text some earlier input made, and checking it again
// doubled the cost of a run. The table is made once, so runs keep no more memory
// than they found (else libFuzzer runs each again to look for a leak).

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace fuzz {

// The text's slot; hash gets the mark it holds when the text was checked.
inline std::size_t& CheckedSlot(std::string_view text, std::size_t& hash) {
    static std::vector<std::size_t> slots(std::size_t{1} << 20);
    hash = std::hash<std::string_view>{}(text) | 1;  // an empty slot holds 0
    return slots[hash & (slots.size() - 1)];
}

inline bool WasChecked(std::string_view text) {
    std::size_t hash = 0;
    return CheckedSlot(text, hash) == hash;
}

inline void MarkChecked(std::string_view text) {
    std::size_t hash = 0;
    std::size_t& slot = CheckedSlot(text, hash);  // sets hash: read it after
    slot = hash;
}

}  // namespace fuzz
