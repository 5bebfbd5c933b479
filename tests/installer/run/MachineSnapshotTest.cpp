// The snapshot that the round trips compare: a changed byte is a difference in a file of
// any size, whether the snapshot shows the file's text or only its digest.
#include "MachineSnapshot.h"

#include <gtest/gtest.h>

#include "InstallRunFixture.h"

namespace {

class MachineSnapshotTest : public runtest::InstallRunFixture {};

TEST_F(MachineSnapshotTest, OneChangedByteIsOneDifferenceWhateverTheSize) {
    const std::string file = "C:\\Data\\content.bin";
    for (const std::size_t size : {1u, 4096u, 4097u, 65536u, 65537u, 300000u}) {
        std::string content(size, 'a');
        machine_.WriteFile(file, content);
        const auto before = win32test::MachineSnapshot::Take();
        EXPECT_TRUE(before.Differences(win32test::MachineSnapshot::Take()).empty()) << size;

        for (const std::size_t at : {std::size_t{0}, size / 2, size - 1}) {
            std::string changed = content;
            changed[at] = 'b';
            machine_.WriteFile(file, changed);
            const auto lines = before.Differences(win32test::MachineSnapshot::Take());
            ASSERT_EQ(lines.size(), 1u) << size << " at " << at;
            EXPECT_EQ(lines[0].rfind("~ file " + file + ": ", 0), 0u) << lines[0].substr(0, 80);
        }
    }
}

}  // namespace
