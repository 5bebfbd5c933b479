// Every file Velquin writes loads again whole: for each kind, the largest file the
// program's own writer makes (every number at its longest, every text at its field's
// length, the most rows) is read back through the reader of that kind, within the
// reader's limit. Velquin writes no command file (a user writes those), and reads no
// Terminal protocol, so neither has a limit to keep.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "velquin/operation/positionlist/PositionListFile.h"
#include "velquin/settings/EtsFileLines.h"
#include "velquin/settings/SafeFileWriter.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/StartupSettings.h"
#include "velquin/settings/VexorSetupFile.h"
#include "velquin/settings/WholeFileRead.h"
#include "velquin/setup/etscorrection/CorrectionFile.h"
#include "velquin/support/SettingsFiles.h"

namespace {

// A value longer than any field takes: a number beyond what the writer writes, a
// text beyond every field's length. Within the reader's 255 characters a line.
const std::string kLongest = "-" + std::string(200, '9');

// A setup INI file with every key of the layout at kLongest, loaded as a user loads
// one: the records then hold the longest of everything.
void LoadLongestSettings(const std::filesystem::path& folder) {
    const IniLayout& layout = SetupIniLayout();
    std::string text;
    for (const std::size_t index : layout.writeOrder) {
        const IniSection& section = layout.sections[index];
        text += section.name + "\r\n";
        for (const IniEntry& entry : section.entries)
            if (entry.apply) text += entry.key + "=" + kLongest + "\r\n";
        text += "\r\n";
    }
    const std::filesystem::path file = folder / "longest.ini";
    WriteFileBytes(file, text);
    ASSERT_TRUE(ReadSetupIni(SetupFileFormat::Velquin, file, ProgramSections::Read));
}

struct Kind {
    const char* name;
    const char* file;
    std::size_t limit;
    // Writes the largest file of the kind to path; true when written.
    std::function<bool(const std::filesystem::path&)> write;
    // Reads it back; true when it was taken whole.
    std::function<bool(const std::filesystem::path&)> read;
};

CorrectionTable LargestTable(int axis) {
    constexpr int kMostValues = 10'000;      // the controller's largest table
    constexpr int kLongestValue = -999'999;  // six digits and the sign
    const std::string reply(127, '9');       // the longest reply line
    return CorrectionTable{axis, reply, reply, reply, -1e300, -1e300, std::vector<int>(kMostValues, kLongestValue)};
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"SetupIni", "setup.ini", kMaxSetupFileBytes, [](const auto& path) { return WriteSetupIni(path); },
         [](const auto& path) {
             return ReadSetupFile(SetupFileFormat::Velquin, path, ProgramSections::Read) == SetupFileRead::Loaded;
         }},
        {"VelquinIni", "Velquin.ini", kMaxSetupFileBytes,
         [](const auto& path) { return SaveSettingsAtExit(path.parent_path()); },
         [](const auto& path) { return LoadStartupSettings(path.parent_path()) == StartupSettingsSource::SetupIni; }},
        {"VexorFile", "setup.vx", kMaxSetupFileBytes, [](const auto& path) { return ExportVxSetup(path); },
         [](const auto& path) {
             return ReadSetupFile(SetupFileFormat::Vexor, path, ProgramSections::Read) == SetupFileRead::Loaded;
         }},
        {"PositionList", "list.fpl", kMaxPositionListBytes,
         [](const auto& path) {
             const PositionCells longest{kLongest, kLongest, kLongest, kLongest};
             const std::vector<PositionCells> rows(kMaxPositionRows, longest);
             return SavePositionRows(path, rows, 4, {9, 9, 9, 9}) == SaveResult::Saved;
         },
         [](const auto& path) {
             const PositionListRead read = LoadPositionRows(path);
             return read.status == WholeFileRead::Read && !read.tooManyRows && read.rows.size() == kMaxPositionRows;
         }},
        {"CorrectionTable", "stage.cor", kMaxCorrectionFileBytes,
         [](const auto& path) {
             const std::vector<CorrectionTable> tables{LargestTable(0), LargestTable(1), LargestTable(2),
                                                       LargestTable(3)};
             return WriteTextFile(path, CorrectionFileText(3, std::string(127, '9'), tables)) ==
                    FileWriteResult::Written;
         },
         [](const auto& path) {
             std::string content;
             if (ReadWholeFile(path, content, kMaxCorrectionFileBytes) != WholeFileRead::Read) return false;
             const CorrectionPlan plan = PlanCorrectionText(content, 3);
             return plan.fault.empty() && plan.steps.size() > 4 * 10'000;
         }},
    };
    return kinds;
}

class LargestFiles : public ::testing::TestWithParam<std::size_t> {
protected:
    LargestFiles() { SetDefaults(); }
    ~LargestFiles() override { SetDefaults(); }

    TemporaryFolder m_folder{"largest-files"};
};

TEST_P(LargestFiles, TheLargestFileOfEachKindLoadsAgainWhole) {
    const Kind& kind = Kinds()[GetParam()];
    ASSERT_NO_FATAL_FAILURE(LoadLongestSettings(m_folder.Path()));
    const std::filesystem::path file = m_folder / kind.file;
    ASSERT_TRUE(kind.write(file));
    const std::uintmax_t size = std::filesystem::file_size(file);
    EXPECT_LE(size, kind.limit) << "the largest file written is " << size << " bytes";
    EXPECT_TRUE(kind.read(file)) << "a file of " << size << " bytes did not load";
}

INSTANTIATE_TEST_SUITE_P(EachKind, LargestFiles, ::testing::Range<std::size_t>(0, Kinds().size()),
                         [](const auto& info) { return std::string(Kinds()[info.param].name); });

}  // namespace
