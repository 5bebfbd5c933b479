// Window properties: named values kept on the window object.
#include <cctype>
#include <string>

#include "Core.h"
#include "win32/Errors.h"
#include "win32/Window.h"

using namespace win32::core;

namespace {

// Uppercasing byte by byte makes property names match without regard to case, so "Icon" and "ICON"
// reach the same entry. The cast to unsigned char is needed because toupper is undefined for
// negative char values.
std::string PropertyKey(LPCSTR name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) return FALSE;
    // A second call with the same key replaces the handle, and the old one is not handed back.
    w->RareToWrite().properties[PropertyKey(name)] = data;
    return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCSTR name) {
    if (!name) return nullptr;
    const LockedWindow w(hwnd);
    if (!w) return nullptr;
    const auto& properties = w->Rare().properties;
    const auto it = properties.find(PropertyKey(name));
    return it == properties.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name) {
    if (!name) return nullptr;
    const LockedWindow w(hwnd);
    // A window whose rare part was never made has no properties, so removal ends here instead of
    // creating that part through RareToWrite.
    if (!w || !w->rare) return nullptr;
    auto& properties = w->rare->properties;
    const auto it = properties.find(PropertyKey(name));
    if (it == properties.end()) return nullptr;
    const HANDLE data = it->second;
    properties.erase(it);
    return data;
}
