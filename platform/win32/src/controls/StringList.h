#pragma once
// The item list of a list box or a combo box: texts with a data value each, in
// insertion or sorted order; searches ignore case and wrap round as in Win32.

#include <string>
#include <string_view>
#include <vector>

#include "win32/Types.h"

namespace win32::detail {

struct ListEntry {
    std::string text;
    LPARAM data = 0;        // LB_SETITEMDATA / CB_SETITEMDATA
    bool selected = false;  // multi-selection list boxes only
};

class StringList {
public:
    std::vector<ListEntry> items;

    [[nodiscard]] int Count() const { return static_cast<int>(items.size()); }
    [[nodiscard]] bool Valid(int index) const { return index >= 0 && index < Count(); }
    // Adds at the end, or in sorted place (after equal texts) when sorted.
    int Add(std::string text, bool sorted);
    // Inserts before index; -1 adds at the end. Returns the index, or -1 when index
    // is past the end.
    int Insert(int index, std::string text);
    bool Remove(int index);
    // First item after `after` (-1: from the top) whose text starts with prefix, or
    // equals text for FindExact, wrapping round to `after`; -1 when none.
    [[nodiscard]] int FindPrefix(int after, std::string_view prefix) const;
    [[nodiscard]] int FindExact(int after, std::string_view text) const;

private:
    template <class Match>
    int Find(int after, Match match) const;
};

}  // namespace win32::detail
