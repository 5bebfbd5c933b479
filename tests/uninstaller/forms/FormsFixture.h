/*
 * Brings the uninstaller's and installer's global state to one known starting point before a case
 * and clears it again afterwards. The constructor first resets that state, then registers texts
 * and forms, and then writes the language, temp folder and program name which the forms show. The
 * destructor unloads the forms that are still loaded before it takes away their hooks and resets
 * the globals. Test classes derive from the fixture and share its static helpers for running code
 * that may end the program and for placing, measuring and rendering windows.
 */
#pragma once
// The uninstaller's forms on a test machine (Windows 7 with ClearType, English,
// "Velquin 1.62" read from its definition file) with the forms' resources and texts
// registered. Every form is unloaded after a case.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FormWindows.h"
#include "forms/Form.h"
#include "forms/Units.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/ExitInstaller.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/settings/SystemFacts.h"
#include "present/Renderer.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/forms/InstallForms.h"
#include "uninstaller/forms/Notice2Form.h"
#include "uninstaller/forms/SysBackupFiles.h"
#include "uninstaller/forms/UninstQuestion.h"
#include "uninstaller/forms/UninstallComplete.h"
#include "uninstaller/forms/UninstallRemainConfirm.h"
#include "uninstaller/forms/UninstallRemainingFiles.h"
#include "uninstaller/state/FormHooks.h"
#include "uninstaller/state/Notice2.h"
#include "uninstaller/state/UninstallerState.h"
#include "uninstaller/texts/UninstallerStrings.h"
#include "win32/Canvas.h"
#include "win32/Clock.h"
#include "win32/TestDriver.h"
#include "win32/TestSystem.h"
#include "win32/Window.h"

namespace uninstalltest {

class FormsFixture : public ::testing::Test {
protected:
    FormsFixture() {
        clock_.SetAutoAdvance(true);
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
        installer::ResetInstallerGlobals();
        installer::GetOsVersionInfo("");  // Windows 7
        installer::DisplayStates.ClearTypeOn = true;
        uninstaller::RegisterUninstallerStrings();
        uninstaller::InstallUninstallerForms();
        uninstaller::State.LanguageBase = 100;
        uninstaller::State.TempFolder = "C:\\Users\\User\\AppData\\Local\\Temp";
        uninstaller::Definition.NAME = "Velquin";
        // Carries its own leading space; the texts the cases expect read "Velquin 1.62", with one
        // space between name and version.
        uninstaller::Definition.VERSION = " 1.62";
        win32test::ResetModals();
    }
    ~FormsFixture() override {
        for (forms::Form* form : std::initializer_list<forms::Form*>{
                 &uninstaller::UninstQuestion(), &uninstaller::UninstallComplete(),
                 &uninstaller::UninstallRemainingFiles(), &uninstaller::UninstallRemainConfirm(),
                 &uninstaller::SysBackupFiles(), &uninstaller::Notice2()})
            if (form->Loaded()) form->Unload();
        uninstaller::SetNotice2Form(nullptr);
        uninstaller::SetUninstallerForms({});
        win32test::ResetModals();
        win32test::ResetThread();
        installer::ForgetOwnResources();
        // The cases turn twips into pixels with this ratio, as in 1980 / 15 = 132.
        forms::SetTwipsPerPixel(15);
        uninstaller::ResetUninstallerState();
        uninstaller::Definition = {};
        installer::ResetInstallerGlobals();
    }

    // Empty when body returns normally, otherwise the exit code with which it ended the program.
    static std::optional<int> Run(const std::function<void()>& body) { return installer::RunUntilExit(body); }

    static RECT PlaceOf(HWND control) { return fenlo_test::PlaceOf(control); }
    static SIZE SizeOf(HWND window) { return fenlo_test::SizeOf(window); }
    // Drawn after its pending paints.
    static win32::Canvas ClientRender(HWND window, POINT& clientOrigin) {
        UpdateWindow(window);
        // Callers add clientOrigin to a place in the client area before they read a pixel from the
        // canvas.
        return fenlo_test::ClientRender(window, clientOrigin);
    }

    // Members are built before the constructor's body and destroyed after the destructor's, so the
    // forms load and unload while clock and machine exist.
    win32::VirtualClock clock_;
    win32::TestSystem machine_;
};

}  // namespace uninstalltest
