// Files for the system folders: where they land with and without INSTALLAS64BIT on
// 64-bit and 32-bit Windows, and the redirection put back for the next record.
#include <gtest/gtest.h>

#include <filesystem>

#include "InstallRunFixture.h"

namespace {

// Installs a DLL through a system folder macro on a simulated Windows and checks where it really
// ends up. Each SystemCase is one combination of Windows bitness, INSTALLAS64BIT and macro. The
// parameterised test builds a setup from it, runs the install, then searches the host directory
// behind drive c and compares the folder it finds with hostFolder. The log must also hold logLine,
// which shows that the expected branch was taken.
struct SystemCase {
    const char* name;
    bool windows64;
    bool installAs64Bit;
    const char* macro;
    const char* hostFolder;  // below the root's c/windows; empty: not copied
    const char* logLine;
};

class SystemFilesTest : public runtest::InstallRunFixture, public ::testing::WithParamInterface<SystemCase> {};

TEST_P(SystemFilesTest, LandsInTheFolderOfItsBitness) {
    const SystemCase& c = GetParam();
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.windows64 = c.windows64; });
    Reload();
    machine_.WriteFile(runtest::kSetup + "\\fenlo.dll", "library");
    machine_.WriteFile(runtest::kSetup + "\\Velquin.exe", "program");
    std::vector<std::string> info = {"NAME:Velquin", "UNINSTALLSUPPORT:0"};
    if (c.installAs64Bit) info.push_back("INSTALLAS64BIT:1");
    ASSERT_EQ(Prepare({{"PROGRAMINFO", info},
                       {"INSTALL", {std::string("fenlo.dll <TO> ") + c.macro, "Velquin.exe <TO> <PROGRAMFOLDER>"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    std::vector<std::string> foldersHolding;
    // The search walks the host directory itself, so no redirection can disguise the real folder.
    // A copy in a second folder would add a second entry and break the comparison; the source copy
    // in Setup is left out.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(machine_.Root()) / "c"))
        if (entry.path().filename() == "fenlo.dll" && entry.path().parent_path().filename() != "Setup") {
            std::string folder = entry.path().parent_path().filename().string();
            for (char& ch : folder) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            foldersHolding.push_back(folder);
        }
    const std::vector<std::string> expected =
        std::string(c.hostFolder).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hostFolder};
    EXPECT_EQ(foldersHolding, expected);
    EXPECT_NE(Log().find(c.logLine), std::string::npos) << Log();
    // Velquin.exe comes after the DLL in the INSTALL list, so its arrival shows that neither a
    // switched redirection nor a skipped DLL stops the next record.
    EXPECT_EQ(machine_.ReadFile(runtest::kProgram + "\\Velquin.exe"), "program");
}

// On 64-bit Windows the macro alone decides the folder: SYSTEMFOLDER32BIT gives syswow64 with and
// without INSTALLAS64BIT, and the flag changes just the log line. On 32-bit Windows the same macro
// gives system32.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemFilesTest,
    ::testing::Values(
        SystemCase{"Win64Plain64BitFile", true, false, "<SYSTEMFOLDER64BIT>", "system32",
                   " - Previously a file turned off 64-bit filesystem redirection so it must be re-enabled"},
        SystemCase{"Win64Plain32BitFile", true, false, "<SYSTEMFOLDER32BIT>", "syswow64",
                   " - This system file needs to go in 32-bit system folder"},
        SystemCase{"Win64Install64Bit32BitFile", true, true, "<SYSTEMFOLDER32BIT>", "syswow64",
                   " - Previously a file turned on 64-bit filesystem redirection so it must be turned back off"},
        SystemCase{"Win64Install64Bit64BitFile", true, true, "<SYSTEMFOLDER64BIT>", "system32",
                   " - This system file needs to go in 64-bit system folder"},
        SystemCase{"Win32Skips64BitFile", false, false, "<SYSTEMFOLDER64BIT>", "",
                   " - This OS is only 32-bit and thus this file cannot go to the 64-bit system folder as it "
                   "doesn't exist!"},
        SystemCase{"Win32Install64Bit32BitFile", false, true, "<SYSTEMFOLDER32BIT>", "system32",
                   " - File does not already exist in system folder"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
