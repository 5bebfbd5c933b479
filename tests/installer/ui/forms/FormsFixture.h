#pragma once
// The installer's forms on a fresh emulated machine: every installer-wide value back at
// its program-start value, the string table and the forms' resources registered, no
// scripted answers. Helpers read a shown form as the user sees it.

#include <gtest/gtest.h>

#include <string>

#include "FormWindows.h"
#include "forms/Units.h"
#include "installer/common/InstallFormState.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/common/StringTable.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormResources.h"
#include "present/Renderer.h"
#include "win32/Canvas.h"
#include "win32/Clock.h"
#include "win32/Resources.h"
#include "win32/TestDriver.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace installertest {

class FormsFixture : public ::testing::Test {
protected:
    FormsFixture() {
        installer::ResetInstallerGlobals();
        installer::Setup = {};
        installer::Install = {};
        installer::OsInfo.OsMajorVersion = 6;
        installer::RegisterInstallerStrings();
        installer::ui::RegisterFormResources();
        win32test::ResetModals();
    }
    ~FormsFixture() override {
        win32test::ResetModals();
        win32test::ResetThread();
        installer::ForgetOwnResources();
        forms::SetTwipsPerPixel(15);
    }

    static RECT PlaceOf(HWND control) { return fenlo_test::PlaceOf(control); }
    static SIZE SizeOf(HWND window) { return fenlo_test::SizeOf(window); }
    static SIZE ClientSizeOf(HWND window) {
        RECT r{};
        GetClientRect(window, &r);
        return SIZE{r.right, r.bottom};
    }
    static win32::Canvas ClientRender(HWND window, POINT& clientOrigin) {
        return fenlo_test::ClientRender(window, clientOrigin);
    }

    win32::VirtualClock clock_;
    win32::TestSystem machine_;
};

}  // namespace installertest
