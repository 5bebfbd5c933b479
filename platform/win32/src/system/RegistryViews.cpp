// The 64-bit registry split: a 32-bit program's HKLM\SOFTWARE and some of the
// classes keys live under WOW6432Node.
#include "SystemInternal.h"
#include "RegistryViews.h"

#include "win32/Registry.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace win32::system {
namespace {

// An index past the end simply does not match, so callers can test deep levels without checking
// the path's length first.
bool Is(const KeyPath& path, std::size_t i, const char* name) { return i < path.size() && EqualsNoCase(path[i], name); }

// Windows 7 redirects these classes keys and shares the rest.
bool RedirectedClassesKey(const std::string& name) {
    for (const char* redirected :
         {"CLSID", "Interface", "TypeLib", "AppID", "DirectShow", "Media Type", "MediaFoundation"})
        if (EqualsNoCase(name, redirected)) return true;
    return false;
}

// Needs i at most path.size(); when they are equal the name goes at the end, so HKLM\SOFTWARE
// itself becomes HKLM\SOFTWARE\WOW6432Node.
KeyPath InsertAt(KeyPath path, std::size_t i) {
    path.insert(path.begin() + static_cast<std::ptrdiff_t>(i), "WOW6432Node");
    return path;
}

// path[i] is the first name below a Classes key.
KeyPath ClassesView(const KeyPath& path, std::size_t i) {
    // A path that ends at Classes itself has no name at i and stays shared.
    return i < path.size() && RedirectedClassesKey(path[i]) ? InsertAt(path, i) : path;
}

}  // namespace

std::vector<std::string> KeyNames(const std::string& subKey) {
    std::vector<std::string> names;
    std::string current;
    for (const char c : subKey) {
        if (c == '\\') {
            if (!current.empty()) names.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last name has no backslash after it, so the loop leaves it in current: "\A\\B" gives A
    // and B.
    if (!current.empty()) names.push_back(current);
    return names;
}

KeyPath ApplyView(const KeyPath& logical, RegistryView view) {
    if (view == RegistryView::Native || logical.empty()) return logical;
    if (Is(logical, 0, "HKLM") && Is(logical, 1, "SOFTWARE")) {
        // Already in the 32-bit branch; without this a second pass would insert WOW6432Node again.
        if (Is(logical, 2, "WOW6432Node")) return logical;
        if (Is(logical, 2, "Classes")) return ClassesView(logical, 3);
        return InsertAt(logical, 2);
    }
    // Level 1 is the user's own key and can be any name. For users just the classes are split; the
    // rest of Software is shared by both views.
    if (Is(logical, 0, "HKU") && Is(logical, 2, "Software") && Is(logical, 3, "Classes"))
        return ClassesView(logical, 4);
    return logical;
}

RegistryView ViewFor(DWORD access) {
    const auto pRef = win32::system::CurrentProfile();
    const win32::SystemProfile& p = *pRef;
    if (!p.windows64) return RegistryView::Native;
    // Tested before the 32-bit flag, so it wins when a call passes both.
    if (access & KEY_WOW64_64KEY) return RegistryView::Native;
    if (access & KEY_WOW64_32KEY) return RegistryView::Wow32;
    return p.process64 ? RegistryView::Native : RegistryView::Wow32;
}

}  // namespace win32::system
