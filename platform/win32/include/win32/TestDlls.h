#pragma once
// For tests: "DLLs" of the emulated machine whose entry points succeed, fail or block.
// Libraries built here are Linux shared objects and carry no COM registration, so a
// test writes a small text file (WriteTestDll) that LoadLibrary recognises by its
// first line and GetProcAddress answers with the behaviour asked for. LoadLibrary
// takes such a file by its Windows path ("C:\Windows\System32\x.dll").

#include <map>
#include <string>

#include "win32/Shell.h"  // HRESULT

namespace win32 {

// What an entry point (HRESULT WINAPI entry(void)) of a test DLL does when called.
enum class TestEntry {
    Succeeds,  // returns S_OK
    Fails,     // returns E_FAIL
    Blocks,    // does not return until ReleaseBlockedTestEntries
};

// Writes the test DLL at a Windows path of the machine (its folder must exist); false
// when it cannot be written.
bool WriteTestDll(const std::string& windowsPath, const std::map<std::string, TestEntry>& entries);

// Lets every blocked entry return (E_FAIL) and the ones called later return at once.
// Tests call it before they end, so no thread stays blocked.
void ReleaseBlockedTestEntries();
// Blocks entries again (a test's start).
void ResetTestEntries();

// How many calls of entries of test DLLs returned so far (any outcome).
int FinishedTestEntryCalls();

// Whether the test DLL at the Windows path (as the file system finds it, WOW64
// redirection included) is registered: its succeeding DllRegisterServer ran last, not
// its DllUnregisterServer. A machine's state: programs started on it share it.
bool TestDllRegistered(const std::string& windowsPath);

}  // namespace win32
