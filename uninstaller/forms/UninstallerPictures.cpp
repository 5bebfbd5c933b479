/*
 * Copies the installer's four form pictures and the program icon into the program's own resources
 * under the uninstaller's ids, and draws a picture by the current look. Drawing names a picture
 * only by type and id, so RegisterUninstallerResources has to run before a form shows one. XpLook
 * is asked again at each drawing, and nothing is cached here.
 */
#include "uninstaller/forms/UninstallerPictures.h"

#include "forms/PictureBox.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/OwnResources.h"
#include "installer/ui/FormPicture.h"
#include "installer/ui/FormResources.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "win32/Gdi.h"

namespace uninstaller {

namespace {

using installer::ui::PngResource;

// The installer's pictures under the uninstaller's ids.
constexpr PngResource kWin7Question{installer::ui::kWin7QuestionPng.type, 2};
constexpr PngResource kWin7Info{installer::ui::kWin7InfoPng.type, 3};
constexpr PngResource kXpQuestion{installer::ui::kXpQuestionPng.type, 4};
constexpr PngResource kXpInfo{installer::ui::kXpInfoPng.type, 5};
constexpr int kMainSetupIconId = 1;

}  // namespace

void RegisterUninstallerResources() {
    using namespace installer::ui;
    // Each pair keeps the installer's resource type and changes only the id. For example, the XP
    // question picture's bytes come from FormPng under the installer's id and are registered under
    // 4, the id DrawFormPicture asks for.
    for (const auto& [own, installers] :
         {std::pair{kWin7Question, kWin7QuestionPng}, std::pair{kWin7Info, kWin7InfoPng},
          std::pair{kXpQuestion, kXpQuestionPng}, std::pair{kXpInfo, kXpInfoPng}})
        installer::RegisterOwnResource(own.id, own.type, FormPng(installers));
    RegisterProgramIcon(kMainSetupIconId, "MAINSETUP");
}

bool XpLook() { return Definition.Diag("FONTXP") || installer::OsInfo.OsMajorVersion < 6; }

void DrawFormPicture(forms::PictureBox& box, FormPicture picture) {
    const bool xp = XpLook();
    const PngResource resource =
        picture == FormPicture::Question ? (xp ? kXpQuestion : kWin7Question) : (xp ? kXpInfo : kWin7Info);
    installer::ui::DrawPngResource(box, resource);
}

HICON MainSetupIcon() { return LoadIcon(nullptr, "MAINSETUP"); }

}  // namespace uninstaller
