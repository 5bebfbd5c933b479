#pragma once
// Showing the missing-requirement form for the offer in Install.Requirement*, and the
// ways out of that form that need no window: the web page, the endings. The form
// lives above the run; it hands itself in at start-up (SetMissingRequirementForm).
//
// Every ending writes "A required component, <name>, does not exist on the machine and
// was not installed. ..." as the install log's one line (once) and ends the installer.

#include <cstdint>
#include <string>

#include "win32/Types.h"

namespace installer {

// Shows the form modally; returns when it has been unloaded after a success.
using MissingRequirementFormHook = void (*)();
void SetMissingRequirementForm(MissingRequirementFormHook form);

// A download or run offer that needs an administrator where UAC cannot give one
// (Windows 6 or later, not an administrator, UacSessionClass 0) falls back to the
// web page, or without one ends with the notice "ERROR: It appears that you are not
// an administrator. ..." and exit code 30. Then the form, modally.
void ShowMissingRequirement();

// Opens RequirementWebpage64 (64-bit Windows, when set) or RequirementWebpage in the
// default browser, or in Internet Explorer for a component whose name holds "FLASH";
// nothing without an address.
void OpenRequirementPage(HWND owner);

// The web-page action: opens RequirementWebpage64 (64-bit Windows, when set) or
// RequirementWebpage in the default browser, or in Internet Explorer for a component
// whose name holds "FLASH"; then the ending with exit code 17 unless a code is set.
[[noreturn]] void OpenRequirementWebpage(HWND owner);

// The ending of a user's cancel (exit code 17) or close (17 unless a code is set).
[[noreturn]] void EndRequirementOffer(bool keepExitCode);

// The component is still missing after its download or run: message in Notice1, exit
// code 18, then the web-page action when the computer is online.
[[noreturn]] void EndStillMissing(const std::string& message, HWND owner);

}  // namespace installer
