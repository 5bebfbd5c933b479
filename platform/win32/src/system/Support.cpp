// Small helpers shared by the system area.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "ProcessStart.h"
#include "SystemInternal.h"
#include "win32/Errors.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {

namespace {

// The profile a test set or the parent passed on, null when neither: asking loads none.
std::shared_ptr<const SystemProfile> InjectingProfile() {
    if (auto saved = SavedProfileState()) return saved;
    if (const auto& start = ProcessStartInfo()) return {std::shared_ptr<void>(), &start->profile};
    return nullptr;
}

std::atomic<ULONGLONG> g_diskBytesWritten{0};

std::optional<ULONGLONG> DiskFullAfter() {
    const auto profile = InjectingProfile();
    return profile ? profile->diskFullAfterBytes : std::nullopt;
}

}  // namespace

// Failures are only in a profile that a test set or that the parent passed on: asking
// loads no profile, which would set up the machine's folders and keys at the start of
// a program that never uses them.
std::optional<DWORD> FailingError(const char* api) {
    const auto profile = InjectingProfile();
    if (!profile) return std::nullopt;
    const auto it = profile->failingCalls.find(api);
    if (it == profile->failingCalls.end()) return std::nullopt;
    return it->second;
}

bool DiskFullSet() { return DiskFullAfter().has_value(); }

ULONGLONG TakeDiskBytes(ULONGLONG bytes) {
    const auto limit = DiskFullAfter();
    if (!limit) return bytes;
    ULONGLONG written = g_diskBytesWritten.load();
    ULONGLONG allowed = 0;
    do {
        allowed = written >= *limit ? 0 : std::min(bytes, *limit - written);
    } while (!g_diskBytesWritten.compare_exchange_weak(written, written + allowed));
    return allowed;
}

bool Failing(const char* api) {
    const auto error = FailingError(api);
    if (error) SetLastError(*error);
    return error.has_value();
}

std::string BookkeepingPath(const std::string& name) {
    const fs::path path = fs::path(SystemRoot()) / "system" / name;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    return path.string();
}

DWORD CopyOut(const std::string& text, LPSTR buffer, DWORD size, bool setError) {
    if (!buffer || size < text.size() + 1) {
        if (setError) SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return static_cast<DWORD>(text.size() + 1);
    }
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

bool WriteWholeFile(const std::string& hostPath, const std::string& content) {
    static std::atomic<unsigned> counter{0};
    if (Failing("store:create")) return false;
    const std::string temp = hostPath + ":tmp" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        // A full disk takes the first half and refuses the rest.
        const bool full = Failing("store:write");
        out.write(content.data(), static_cast<std::streamsize>(full ? content.size() / 2 : content.size()));
        written = out.flush() && !full;
    }
    if (written && !Failing("store:replace") && std::rename(temp.c_str(), hostPath.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

std::string Escape(const std::string& text, const std::string& extra) {
    static const char* hex = "0123456789ABCDEF";
    const auto escaped = [&](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 0x21 || b > 0x7E || c == '%' || std::ranges::find(extra, c) != extra.end();
    };
    // Most names need nothing: a key's or a file's name is looked up many times a run.
    if (std::none_of(text.begin(), text.end(), escaped)) return text;
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (escaped(c)) {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
}  // namespace

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool MatchesEveryName(std::string_view pattern) { return pattern == "*" || pattern == "*.*"; }

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    // The patterns of whole listings match every name, as the loop below finds slowly.
    if (MatchesEveryName(pattern)) return true;
    // Iterative match with one back-track point for the last '*'.
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || EqualsNoCase(pattern.substr(p, 1), name.substr(n, 1)))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // "*.*" and "x.*" also match names without a dot, as on Windows.
    if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*') return true;
    if (p + 1 == pattern.size() && pattern[p] == '.') return true;
    return p == pattern.size();
}

}  // namespace win32::system
