/*
 * Tells a machine's Windows paths from host paths by their first characters, and makes host paths
 * absolute as text, without resolving links.
 */
#include "installer/common/HostPaths.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace installer {

bool IsWindowsPath(const std::string& path) {
    // The colon needs a separator after it, so "C:" and "C:setup" do not count as Windows paths.
    const bool drive = path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                       (path[2] == '\\' || path[2] == '/');
    return drive || path.rfind("\\\\", 0) == 0;
}

std::string HostAbsolute(const std::string& path) {
    std::string expanded = path;
    if (expanded.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        // substr(1) keeps the slash: with HOME "/home/u", "~/a" becomes "/home/u/a"; with HOME
        // unset it becomes "/a".
        expanded = std::string(home ? home : "") + expanded.substr(1);
    }
    std::error_code error;
    return std::filesystem::absolute(expanded, error).lexically_normal().string();
}

}  // namespace installer
