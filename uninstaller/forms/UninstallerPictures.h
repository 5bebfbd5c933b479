#pragma once
// The uninstaller's own resources: the PNG pictures "WIN7QUESTION" (id 2), "WIN7INFO"
// (3), "XPQUESTION" (4) and "XPINFO" (5), and the icon group "MAINSETUP". The program
// registers them at start-up; tests that show forms too.

#include "forms/Forward.h"
#include "win32/Types.h"

namespace uninstaller {

void RegisterUninstallerResources();

// The forms' XP look: UNINSTDIAG "FONTXP", or Windows before 6.
bool XpLook();

enum class FormPicture { Question, Information };

// The picture of the look drawn with alpha over the box's background, its border
// removed; a missing resource leaves the box empty.
void DrawFormPicture(forms::PictureBox& box, FormPicture picture);

// The icon group "MAINSETUP".
HICON MainSetupIcon();

}  // namespace uninstaller
