/*
 * Packs a path into one CoTaskMemAlloc block, an eight-byte marker followed by the terminated
 * string, and reads it back only if the marker matches. The caller owns the block NewItemList
 * returns.
 */
#include "ItemLists.h"

#include <cstring>

namespace win32::core {

// A unique name: this file shares a unity batch with the area's others.
constexpr char kItemListMarker[8] = {'F', 'L', 'D', 'R', 'P', 'I', 'D', 'L'};

PIDLIST_ABSOLUTE NewItemList(const std::string& path) {
    auto* bytes = static_cast<char*>(CoTaskMemAlloc(sizeof(kItemListMarker) + path.size() + 1));
    if (!bytes) return nullptr;
    std::memcpy(bytes, kItemListMarker, sizeof(kItemListMarker));
    // The extra byte copies the terminator, which ItemListPath relies on to find the end.
    std::memcpy(bytes + sizeof(kItemListMarker), path.c_str(), path.size() + 1);
    return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

std::optional<std::string> ItemListPath(PCIDLIST_ABSOLUTE pidl) {
    if (!pidl) return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(pidl);
    if (std::memcmp(bytes, kItemListMarker, sizeof(kItemListMarker)) != 0) return std::nullopt;
    return std::string(bytes + sizeof(kItemListMarker));
}

std::string DisplayNameOf(const std::string& path) {
    std::string trimmed = path;
    // "C:\Temp\" loses its last backslash and gives "Temp"; "C:\" is short enough to keep it and
    // gives "C:" below.
    if (trimmed.size() > 3 && trimmed.back() == '\\') trimmed.pop_back();
    if (trimmed.size() <= 3 && trimmed.size() >= 2 && trimmed[1] == ':') return trimmed.substr(0, 2);
    const std::size_t slash = trimmed.find_last_of("\\/");
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace win32::core
