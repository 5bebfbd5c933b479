#pragma once
// The installer's forms on a fresh emulated machine: every installer-wide value back at
// its program-start value, the string table and the forms' resources registered, no
// scripted answers. Helpers read a shown form as the user sees it.

#include <gtest/gtest.h>

#include <string>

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

    // The place of a control in its dialog's client area, in pixels.
    static RECT PlaceOf(HWND control) {
        RECT r{};
        GetWindowRect(control, &r);
        POINT origin{0, 0};
        ClientToScreen(GetParent(control), &origin);
        return RECT{r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y};
    }
    static SIZE SizeOf(HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    static SIZE ClientSizeOf(HWND window) {
        RECT r{};
        GetClientRect(window, &r);
        return SIZE{r.right, r.bottom};
    }
    // A window drawn as the presenter shows it, from the top-left of its client area.
    static win32::Canvas ClientRender(HWND window, POINT& clientOrigin) {
        RECT w{};
        GetWindowRect(window, &w);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        clientOrigin = POINT{origin.x - w.left, origin.y - w.top};
        return present::RenderWindow(window);
    }

    win32::VirtualClock clock_;
    win32::TestSystem machine_;
};

}  // namespace installertest
