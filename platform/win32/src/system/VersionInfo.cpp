// Version descriptions from side files, packed into a block for VerQueryValue.
//
// The block: a VS_FIXEDFILEINFO, the translation DWORD, then "Name\0Value\0" pairs
// ending with an empty name. VerQueryValue points into it.
#include "win32/VersionInfo.h"

#include <cstring>
#include <sstream>

#include "FileTargets.h"
#include "SideData.h"
#include "SystemInternal.h"
#include "win32/FileSystem.h"
#include "win32/WindowsPaths.h"

using namespace win32::system;

namespace {

constexpr DWORD kMagic = 0x56455231;  // marks a block made here

// Copied byte for byte to the front of the block. The size covers header and strings together and
// marks where VerQueryValue's search ends.
struct BlockHeader {
    DWORD magic;
    DWORD size;
    VS_FIXEDFILEINFO fixed;
    DWORD translation;  // language | code page << 16, as VarFileInfo\Translation holds it
};

// The described file itself must exist before its side file is read, so a missing file and a file
// without version data leave different errors.
std::optional<std::string> SideText(LPCSTR fileName) {
    const auto target = ResolveTarget(fileName);
    if (!target) return std::nullopt;
    if (TargetAttributes(*target) == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*target);
        return std::nullopt;
    }
    auto text = ReadHostFile(VersionSideFile(target->host));
    if (!text) SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return text;
}

// Turns the "key=value" lines that SetFileVersion writes into one block. Keys with a leading colon
// fill the header, all others become string pairs in file order.
std::string Pack(const std::string& side) {
    BlockHeader header{};
    header.magic = kMagic;
    header.fixed.dwSignature = VS_FFI_SIGNATURE;
    header.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    header.fixed.dwFileFlagsMask = 0x3F;
    header.fixed.dwFileOS = VOS_NT_WINDOWS32;
    std::string strings;
    std::istringstream in(side);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first "=". Later ones belong to the value, because SetFileVersion hands
        // "=" to Escape for names only.
        const auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq), value = Unescape(line.substr(eq + 1));
        auto four = [&](DWORD* ms, DWORD* ls) {
            // Numbers that are missing stay zero. "10.0.19041.1" gives 0x000A0000 and 0x4A610001;
            // "1.2" gives 0x00010002 and 0.
            unsigned a = 0, b = 0, c = 0, d = 0;
            std::sscanf(value.c_str(), "%u.%u.%u.%u", &a, &b, &c, &d);
            *ms = (a << 16) | (b & 0xFFFF);
            *ls = (c << 16) | (d & 0xFFFF);
        };
        if (key == ":file")
            four(&header.fixed.dwFileVersionMS, &header.fixed.dwFileVersionLS);
        else if (key == ":product")
            four(&header.fixed.dwProductVersionMS, &header.fixed.dwProductVersionLS);
        else if (key == ":flags")
            header.fixed.dwFileFlags = static_cast<DWORD>(std::stoul(value));
        else if (key == ":type")
            header.fixed.dwFileType = static_cast<DWORD>(std::stoul(value));
        else if (key == ":translation")
            header.translation = static_cast<DWORD>(std::stoul(value));
        else
            strings += Unescape(key) + '\0' + value + '\0';
    }
    // The empty name that stops the search, present even when there are no strings.
    strings += '\0';
    // Has to wait until all strings are in, and to come before the header is copied into the
    // block.
    header.size = static_cast<DWORD>(sizeof header + strings.size());
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    return block + strings;
}

}  // namespace

// Packs the whole block just to measure it, so the size agrees with what GetFileVersionInfo copies
// while the side file is unchanged. Zero means failure.
DWORD GetFileVersionInfoSize(LPCSTR fileName, LPDWORD handle) {
    if (handle) *handle = 0;
    const auto side = SideText(fileName);
    return side ? static_cast<DWORD>(Pack(*side).size()) : 0;
}

BOOL GetFileVersionInfo(LPCSTR fileName, DWORD, DWORD size, LPVOID data) {
    const auto side = SideText(fileName);
    if (!side) return FALSE;
    const std::string block = Pack(*side);
    if (!data || size < block.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, block.data(), block.size());
    return TRUE;
}

// Returns pointers into the caller's block, valid only as long as that buffer lives. Length is in
// bytes for the fixed part and the translation, and in characters with the terminator for strings.
BOOL VerQueryValue(LPCVOID block, LPCSTR subBlock, LPVOID* buffer, UINT* length) {
    if (!block || !subBlock || !buffer) return FALSE;
    auto* header = static_cast<const BlockHeader*>(block);
    if (header->magic != kMagic) return FALSE;
    const std::string query = subBlock;
    if (query == "\\" || query.empty()) {
        *buffer = const_cast<VS_FIXEDFILEINFO*>(&header->fixed);
        if (length) *length = sizeof(VS_FIXEDFILEINFO);
        return TRUE;
    }
    if (win32::EqualsNoCase(query, "\\VarFileInfo\\Translation")) {
        *buffer = const_cast<DWORD*>(&header->translation);
        if (length) *length = sizeof(DWORD);
        return TRUE;
    }
    const std::string prefix = "\\StringFileInfo\\";
    // The 10 is eight hex digits, a backslash and at least one character of name. This also keeps
    // the indexing below within the query.
    if (query.size() < prefix.size() + 10 || !win32::EqualsNoCase(query.substr(0, prefix.size()), prefix)) return FALSE;
    char table[9];
    // The language comes first, then the code page: translation 0x04B00409 gives "040904B0". A
    // query for any other table fails.
    std::snprintf(table, sizeof table, "%04X%04X", header->translation & 0xFFFF, header->translation >> 16);
    if (!win32::EqualsNoCase(query.substr(prefix.size(), 8), table) || query[prefix.size() + 8] != '\\') return FALSE;
    const std::string name = query.substr(prefix.size() + 9);
    // The string pairs start directly behind the header.
    const char* p = reinterpret_cast<const char*>(header + 1);
    const char* end = reinterpret_cast<const char*>(block) + header->size;
    // Steps from name to name, past each value and its terminator, until the empty name. The first
    // name that matches without regard to case wins.
    while (p < end && *p) {
        const char* value = p + std::strlen(p) + 1;
        if (win32::EqualsNoCase(p, name)) {
            *buffer = const_cast<char*>(value);
            if (length) *length = static_cast<UINT>(std::strlen(value) + 1);
            return TRUE;
        }
        p = value + std::strlen(value) + 1;
    }
    return FALSE;
}

namespace win32 {

// Rewrites the whole side file, so strings from an earlier call do not remain. The described file
// must already exist and is not changed itself.
bool SetFileVersion(const std::string& windowsPath, const FileVersion& version) {
    const auto target = ResolveTarget(windowsPath.c_str());
    if (!target) return false;
    if (TargetAttributes(*target) == INVALID_FILE_ATTRIBUTES) {
        SetNotFound(*target);
        return false;
    }
    std::ostringstream out;
    auto four = [](const WORD* v) {
        return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
               std::to_string(v[3]);
    };
    out << ":file=" << four(version.file) << '\n'
        << ":product=" << four(version.product) << '\n'
        << ":flags=" << version.flags << '\n'
        << ":type=" << version.fileType << '\n'
        << ":translation=" << (version.language | (static_cast<DWORD>(version.codePage) << 16)) << '\n';
    // "=" and ":" in a name go to Escape, so that Pack neither splits inside the name nor takes it
    // for one of its own colon keys.
    for (const auto& [name, value] : version.strings) out << Escape(name, "=:") << '=' << Escape(value) << '\n';
    // Every write failure is reported as access denied, whatever its cause.
    if (!WriteWholeFile(VersionSideFile(target->host), out.str())) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

}  // namespace win32
