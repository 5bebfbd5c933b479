// Every file Velquin writes for the user, on a disk that fails: the file cannot be
// created, the disk fills partway, or the finished file may not replace the old
// one. Each writer reports the failure, the old file stays whole and no
// temporary file is left behind.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "velquin/operation/terminal/TerminalCommands.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/TrayvanceParameters.h"
#include "velquin/settings/VexorSetupFile.h"
#include "velquin/setup/ets/EtsFile.h"
#include "velquin/setup/trayvance/TrayvanceFile.h"
#include "velquin/support/SettingsFiles.h"

namespace {

struct Writer {
    const char* name;
    const char* file;
    std::function<bool(const std::string& path)> write;  // true: written
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"SetupIni", "Velquin.ini", [](const std::string& path) { return WriteSetupIni(path); }},
        {"VexorExport", "setup.vx", [](const std::string& path) { return ExportVxSetup(path); }},
        {"TextFile", "list.fpl",
         [](const std::string& path) { return SaveTextFile(path, std::string(5000, 'x')) == SaveResult::Saved; }},
        {"TrayvanceFile", "loader.tv",
         [](const std::string& path) { return SaveTrayvanceFile(path, TrayvanceParameters) == SaveResult::Saved; }},
        {"EtsFile", "stage.ets",
         [](const std::string& path) {
             return WriteEtsFile(path, EtsSlotRecordsOf(0), false) == FileWriteResult::Written;
         }},
        {"TerminalProtocol", "protocol.txt",
         [](const std::string& path) {
             return WriteProtocolFile(path, std::vector<std::string>(100, "?pos --> 1 2 3")) == ProtocolSave::Saved;
         }},
    };
    return writers;
}

struct Fault {
    const char* name;
    DiskFault fault;
    std::size_t bytesBeforeFull;
};

constexpr Fault kFaults[] = {
    {"CannotCreate", DiskFault::CannotCreate, 0},
    {"DiskFullAtOnce", DiskFault::DiskFull, 0},
    {"DiskFullPartway", DiskFault::DiskFull, 100},
    {"RenameRefused", DiskFault::RenameRefused, 0},
};

class DiskFaultTest : public ::testing::TestWithParam<std::tuple<std::size_t, Fault>> {
protected:
    DiskFaultTest() { SetDefaults(); }
    ~DiskFaultTest() override { InjectDiskFault(DiskFault::None); }

    TemporaryFolder m_folder{"disk-fault"};
};

TEST_P(DiskFaultTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    const Writer& writer = Writers()[std::get<0>(GetParam())];
    const Fault& fault = std::get<1>(GetParam());
    const std::string path = (m_folder / writer.file).string();
    const std::string old = "the user's old file\r\nkept whole\r\n";
    WriteFileBytes(path, old);

    InjectDiskFault(fault.fault, fault.bytesBeforeFull);
    EXPECT_FALSE(writer.write(path));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The same write on a sound disk replaces the file.
    InjectDiskFault(DiskFault::None);
    EXPECT_TRUE(writer.write(path));
    EXPECT_NE(ReadFileBytes(path), old);
}

INSTANTIATE_TEST_SUITE_P(EveryUserFile, DiskFaultTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Writers().size()),
                                            ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(Writers()[std::get<0>(info.param)].name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A file too small to reach the point where the disk fills is written whole.
TEST(DiskFault, AFileThatFitsIsWritten) {
    const TemporaryFolder folder("disk-fault");
    InjectDiskFault(DiskFault::DiskFull, 10);
    EXPECT_EQ(SaveTextFile(folder / "small.txt", "0123456789"), SaveResult::Saved);
    EXPECT_EQ(SaveTextFile(folder / "large.txt", "0123456789A"), SaveResult::WriteFailed);
    InjectDiskFault(DiskFault::None);
    EXPECT_EQ(ReadFileBytes(folder / "small.txt"), "0123456789");
    EXPECT_FALSE(std::filesystem::exists(folder / "large.txt"));
}

}  // namespace
