/*
 * Removes a file's queued restart moves by rewriting the registry value that holds them.
 * CancelPendingMove reads the whole value, splits it into strings, walks them as source and target
 * pairs and joins the pairs it keeps.
 */
#include "installer/common/PendingMoves.h"

#include <vector>

#include "installer/common/VbText.h"
#include "win32/Registry.h"

namespace installer {

namespace {

constexpr const char* kSessionManager = "SYSTEM\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kPendingValue = "PendingFileRenameOperations";

// Empty strings have to survive the split, as they keep the pairs aligned. A source with an empty
// target and the list's end splits into three strings; the odd last one is dropped, which leaves
// one pair.
std::vector<std::string> SplitMultiString(const std::string& data) {
    std::vector<std::string> strings;
    std::string current;
    for (const char c : data) {
        if (c != '\0') {
            current += c;
            continue;
        }
        strings.push_back(current);
        current.clear();
    }
    // The list ends with an empty string; a pair's empty target is one too.
    if (strings.size() % 2 == 1 && strings.back().empty()) strings.pop_back();
    return strings;
}

std::string WithoutPrefix(const std::string& path) { return StartsWith(path, "\\??\\") ? path.substr(4) : path; }

}  // namespace

void CancelPendingMove(const std::string& source) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kSessionManager, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) != ERROR_SUCCESS)
        return;
    DWORD type = 0;
    DWORD size = 0;
    // This first query asks just for type and size, so that the buffer can be made to fit.
    if (RegQueryValueEx(key, kPendingValue, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_MULTI_SZ) {
        std::string data(size, '\0');
        if (RegQueryValueEx(key, kPendingValue, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &size) ==
            ERROR_SUCCESS) {
            data.resize(size);
            const std::vector<std::string> strings = SplitMultiString(data);
            std::string kept;
            for (std::size_t i = 0; i + 1 < strings.size(); i += 2)
                if (UCase(WithoutPrefix(strings[i])) != UCase(source))
                    kept += strings[i] + '\0' + strings[i + 1] + '\0';
            // With no pair left the value is deleted. Otherwise it is written back only if its
            // length changed; the extra byte is the NUL that c_str() supplies as the end of the
            // list.
            if (kept.empty())
                RegDeleteValue(key, kPendingValue);
            else if (kept.size() + 1 != data.size())
                RegSetValueEx(key, kPendingValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(kept.c_str()),
                              static_cast<DWORD>(kept.size() + 1));
        }
    }
    RegCloseKey(key);
}

}  // namespace installer
