/*
 * Converts names and paths between Windows-1252 and the host's UTF-8, handing pure ASCII back
 * unchanged. Paths are taken apart at each '/', so that each name is converted on its own. Only
 * the way to a native path asks the file system, and only for names that are neither ASCII nor
 * UTF-8.
 */
#include "win32/HostNames.h"

#include <sys/stat.h>

#include <algorithm>

#include "win32/CodePage1252.h"

namespace win32 {

namespace {

// By lstat, so that a link leading nowhere still counts as taken.
bool NameTaken(const std::string& hostPath) {
    struct stat status {};
    return lstat(hostPath.c_str(), &status) == 0;
}

}  // namespace

std::string HostName(std::string_view ansiName) {
    return IsAscii(ansiName) ? std::string(ansiName) : Cp1252ToUtf8(ansiName);
}

std::string AnsiName(std::string_view hostName) {
    if (IsAscii(hostName)) return std::string(hostName);
    // Name by name: one name in another encoding leaves the others' letters as they are.
    std::string out;
    out.reserve(hostName.size());
    for (std::size_t at = 0; at <= hostName.size();) {
        const std::size_t end = std::min(hostName.find('/', at), hostName.size());
        const std::string_view name = hostName.substr(at, end - at);
        out += IsUtf8(name) ? Utf8ToCp1252(name) : std::string(name);
        if (end < hostName.size()) out += '/';
        at = end + 1;
    }
    return out;
}

std::string NativeHostPath(std::string_view ansiPath) {
    if (IsAscii(ansiPath)) return std::string(ansiPath);
    std::string out;
    out.reserve(ansiPath.size() + ansiPath.size() / 2);
    for (std::size_t at = 0; at <= ansiPath.size();) {
        const std::size_t end = std::min(ansiPath.find('/', at), ansiPath.size());
        const std::string_view name = ansiPath.substr(at, end - at);
        const std::size_t folderEnd = out.size();
        out += HostName(name);
        // The bytes as they are name a host entry only where they are no UTF-8.
        if (!IsAscii(name) && !IsUtf8(name) && !NameTaken(out)) {
            // Put behind the folders settled so far, which may themselves have stayed bytes. The
            // converted name wins when both exist, and stays when neither does.
            std::string asBytes = out.substr(0, folderEnd);
            asBytes += name;
            if (NameTaken(asBytes)) out = std::move(asBytes);
        }
        if (end < ansiPath.size()) out += '/';
        at = end + 1;
    }
    return out;
}

}  // namespace win32
