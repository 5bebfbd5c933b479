// Another program makes a file under a name that the installer found free and named as
// its own, before the installer makes it: the real installer is held right after each
// change it makes (FENLO_WIN32_STOP_AFTER_CHANGE's "hold") while the test, as that
// program, makes a file at the first name the run's journal names as installed that is
// still free. That file is never replaced, and neither the failing run's rollback nor,
// after a kill right after the run met it, the next installer's takes it for the run's.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CrashMachine.h"
#include "win32/Clock.h"

namespace {

using namespace crash_test;

const std::string kOthers = "another program's file";

// The first file the run's journal names as installed that is not there and was not
// there before the run (a file the run set aside is the user's): the copy the run makes
// next. Empty when there is none.
std::string NamedAndFree(const win32::TestSystem& machine) {
    std::error_code error;
    for (const auto& journal :
         std::filesystem::directory_iterator(machine.Host("C:\\ProgramData\\QormRunJournals"), error)) {
        std::set<std::string> replaced;
        std::istringstream lines(fenlo_test::ReadFileBytes(journal.path()));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("replaced ", 0) == 0) replaced.insert(line.substr(9));
            if (line.rfind("installed ", 0) != 0) continue;
            const std::string file = line.substr(10);
            if (replaced.count(file) == 0 && !std::filesystem::exists(machine.Host(file))) return file;
        }
    }
    return "";
}

struct Afterwards {
    const char* name;
    const char* limit;  // what the held run goes on with
};

class OtherProgramsFileTest : public ::testing::TestWithParam<Afterwards> {
protected:
    OtherProgramsFileTest() { clock_.SetAutoAdvance(true); }

    win32::VirtualClock clock_;
};

// The run held at every change until the next name named and free: where the other
// program makes its file, one run for each such name. The run fails on it (a strict
// copy), or is killed right after its journal's next write. The program folder is the
// other program's too, there before the run: a folder the run made is the run's, and
// its rollback empties it.
TEST_P(OtherProgramsFileTest, IsNeverTakenForTheRuns) {
    std::set<std::string> met;
    for (std::size_t passed = 0;; ++passed) {
        const SetupMachine setup;
        std::filesystem::create_directories(setup.Machine().Host(kInstalled));
        std::vector<std::string> seen;  // the names met named and free, in turn
        std::string other;
        const DWORD code = fenlo_test::RunHeldAfter(1, kInstaller, kInstall, kSetup, "", [&] {
            const std::string free = NamedAndFree(setup.Machine());
            if (free.empty() || std::find(seen.begin(), seen.end(), free) != seen.end()) return std::string("1 hold");
            seen.push_back(free);
            if (seen.size() <= passed) return std::string("1 hold");
            other = free;
            setup.Machine().WriteFile(other, kOthers);
            return std::string(GetParam().limit);
        });
        if (other.empty()) break;
        met.insert(other);
        SCOPED_TRACE(other);
        EXPECT_NE(code, 0u);
        EXPECT_TRUE(setup.Machine().ReadFile(other) == kOthers) << "replaced or removed by the run";
        // The next installer takes a killed run back first, then finds the file there.
        fenlo_test::RunAndWait(kInstall, kSetup);
        EXPECT_TRUE(setup.Machine().ReadFile(other) == kOthers) << "replaced or removed by the next run";
    }
    // The program, the tree's four files and the uninstaller's copies at least.
    EXPECT_GE(met.size(), 5u);
    RecordProperty("names", std::to_string(met.size()));
}

const Afterwards kAfterwards[] = {
    {"TheRunFails", ""},
    {"KilledRightAfter", "1 kill|QormRunJournal"},
};

INSTANTIATE_TEST_SUITE_P(Races, OtherProgramsFileTest, ::testing::ValuesIn(kAfterwards),
                         [](const ::testing::TestParamInfo<Afterwards>& info) { return std::string(info.param.name); });

}  // namespace
