/*
 * Gives the installer's small forms their common frame, icon and design font, and decides whether
 * they draw in a language's own font. That decision uses LanguageBaseInUse, so an unset base
 * counts as 100 and keeps the design fonts.
 */
#include "installer/ui/FormLooks.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "win32/Gdi.h"

namespace installer::ui {

void SetMessageFormLook(forms::Form& form, bool movable, bool centredOnOwner) {
    // The two centring flags are opposites, so a form is centred either on the screen or on its
    // owner.
    form.SetLook({.captionBar = true,
                  .controlBox = true,
                  .showInTaskbar = false,
                  .centred = !centredOnOwner,
                  .centredOnOwner = centredOnOwner,
                  .movable = movable});
}

int LanguageBaseInUse() { return Globals.LanguageBase == 0 ? 100 : Globals.LanguageBase; }

bool UsesLanguageFonts() {
    const int base = LanguageBaseInUse();
    // Both ends are included.
    return base >= 800 && base <= 1200;
}

void ApplyLanguageFonts(forms::Form& form, std::initializer_list<forms::Control*> controls) {
    for (forms::Control* control : controls) ApplyLanguageFont(*control, 0);
    ApplyLanguageFont(form, 0);
}

HICON ProgramIcon() { return LoadIcon(nullptr, "APPICO1"); }

forms::Font Arial(float size, bool bold) {
    forms::Font font;
    font.Name = "Arial";
    font.Size = size;
    font.Bold = bold;
    return font;
}

}  // namespace installer::ui
