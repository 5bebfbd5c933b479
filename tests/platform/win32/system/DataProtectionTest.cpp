// Data protection: sealed secrets open again only for the account (or machine) that
// sealed them, with the same entropy, and unchanged.
#include "win32/DataProtection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "win32/SystemProfile.h"
#include "win32/TestSystem.h"

namespace {

// Seals secrets with CryptProtectData and opens them with CryptUnprotectData while the profile's
// process user changes between two accounts. Seal and Open wrap the two calls and give the
// resulting bytes, or nullopt on failure, so tests can compare an empty secret with a refusal.
// RunAs switches the account between the two steps, and the constructor starts each test as Admin.
win32::Account Admin() { return {"Admin", "PC", "S-1-5-21-4-500", true, "C:\\Users\\Admin"}; }
win32::Account Jane() { return {"Jane", "PC", "S-1-5-21-4-1001", false, "C:\\Users\\Jane"}; }

class DataProtection : public ::testing::Test {
protected:
    DataProtection() { RunAs(Admin()); }

    static void RunAs(const win32::Account& account) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.processUser = account; });
    }
    // The blob points into the caller's string without copying it, so the string must outlive the
    // call. The const_cast is there because DATA_BLOB has no const form.
    static DATA_BLOB Blob(const std::string& bytes) {
        return {static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    }
    // On failure it returns before any other system call, so a test can still read the error with
    // GetLastError. On success the bytes are copied before the system's buffer is freed.
    static std::optional<std::string> Taken(BOOL ok, DATA_BLOB& out) {
        if (!ok) return std::nullopt;
        std::string bytes(reinterpret_cast<char*>(out.pbData), out.cbData);
        LocalFree(out.pbData);
        return bytes;
    }
    static std::optional<std::string> Seal(const std::string& secret, DWORD flags, const std::string& entropy = "") {
        DATA_BLOB in = Blob(secret), extra = Blob(entropy), out{};
        // Empty entropy is passed as a null pointer, the same as giving none. Taken gets out by
        // reference and so sees what the call filled in.
        return Taken(CryptProtectData(&in, "d", entropy.empty() ? nullptr : &extra, nullptr, nullptr, flags, &out),
                     out);
    }
    static std::optional<std::string> Open(const std::string& sealed, const std::string& entropy = "") {
        DATA_BLOB in = Blob(sealed), extra = Blob(entropy), out{};
        return Taken(CryptUnprotectData(&in, nullptr, entropy.empty() ? nullptr : &extra, nullptr, nullptr, 0, &out),
                     out);
    }

    win32::TestSystem machine_;
};

TEST_F(DataProtection, AUserSealOpensOnlyForThatAccount) {
    const auto sealed = Seal("pass word 1", 0);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->find("pass word 1"), std::string::npos);
    EXPECT_EQ(Open(*sealed), "pass word 1");
    RunAs(Jane());
    EXPECT_EQ(Open(*sealed), std::nullopt);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST_F(DataProtection, AMachineSealOpensForEveryAccountOfTheMachine) {
    const auto sealed = Seal("s3cret", CRYPTPROTECT_LOCAL_MACHINE);
    ASSERT_TRUE(sealed);
    RunAs(Jane());
    EXPECT_EQ(Open(*sealed), "s3cret");
    // Two seals of one secret differ (a fresh nonce each time).
    EXPECT_NE(Seal("s3cret", CRYPTPROTECT_LOCAL_MACHINE), sealed);
}

TEST_F(DataProtection, EntropyAndEveryByteOfTheSealCount) {
    // An empty secret still gives a seal, and opening it gives "" and not nullopt.
    const auto sealed = Seal("", CRYPTPROTECT_LOCAL_MACHINE, "label");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(Open(*sealed, "label"), "");
    EXPECT_EQ(Open(*sealed), std::nullopt);
    EXPECT_EQ(Open(*sealed, "other"), std::nullopt);
    for (std::size_t i = 0; i < sealed->size(); ++i) {
        std::string changed = *sealed;
        // Flips one bit of one byte at a time, so no part of the seal may go unchecked.
        changed[i] = static_cast<char>(changed[i] ^ 0x01);
        EXPECT_EQ(Open(changed, "label"), std::nullopt) << "byte " << i;
    }
    EXPECT_EQ(Open(sealed->substr(0, sealed->size() - 1), "label"), std::nullopt);
    EXPECT_EQ(Open("QDP"), std::nullopt);
}

TEST_F(DataProtection, AFailingCallSealsNothing) {
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["CryptProtectData"] = 5; });
    EXPECT_EQ(Seal("x", 0), std::nullopt);
    EXPECT_EQ(GetLastError(), 5u);
}

}  // namespace
