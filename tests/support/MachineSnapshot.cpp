/*
 * Flattens the machine's state into one sorted map from an entry's name to a line of text, so that
 * comparing two moments is comparing two maps. Take fills the map from the folder walk, then from
 * the registry by recursion, then from the restore points; the word that starts each name keeps
 * these sources apart. Differences sees nothing but that text: a property counts as changed only
 * if the code that adds the entry writes it into its name or its text.
 */
#include "MachineSnapshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "win32/FileSystem.h"
#include "win32/Registry.h"
#include "win32/SystemInfo.h"
#include "win32/SystemProfile.h"
#include "win32/WindowsPaths.h"

namespace win32test {

namespace {

namespace fs = std::filesystem;

std::string Hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "%lx", value);
    return text;
}

std::string Content(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Small files as their text, so that a difference shows what changed; larger ones
// (the programs' own executables among them) by size and digest: copying them whole
// into every snapshot made the snapshots most of a round trip's time.
std::string ShownContent(const fs::path& file) {
    constexpr std::size_t kShownWhole = 4096;
    std::ifstream in(file, std::ios::binary);
    std::string chunk(64 * 1024, '\0');
    std::size_t size = 0;
    std::size_t digest = 0;
    // The last, partly filled chunk makes read fail, so gcount keeps the loop going for it.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        const auto read = static_cast<std::size_t>(in.gcount());
        // A 10-byte file ends within the first chunk and is returned as text; one of 5000 bytes
        // also ends there but is over 4096, so it goes on to the digest.
        if (size == 0 && read <= kShownWhole && in.eof()) return "\"" + chunk.substr(0, read) + "\"";
        // The multiplication makes the order of the chunks count. std::hash promises equal results
        // only within one run of a program, so digests are for comparing snapshots of the same
        // process, not for storing.
        digest = digest * 1'000'003 ^ std::hash<std::string_view>{}(std::string_view(chunk.data(), read));
        size += read;
    }
    if (size == 0) return "\"\"";
    return std::to_string(size) + " bytes, digest " + Hex(digest);
}

// The layer keeps its side data (attributes, versions, registry values) in entries
// whose names begin with ":"; they are read through the layer instead.
bool SideData(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name[0] == ':';
}

// The layer's own bookkeeping below <root>/system: the machine's state in its files (tasks,
// account rights, permissions, registered test libraries; an empty file is no state),
// the records of running processes, mutexes, shell notifications, policy refreshes and
// what the layer counts for tests are not.
bool Bookkeeping(const fs::path& relative) {
    return relative.begin() != relative.end() && *relative.begin() == "system";
}

bool RunningRecord(const fs::path& relative) {
    // The second part of the path decides: "system/mutex/a" gives "mutex", while "system" alone
    // has no second part and is no record.
    auto part = relative.begin();
    if (part == relative.end() || ++part == relative.end()) return false;
    return *part == "processes" || *part == "start" || *part == "mutex" || *part == "shell" ||
           *part == "policy-refreshes" || *part == "tests";
}

void AddFiles(std::map<std::string, std::string>& entries) {
    const fs::path root = win32::SystemRoot();
    const fs::path registry = root / "registry";
    std::error_code error;
    // On an error the iterator becomes the end iterator instead of throwing, so the loop just
    // stops; the error is looked at after it.
    for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        const fs::path& path = it->path();
        const fs::path relative = fs::relative(path, root);
        if (path == registry || RunningRecord(relative)) {
            // Must come before the increment, which would otherwise step into the folder; the
            // registry is read by AddKey instead.
            it.disable_recursion_pending();
            continue;
        }
        if (SideData(path)) continue;
        if (Bookkeeping(relative)) {
            if (it->is_regular_file() && it->file_size() > 0)
                entries["state " + relative.generic_string()] = "\"" + Content(path) + "\"";
            continue;
        }
        const std::string name = win32::WindowsPathOf(path.string());
        const std::string shown = "attributes " + Hex(GetFileAttributes(name.c_str()));
        if (it->is_directory())
            entries["folder " + name] = shown;
        else
            entries["file " + name] = shown + ", " + ShownContent(path);
    }
    // A walk cut short (a program still removing meanwhile) would show the rest as gone.
    if (error) entries["walk cut short"] = error.message();
}

std::string ValueText(DWORD type, const std::string& data) {
    if (type == REG_DWORD && data.size() >= 4) {
        unsigned long number = 0;
        // The bytes are stored lowest first, so the loop starts at the highest: 01 02 00 00 gives
        // 2 * 256 + 1 = 513. The cast keeps bytes from 0x80 up from turning negative.
        for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(data[static_cast<size_t>(i)]);
        return "DWORD " + std::to_string(number);
    }
    std::string shown;
    // Zero bytes are made visible, so text stored with its terminator differs from the same text
    // without it.
    for (const char c : data) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    return "type " + std::to_string(type) + " \"" + shown + "\"";
}

// Adds the key and, by recursion, all below it: path is what is opened under parent, name is what
// the entries show. A key that cannot be opened adds nothing.
void AddKey(std::map<std::string, std::string>& entries, HKEY parent, const std::string& path, const std::string& name,
            REGSAM view) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(parent, path.c_str(), 0, KEY_READ | view, &key) != ERROR_SUCCESS) return;
    entries[name] = "key";
    for (DWORD i = 0;; ++i) {
        char valueName[16384];
        DWORD nameSize = sizeof valueName;
        DWORD type = 0;
        DWORD dataSize = 0;
        // Without a data buffer this call only tells the size the data needs.
        if (RegEnumValue(key, i, valueName, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS) break;
        std::string data(dataSize, '\0');
        // The first call replaced the buffer's size with the name's length, so it is set again
        // before the second.
        nameSize = sizeof valueName;
        RegEnumValue(key, i, valueName, &nameSize, nullptr, &type, reinterpret_cast<LPBYTE>(data.data()), &dataSize);
        data.resize(dataSize);
        entries[name + " :" + std::string(valueName, nameSize)] = ValueText(type, data);
    }
    // The names are gathered first so that this key is closed before the recursion: however deep
    // the tree, one key is open at a time.
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        char subkey[1024];
        DWORD size = sizeof subkey;
        if (RegEnumKeyEx(key, i, subkey, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.emplace_back(subkey, size);
    }
    RegCloseKey(key);
    for (const std::string& subkey : subkeys)
        AddKey(entries, parent, path.empty() ? subkey : path + "\\" + subkey, name + "\\" + subkey, view);
}

}  // namespace

// The sources are read one after another, not at one instant, so a program still at work may show
// in one and not yet in another.
MachineSnapshot MachineSnapshot::Take() {
    MachineSnapshot snapshot;
    AddFiles(snapshot.entries_);
    AddKey(snapshot.entries_, HKEY_LOCAL_MACHINE, "", "HKLM64", KEY_WOW64_64KEY);
    AddKey(snapshot.entries_, HKEY_LOCAL_MACHINE, "", "HKLM32", KEY_WOW64_32KEY);
    AddKey(snapshot.entries_, HKEY_USERS, "", "HKU", 0);
    for (const auto& [number, point] : win32::RestorePoints())
        snapshot.entries_["restore point " + std::to_string(number)] =
            point.description + (point.finished ? ", finished" : ", open");
    return snapshot;
}

std::vector<std::string> MachineSnapshot::Differences(const MachineSnapshot& later) const {
    std::vector<std::string> lines;
    for (const auto& [entry, before] : entries_) {
        const auto now = later.entries_.find(entry);
        if (now == later.entries_.end())
            lines.push_back("- " + entry + ": " + before);
        else if (now->second != before)
            lines.push_back("~ " + entry + ": " + before + " -> " + now->second);
    }
    // The first pass finds what went or changed; entries only the later snapshot has are found
    // here, so their lines come last.
    for (const auto& [entry, now] : later.entries_)
        if (!entries_.count(entry)) lines.push_back("+ " + entry + ": " + now);
    return lines;
}

}  // namespace win32test
