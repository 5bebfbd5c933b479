#pragma once
// The forms' own resources: the message pictures (PNG data of the named types
// "WIN7QUESTION", "WIN7INFO", "XPQUESTION", "XPINFO", numbered here) and the icon group
// "APPICO1", and the wizard's JPEG "WIZARD2IMAGE" (Wizard2Image.h). The program registers
// them at start-up; tests that show forms too.

#include <string>

namespace installer::ui {

struct PngResource {  // a resource of a named type
    int type;
    int id;
};

constexpr PngResource kWin7QuestionPng{0x1001, 1};
constexpr PngResource kWin7InfoPng{0x1002, 2};
constexpr PngResource kXpQuestionPng{0x1003, 3};
constexpr PngResource kXpInfoPng{0x1004, 4};
constexpr int kAppIconId = 1;  // "APPICO1"
// The system's process status library that the installer may carry (type "PSAPIDLL").
constexpr PngResource kPsapiDll{0x1005, 6};

void RegisterFormResources();

// The PNG data of a picture type (the uninstaller carries the same pictures under its
// own ids); empty for another type.
std::string FormPng(PngResource resource);
// The program icon (a carton with an arrow) as the icon group of that id and name.
void RegisterProgramIcon(int id, const char* name);

// A passive or silent install presses the patch form's Next or the classic form's Install
// Now (SilentInstall.h).
void RegisterInstallFormTriggers();

}  // namespace installer::ui
