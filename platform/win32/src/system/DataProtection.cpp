// Data protection: AES-256-GCM under a key of the emulated machine, one per account
// (by SID) and one for the machine, made on first use and kept in the bookkeeping
// area. The blob: magic, scope, the account's SID text for the user scope, nonce,
// sealed bytes, tag; everything before the sealed bytes and the entropy are
// authenticated, so neither a changed scope nor another account's SID opens it.
#include "win32/DataProtection.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "SystemInternal.h"
#include "win32/LibraryOnUse.h"

using namespace win32::system;

namespace {

// OpenSSL's entries, loaded when data is first protected or opened: most runs never do.
struct Crypto {
    // decltype does not evaluate its operand, so these members take OpenSSL's exact signatures
    // without the program needing the library's symbols when it is linked.
    decltype(&RAND_bytes) RandBytes = nullptr;
    decltype(&EVP_CIPHER_CTX_new) NewContext = nullptr;
    decltype(&EVP_CIPHER_CTX_free) FreeContext = nullptr;
    decltype(&EVP_CIPHER_CTX_ctrl) Control = nullptr;
    decltype(&EVP_aes_256_gcm) Aes256Gcm = nullptr;
    decltype(&EVP_CipherInit_ex) Init = nullptr;
    decltype(&EVP_CipherUpdate) Update = nullptr;
    decltype(&EVP_CipherFinal_ex) Final = nullptr;
};

// Null when libcrypto cannot be loaded: nothing can be protected or opened.
const Crypto* TheCrypto() {
    using win32::LibraryEntry;
    // Both statics are set up once, on the first call, even when threads arrive together. A failed
    // binding is kept as well, so later calls return null without another attempt.
    static win32::LibraryOnUse library("libcrypto.so.3", "no data protection");
    static const std::optional<Crypto> crypto = library.BindAll(
        LibraryEntry{&Crypto::RandBytes, "RAND_bytes"}, LibraryEntry{&Crypto::NewContext, "EVP_CIPHER_CTX_new"},
        LibraryEntry{&Crypto::FreeContext, "EVP_CIPHER_CTX_free"},
        LibraryEntry{&Crypto::Control, "EVP_CIPHER_CTX_ctrl"}, LibraryEntry{&Crypto::Aes256Gcm, "EVP_aes_256_gcm"},
        LibraryEntry{&Crypto::Init, "EVP_CipherInit_ex"}, LibraryEntry{&Crypto::Update, "EVP_CipherUpdate"},
        LibraryEntry{&Crypto::Final, "EVP_CipherFinal_ex"});
    return crypto ? &*crypto : nullptr;
}

// Four characters without a terminator, so sizeof kMagic is 4 and the scope byte stands at offset
// 4 of a blob.
constexpr char kMagic[4] = {'Q', 'D', 'P', '1'};
constexpr std::size_t kKeySize = 32;
// GCM's default nonce length in OpenSSL, which is why Crypt sets no length of its own.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// The scope values are written into blobs that callers keep, so changing them would stop existing
// blobs from opening.
constexpr BYTE kUserScope = 0;
constexpr BYTE kMachineScope = 1;

// Held from the first look at the key file to the last. The temporary name differs only by
// process, so two threads making a key at once would otherwise write the same file.
std::mutex g_keyMutex;

// The scope's key; made once per machine. Two programs making it at once agree on the
// first one written (link fails for the second).
std::optional<std::string> ScopeKey(const Crypto& crypto, const std::string& owner) {
    std::lock_guard lock(g_keyMutex);
    const std::string path = BookkeepingPath("protection/" + Escape(owner, "/\\.") + ".key");
    if (auto key = ReadHostFile(path); key && key->size() == kKeySize) return key;
    std::string key(kKeySize, '\0');
    if (crypto.RandBytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) return std::nullopt;
    const std::string temporary = path + ".new" + std::to_string(getpid());
    if (!WriteWholeFile(temporary, key)) return std::nullopt;
    // link puts the finished file under its final name in one step and never replaces a file
    // already there. Its result is ignored because the reread below shows which key stands.
    link(temporary.c_str(), path.c_str());
    unlink(temporary.c_str());
    // The stored key is returned, not the one made here: if another program was first, data sealed
    // under ours could not be opened later.
    auto stored = ReadHostFile(path);
    // A key file of another length that was there before also ends here, since link left it in
    // place.
    if (!stored || stored->size() != kKeySize) return std::nullopt;
    return stored;
}

// A null blob and one without data both become the empty string, so leaving out the entropy equals
// passing empty entropy. The count sets the length, so zero bytes inside the data are kept.
std::string BlobText(const DATA_BLOB* blob) {
    return blob && blob->pbData ? std::string(reinterpret_cast<const char*>(blob->pbData), blob->cbData) : "";
}

// Writes to out only on success; the malloc'ed memory then belongs to the caller.
BOOL HandOut(const std::string& bytes, DATA_BLOB* out) {
    // One byte is asked for when there is nothing to hand out, because malloc(0) may return null
    // and would look like a lack of memory.
    auto* memory = static_cast<BYTE*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!memory) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    std::memcpy(memory, bytes.data(), bytes.size());
    out->cbData = static_cast<DWORD>(bytes.size());
    out->pbData = memory;
    return TRUE;
}

// Owns one OpenSSL context, so each early return in Crypt releases it. Copying is deleted because
// two owners would free the same context.
struct CipherContext {
    explicit CipherContext(const Crypto& crypto) : free(crypto.FreeContext), ctx(crypto.NewContext()) {}
    ~CipherContext() { free(ctx); }
    CipherContext(const CipherContext&) = delete;
    CipherContext& operator=(const CipherContext&) = delete;
    decltype(&EVP_CIPHER_CTX_free) free = nullptr;
    EVP_CIPHER_CTX* ctx;
};

// Seals (encrypt) or opens the bytes; false when the tag does not match.
bool Crypt(const Crypto& crypto, bool encrypt, const std::string& key, const std::string& nonce,
           const std::string& header, const std::string& input, std::string& output, std::string& tag) {
    CipherContext c(crypto);
    if (!c.ctx) return false;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* n = reinterpret_cast<const unsigned char*>(nonce.data());
    if (crypto.Init(c.ctx, crypto.Aes256Gcm(), nullptr, k, n, encrypt ? 1 : 0) != 1) return false;
    int length = 0;
    // A null output pointer marks these bytes as authenticated only. They must go in before the
    // data, and they include the entropy, which both callers append to the header.
    if (!header.empty() && crypto.Update(c.ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(header.data()),
                                         static_cast<int>(header.size())) != 1)
        return false;
    // GCM adds no padding: 10 bytes in give 10 bytes out.
    output.assign(input.size(), '\0');
    if (!input.empty() &&
        crypto.Update(c.ctx, reinterpret_cast<unsigned char*>(output.data()), &length,
                      reinterpret_cast<const unsigned char*>(input.data()), static_cast<int>(input.size())) != 1)
        return false;
    // Final compares the tag when opening, so the expected one has to be set before it.
    if (!encrypt && crypto.Control(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) return false;
    unsigned char rest[16];
    // A wrong key, nonce, header, entropy or tag shows only here, when output already holds the
    // deciphered bytes. Callers must therefore not use output after false.
    if (crypto.Final(c.ctx, rest, &length) != 1) return false;
    if (encrypt) {
        tag.assign(kTagSize, '\0');
        if (crypto.Control(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1) return false;
    }
    return true;
}

// The machine header is 5 bytes: magic and scope. With a SID of 40 characters the user header is 4
// + 1 + 1 + 40 = 46 bytes.
std::string Header(BYTE scope, const std::string& sid) {
    std::string header(kMagic, sizeof kMagic);
    header += static_cast<char>(scope);
    if (scope == kUserScope) {
        // The length gets a single byte, which is why CryptProtectData refuses a SID longer than
        // 255.
        header += static_cast<char>(sid.size());
        header += sid;
    }
    return header;
}

}  // namespace

BOOL CryptProtectData(const DATA_BLOB* in, LPCSTR, const DATA_BLOB* entropy, void*, void*, DWORD flags,
                      DATA_BLOB* out) {
    // Null data is accepted with a count of zero. Such empty input still gives a blob: 5 + 12 + 16
    // = 33 bytes in the machine scope.
    if (!in || !out || (in->cbData && !in->pbData)) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("CryptProtectData")) return FALSE;
    const Crypto* crypto = TheCrypto();
    if (!crypto) return Fail(ERROR_MOD_NOT_FOUND);
    const BYTE scope = (flags & CRYPTPROTECT_LOCAL_MACHINE) ? kMachineScope : kUserScope;
    const std::string sid = scope == kUserScope ? CurrentAccount().sid : "";
    if (scope == kUserScope && (sid.empty() || sid.size() > 255)) return Fail(ERROR_INVALID_PARAMETER);
    const auto key = ScopeKey(*crypto, scope == kUserScope ? sid : "machine");
    // Each call draws a new nonce, because GCM loses its protection when one repeats under the
    // same key. Sealing equal data twice thus gives different blobs.
    std::string nonce(kNonceSize, '\0');
    if (!key || crypto->RandBytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1)
        return Fail(ERROR_INVALID_DATA);
    const std::string header = Header(scope, sid);
    std::string sealed, tag;
    // The entropy is authenticated but not stored in the blob, so the caller has to bring the same
    // bytes to open it.
    if (!Crypt(*crypto, true, *key, nonce, header + BlobText(entropy), BlobText(in), sealed, tag))
        return Fail(ERROR_INVALID_DATA);
    return HandOut(header + nonce + sealed + tag, out);
}

BOOL CryptUnprotectData(const DATA_BLOB* in, LPSTR* description, const DATA_BLOB* entropy, void*, void*, DWORD,
                        DATA_BLOB* out) {
    // Sealing ignores its description argument, so there is none to return. The pointer is cleared
    // before the checks, so it is null after a failure too.
    if (description) *description = nullptr;
    if (!in || !out || (in->cbData && !in->pbData)) return Fail(ERROR_INVALID_PARAMETER);
    if (Failing("CryptUnprotectData")) return FALSE;
    const Crypto* crypto = TheCrypto();
    if (!crypto) return Fail(ERROR_MOD_NOT_FOUND);
    const std::string blob = BlobText(in);
    if (blob.size() < sizeof kMagic + 1 || blob.compare(0, sizeof kMagic, kMagic, sizeof kMagic) != 0)
        return Fail(ERROR_INVALID_DATA);
    const BYTE scope = static_cast<BYTE>(blob[sizeof kMagic]);
    std::size_t at = sizeof kMagic + 1;
    std::string sid;
    if (scope == kUserScope) {
        if (blob.size() <= at) return Fail(ERROR_INVALID_DATA);
        // The cast to BYTE keeps lengths above 127 from turning negative where char is signed.
        const std::size_t length = static_cast<BYTE>(blob[at++]);
        if (blob.size() < at + length) return Fail(ERROR_INVALID_DATA);
        sid = blob.substr(at, length);
        at += length;
        // Only the account that sealed it opens it.
        if (sid != CurrentAccount().sid) return Fail(ERROR_INVALID_DATA);
    } else if (scope != kMachineScope) {
        return Fail(ERROR_INVALID_DATA);
    }
    // Guards the subtraction below from wrapping. A machine blob of 33 bytes just passes, with 33
    // - 5 - 12 - 16 = 0 sealed bytes.
    if (blob.size() < at + kNonceSize + kTagSize) return Fail(ERROR_INVALID_DATA);
    // Taken from the blob as it came, not rebuilt, so the tag check covers the very bytes that
    // were parsed.
    const std::string header = blob.substr(0, at);
    const std::string nonce = blob.substr(at, kNonceSize);
    const std::string sealed = blob.substr(at + kNonceSize, blob.size() - at - kNonceSize - kTagSize);
    std::string tag = blob.substr(blob.size() - kTagSize);
    const auto key = ScopeKey(*crypto, scope == kUserScope ? sid : "machine");
    std::string opened;
    if (!key || !Crypt(*crypto, false, *key, nonce, header + BlobText(entropy), sealed, opened, tag))
        return Fail(ERROR_INVALID_DATA);
    return HandOut(opened, out);
}
