// What a dropped file is, by its extension.
#include "velquin/app/DroppedFile.h"

#include <gtest/gtest.h>

#include "TestNames.h"

namespace {

// Runs ClassifyDroppedFile over a table of paths, one test to a row, and compares the kind it
// returns with the row's.
struct DropCase {
    const char* path;
    DroppedFileKind kind;
};

class DroppedFiles : public ::testing::TestWithParam<DropCase> {};

TEST_P(DroppedFiles, AreKnownByTheirExtensionInAnyCase) {
    // The path is added to a failure message because the test's name holds it only in altered
    // form.
    EXPECT_EQ(ClassifyDroppedFile(GetParam().path), GetParam().kind) << GetParam().path;
}

// The ignored rows mark the limits: the dot must belong to the file name and not to a folder,
// something must stand before it, and the whole extension must match, so "data.inixx" is not taken
// for ".ini". Names go through NameFrom since GoogleTest rejects the slashes and dots of a path.
INSTANTIATE_TEST_SUITE_P(
    DroppedFile, DroppedFiles,
    ::testing::Values(DropCase{"/home/u/Velquin.ini", DroppedFileKind::SetupIni},
                      DropCase{"/home/u/Old.INI", DroppedFileKind::SetupIni},
                      DropCase{"/home/u/stage.Vx", DroppedFileKind::VexorSetup},
                      DropCase{"/home/u/list.fpl", DroppedFileKind::PositionList},
                      DropCase{"/home/u/list.FPL", DroppedFileKind::PositionList},
                      DropCase{"/home/u/notes.txt", DroppedFileKind::Ignored},
                      DropCase{"/home/u/my.settings/plain", DroppedFileKind::Ignored},  // a dotted folder
                      DropCase{"/home/u/dir.ini/plain", DroppedFileKind::Ignored},      // ".ini/plain" too long
                      DropCase{"/home/u/data.inixx", DroppedFileKind::Ignored},         // five characters
                      DropCase{".ini", DroppedFileKind::Ignored},                       // '.' first
                      DropCase{"noextension", DroppedFileKind::Ignored}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return fenlo_test::NameFrom(info.param.path); });

}  // namespace
