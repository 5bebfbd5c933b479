// Shell links as small "key=value" text files.
#include <sstream>

#include "FileTargets.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/Shell.h"

namespace win32 {
namespace {

// Writes and reads shell links as text: a signature line, then one key and value per line.
// SaveShellLink replaces the file with LinkText's output, and LoadShellLink undoes the escaping
// and fills a ShellLink from it. The key names must match in both directions, as a key the loader
// does not know is skipped without an error.
constexpr const char* kSignature = "[ShellLink]";

std::string LinkText(const ShellLink& link) {
    std::ostringstream out;
    out << kSignature << '\n'
        << "Target=" << system::Escape(link.target, "=") << '\n'
        << "Arguments=" << system::Escape(link.arguments, "=") << '\n'
        << "WorkingDirectory=" << system::Escape(link.workingDirectory, "=") << '\n'
        << "Description=" << system::Escape(link.description, "=") << '\n'
        << "IconPath=" << system::Escape(link.iconPath, "=") << '\n'
        << "IconIndex=" << link.iconIndex << '\n'
        << "ShowCommand=" << link.showCommand << '\n';
    return out.str();
}

}  // namespace

bool SaveShellLink(const std::string& linkPath, const ShellLink& link) {
    const std::string text = LinkText(link);
    const HANDLE file =
        CreateFile(linkPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok != FALSE;
}

std::optional<ShellLink> LoadShellLink(const std::string& linkPath) {
    const auto target = system::ResolveTarget(linkPath.c_str());
    if (!target) return std::nullopt;
    const auto text = system::ReadHostFile(target->host);
    if (!text) {
        // Each failure here leaves a last error, which OpenShellLink turns into its shell result
        // code.
        system::SetNotFound(*target);
        return std::nullopt;
    }
    std::istringstream in(*text);
    std::string line;
    // The signature is checked first, so a file of another format gives ERROR_BAD_FORMAT, not an
    // empty link.
    if (!std::getline(in, line) || line != kSignature) {
        SetLastError(ERROR_BAD_FORMAT);
        return std::nullopt;
    }
    ShellLink link;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The line is split at its first '=', so the value may contain more of them. Fields
        // without a line keep their defaults, and a repeated key takes its last value.
        const std::string key = line.substr(0, eq), value = system::Unescape(line.substr(eq + 1));
        if (key == "Target")
            link.target = value;
        else if (key == "Arguments")
            link.arguments = value;
        else if (key == "WorkingDirectory")
            link.workingDirectory = value;
        else if (key == "Description")
            link.description = value;
        else if (key == "IconPath")
            link.iconPath = value;
        else if (key == "IconIndex")
            link.iconIndex = std::atoi(value.c_str());
        else if (key == "ShowCommand")
            link.showCommand = std::atoi(value.c_str());
    }
    return link;
}

}  // namespace win32
