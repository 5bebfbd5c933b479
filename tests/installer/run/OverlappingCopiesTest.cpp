// Copies that overlap end as copies made one by one: the same files, records, log and
// exit code, also where one record's copy meets another's names, and where a strict
// failure comes while later records are already under way.
#include "installer/run/CopyPipeline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "InstallRunFixture.h"
#include "StepLog.h"

namespace {

namespace fs = std::filesystem;
using runtest::kProgram;
using runtest::kSetup;

struct OverlapCase {
    const char* name;
    std::vector<std::string> records;
    std::set<std::string> unreadable;  // source files whose data cannot be read
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

// What a run leaves: compared between a run that copies one by one and one that overlaps.
struct Outcome {
    std::optional<int> exit;
    std::vector<std::string> steps;
    std::vector<std::string> installed, createdFolders;
    std::map<std::string, std::string> drive;  // below C:, by path: content, or "<folder>"
};

class OverlappingCopiesTest : public runtest::InstallRunFixture,
                              public ::testing::WithParamInterface<std::tuple<OverlapCase, int>> {
protected:
    void SetUp() override {
        machine_.WriteFile(kSetup + "\\Velquin.exe", "program");
        for (const char* name : {"1", "2", "3", "4"}) machine_.WriteFile(kSetup + "\\Docs\\" + name + ".txt", name);
        machine_.WriteFile(kSetup + "\\Data\\a.txt", "a");
        machine_.WriteFile(kSetup + "\\Data\\Sub\\b.txt", "b");
        machine_.WriteFile(kSetup + "\\Data\\Sub\\Deep\\c.txt", "c");
        machine_.WriteFile(kSetup + "\\Data\\Sub\\Deep\\d.txt", "d");
        fs::copy(machine_.Root(), Saved(), fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(Saved());
        installer::SetStepLineObserver(nullptr);
        installer::copystep::SetCopyWorkersForTests(-1);
    }

    std::string Saved() const { return machine_.Root() + ".before"; }

    // The machine as it was before the first run; its drives and stores stay where the
    // layer keeps them open.
    void PutBack() {
        for (const auto& top : fs::directory_iterator(Saved())) {
            const fs::path place = fs::path(machine_.Root()) / top.path().filename();
            for (const auto& entry : fs::directory_iterator(place)) fs::remove_all(entry.path());
            fs::copy(top.path(), place, fs::copy_options::recursive);
        }
        installer::ResetInstallRunState();
        Reload();
    }

    Outcome Run(const OverlapCase& c) {
        EXPECT_EQ(Prepare({runtest::ProgramInfo(), {"INSTALL", c.records}}), std::nullopt);
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.unreadableFiles = c.unreadable; });
        Outcome outcome;
        outcome.exit = Install();
        outcome.steps = runtest::StepTexts(Log());
        outcome.installed = Installed();
        outcome.createdFolders = installer::InstallRecords.CreatedFolders;
        const fs::path drive = machine_.Host("C:\\");
        for (const auto& entry : fs::recursive_directory_iterator(drive)) {
            const std::string name = fs::relative(entry.path(), drive).string();
            if (name.find("QormRun-") != std::string::npos) continue;  // each run's own helper folder
            if (entry.is_directory())
                outcome.drive[name] = "<folder>";
            else if (name.find("Install Log-") == std::string::npos)  // its times differ
                outcome.drive[name] = machine_.ReadFile("C:\\" + name);
        }
        return outcome;
    }
};

TEST_P(OverlappingCopiesTest, EndAsCopiesMadeOneByOne) {
    const auto& [c, workers] = GetParam();
    // A step observer sees each line as it is written: nothing is held, nothing overlaps.
    installer::SetStepLineObserver([](const std::string&) {});
    const Outcome serial = Run(c);
    installer::SetStepLineObserver(nullptr);
    PutBack();
    installer::copystep::SetCopyWorkersForTests(workers);
    const Outcome overlapped = Run(c);
    EXPECT_EQ(overlapped.exit, serial.exit);
    EXPECT_EQ(overlapped.steps, serial.steps);
    EXPECT_EQ(overlapped.installed, serial.installed);
    EXPECT_EQ(overlapped.createdFolders, serial.createdFolders);
    EXPECT_EQ(overlapped.drive, serial.drive);
}

const std::string kDest = "C:\\Dest";

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlappingCopiesTest,
    ::testing::Combine(
        ::testing::Values(
            OverlapCase{"NewFilesInNewFolders",
                        {"Velquin.exe <TO> <PROGRAMFOLDER>", "Docs\\1.txt <TO> <PROGRAMFOLDER>\\D1\\1.txt",
                         "Docs\\2.txt <TO> <PROGRAMFOLDER>\\D2\\Deep\\2.txt", "Docs\\3.txt <TO> " + kDest + "\\3.txt",
                         "Data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data", "Docs\\4.txt <TO> <PROGRAMFOLDER>\\4.txt",
                         "Data\\*.txt <TO> " + kDest + "\\Flat"},
                        {}},
            OverlapCase{
                "NamesThatMeet",
                {"Velquin.exe <TO> <PROGRAMFOLDER>", "OVERWRITE:1",
                 // the same target twice, in two cases
                 "Docs\\1.txt <TO> " + kDest + "\\Same.txt", "Docs\\2.txt <TO> " + kDest + "\\SAME.TXT",
                 // an earlier record's target is a later one's source
                 kDest + "\\Same.txt <TO> " + kDest + "\\Copy.txt",
                 // a wildcard record over a folder earlier records write into
                 "Docs\\3.txt <TO> C:\\Setup\\Data\\Sub\\3.txt", "Data\\*.*<RECURSIVE> <TO> " + kDest + "\\Tree",
                 // a wildcard record into its own source tree
                 "Data\\*.*<RECURSIVE> <TO> C:\\Setup\\Data\\Sub\\Deep\\Again"},
                {}},
            OverlapCase{"AFileWhereALaterRecordWantsAFolder",
                        {"Velquin.exe <TO> <PROGRAMFOLDER>", "Docs\\1.txt <TO> " + kDest + "\\Data",
                         "Docs\\2.txt <TO> " + kDest + "\\Data\\2.txt", "Docs\\3.txt <TO> " + kDest + "\\3.txt"},
                        {}},
            OverlapCase{
                "UnreadableFilesLenientThenStrict",
                {"Velquin.exe <TO> <PROGRAMFOLDER>", "ERRORGENERATE:0", "Docs\\1.txt <TO> " + kDest + "\\A\\1.txt",
                 "Docs\\2.txt <TO> " + kDest + "\\B\\2.txt", "Data\\*.*<RECURSIVE> <TO> " + kDest + "\\Lenient",
                 "ERRORGENERATE:1", "Docs\\3.txt <TO> " + kDest + "\\C\\3.txt",
                 "Docs\\4.txt <TO> " + kDest + "\\D\\E\\4.txt", "Data\\*.*<RECURSIVE> <TO> " + kDest + "\\Strict"},
                {kSetup + "\\Docs\\2.txt", kSetup + "\\Docs\\4.txt", kSetup + "\\Data\\Sub\\b.txt"}},
            OverlapCase{"AnUnreadableFileInAStrictWildcardRecord",
                        {"Velquin.exe <TO> <PROGRAMFOLDER>", "Docs\\1.txt <TO> " + kDest + "\\A\\1.txt",
                         "Data\\*.*<RECURSIVE> <TO> " + kDest + "\\Strict", "Docs\\3.txt <TO> " + kDest + "\\C\\3.txt"},
                        {kSetup + "\\Data\\Sub\\Deep\\c.txt"}}),
        ::testing::Values(0, 3)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::to_string(std::get<1>(info.param)) + "Workers";
    });

// Files of several megabytes install whole, byte for byte, copied in turn and by workers.
class LargeFileCopies : public runtest::InstallRunFixture, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override { installer::copystep::SetCopyWorkersForTests(-1); }
};

// Numbered lines: a piece of the data out of its place shows.
std::string NumberedLines(std::size_t bytes) {
    std::string text;
    for (int line = 0; text.size() < bytes; ++line) text += "line " + std::to_string(line) + "\r\n";
    return text;
}

TEST_P(LargeFileCopies, InstallWholeByteForByte) {
    installer::copystep::SetCopyWorkersForTests(GetParam());
    const std::map<std::string, std::string> sources = {{"Large.bin", NumberedLines(3 << 20)},
                                                        {"Larger.bin", NumberedLines(5 << 20)}};
    for (const auto& [name, data] : sources) machine_.WriteFile(kSetup + "\\Data\\" + name, data);
    ASSERT_EQ(Prepare({runtest::ProgramInfo(),
                       {"INSTALL", {"Data\\Large.bin <TO> <PROGRAMFOLDER>", "Data\\*.bin <TO> <PROGRAMFOLDER>\\All"}}}),
              std::nullopt);
    EXPECT_EQ(Install(), std::nullopt);
    EXPECT_TRUE(machine_.ReadFile(kProgram + "\\Large.bin") == sources.at("Large.bin"));
    for (const auto& [name, data] : sources)
        EXPECT_TRUE(machine_.ReadFile(kProgram + "\\All\\" + name) == data) << name << "'s bytes differ";
    EXPECT_EQ(Installed().size(), 3u);
    EXPECT_FALSE(runtest::Holds(Log(), "unsuccessful file copy"));
}

INSTANTIATE_TEST_SUITE_P(Workers, LargeFileCopies, ::testing::Values(0, 3));

}  // namespace
