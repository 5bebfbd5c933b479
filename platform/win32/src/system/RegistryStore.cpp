// Keys as folders, values in a side file per key.
#include "RegistryStore.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "FolderNames.h"
#include "PathMapping.h"
#include "SystemInternal.h"
#include "win32/Registry.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {
namespace {

std::mutex g_valuesMutex;  // serialises this process's read-modify-write of value files

// A plain stat: keys are looked up far more often than they change, and a path
// object would parse the whole name each time.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderName(const std::string& keyName) {
    std::string name = Escape(keyName, "/:");
    if (name == "." || name == "..") {
        std::string dots;
        for (std::size_t i = 0; i < name.size(); ++i) dots += "%2E";
        return dots;
    }
    return name;
}

// Keys asked for in another case than they were made in (a program's "Hardware" for
// "HARDWARE"): the folder found for each, so that asking again looks at one folder
// instead of listing its parent. Keyed by the asked folder in capitals; a folder found
// here is used only while it still exists, else the parent is listed again.
std::mutex g_foundMutex;  // guards g_found
std::unordered_map<std::string, std::string> g_found;

std::optional<std::string> FoundBefore(const std::string& asked) {
    std::string folder;
    {
        std::lock_guard lock(g_foundMutex);
        const auto it = g_found.find(UpperCase(asked));
        if (it == g_found.end()) return std::nullopt;
        folder = it->second;
    }
    if (IsFolder(folder)) return folder;
    return std::nullopt;
}

void RememberFound(const std::string& asked, const std::string& folder) {
    std::lock_guard lock(g_foundMutex);
    g_found.insert_or_assign(UpperCase(asked), folder);
}

// The subkey folder of folder for keyName, whose own folder name is name.
std::optional<std::string> FindChild(const std::string& folder, const std::string& keyName, const std::string& name) {
    const std::string direct = folder + "/" + name;
    if (IsFolder(direct)) return direct;
    if (auto found = FoundBefore(direct)) return found;
    // The listing's own types: no status read for each entry.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> child;
    ReadFolderNames(fd, [&](const char* entry, EntryType type, ino_t) {
        if (child || IsLayerName(entry) || !MayBeFolder(type) || !EqualsNoCase(Unescape(entry), keyName)) return;
        const std::string path = folder + "/" + entry;
        if (type == EntryType::Folder || IsFolder(path)) child = path;
    });
    ::close(fd);
    if (child) RememberFound(direct, *child);
    return child;
}

std::string RegistryFolder() { return SystemRoot() + "/registry"; }

std::string ValuesFile(const std::string& folder) { return folder + "/:values"; }

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

std::string Bytes(std::string_view hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
    return out;
}

// One value a line: "=" name, tab, type, tab, the data in hexadecimal.
std::vector<RegistryValue> ParseValues(std::string_view text) {
    std::vector<RegistryValue> values;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const auto tab1 = line.find('\t');
        const auto tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string_view::npos) continue;
        // The name is stored with a leading '=' so that the default value's "" survives.
        values.push_back(
            RegistryValue{Unescape(std::string(line.substr(1, tab1 - 1))),
                          static_cast<DWORD>(std::stoul(std::string(line.substr(tab1 + 1, tab2 - tab1 - 1)))),
                          Bytes(line.substr(tab2 + 1))});
    }
    return values;
}

bool SaveValues(const std::string& folder, const std::vector<RegistryValue>& values) {
    std::ostringstream out;
    for (const auto& v : values) out << '=' << Escape(v.name) << '\t' << v.type << '\t' << Hex(v.data) << '\n';
    return WriteWholeFile(ValuesFile(folder), out.str());
}

std::vector<RegistryValue> LoadValues(const std::string& folder) {
    const auto text = ReadHostFile(ValuesFile(folder));
    return text ? ParseValues(*text) : std::vector<RegistryValue>{};
}

}  // namespace

std::optional<std::string> FindKeyFolder(const KeyPath& key) {
    if (key.empty()) return std::nullopt;
    std::string folder = RegistryFolder() + "/" + key[0];
    // Keys are nearly always named as they were created: one look at the whole path
    // instead of one per level.
    std::vector<std::string> names(key.size());
    std::string direct = folder;
    for (std::size_t i = 1; i < key.size(); ++i) direct += "/" + (names[i] = FolderName(key[i]));
    if (IsFolder(direct)) return direct;
    if (auto found = FoundBefore(direct)) return found;
    // Keys are asked for by their parent's other children next (a processor's after
    // another's, a missing value's key): the parent found once serves them with one look.
    const std::string parent = direct.substr(0, direct.size() - names.back().size() - 1);
    std::size_t level = 1;
    if (key.size() > 2) {
        if (auto found = FoundBefore(parent)) {
            folder = std::move(*found);
            level = key.size() - 1;
        }
    }
    if (level == 1) {
        std::error_code error;
        fs::create_directories(folder, error);
    }
    for (std::size_t i = level; i < key.size(); ++i) {
        if (i == key.size() - 1 && level == 1 && key.size() > 2) RememberFound(parent, folder);
        const auto child = FindChild(folder, key[i], names[i]);
        if (!child) return std::nullopt;
        folder = *child;
    }
    RememberFound(direct, folder);
    return folder;
}

bool CreateKeyFolders(const KeyPath& key, bool* existed) {
    if (key.empty()) return false;
    if (FindKeyFolder(key)) {
        if (existed) *existed = true;
        return true;
    }
    std::string folder = RegistryFolder() + "/" + key[0];
    std::error_code error;
    fs::create_directories(folder, error);
    bool found = true;
    for (std::size_t i = 1; i < key.size(); ++i) {
        const std::string name = FolderName(key[i]);
        auto child = FindChild(folder, key[i], name);
        if (!child) {
            found = false;
            child = folder + "/" + name;
            fs::create_directory(*child, error);
            if (error) return false;
        }
        folder = *child;
    }
    if (existed) *existed = found;
    return true;
}

std::vector<std::string> SubkeyNames(const KeyPath& key) {
    std::vector<std::string> names;
    const auto folder = FindKeyFolder(key);
    if (!folder) return names;
    std::error_code error;
    for (fs::directory_iterator it(*folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (!IsLayerName(entry) && it->is_directory()) names.push_back(Unescape(entry));
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    return names;
}

std::vector<RegistryValue> ReadValues(const KeyPath& key) {
    const auto folder = FindKeyFolder(key);
    return folder ? LoadValues(*folder) : std::vector<RegistryValue>{};
}

bool WriteValue(const KeyPath& key, const RegistryValue& value) {
    const auto folder = FindKeyFolder(key);
    if (!folder) return false;
    std::lock_guard lock(g_valuesMutex);
    auto values = LoadValues(*folder);
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const RegistryValue& v) { return EqualsNoCase(v.name, value.name); });
    if (it != values.end())
        *it = RegistryValue{it->name, value.type, value.data};
    else
        values.push_back(value);
    return SaveValues(*folder, values);
}

DWORD RemoveValue(const KeyPath& key, const std::string& name) {
    const auto folder = FindKeyFolder(key);
    if (!folder) return ERROR_FILE_NOT_FOUND;
    std::lock_guard lock(g_valuesMutex);
    auto values = LoadValues(*folder);
    const auto it =
        std::find_if(values.begin(), values.end(), [&](const RegistryValue& v) { return EqualsNoCase(v.name, name); });
    if (it == values.end()) return ERROR_FILE_NOT_FOUND;
    values.erase(it);
    if (!SaveValues(*folder, values)) return ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}

bool RemoveKey(const KeyPath& key) {
    const auto folder = FindKeyFolder(key);
    if (!folder || key.size() < 2) return false;
    std::error_code error;
    fs::remove_all(*folder, error);
    if (error) return false;
    return true;
}

}  // namespace win32::system
