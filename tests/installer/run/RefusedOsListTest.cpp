/*
 * Checks that merging the prerequisites' refused systems into the setup's own list keeps that list
 * first, trims and upper-cases the added keywords and skips those already there.
 */
#include "installer/run/RefusedOsList.h"

#include <gtest/gtest.h>

#include "installer/settings/SetupSettings.h"

namespace {

TEST(RefusedOsListTest, EachRefusedKeywordIsAddedOnce) {
    installer::Setup = {};
    installer::Setup.NOINSTALLOS = "WINXP";
    installer::CustomPrerequisite first, second, silent;
    first.NOINSTALLOS = "win2000, WinXP";
    second.NOINSTALLOS = "WIN2000,VISTA";
    installer::Setup.CustomPrerequisites = {first, silent, second};
    installer::MergePrerequisiteNoInstallOs();
    EXPECT_EQ(installer::Setup.NOINSTALLOS, "WINXP,WIN2000,VISTA");

    // A blank list counts as empty, so the merged text starts without a space or comma.
    installer::Setup.NOINSTALLOS = " ";
    installer::Setup.CustomPrerequisites = {second};
    installer::MergePrerequisiteNoInstallOs();
    EXPECT_EQ(installer::Setup.NOINSTALLOS, "WIN2000,VISTA");
    installer::Setup = {};
}

}  // namespace
