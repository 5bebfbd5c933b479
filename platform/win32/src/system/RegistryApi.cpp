// The Reg* functions: key handles over the registry store.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "ChangeLimit.h"
#include "RegistryStore.h"
#include "RegistryViews.h"
#include "SystemInternal.h"
#include "win32/Registry.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

// Serves the Reg* calls from the key folders of the registry store. Opening or creating a key
// joins a handle and a subkey name into a KeyHandle, checks it and files it in g_keys under a new
// number; later calls fetch a copy by that number, mostly through Use, which also checks rights.
// The logical path is what permission is judged by, while Physical applies the 32- or 64-bit view
// to get the path in the store. Changes to the store are reported to Changed with the path
// concerned. Errors are returned as the LSTATUS.
struct KeyHandle {
    KeyPath logical;  // starts "HKLM" or "HKU"
    RegistryView view = RegistryView::Native;
    REGSAM access = KEY_ALL_ACCESS;
    bool predefined = false;
};

std::mutex g_keysMutex;  // guards g_keys and g_nextKey
std::map<HKEY, KeyHandle> g_keys;
// Raised by 4 before use, so the first handle is 0x1004. It only grows, so the number of a closed
// handle is not given out again.
ULONG_PTR g_nextKey = 0x1000;

// Asking for any of these rights makes an open or create call pass MayWrite first.
constexpr REGSAM kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x00010000 /* DELETE */;

// Turns a root key into its path: the classes root is a folder under the machine's SOFTWARE, the
// current user is the account's SID under HKU. The access stays KEY_ALL_ACCESS, so Use lets these
// handles through and MayWrite alone decides on writing.
std::optional<KeyHandle> Predefined(HKEY key) {
    const auto value = reinterpret_cast<ULONG_PTR>(key);
    KeyHandle h;
    h.predefined = true;
    switch (value) {
        case 0x80000000u: h.logical = {"HKLM", "SOFTWARE", "Classes"}; break;
        case 0x80000001u: h.logical = {"HKU", CurrentAccount().sid}; break;
        case 0x80000002u: h.logical = {"HKLM"}; break;
        case 0x80000003u: h.logical = {"HKU"}; break;
        case 0x80000005u: h.logical = {"HKLM", "SYSTEM", "CurrentControlSet", "Hardware Profiles", "Current"}; break;
        default: return std::nullopt;
    }
    h.view = ViewFor(0);
    return h;
}

std::optional<KeyHandle> Lookup(HKEY key) {
    // Root keys have fixed values and are not in g_keys, so they are settled before the lock is
    // taken.
    if (auto h = Predefined(key)) return h;
    std::lock_guard lock(g_keysMutex);
    const auto it = g_keys.find(key);
    if (it == g_keys.end()) return std::nullopt;
    // Returns a copy, so the caller can go on using it after the lock is gone and even after
    // another thread closes the key.
    return it->second;
}

HKEY AddHandle(const KeyHandle& h) {
    std::lock_guard lock(g_keysMutex);
    g_nextKey += 4;
    const auto key = reinterpret_cast<HKEY>(g_nextKey);
    g_keys[key] = h;
    return key;
}

// An account may write below its own SID and its SID with _Classes; elsewhere, HKLM and the bare
// HKU included, the thread must be an administrator's.
bool MayWrite(const KeyPath& logical) {
    if (logical.size() >= 2 && logical[0] == "HKU") {
        const std::string own = CurrentAccount().sid;
        if (win32::EqualsNoCase(logical[1], own) || win32::EqualsNoCase(logical[1], own + "_Classes")) return true;
    }
    return ThreadIsAdmin();
}

// The handle for a subkey of key, as an open or create call asks for it.
std::optional<KeyHandle> Below(HKEY key, LPCSTR subKey, REGSAM access) {
    // A null or empty subKey names the key itself, which gives a second handle to the same path.
    auto base = Lookup(key);
    if (!base) return std::nullopt;
    KeyHandle h;
    h.logical = base->logical;
    for (auto& name : KeyNames(subKey ? subKey : "")) h.logical.push_back(name);
    // A view flag in access decides the view. Without one, a key below an opened handle inherits
    // that handle's view, so a program that opened a 32-bit key stays in it, while below a root
    // key ViewFor chooses.
    h.view = (base->predefined || (access & (KEY_WOW64_32KEY | KEY_WOW64_64KEY))) ? ViewFor(access) : base->view;
    // The rights are those asked for now, not those of the handle it was opened from.
    h.access = access;
    return h;
}

KeyPath Physical(const KeyHandle& h) { return ApplyView(h.logical, h.view); }

// The key behind a handle for a call needing rights; ERROR_SUCCESS or the error.
LSTATUS Use(HKEY key, REGSAM rights, KeyHandle* out) {
    const auto h = Lookup(key);
    if (!h) return ERROR_INVALID_HANDLE;
    // All the rights asked for must be there, not just one of them.
    if ((h->access & rights) != rights) return ERROR_ACCESS_DENIED;
    // The key may have been deleted since the handle was opened; the handle stays in g_keys until
    // it is closed.
    if (!FindKeyFolder(Physical(*h))) return ERROR_KEY_DELETED;
    *out = *h;
    return ERROR_SUCCESS;
}

LSTATUS CopyData(const std::string& data, LPBYTE out, LPDWORD size) {
    // With neither buffer nor size the caller only wants to know that the value exists, or its
    // type.
    if (!size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const auto needed = static_cast<DWORD>(data.size());
    if (!out) {
        *size = needed;
        return ERROR_SUCCESS;
    }
    // A short buffer is left untouched and the size tells what is needed: 10 bytes of data offered
    // 4 give ERROR_MORE_DATA and a size of 10.
    if (*size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    std::memcpy(out, data.data(), data.size());
    *size = needed;
    return ERROR_SUCCESS;
}

// Names are returned with their zero; sizes in characters without it.
LSTATUS CopyName(const std::string& name, LPSTR out, LPDWORD size) {
    if (!out || !size) return ERROR_INVALID_PARAMETER;
    // The name "Run" needs a size of 4 and comes back with 3. On ERROR_MORE_DATA the size is left
    // as it was.
    if (*size < name.size() + 1) return ERROR_MORE_DATA;
    std::memcpy(out, name.c_str(), name.size() + 1);
    *size = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

LSTATUS DeleteKeyIn(HKEY key, LPCSTR subKey, REGSAM view) {
    const auto h = Below(key, subKey, view);
    if (!h) return ERROR_INVALID_HANDLE;
    // Protects the roots HKLM and HKU and, in HKU, the top key of each account: HKU\<sid> has two
    // parts and is refused, HKU\<sid>\Software has three and goes on.
    if (h->logical.size() < 2 || (h->logical[0] == "HKU" && h->logical.size() < 3)) return ERROR_ACCESS_DENIED;
    const KeyPath physical = Physical(*h);
    // Looked up before permission, so a missing key is reported as not found even to an account
    // that may not write there.
    if (!FindKeyFolder(physical)) return ERROR_FILE_NOT_FOUND;
    if (!MayWrite(h->logical)) return ERROR_ACCESS_DENIED;
    // A key that still has subkeys is refused; RegDeleteTree is the call that takes them along.
    if (!SubkeyNames(physical).empty()) return ERROR_ACCESS_DENIED;
    return Changed(RemoveKey(physical), physical) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

}  // namespace

LSTATUS RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    // The error to return is taken from the thread's last error, as these calls report by return
    // value.
    if (Failing("RegOpenKeyEx")) return static_cast<LSTATUS>(GetLastError());
    const auto h = Below(key, subKey, access);
    if (!h) return ERROR_INVALID_HANDLE;
    if (!FindKeyFolder(Physical(*h))) return ERROR_FILE_NOT_FOUND;
    // Reading needs no permission; only an open that asks for a write right is checked.
    if ((access & kWriteRights) && !MayWrite(h->logical)) return ERROR_ACCESS_DENIED;
    *result = AddHandle(*h);
    return ERROR_SUCCESS;
}

LSTATUS RegOpenCurrentUser(REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (Failing("RegOpenCurrentUser")) return static_cast<LSTATUS>(GetLastError());
    KeyHandle h;
    h.logical = {"HKU", CurrentAccount().sid};
    h.view = ViewFor(access);
    h.access = access;
    if (!FindKeyFolder(Physical(h))) return ERROR_FILE_NOT_FOUND;
    *result = AddHandle(h);
    return ERROR_SUCCESS;
}

LSTATUS RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
    // KEY_ALL_ACCESS includes write rights, so an account that may not write to the key gets
    // ERROR_ACCESS_DENIED here, even if it only meant to read.
    return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LSTATUS RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, LPSECURITY_ATTRIBUTES, PHKEY result,
                       LPDWORD disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    if (Failing("RegCreateKeyEx")) return static_cast<LSTATUS>(GetLastError());
    const auto h = Below(key, subKey, access);
    if (!h) return ERROR_INVALID_HANDLE;
    const KeyPath physical = Physical(*h);
    bool existed = FindKeyFolder(physical).has_value();
    // An existing key opened just for reading needs no permission to write; making a new one does,
    // whatever rights are asked for.
    if (!existed || (access & kWriteRights)) {
        if (!MayWrite(h->logical)) return ERROR_ACCESS_DENIED;
    }
    if (!existed && !Changed(CreateKeyFolders(physical, &existed), physical)) return ERROR_CANTWRITE;
    // Read after CreateKeyFolders, which is given the address of existed and may set it.
    if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    *result = AddHandle(*h);
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
    return RegCreateKeyEx(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LSTATUS RegCloseKey(HKEY key) {
    // Root keys are not held in g_keys, so closing one succeeds and changes nothing; it can still
    // be used afterwards.
    if (Predefined(key)) return ERROR_SUCCESS;
    std::lock_guard lock(g_keysMutex);
    // The number of erased entries is 0 for an unknown handle, so closing twice fails the second
    // time.
    return g_keys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Only checks the handle; there is nothing held back here to write out.
LSTATUS RegFlushKey(HKEY key) { return Lookup(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

LSTATUS RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD dataSize) {
    KeyHandle h;
    if (const LSTATUS s = Use(key, KEY_QUERY_VALUE, &h)) return s;
    // A null name and an empty one both mean the key's default value.
    const std::string name = valueName ? valueName : "";
    for (const auto& v : ReadValues(Physical(h)))
        if (win32::EqualsNoCase(v.name, name)) {
            // Set before the data is copied, so the type is known even when the buffer turns out
            // too small.
            if (type) *type = v.type;
            return CopyData(v.data, data, dataSize);
        }
    return ERROR_FILE_NOT_FOUND;
}

LSTATUS RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    KeyHandle h;
    if (const LSTATUS s = Use(key, KEY_SET_VALUE, &h)) return s;
    // Use has checked what the handle was opened for; this checks the account. Root handles carry
    // full rights without any check at opening, so the second test is needed.
    if (!MayWrite(h.logical)) return ERROR_ACCESS_DENIED;
    if (!data && dataSize) return ERROR_INVALID_PARAMETER;
    if (Failing("RegSetValueEx")) return static_cast<LSTATUS>(GetLastError());
    // Built with its length, so zero bytes inside binary data or string lists are kept.
    const std::string bytes = data ? std::string(reinterpret_cast<const char*>(data), dataSize) : std::string();
    const KeyPath physical = Physical(h);
    return Changed(WriteValue(physical, RegistryValue{valueName ? valueName : "", type, bytes}), physical)
               ? ERROR_SUCCESS
               : ERROR_CANTWRITE;
}

LSTATUS RegDeleteValue(HKEY key, LPCSTR valueName) {
    KeyHandle h;
    if (const LSTATUS s = Use(key, KEY_SET_VALUE, &h)) return s;
    if (!MayWrite(h.logical)) return ERROR_ACCESS_DENIED;
    const KeyPath physical = Physical(h);
    const DWORD removed = RemoveValue(physical, valueName ? valueName : "");
    Changed(removed == ERROR_SUCCESS, physical);
    // The caller gets the code of RemoveValue itself, such as the one for a value that is not
    // there.
    return static_cast<LSTATUS>(removed);
}

LSTATUS RegDeleteKey(HKEY key, LPCSTR subKey) { return DeleteKeyIn(key, subKey, 0); }

LSTATUS RegDeleteKeyEx(HKEY key, LPCSTR subKey, REGSAM view, DWORD) {
    // Only the two view flags matter for finding the key; other bits are dropped.
    return DeleteKeyIn(key, subKey, view & (KEY_WOW64_32KEY | KEY_WOW64_64KEY));
}

LSTATUS RegDeleteTree(HKEY key, LPCSTR subKey) {
    const auto h = Below(key, subKey, 0);
    if (!h) return ERROR_INVALID_HANDLE;
    const KeyPath physical = Physical(*h);
    if (!FindKeyFolder(physical)) return ERROR_FILE_NOT_FOUND;
    if (!MayWrite(h->logical)) return ERROR_ACCESS_DENIED;
    for (const auto& name : SubkeyNames(physical)) {
        KeyPath child = physical;
        child.push_back(name);
        Changed(RemoveKey(child), child);
    }
    // With a subkey name that key goes as well. Without one the handle's own key stays and is only
    // emptied: its subkeys above, its values below.
    if (subKey && *subKey) return Changed(RemoveKey(physical), physical) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
    for (const auto& v : ReadValues(physical)) Changed(RemoveValue(physical, v.name) == ERROR_SUCCESS, physical);
    return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPSTR name, LPDWORD nameSize, LPDWORD, LPSTR keyClass, LPDWORD classSize,
                     FILETIME* lastWrite) {
    KeyHandle h;
    if (const LSTATUS s = Use(key, KEY_ENUMERATE_SUB_KEYS, &h)) return s;
    const auto names = SubkeyNames(Physical(h));
    // Callers count the index up from 0 until this error. The names are read afresh at each call,
    // so deleting a key in between shifts the ones after it.
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    // No class or time of last writing is kept, so the class comes back empty and the time as
    // zero.
    if (keyClass && classSize && *classSize) keyClass[0] = '\0';
    if (classSize) *classSize = 0;
    if (lastWrite) *lastWrite = FILETIME{0, 0};
    return CopyName(names[index], name, nameSize);
}

LSTATUS RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD nameSize) {
    // nameSize is this function's own copy, so the length written back through it does not reach
    // the caller.
    return RegEnumKeyEx(key, index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegEnumValue(HKEY key, DWORD index, LPSTR valueName, LPDWORD valueNameSize, LPDWORD, LPDWORD type, LPBYTE data,
                     LPDWORD dataSize) {
    KeyHandle h;
    if (const LSTATUS s = Use(key, KEY_QUERY_VALUE, &h)) return s;
    const auto values = ReadValues(Physical(h));
    if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
    const auto& v = values[index];
    // Comes first, so when the name does not fit, the type, the data and its size are left
    // untouched.
    if (const LSTATUS s = CopyName(v.name, valueName, valueNameSize)) return s;
    if (type) *type = v.type;
    return CopyData(v.data, data, dataSize);
}

LSTATUS RegQueryInfoKey(HKEY key, LPSTR keyClass, LPDWORD classSize, LPDWORD, LPDWORD subKeys, LPDWORD maxSubKeyLen,
                        LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen, LPDWORD maxValueLen,
                        LPDWORD securityDescriptor, FILETIME* lastWrite) {
    KeyHandle h;
    if (const LSTATUS s = Use(key, KEY_QUERY_VALUE, &h)) return s;
    const KeyPath physical = Physical(h);
    const auto names = SubkeyNames(physical);
    const auto all = ReadValues(physical);
    // Gives 0 for an empty list, so a key without subkeys or values reports lengths of 0.
    auto longest = [](auto first, auto last, auto size) {
        DWORD n = 0;
        for (; first != last; ++first) n = std::max<DWORD>(n, static_cast<DWORD>(size(*first)));
        return n;
    };
    if (keyClass && classSize && *classSize) keyClass[0] = '\0';
    if (classSize) *classSize = 0;
    // Each result is optional, hence the null tests. The name lengths leave out the terminating
    // zero: a longest name of 3 needs a buffer of 4 in RegEnumKeyEx. Value lengths are in bytes,
    // as stored.
    if (subKeys) *subKeys = static_cast<DWORD>(names.size());
    if (maxSubKeyLen)
        *maxSubKeyLen = longest(names.begin(), names.end(), [](const std::string& s) { return s.size(); });
    if (maxClassLen) *maxClassLen = 0;
    if (values) *values = static_cast<DWORD>(all.size());
    if (maxValueNameLen)
        *maxValueNameLen = longest(all.begin(), all.end(), [](const RegistryValue& v) { return v.name.size(); });
    if (maxValueLen)
        *maxValueLen = longest(all.begin(), all.end(), [](const RegistryValue& v) { return v.data.size(); });
    if (securityDescriptor) *securityDescriptor = 0;
    if (lastWrite) *lastWrite = FILETIME{0, 0};
    return ERROR_SUCCESS;
}
