/*
 * These tests load shared libraries, look up their entries and ask for module names and the
 * current directory through the Win32 calls. The fixture first moves the process into a temporary
 * folder, so a bare library name is searched for from an empty working directory unless the test
 * writes a file there. Each error code is read directly after the call that set it, before another
 * call can replace it.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestFiles.h"

#include "win32/Windows.h"

namespace {

namespace fs = std::filesystem;

using AddFn = int (*)(int, int);

// Runs the test in an empty working directory of its own.
class Modules : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the switch, because TearDown returns here and so leaves the folder before
        // dir_ is destroyed with the fixture.
        old_ = fs::current_path();
        ASSERT_TRUE(SetCurrentDirectory(dir_.Path().c_str()));
    }
    void TearDown() override { fs::current_path(old_); }
    fs::path old_;
    fenlo_test::TemporaryFolder dir_{"win32-modules"};
};

TEST_F(Modules, ABareNameIsFoundInTheProgramsFolder) {
    const HMODULE lib = LoadLibrary("TestLib.so");
    ASSERT_NE(lib, nullptr) << GetLastError();
    const auto add = reinterpret_cast<AddFn>(GetProcAddress(lib, "TestLibAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(GetProcAddress(lib, "NoSuchEntry"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileName(lib, path, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(path).filename(), "TestLib.so");
    EXPECT_EQ(GetModuleHandle("testlib.so"), lib);
    EXPECT_TRUE(FreeLibrary(lib));
    EXPECT_FALSE(FreeLibrary(lib));  // a freed handle is detected
    EXPECT_EQ(GetProcAddress(lib, "TestLibAdd"), nullptr);
}

TEST_F(Modules, TheWorkingDirectoryComesFirst) {
    // The unnamed stream is destroyed at the end of the statement, so the file is closed and
    // complete before LoadLibrary opens it. Failing on this file shows that it is preferred to the
    // real library of that name, which the first test loads from the program's folder.
    std::ofstream("TestLib.so") << "not a library";
    EXPECT_EQ(LoadLibrary("TestLib.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
}

TEST_F(Modules, AMissingFileIsModNotFound) {
    EXPECT_EQ(LoadLibrary("NoSuchLibrary.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibrary("./missing/dir.so"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Modules, TheProgramAndTheCurrentDirectory) {
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileName(nullptr, path, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(path), fs::read_symlink("/proc/self/exe"));
    EXPECT_EQ(GetModuleHandle(nullptr), GetModuleHandle(fs::path(path).filename().c_str()));
    char cwd[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectory(MAX_PATH, cwd), 0u);
    EXPECT_EQ(fs::path(cwd), fs::current_path());
    EXPECT_GT(GetCurrentDirectory(2, cwd), 2u);  // too small: the size needed
}

}  // namespace
