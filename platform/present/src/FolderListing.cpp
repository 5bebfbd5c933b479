/*
 * Answers path and folder questions in either of two styles. Windows paths go through the layer's
 * own file calls, native ones through std::filesystem after conversion to host names. Splitting,
 * joining and finding the parent work on the text alone, and IsRoot rests on ParentOf leaving a
 * root unchanged. ListFolder collects the names, filters the files by pattern and sorts both
 * lists.
 */
#include "FolderListing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "win32/Windows.h"
#include "win32/FileSystem.h"
#include "win32/HostNames.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace present {

namespace {

// The cast matters: std::tolower is undefined for the negative values a plain char can have.
char Fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
}

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// A backslash is an ordinary character in a native name, while a slash separates in both styles.
bool IsSeparator(char c, PathStyle style) { return c == '/' || (style == PathStyle::Windows && c == '\\'); }

// Matches pattern[p..] against name[n..]; * takes any run, ? one character.
bool Match(const std::string& name, std::size_t n, const std::string& pattern, std::size_t p) {
    for (; p < pattern.size(); ++p, ++n) {
        if (pattern[p] == '*') {
            // Tries each length for the star, the empty one included. For "run.txt" against
            // "*.txt" it fails at 0, 1 and 2 and matches at 3, where ".txt" is left.
            for (std::size_t rest = n; rest <= name.size(); ++rest)
                if (Match(name, rest, pattern, p + 1)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        if (pattern[p] != '?' && Fold(pattern[p]) != Fold(name[n])) return false;
    }
    // The pattern is used up, so the name must be too: "run" does not match "run.txt".
    return n == name.size();
}

DWORD Attributes(const std::string& path) { return GetFileAttributes(path.c_str()); }

}  // namespace

PathStyle StyleOf(const std::string& path) {
    // One backslash anywhere is enough, so a relative "Data\run.txt" also counts as a Windows
    // path.
    if (HasDrive(path) || path.find('\\') != std::string::npos) return PathStyle::Windows;
    if (!path.empty() && path[0] == '/') return PathStyle::Native;
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    // An empty answer from WindowsPathOf means the working folder has no Windows name, which
    // leaves the native style.
    return !ec && !win32::WindowsPathOf(here.string()).empty() ? PathStyle::Windows : PathStyle::Native;
}

std::string CurrentFolder(PathStyle style) {
    if (style == PathStyle::Windows) return win32::WindowsCurrentDirectory();
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    return ec ? std::string("/") : win32::AnsiName(here.string());
}

bool IsAbsolute(const std::string& path, PathStyle style) {
    if (style == PathStyle::Windows) return HasDrive(path) || (path.size() >= 2 && path[0] == '\\' && path[1] == '\\');
    return !path.empty() && path[0] == '/';
}

bool IsFolder(const std::string& path, PathStyle style) {
    if (path.empty()) return false;
    if (style == PathStyle::Windows) {
        const DWORD a = Attributes(path);
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
    }
    // With an error code the call does not throw for a path it cannot read; it then returns false.
    std::error_code ec;
    return fs::is_directory(win32::NativeHostPath(path), ec);
}

bool Exists(const std::string& path, PathStyle style) {
    if (path.empty()) return false;
    if (style == PathStyle::Windows) return Attributes(path) != INVALID_FILE_ATTRIBUTES;
    std::error_code ec;
    return fs::exists(win32::NativeHostPath(path), ec);
}

std::string Join(const std::string& folder, const std::string& name, PathStyle style) {
    if (folder.empty()) return name;
    const char separator = style == PathStyle::Windows ? '\\' : '/';
    // A root already ends in a separator: "C:\" and "Data" give "C:\Data", not a doubled
    // backslash.
    return IsSeparator(folder.back(), style) ? folder + name : folder + separator + name;
}

bool IsRoot(const std::string& folder, PathStyle style) { return ParentOf(folder, style) == folder; }

std::pair<std::string, std::string> SplitPath(const std::string& path, PathStyle style) {
    std::size_t cut = std::string::npos;
    for (std::size_t i = path.size(); i-- > 0;)
        if (IsSeparator(path[i], style)) {
            cut = i;
            break;
        }
    if (cut == std::string::npos) {
        // A name right after the drive is taken as lying in its root: "C:run.txt" gives "C:\" and
        // "run.txt".
        if (style == PathStyle::Windows && HasDrive(path)) return {path.substr(0, 2) + "\\", path.substr(2)};
        return {std::string(), path};
    }
    // The root keeps its separator ("C:\", "/").
    const bool root = cut == 0 || (style == PathStyle::Windows && cut == 2 && HasDrive(path));
    // "C:\run.txt" gives "C:\" and "run.txt", "/home/run.txt" gives "/home" and "run.txt".
    return {path.substr(0, root ? cut + 1 : cut), path.substr(cut + 1)};
}

std::string ParentOf(const std::string& folder, PathStyle style) {
    std::string trimmed = folder;
    // The length that trimming must leave: three for "C:\", one for "/". Without it a root would
    // lose its separator.
    const std::size_t keep = style == PathStyle::Windows && HasDrive(folder) ? 3 : 1;
    while (trimmed.size() > keep && IsSeparator(trimmed.back(), style)) trimmed.pop_back();
    const auto [parent, name] = SplitPath(trimmed, style);
    // "C:\Data\" is trimmed to "C:\Data" and gives "C:\". For "C:\" itself the name is empty, so
    // it comes back unchanged, which is what IsRoot tests.
    return parent.empty() || name.empty() ? trimmed : parent;
}

std::vector<std::string> SplitPatterns(const std::string& patterns) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= patterns.size()) {
        // Without a further semicolon, end becomes the size, and start then passes it and ends the
        // loop.
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        std::string one = patterns.substr(start, end - start);
        one.erase(0, one.find_first_not_of(' '));
        one.erase(one.find_last_not_of(' ') + 1);
        if (!one.empty()) out.push_back(one);
        start = end + 1;
    }
    return out;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
    // Taken literally the pattern would demand a dot and hide names such as "Makefile".
    if (pattern == "*.*") return true;
    return Match(name, 0, pattern, 0);
}

FolderContents ListFolder(const std::string& folder, PathStyle style, const std::vector<std::string>& patterns) {
    FolderContents contents;
    auto add = [&](const std::string& name, bool isFolder) {
        if (name == "." || name == "..") return;
        // Folders skip the patterns, so a filter does not hide the way to files further down.
        if (isFolder)
            contents.folders.push_back(name);
        else if (std::any_of(patterns.begin(), patterns.end(),
                             [&](const std::string& p) { return MatchesPattern(name, p); }))
            contents.files.push_back(name);
    };
    if (style == PathStyle::Windows) {
        WIN32_FIND_DATA data{};
        // Asks for everything and leaves the choice to add, so several patterns need one pass and
        // a file matching two is listed once.
        HANDLE find = FindFirstFile(Join(folder, "*.*", style).c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do add(data.cFileName, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
            while (FindNextFile(find, &data));
            FindClose(find);
        }
    } else {
        std::error_code ec;
        for (fs::directory_iterator it(win32::NativeHostPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
            // An error code of its own: an entry whose type cannot be read is treated as a file
            // and does not end the loop.
            std::error_code typeError;
            add(win32::AnsiName(it->path().filename().string()), it->is_directory(typeError));
        }
    }
    std::sort(contents.folders.begin(), contents.folders.end(), LessNoCase);
    std::sort(contents.files.begin(), contents.files.end(), LessNoCase);
    return contents;
}

}  // namespace present
