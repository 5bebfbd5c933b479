#pragma once
// A library of the emulated machine for the installer family's tests: a test DLL of a
// version that registers and unregisters. For test programs that link the Windows stand-in.

#include <gtest/gtest.h>

#include <string>

#include "win32/TestDlls.h"
#include "win32/TestSystem.h"
#include "win32/VersionInfo.h"

namespace fenlo_test {

inline void WriteVersionedLibrary(const win32::TestSystem& machine, const std::string& path, WORD major) {
    machine.WriteFile(path, "");
    ASSERT_TRUE(win32::WriteTestDll(path, {{"DllRegisterServer", win32::TestEntry::Succeeds},
                                           {"DllUnregisterServer", win32::TestEntry::Succeeds}}));
    win32::FileVersion version;
    version.file[0] = major;
    ASSERT_TRUE(win32::SetFileVersion(path, version));
}

}  // namespace fenlo_test
