// Attribute stores and version side files.
#include "SideData.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <sstream>

#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {
namespace {

constexpr DWORD kSettable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_TEMPORARY;

std::mutex g_storeMutex;  // serialises this process's read-modify-write of attribute stores

std::string StoreOf(const fs::path& entry) { return (entry.parent_path() / ":attributes").string(); }

// name -> bits; names as stored (their case on disk).
std::map<std::string, DWORD> ReadStore(const std::string& store) {
    std::map<std::string, DWORD> entries;
    const auto text = ReadWholeFile(store);
    if (!text) return entries;
    std::istringstream in(*text);
    for (std::string line; std::getline(in, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        entries[Unescape(line.substr(0, tab))] = static_cast<DWORD>(std::stoul(line.substr(tab + 1), nullptr, 16));
    }
    return entries;
}

void WriteStore(const std::string& store, const std::map<std::string, DWORD>& entries) {
    if (entries.empty()) {
        std::error_code error;
        fs::remove(store, error);
        return;
    }
    std::ostringstream out;
    for (const auto& [name, bits] : entries) out << Escape(name) << '\t' << std::hex << bits << '\n';
    WriteWholeFile(store, out.str());
}

std::optional<DWORD> Stored(const fs::path& entry) {
    std::lock_guard lock(g_storeMutex);
    const auto entries = ReadStore(StoreOf(entry));
    const auto it = entries.find(entry.filename().string());
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

void SetStored(const fs::path& entry, std::optional<DWORD> bits) {
    std::lock_guard lock(g_storeMutex);
    const std::string store = StoreOf(entry);
    auto entries = ReadStore(store);
    if (bits)
        entries[entry.filename().string()] = *bits;
    else
        entries.erase(entry.filename().string());
    WriteStore(store, entries);
}

}  // namespace

DWORD EntryAttributes(const std::string& hostPath) {
    std::error_code error;
    const auto status = fs::status(hostPath, error);
    if (error || !fs::exists(status)) return INVALID_FILE_ATTRIBUTES;
    const bool folder = fs::is_directory(status);
    const auto stored = Stored(hostPath);
    DWORD bits = stored ? *stored : (folder ? 0 : FILE_ATTRIBUTE_ARCHIVE);
    if (folder) bits |= FILE_ATTRIBUTE_DIRECTORY;
    return bits == 0 ? FILE_ATTRIBUTE_NORMAL : bits;
}

void StoreAttributes(const std::string& hostPath, DWORD attributes) {
    std::error_code error;
    const bool folder = fs::is_directory(hostPath, error);
    const DWORD bits = attributes & kSettable;
    // Only what differs from a fresh entry is stored.
    SetStored(hostPath, bits == (folder ? 0 : FILE_ATTRIBUTE_ARCHIVE) ? std::nullopt : std::optional<DWORD>(bits));
}

std::string VersionSideFile(const std::string& hostPath) { return hostPath + ":version"; }

void CopySideData(const std::string& fromHost, const std::string& toHost) {
    const auto stored = Stored(fromHost);
    SetStored(toHost, stored ? std::optional<DWORD>(*stored | FILE_ATTRIBUTE_ARCHIVE) : std::nullopt);
    std::error_code error;
    fs::remove(VersionSideFile(toHost), error);
    if (fs::exists(VersionSideFile(fromHost), error))
        fs::copy_file(VersionSideFile(fromHost), VersionSideFile(toHost), fs::copy_options::overwrite_existing, error);
}

void MoveSideData(const std::string& fromHost, const std::string& toHost) {
    const auto stored = Stored(fromHost);
    SetStored(fromHost, std::nullopt);
    SetStored(toHost, stored);
    std::error_code error;
    fs::remove(VersionSideFile(toHost), error);
    if (fs::exists(VersionSideFile(fromHost), error))
        fs::rename(VersionSideFile(fromHost), VersionSideFile(toHost), error);
}

void RemoveSideData(const std::string& hostPath) {
    SetStored(hostPath, std::nullopt);
    std::error_code error;
    fs::remove(VersionSideFile(hostPath), error);
}

}  // namespace win32::system
