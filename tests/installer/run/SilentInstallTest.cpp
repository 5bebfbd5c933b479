// The start of a passive or silent install on the forms that the modes name.
#include "installer/run/SilentInstall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SilentInstall, EachModeDrivesItsForm) {
    std::string pressed;
    installer::SetSilentInstallForms({[&] { pressed += "Next;"; }, [&] { pressed += "InstallNow;"; }});
    for (std::int16_t mode : {0, 1, 2, 3, 4, 5, -1}) installer::RunSilentInstall(mode);
    EXPECT_EQ(pressed, "Next;InstallNow;InstallNow;InstallNow;");

    // Forms that are not there yet are not pressed.
    installer::SetSilentInstallForms({});
    installer::RunSilentInstall(1);
    installer::RunSilentInstall(4);
    EXPECT_EQ(pressed, "Next;InstallNow;InstallNow;InstallNow;");
}

}  // namespace
