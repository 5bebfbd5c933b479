/*
 * Adds, removes and finds entries by int index; both searches share one circular scan and differ
 * only in how they compare the text.
 */
#include "controls/StringList.h"

#include <algorithm>

#include "controls/ControlSupport.h"

namespace win32::detail {

int StringList::Add(std::string text, bool sorted) {
    auto at = items.end();
    if (sorted) {
        // The binary search needs the items to be in CompareNoCase order already; unsorted
        // additions to the same list break the placement.
        at = std::upper_bound(items.begin(), items.end(), text,
                              [](const std::string& t, const ListEntry& e) { return CompareNoCase(t, e.text) < 0; });
    }
    at = items.insert(at, ListEntry{std::move(text)});
    return static_cast<int>(at - items.begin());
}

int StringList::Insert(int index, std::string text) {
    // Any negative index appends, not just -1.
    if (index < 0) index = Count();
    if (index > Count()) return -1;
    items.insert(items.begin() + index, ListEntry{std::move(text)});
    return index;
}

bool StringList::Remove(int index) {
    if (!Valid(index)) return false;
    items.erase(items.begin() + index);
    return true;
}

template <class Match>
int StringList::Find(int after, Match match) const {
    int n = Count();
    if (n == 0) return -1;
    // With four items and after 2, the scan visits 3, 0, 1, 2, so after itself is tried last; an
    // invalid after starts at 0.
    int start = Valid(after) ? after + 1 : 0;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        if (match(items[static_cast<std::size_t>(i)].text)) return i;
    }
    return -1;
}

int StringList::FindPrefix(int after, std::string_view prefix) const {
    return Find(after, [&](const std::string& t) { return StartsWithNoCase(t, prefix); });
}

int StringList::FindExact(int after, std::string_view text) const {
    return Find(after, [&](const std::string& t) { return EqualNoCase(t, text); });
}

}  // namespace win32::detail
