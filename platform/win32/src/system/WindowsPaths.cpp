// Windows paths mapped onto folders under the root.
#include "win32/WindowsPaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "KeptFolders.h"
#include "PathMapping.h"
#include "SystemInternal.h"
#include "win32/CodePage1252.h"
#include "win32/Errors.h"
#include "win32/HostNames.h"

namespace fs = std::filesystem;

namespace win32 {
namespace {

thread_local bool t_redirectionOff = false;

// Windows-1252 upper case: ASCII, the accented Latin-1 letters and the few in 0x80-0x9F.
constexpr unsigned char UpperOf(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

// A table, as every name a kept listing holds or is asked for passes through it.
constexpr auto kUpper = [] {
    std::array<unsigned char, 256> upper{};
    for (int c = 0; c < 256; ++c) upper[c] = UpperOf(static_cast<unsigned char>(c));
    return upper;
}();

unsigned char UpperByte(unsigned char c) { return kUpper[c]; }

// The bytes a name may not hold: 1, always; 2, unless wildcards are allowed. A table,
// as every part of every path looked up passes through it.
constexpr auto kNameBans = [] {
    std::array<unsigned char, 256> bans{};
    for (int c = 0; c < 0x20; ++c) bans[c] = 1;
    for (const char c : {'<', '>', ':', '"', '|'}) bans[static_cast<unsigned char>(c)] = 1;
    for (const char c : {'*', '?'}) bans[static_cast<unsigned char>(c)] = 2;
    return bans;
}();

bool ValidName(std::string_view name, bool allowWildcards) {
    const unsigned char allowed = allowWildcards ? 2 : 0;
    for (const char c : name)
        if ((kNameBans[static_cast<unsigned char>(c)] & ~allowed) != 0) return false;
    return true;
}

// Windows drops trailing dots and blanks of a name.
std::string_view TrimName(std::string_view name) {
    if (name == "." || name == "..") return name;
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    return name;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Hands each non-empty part of text between separators to each, in order, until it
// returns false; whether none did. Views into text: no part is copied on the way.
template <class Each>
bool ForEachPart(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) ++end;
        if (!each(text.substr(at, end - at))) return false;
        at = end;
    }
    return true;
}

std::vector<std::string> SplitParts(std::string_view text) {
    std::vector<std::string> parts;
    ForEachPart(text, [&parts](std::string_view part) {
        parts.emplace_back(part);
        return true;
    });
    return parts;
}

// Adds one part of a path to parts, with "." and ".." resolved and the name trimmed;
// false for a malformed name.
bool AddPart(std::vector<std::string>& parts, std::string_view part, bool allowWildcards) {
    part = TrimName(part);
    if (part.empty() || part == ".") return true;
    if (part == "..") {
        if (!parts.empty()) parts.pop_back();
        return true;
    }
    if (!ValidName(part, allowWildcards)) return false;
    parts.emplace_back(part);
    return true;
}

bool StartsWithFolder(const std::vector<std::string>& parts, const std::vector<std::string>& folder) {
    if (parts.size() < folder.size()) return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (!EqualsNoCase(parts[i], folder[i])) return false;
    return true;
}

// System32 -> SysWOW64 for a 32-bit program on 64-bit Windows; Sysnative -> System32.
// The profile's Windows folder taken apart, kept for the profile it came from (a
// changed profile is a new one).
const std::optional<system::ParsedPath>& WindowsFolderOf(const std::shared_ptr<const win32::SystemProfile>& profile) {
    thread_local std::shared_ptr<const win32::SystemProfile> t_parsedFor;
    thread_local std::optional<system::ParsedPath> t_windows;
    if (t_parsedFor != profile) {
        t_windows = system::ParseWindowsPath(profile->windowsFolder);
        t_parsedFor = profile;
    }
    return t_windows;
}

// Whether parts begins with the folder's parts and then name.
bool StartsWithIn(const std::vector<std::string>& parts, const std::vector<std::string>& folder, const char* name) {
    return parts.size() > folder.size() && StartsWithFolder(parts, folder) && EqualsNoCase(parts[folder.size()], name);
}

// The path's redirected form on the machine of the profile, or none when it stays as it is.
std::optional<system::ParsedPath> Redirected(const system::ParsedPath& path,
                                             const std::shared_ptr<const win32::SystemProfile>& pRef) {
    const win32::SystemProfile& p = *pRef;
    if (!p.windows64 || p.process64) return std::nullopt;
    const auto& windows = WindowsFolderOf(pRef);
    if (!windows || !EqualsNoCase(windows->drive, path.drive)) return std::nullopt;
    const std::size_t at = windows->parts.size();
    if (StartsWithIn(path.parts, windows->parts, "Sysnative")) {
        system::ParsedPath out = path;
        out.parts[at] = "System32";
        return out;
    }
    if (t_redirectionOff || !StartsWithIn(path.parts, windows->parts, "System32")) return std::nullopt;
    if (path.parts.size() > at + 1) {
        static const char* const exempt[] = {"catroot", "catroot2", "logfiles", "spool", "driverstore"};
        for (const char* name : exempt)
            if (EqualsNoCase(path.parts[at + 1], name)) return std::nullopt;
        if (path.parts.size() > at + 2 && EqualsNoCase(path.parts[at + 1], "drivers") &&
            EqualsNoCase(path.parts[at + 2], "etc"))
            return std::nullopt;
    }
    system::ParsedPath out = path;
    out.parts[at] = "SysWOW64";
    return out;
}

}  // namespace

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperByte(static_cast<unsigned char>(a[i])) != UpperByte(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

std::string UpperCase(const std::string& text) {
    std::string out;
    UpperCaseInto(text, out);
    return out;
}

void UpperCaseInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(UpperByte(static_cast<unsigned char>(text[i])));
}

bool BeforeInUpperCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return UpperByte(static_cast<unsigned char>(x)) < UpperByte(static_cast<unsigned char>(y));
    });
}

std::string NormalizeWindowsPath(const std::string& path) {
    const auto parsed = system::ParseWindowsPath(path, true);
    return parsed ? parsed->Text() : std::string();
}

std::string HostPath(const std::string& windowsPath) {
    const auto parsed = system::ParseWindowsPath(windowsPath, true);
    return parsed ? system::HostPathOf(*parsed) : std::string();
}

std::string WindowsPathOf(const std::string& hostPath) {
    std::error_code error;
    const fs::path root = fs::path(SystemRoot());
    const fs::path relative = fs::absolute(hostPath, error).lexically_normal().lexically_relative(root);
    if (error || relative.empty() || *relative.begin() == "..") return {};
    auto it = relative.begin();
    const std::string first = it->string();
    std::string out;
    if (first == "unc") {
        if (++it == relative.end()) return {};
        out = "\\\\" + AnsiName(it->string());
        if (++it == relative.end()) return {};
        out += "\\" + AnsiName(it->string());
        ++it;
    } else if (first.size() == 1 && std::isalpha(static_cast<unsigned char>(first[0]))) {
        out = UpperCase(first) + ":";
        ++it;
    } else {
        return {};
    }
    if (it == relative.end()) return out.size() == 2 ? out + "\\" : out;
    for (; it != relative.end(); ++it)
        if (!it->empty() && it->string() != ".") out += "\\" + AnsiName(it->string());
    return out;
}

std::string WindowsCurrentDirectory() {
    std::error_code error;
    const std::string host = fs::current_path(error).string();
    // Every relative path asks: the last answer is kept for the folder and root it
    // came from.
    thread_local std::string t_host, t_root, t_windows;
    std::string root = SystemRoot();
    if (!t_windows.empty() && host == t_host && root == t_root) return t_windows;
    const std::string inside = WindowsPathOf(host);
    t_windows = inside.empty() ? "C:\\" : inside;
    t_host = host;
    t_root = std::move(root);
    return t_windows;
}

std::string ProgramWindowsPath() {
    const std::string given = system::CurrentProfile()->programImagePath;
    if (!given.empty()) return given;
    return WindowsPathOf(ProgramHostPath());
}

std::string ProgramHostPath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).string();
}

}  // namespace win32

namespace win32::system {

namespace {

bool DriveReadyOn(const SystemProfile& profile, char letter) {
    const auto drive = profile.drives.find(static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return drive != profile.drives.end() && drive->second.ready;
}

}  // namespace

bool DriveReady(char letter) { return DriveReadyOn(*CurrentProfile(), letter); }

std::string ParsedPath::Text() const {
    std::size_t size = drive.size() + 1;
    for (const auto& part : parts) size += part.size() + 1;
    std::string out;
    out.reserve(size);
    out += drive;
    for (const auto& part : parts) {
        out += '\\';
        out += part;
    }
    if (parts.empty() && drive.size() == 2) out += '\\';
    return out;
}

namespace {

std::optional<ParsedPath> ParseText(std::string_view path, bool allowWildcards) {
    if (path.starts_with("\\\\?\\")) path.remove_prefix(4);
    ParsedPath out;
    const auto add = [&out, allowWildcards](std::string_view part) { return AddPart(out.parts, part, allowWildcards); };
    // "UNC\server\share" stands for "\\server\share".
    const bool uncPrefix = path.starts_with("UNC\\");
    if (uncPrefix || (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))) {
        std::string_view names[2];
        std::size_t named = 0;
        const bool valid = ForEachPart(uncPrefix ? path.substr(4) : path, [&](std::string_view part) {
            if (named < 2) {
                names[named++] = part;
                return true;
            }
            return add(part);
        });
        // A server or a share named "." or ".." names nothing, and on the host it
        // would climb out of the machine's network folder.
        if (!valid || named < 2) return std::nullopt;
        for (const std::string_view name : names)
            if (name == "." || name == "..") return std::nullopt;
        out.drive.reserve(names[0].size() + names[1].size() + 3);
        out.drive += "\\\\";
        out.drive += names[0];
        out.drive += '\\';
        out.drive += names[1];
        return out;
    }
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        out.drive = {static_cast<char>(std::toupper(static_cast<unsigned char>(path[0]))), ':'};
        const bool rooted = path.size() > 2 && IsSeparator(path[2]);
        if (!rooted) {  // "C:x": relative to the drive's current folder
            auto current = ParseWindowsPath(WindowsCurrentDirectory());
            if (current && current->drive == out.drive) out.parts = std::move(current->parts);
        }
        if (!ForEachPart(path.substr(2), add)) return std::nullopt;
        return out;
    }
    auto current = ParseWindowsPath(WindowsCurrentDirectory());
    if (!current || path.empty()) return std::nullopt;
    out.drive = std::move(current->drive);
    if (!IsSeparator(path[0])) out.parts = std::move(current->parts);
    if (!ForEachPart(path, add)) return std::nullopt;
    return out;
}

// Where the folder of a path from a drive's root ("C:\a\b\name") ends: after its last
// separator; none for any other path.
std::optional<std::size_t> RootedFolderEnd(std::string_view path) {
    if (path.size() < 3 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' ||
        !IsSeparator(path[2]))
        return std::nullopt;
    std::size_t end = path.size();
    while (!IsSeparator(path[end - 1])) --end;
    return end;
}

// Folders of paths from a drive's root parsed last on this thread. A path parses as its
// folder's parts followed by its last part, and parsing depends on the text alone, so
// nothing here goes stale; consecutive files of one folder parse their names only.
struct ParsedFolder {
    std::string text;        // up to and with its last separator
    bool wildcards = false;  // some part holds * or ?: parsed only where they are allowed
    ParsedPath path;
};
thread_local std::array<ParsedFolder, 8> t_parsedFolders;
thread_local std::size_t t_parsedNext = 0;

}  // namespace

std::optional<ParsedPath> ParseWindowsPath(std::string_view input, bool allowWildcards) {
    const auto folderEnd = RootedFolderEnd(input);
    if (!folderEnd) return ParseText(input, allowWildcards);
    const std::string_view folder = input.substr(0, *folderEnd);
    const ParsedFolder* parsed = nullptr;
    // A folder without wildcards parses the same either way: a listing's pattern and the
    // names then copied from the folder share it.
    for (const ParsedFolder& known : t_parsedFolders)
        if ((allowWildcards || !known.wildcards) && !known.text.empty() && known.text == folder) parsed = &known;
    if (!parsed) {
        // A new folder is mostly one below a folder parsed just before: its parent's
        // parts, and its own name.
        std::string_view inner = folder;
        while (IsSeparator(inner.back())) inner.remove_suffix(1);
        auto path = inner.size() > 2 ? ParseWindowsPath(inner, allowWildcards) : ParseText(folder, allowWildcards);
        // A part that is malformed makes the whole path so.
        if (!path) return std::nullopt;
        ParsedFolder& slot = t_parsedFolders[t_parsedNext];
        t_parsedNext = (t_parsedNext + 1) % t_parsedFolders.size();
        slot.text.assign(folder);
        slot.wildcards = std::any_of(path->parts.begin(), path->parts.end(), [](const std::string& part) {
            return part.find_first_of("*?") != std::string::npos;
        });
        slot.path = std::move(*path);
        parsed = &slot;
    }
    // Room for the last part too, so that adding it moves no part.
    ParsedPath out;
    out.drive = parsed->path.drive;
    out.parts.reserve(parsed->path.parts.size() + 1);
    out.parts.assign(parsed->path.parts.begin(), parsed->path.parts.end());
    if (!AddPart(out.parts, input.substr(*folderEnd), allowWildcards)) return std::nullopt;
    return out;
}

namespace {

bool HostEntryExists(const std::string& hostPath) {
    struct stat status {};
    return stat(hostPath.c_str(), &status) == 0;
}

// A folder that cannot be kept is listed afresh for each name looked up in it.
std::optional<std::string> FreshListedName(const std::string& hostFolder, const std::string& name) {
    std::error_code error;
    std::optional<std::string> found;
    for (fs::directory_iterator entry(hostFolder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string listed = entry->path().filename().string();
        if (listed == name) return listed;
        if (!found && SameHostName(listed, name)) found = listed;
    }
    return found;
}

// The entry of hostFolder named name in any case.
struct Child {
    std::string name;  // on disk; as given when absent
    bool present = false;
    std::optional<KeptName> kept;  // hostFolder is kept: what it told
};

// Looked up in hostFolder's kept listing; none when the folder is not kept.
std::optional<Child> KeptChild(const std::string& hostFolder, const std::string& name) {
    auto kept = LookUpKept(hostFolder, name);
    if (!kept) return std::nullopt;
    const bool present = kept->entry.has_value();
    // The entry's name moves to the child, which keeps only its type and inode besides.
    return Child{present ? std::move(kept->entry->name) : name, present, std::move(kept)};
}

Child FindChild(const std::string& hostFolder, const std::string& name) {
    if (auto kept = KeptChild(hostFolder, name)) return std::move(*kept);
    if (HostEntryExists(hostFolder + "/" + name)) return {name, true, std::nullopt};
    const auto listed = FreshListedName(hostFolder, name);
    return {listed.value_or(name), listed.has_value(), std::nullopt};
}

}  // namespace

std::string ListedName(const std::string& hostFolder, const std::string& name) {
    CatchUpWithChanges();
    return FindChild(hostFolder, name).name;
}

bool MayHoldSideFiles(std::string_view hostFolder) { return KeptHoldsLayerNames(hostFolder).value_or(true); }

namespace {

// The path's last part, found or not in its folder.
std::string LastPart(std::string folder, const Child& child, HostEntry& seen) {
    std::string host = std::move(folder);
    host += '/';
    host += child.name;
    if (!child.present) {
        seen.absent = true;
        if (child.kept) seen.folder = child.kept->folder;
        return host;
    }
    struct stat status {};
    if (child.kept) {
        seen.folder = child.kept->folder;
        // A kept folder is watched: had it gone, it would have been dropped. So is its
        // listing, whose changes mark a name that may now be a folder.
        seen.keptFolder = child.kept->keptFolder;
        seen.type = child.kept->entry->type;
        if (!MayBeFolder(seen.type)) seen.inode = child.kept->entry->inode;
        if (!seen.keptFolder && seen.type == EntryType::Unknown &&
            fstatat(seen.folder->Fd(), child.name.c_str(), &status, 0) == 0)
            seen.status = status;
    } else if (stat(host.c_str(), &status) == 0) {
        seen.status = status;
    }
    return host;
}

// The path with its names as the host names them; most are ASCII, the same in both.
const ParsedPath& HostNamed(const ParsedPath& path, std::optional<ParsedPath>& converted) {
    const auto ascii = [](const std::string& part) { return IsAscii(part); };
    if (IsAscii(path.drive) && std::all_of(path.parts.begin(), path.parts.end(), ascii)) return path;
    converted.emplace();
    converted->drive = HostName(path.drive);
    converted->parts.reserve(path.parts.size());
    for (const std::string& part : path.parts) converted->parts.push_back(HostName(part));
    return *converted;
}

std::string LookUpHostPath(const ParsedPath& input, HostEntry& seen, Changes changes) {
    const auto profile = CurrentProfile();
    const std::optional<ParsedPath> redirected = Redirected(input, profile);
    std::optional<ParsedPath> converted;
    const ParsedPath& path = HostNamed(redirected ? *redirected : input, converted);
    if (changes == Changes::CatchUp) CatchUpWithChanges();
    std::size_t partsSize = path.drive.size() + 5;  // "/unc" or "/c", and a separator
    for (const auto& part : path.parts) partsSize += part.size() + 1;
    std::string host;
    AppendSystemRoot(host, partsSize);
    if (path.drive.size() == 2) {
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path.drive[0])));
        if (!DriveReadyOn(*profile, letter)) return {};
        host += '/';
        host += static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    } else {
        const auto names = SplitParts(path.drive);
        const std::string server = host + "/unc/" + FindChild(host + "/unc", names[0]).name;
        host = server + "/" + FindChild(server, names[1]).name;
    }
    if (path.parts.empty()) return host;
    // Most paths name their folders in the case they have on disk: when that folder is
    // kept, one look into its listing does.
    const std::size_t driveEnd = host.size();
    for (std::size_t at = 0; at + 1 < path.parts.size(); ++at) host.append(1, '/').append(path.parts[at]);
    if (const auto child = KeptChild(host, path.parts.back())) return LastPart(std::move(host), *child, seen);
    host.resize(driveEnd);
    for (std::size_t at = 0; at + 1 < path.parts.size(); ++at) {
        const Child child = FindChild(host, path.parts[at]);
        if (!child.present) {
            // Below the first part that is not there in any case, nothing is.
            seen.absent = true;
            for (std::size_t rest = at; rest < path.parts.size(); ++rest) host.append(1, '/').append(path.parts[rest]);
            return host;
        }
        host.append(1, '/').append(child.name);
    }
    const Child last = FindChild(host, path.parts.back());
    return LastPart(std::move(host), last, seen);
}

}  // namespace

std::string HostPathOf(const ParsedPath& input, HostEntry* entry, Changes changes) {
    HostEntry unused;
    HostEntry& seen = entry ? *entry : unused;
    seen = {};
    return LookUpHostPath(input, seen, changes);
}

bool EntryStatus(const std::string& host, const HostEntry& entry, struct stat& status) {
    if (entry.status) {
        status = *entry.status;
        return true;
    }
    if (entry.absent) return false;
    if (entry.folder) return fstatat(entry.folder->Fd(), host.c_str() + host.rfind('/') + 1, &status, 0) == 0;
    return stat(host.c_str(), &status) == 0;
}

std::optional<bool> EntryIsFolder(const std::string& host, const HostEntry& entry) {
    if (entry.absent) return std::nullopt;
    if (entry.keptFolder || entry.type == EntryType::Folder) return true;
    if (entry.type != EntryType::Unknown) return false;
    struct stat status {};
    if (!EntryStatus(host, entry, status)) return std::nullopt;
    return S_ISDIR(status.st_mode);
}

bool IsWithin(const ParsedPath& path, const std::string& folderWindowsPath) {
    const auto folder = ParseWindowsPath(folderWindowsPath);
    return folder && EqualsNoCase(folder->drive, path.drive) && StartsWithFolder(path.parts, folder->parts);
}

bool IsLayerName(std::string_view hostName) { return hostName.find(':') != std::string_view::npos; }

void UpperHostNameInto(std::string_view hostName, std::string& out) {
    if (IsAscii(hostName))
        UpperCaseInto(hostName, out);
    else
        UpperCaseInto(AnsiName(hostName), out);
}

bool SameHostName(std::string_view a, std::string_view b) { return EqualsNoCase(AnsiName(a), AnsiName(b)); }

}  // namespace win32::system

BOOL Wow64DisableWow64FsRedirection(PVOID* oldValue) {
    if (win32::system::Failing("Wow64DisableWow64FsRedirection")) return FALSE;
    if (oldValue) *oldValue = reinterpret_cast<PVOID>(static_cast<UINT_PTR>(win32::t_redirectionOff ? 1 : 0));
    win32::t_redirectionOff = true;
    return TRUE;
}

BOOL Wow64RevertWow64FsRedirection(PVOID oldValue) {
    if (win32::system::Failing("Wow64RevertWow64FsRedirection")) return FALSE;
    win32::t_redirectionOff = reinterpret_cast<UINT_PTR>(oldValue) != 0;
    return TRUE;
}
