#pragma once
// Velquin's main fixture on an X display of the suite's own, with what the tests of
// the shown window share: the screen checked against the render, offline mode by a
// user's click.

#include <filesystem>
#include <string>

#include "OnScreenFixture.h"
#include "present/Png.h"
#include "velquin/app/PageObjects.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/Canvas.h"
#include "TestImages.h"

namespace velquin_present {

class VelquinOnScreen : public OnScreen<VelquinFixture> {
protected:
    // Brings the display up to date and checks that the screen holds exactly what
    // the presenter rendered; keeps the screenshot under name.
    win32::Canvas ScreenAsRendered(const std::string& name) {
        m_presenter->Update();
        const win32::Canvas shown = m_presenter->ShownPixels(MainWindow());
        const win32::Canvas screen = m_user->Screenshot(Shown(), shown.Width(), shown.Height());
        EXPECT_EQ(screen.Pixels(), shown.Pixels()) << "the screen differs from the render";
        EXPECT_TRUE(present::SavePng(screen, fenlo_test::ImagePath(name))) << name;
        return screen;
    }

    // The user saves through the chooser titled title under the name typed; whether
    // file then exists in the working folder.
    bool UserSavesThrough(HWND button, const std::string& title, const std::string& typed, const std::string& file) {
        return UserAnswersChooser(button, title, typed, [&] { return std::filesystem::exists(WorkDir() / file); });
    }

    // Offline mode (a click on the Connect page's lamp) enables the tree without a
    // controller, so that every page can be shown.
    void StartOffline() {
        UserClicks(CentreOf(PageControl(ConnectPage, IDC_CONNECT_LAMP)));
        ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(Tree()) != FALSE; })) << "offline mode did not start";
    }
};

}  // namespace velquin_present
