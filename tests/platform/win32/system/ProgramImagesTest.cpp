// Program image descriptions: the shell's program kind, embedded manifests read as
// resources, documents opened by association, and the show command a program gets.
#include <gtest/gtest.h>

#include <string>

#include "win32/FileSystem.h"
#include "win32/ProgramImages.h"
#include "win32/Processes.h"
#include "win32/Registry.h"
#include "win32/Shell.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace {

// Checks what the Win32 calls of an emulated machine report about a program once SetProgramImage
// has given its file a description. Each test builds its own TestSystem and puts the files it
// needs there before it describes, loads or opens them. ExeType and Image serve the first test:
// one reads the kind back through the shell, the other builds the description that goes in. The
// later tests cover the manifest read as a resource, documents opened through registry classes,
// and the show command, which a started program hands back as its exit code.
DWORD_PTR ExeType(const char* path) { return SHGetFileInfo(path, 0, nullptr, 0, SHGFI_EXETYPE); }

// The version shows only in the type of a windowed program, so the other kinds can take the
// default.
win32::ProgramImage Image(win32::ProgramKind kind, WORD windowsVersion = 0x0400) {
    win32::ProgramImage image;
    image.kind = kind;
    image.windowsVersion = windowsVersion;
    return image;
}

TEST(ProgramImages, TheShellReadsTheKindFromTheDescriptionWhichFollowsTheFile) {
    win32::TestSystem machine;
    struct Case {
        const char* name;
        win32::ProgramImage image;
        DWORD_PTR type;
    };
    // The low word is the signature read as a little-endian number: 'P' 0x50 and 'E' 0x45 give
    // 0x4550, 'M' and 'Z' give 0x5A4D. The high word is the Windows version of a windowed program,
    // hence 0x0500 in 0x05004550; it stays zero for the other two, although Image gives them
    // 0x0400.
    const Case cases[] = {{"windowed", Image(win32::ProgramKind::Windowed, 0x0500), 0x05004550},
                          {"console", Image(win32::ProgramKind::Console), 0x4550},
                          {"msdos", Image(win32::ProgramKind::MsDos), 0x5A4D}};
    for (const Case& c : cases) {
        machine.WriteFile("C:\\App\\x.exe", "MZ");
        ASSERT_TRUE(win32::SetProgramImage("C:\\App\\x.exe", c.image)) << c.name;
        EXPECT_EQ(ExeType("C:\\app\\X.EXE"), c.type) << c.name;
        ASSERT_TRUE(MoveFile("C:\\App\\x.exe", "C:\\App\\y.exe"));
        // FALSE lets the copy replace the z.exe left by the previous pass; with TRUE the second
        // pass would stop here.
        ASSERT_TRUE(CopyFile("C:\\App\\y.exe", "C:\\App\\z.exe", FALSE));
        EXPECT_EQ(ExeType("C:\\App\\y.exe"), c.type) << c.name;
        EXPECT_EQ(ExeType("C:\\App\\z.exe"), c.type) << c.name;
        EXPECT_EQ(ExeType("C:\\App\\x.exe"), 0u) << c.name;
        // MoveFile does not replace an existing file, so y.exe must go before the next pass moves
        // onto it.
        ASSERT_TRUE(DeleteFile("C:\\App\\y.exe"));
    }
    machine.WriteFile("C:\\App\\y.exe", "MZ");
    EXPECT_EQ(ExeType("C:\\App\\y.exe"), 0u) << "a new file has no old description";
    machine.WriteFile("C:\\App\\run.bat", "@echo off");
    EXPECT_EQ(ExeType("C:\\App\\run.bat"), 0u);
    // z.exe still carries the description copied in the last pass, so the 0 is due to the missing
    // SHGFI_EXETYPE flag, not to the file.
    EXPECT_EQ(SHGetFileInfo("C:\\App\\z.exe", 0, nullptr, 0, 0), 0u) << "only the program kind is served";
    EXPECT_FALSE(win32::SetProgramImage("C:\\App\\none.exe", Image(win32::ProgramKind::Console)));
    // With version 0 a windowed program's type would be 0x4550, the same as a console program's.
    EXPECT_FALSE(win32::SetProgramImage("C:\\App\\z.exe", Image(win32::ProgramKind::Windowed, 0)));
}

TEST(ProgramImages, AnEmbeddedManifestIsResourceOneOfADataModule) {
    win32::TestSystem machine;
    machine.WriteFile("C:\\App\\x.exe", "MZ");
    win32::ProgramImage image;
    // The length is given because the text holds a NUL: 10 characters, CR LF, NUL, 'x' and 11 more
    // make 25. Without it the string would end after 12, and the test could not show that the
    // manifest is kept as raw bytes.
    image.manifest = std::string("<assembly>\r\n\0x</assembly>", 25);
    ASSERT_TRUE(win32::SetProgramImage("C:\\App\\x.exe", image));

    const HMODULE module = LoadLibraryEx("C:\\App\\x.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    const HRSRC resource = FindResource(module, "#1", RT_MANIFEST);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(1), RT_MANIFEST), resource) << "read once, kept";
    EXPECT_EQ(SizeofResource(module, resource), 25u);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    EXPECT_EQ(std::string(bytes, 25), *image.manifest);

    // The error tells which part failed: a known type without that name here, an absent type
    // below.
    EXPECT_EQ(FindResource(module, "#2", RT_MANIFEST), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    EXPECT_EQ(FindResource(module, "#1", MAKEINTRESOURCE(10)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(module, "main"), nullptr) << "a data module runs nothing";
    EXPECT_TRUE(FreeLibrary(module));
    // Freeing the module ends its resource handles too: the size drops to 0, and a search reports
    // a bad handle rather than a missing resource.
    EXPECT_EQ(SizeofResource(module, resource), 0u);
    EXPECT_EQ(FindResource(module, "#1", RT_MANIFEST), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // An empty description replaces the old one, manifest included. With no manifest the whole
    // type is absent, so the error is about the type and not the name.
    ASSERT_TRUE(win32::SetProgramImage("C:\\App\\x.exe", win32::ProgramImage{}));
    const HMODULE plain = LoadLibraryEx("C:\\App\\x.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_EQ(FindResource(plain, "#1", RT_MANIFEST), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    FreeLibrary(plain);
    EXPECT_EQ(LoadLibraryEx("C:\\App\\none.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
}

TEST(ProgramImages, TheShellOpensADocumentOnlyThroughItsAssociation) {
    win32::TestSystem machine;
    machine.WriteFile("C:\\Docs\\a.txt", "text");
    machine.WriteFile("C:\\Docs\\b.xyz", "data");
    machine.WriteFile("C:\\Docs\\plain", "data");
    // Returns nothing because ASSERT_EQ can only be used in a void function. The size counts the
    // terminator, as REG_SZ data should.
    const auto setDefault = [](const char* key, const std::string& value) {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &handle, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(handle, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
        RegCloseKey(handle);
    };
    setDefault(".txt", "txtfile");
    setDefault("txtfile\\shell\\open\\command", "C:\\Windows\\notepad.exe %1");
    setDefault(".xyz", "xyzfile");  // a class without an open command
    struct Case {
        const char* file;
        const char* directory;
        INT_PTR result;  // > 32: opened
    };
    // 42 stands for any result above 32. 31 means no association, for a class without a command as
    // for a name without an extension; 2 means the file is missing, even though .txt has a
    // command. Folders and web addresses open with no class set up here.
    const Case cases[] = {{"C:\\Docs\\a.txt", nullptr, 42},    {"a.txt", "C:\\Docs", 42},
                          {"C:\\Docs\\b.xyz", nullptr, 31},    {"C:\\Docs\\plain", nullptr, 31},
                          {"C:\\Docs\\none.txt", nullptr, 2},  {"C:\\Docs", nullptr, 42},
                          {"http://example.com/", nullptr, 42}};
    for (const Case& c : cases) {
        // Emptied for each case, so that the count below is 1 or 0 for this call alone.
        win32::ClearShellActions();
        const auto result = reinterpret_cast<INT_PTR>(ShellExecute(nullptr, nullptr, c.file, nullptr, c.directory, 1));
        EXPECT_EQ(result > 32, c.result > 32) << c.file;
        if (c.result <= 32) {
            EXPECT_EQ(result, c.result) << c.file;
        }
        EXPECT_EQ(win32::ShellActions().size(), c.result > 32 ? 1u : 0u) << c.file;
    }
}

TEST(ProgramImages, AStartedProgramReadsTheShowCommandItsParentChose) {
    win32::TestSystem machine;
    machine.InstallProgram(SYSTEM_TEST_PROGRAM, "C:\\Tools\\probe.exe");
    // The wait must come first: a process still running would give STILL_ACTIVE instead of its own
    // code.
    const auto exitCode = [](HANDLE process) {
        WaitForSingleObject(process, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process, &code);
        return code;
    };
    for (const bool chosen : {true, false}) {
        // CreateProcess takes a writable command line, so each pass builds its own string.
        std::string line = "\"C:\\Tools\\probe.exe\" show";
        STARTUPINFO startup{};
        startup.cb = sizeof startup;
        // wShowWindow counts only with this flag. Both passes set SW_HIDE, which is 0, so the flag
        // alone makes the difference between exit code 0 and the program's 100 for no choice.
        startup.dwFlags = chosen ? STARTF_USESHOWWINDOW : 0;
        startup.wShowWindow = SW_HIDE;
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
        EXPECT_EQ(exitCode(info.hProcess), chosen ? 0u : 100u);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    // Without this flag ShellExecuteEx returns no process handle to wait on; with it the caller
    // must close the handle.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpFile = "C:\\Tools\\probe.exe";
    info.lpParameters = "show";
    info.nShow = SW_SHOWMAXIMIZED;
    ASSERT_TRUE(ShellExecuteEx(&info));
    EXPECT_EQ(exitCode(info.hProcess), static_cast<DWORD>(SW_SHOWMAXIMIZED));
    CloseHandle(info.hProcess);
}

}  // namespace
