/*
 * Checks the folder that one run creates under the temp folder for its helper programs, and how
 * the download helper gets into it. RunHelperFolder creates the folder on its first call and
 * returns the same path afterwards, and the exit path's clean-up deletes it with its contents.
 * PlaceDownloadHelper puts the helper there, from the program's own resources if they carry one,
 * else from the setup folder. Files that others left in the temp folder are neither used nor
 * removed.
 */
#include "installer/common/RunHelperFolder.h"

#include <filesystem>

#include "RunFixture.h"
#include "installer/common/DownloadHelper.h"
#include "installer/common/InstallLog.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "win32/Threads.h"

namespace {

class RunHelperFolderTest : public runtest::RunFixture {
protected:
    RunHelperFolderTest() { installer::Folders.TempFolder = "C:\\Temp"; }
    // Runs before the base destructor resets the installer-wide values.
    ~RunHelperFolderTest() override { installer::DeleteRunHelperFolder(); }
    bool Exists(const std::string& path) const { return std::filesystem::exists(machine_.Host(path)); }
    win32::TestSystem machine_;
};

TEST_F(RunHelperFolderTest, MakesAFreshFolderAndLeavesWhatOthersPlacedAlone) {
    // Someone prepared the first name with a program in it.
    const std::string planted = "C:\\Temp\\QormRun-" + std::to_string(GetCurrentProcessId()) + "-0";
    // For process 1234 the name is "C:\Temp\QormRun-1234-0". Being taken, it must be passed over
    // and not reused.
    machine_.WriteFile(planted + "\\QormAnimSupport.exe", "planted");
    const std::string folder = installer::RunHelperFolder();
    EXPECT_NE(folder, planted);
    EXPECT_EQ(folder.rfind("C:\\Temp\\QormRun-", 0), 0u) << folder;
    EXPECT_TRUE(Exists(folder));
    EXPECT_EQ(installer::RunHelperFolder(), folder);  // one per run
    machine_.WriteFile(folder + "\\QormIU.exe", "helper");

    installer::DeleteTemporaryHelperFiles();  // as the exit path does
    EXPECT_FALSE(Exists(folder));
    EXPECT_EQ(machine_.ReadFile(planted + "\\QormAnimSupport.exe"), "planted");
}

TEST_F(RunHelperFolderTest, WithoutATempFolderThereIsNone) {
    installer::Folders.TempFolder.clear();
    // An empty text tells callers that there is no folder.
    EXPECT_EQ(installer::RunHelperFolder(), "");
}

TEST_F(RunHelperFolderTest, TheDownloadHelperComesFromTheResourcesOrTheSetupFolderIntoThisRunsFolder) {
    machine_.WriteFile("C:\\Temp\\QormIU.exe", "planted");
    installer::Globals.SetupFolder = "C:\\Setup\\";
    installer::PlaceDownloadHelper();
    const std::string helper = installer::DownloadHelperPath();
    EXPECT_EQ(helper, installer::RunHelperFolder() + "\\QormIU.exe");
    EXPECT_FALSE(Exists(helper)) << "none carried, none beside the setup";

    // Beside the setup the file has a different name from the one it gets in the run folder.
    machine_.WriteFile("C:\\Setup\\QormInternetUpdater.exe", "from the setup");
    installer::PlaceDownloadHelper();
    EXPECT_EQ(machine_.ReadFile(helper), "from the setup");

    // A carried resource wins over the setup's file and replaces the copy already placed.
    installer::RegisterOwnResource(installer::DOWNLOAD_HELPER_RESOURCE, installer::RT_RCDATA_TYPE, "carried");
    installer::PlaceDownloadHelper();
    EXPECT_EQ(machine_.ReadFile(helper), "carried");
    installer::ForgetOwnResources();
}

}  // namespace
