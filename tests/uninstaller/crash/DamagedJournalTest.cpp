// A killed install's journal cut short, with a flipped bit or replaced by garbage, and a
// journal some other program of the user made up in the user's temp folder: the next
// installer acts on none of them. A damaged journal is kept aside, the installer says
// so, also in its log, and ends with 37; the made-up one is not the installer's to read.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CrashMachine.h"
#include "TestFiles.h"
#include "win32/Clock.h"

namespace {

using namespace crash_test;

namespace fs = std::filesystem;

// The journals of the machine's elevated runs.
std::vector<fs::path> Journals(const win32::TestSystem& machine, const std::string& suffix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(machine.Host("C:\\ProgramData\\QormRunJournals"), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("QormRunJournal-", 0) == 0 && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            found.push_back(entry.path());
    }
    return found;
}

struct Damage {
    const char* name;
    std::function<std::string(const std::string&)> damaged;
};

const Damage kDamages[] = {
    {"CutInHalf", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
    {"OneBitFlipped",
     [](const std::string& text) {
         std::string flipped = text;
         flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x04);
         return flipped;
     }},
    {"Garbage",
     [](const std::string& text) {
         std::string garbage(text.size(), '\0');
         for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 7919 + 13) % 251);
         return garbage;
     }},
};

class DamagedJournalTest : public ::testing::TestWithParam<Damage> {
protected:
    DamagedJournalTest() { clock_.SetAutoAdvance(true); }

    win32::VirtualClock clock_;
};

// Killed once its copies are made (the user's file replaced), then the journal damaged.
TEST_P(DamagedJournalTest, ChangesNothingIsKeptAsideAndEndsWith37) {
    const SetupMachine setup;
    std::filesystem::remove(win32::SystemRoot() + "/system/tests/change-count");
    EXPECT_EQ(RunStoppedAfter(0, "count", kInstaller, kInstall, kSetup), 0u);
    const long long changes = std::stoll(fenlo_test::ReadFileBytes(win32::SystemRoot() + "/system/tests/change-count"));
    ASSERT_EQ(Uninstall(), 0u);
    // Late in the copies: after the user's file, before the uninstall entry.
    for (long long n = changes / 2; n < changes; ++n) {
        RunStoppedAfter(n, "kill", kInstaller, kInstall, kSetup);
        if (setup.Machine().ReadFile("C:\\Shared\\notes.txt") == "new notes") break;
        ASSERT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
        ASSERT_EQ(Uninstall(), 0u);
    }
    const std::vector<fs::path> journals = Journals(setup.Machine(), ".dat");
    ASSERT_EQ(journals.size(), 1u);
    const std::string damaged = GetParam().damaged(fenlo_test::ReadFileBytes(journals[0]));
    fenlo_test::WriteFileBytes(journals[0], damaged);
    const win32test::MachineSnapshot killed = win32test::MachineSnapshot::Take();

    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 37u);
    const std::vector<fs::path> aside = Journals(setup.Machine(), ".dat.unusable");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fenlo_test::ReadFileBytes(aside[0]), damaged);
    EXPECT_EQ(Journals(setup.Machine(), ".dat").size(), 0u);
    const char* const told[] = {"QormRunJournal-", "Temp\\qormreturnerror.dat", "Install Log-Velquin.txt"};
    EXPECT_EQ(win32test::ChangedSince(killed, told), std::vector<std::string>{});
    for (const char* file :
         {"C:\\Users\\User\\AppData\\Local\\Temp\\qormreturnerror.dat", "C:\\Setup\\Install Log-Velquin.txt"})
        EXPECT_NE(setup.Machine().ReadFile(file).find(aside[0].filename().string()), std::string::npos) << file;
}

INSTANTIATE_TEST_SUITE_P(Journals, DamagedJournalTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A journal in the user's temp folder, as any program of the user can write one, naming
// a folder of other files as the run's own program folder: an elevated installer never
// reads it, and the files stay.
TEST(MadeUpJournalTest, InTheUsersTempFolderIsNoElevatedInstallersToRead) {
    win32::VirtualClock clock;
    clock.SetAutoAdvance(true);
    const SetupMachine setup;
    setup.Machine().WriteFile("C:\\Users\\Public\\Documents\\mydoc.txt", "the user's document");
    setup.Machine().WriteFile("C:\\Users\\User\\AppData\\Local\\Temp\\QormRunJournal-999-0.dat",
                              "programpath C:\\Users\\Public\\Documents\nprogrampathmade 1\n");
    EXPECT_EQ(fenlo_test::RunAndWait(kInstall, kSetup), 0u);
    EXPECT_EQ(setup.Machine().ReadFile("C:\\Users\\Public\\Documents\\mydoc.txt"), "the user's document");
}

}  // namespace
