/*
 * Seals and opens task passwords with the Windows data-protection calls and carries the sealed
 * bytes as hex text. Both directions must pass the same entropy, or a seal does not open; finding
 * and rewriting the lines is left to TaskPasswordLines.
 */
#include "installer/common/TaskPassword.h"

#include "installer/common/TaskPasswordLines.h"
#include "installer/common/VbText.h"
#include "win32/DataProtection.h"

namespace installer {

namespace {

// Keeps these seals apart from any other use of the machine key.
constexpr char kEntropy[] = "Qorm task item password";

// The blob only borrows the bytes, so the string must outlive the call; that is why callers keep
// the entropy in a named local.
DATA_BLOB Blob(const std::string& bytes) {
    return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
}

// Copies the result, then frees the system's buffer with LocalFree, as the data-protection calls
// require of their caller.
std::optional<std::string> Taken(BOOL ok, DATA_BLOB& out) {
    if (!ok) return std::nullopt;
    std::string bytes(reinterpret_cast<const char*>(out.pbData), out.cbData);
    LocalFree(out.pbData);
    return bytes;
}

}  // namespace

std::optional<std::string> ProtectTaskPassword(const std::string& password) {
    const std::string entropyText = kEntropy;
    DATA_BLOB in = Blob(password), entropy = Blob(entropyText), out{};
    const BOOL ok = CryptProtectData(&in, nullptr, &entropy, nullptr, nullptr,
                                     CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out);
    const auto sealed = Taken(ok, out);
    return sealed ? std::optional(HexOfBytes(*sealed)) : std::nullopt;
}

std::optional<std::string> UnprotectTaskPassword(const std::string& hex) {
    const auto sealed = BytesOfHex(Trim(hex));
    if (!sealed) return std::nullopt;
    const std::string entropyText = kEntropy;
    DATA_BLOB in = Blob(*sealed), entropy = Blob(entropyText), out{};
    // No machine flag is needed here, since the seal itself records its scope. With UI forbidden
    // the call fails instead of prompting.
    const BOOL ok = CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
    return Taken(ok, out);
}

bool ProtectTaskItemPasswords(std::string& text) { return SealTaskPasswordLines(text, ProtectTaskPassword); }

std::optional<std::string> OpenTaskItemPassword(const std::string& text) {
    const auto sealed = SealedTaskPassword(text);
    return sealed ? UnprotectTaskPassword(*sealed) : std::nullopt;
}

}  // namespace installer
