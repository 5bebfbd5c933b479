#pragma once
// What the installer's small forms share: their frame, the Far-East and Cyrillic
// language fonts, their icons and VB's design fonts.

#include <initializer_list>

#include "forms/Font.h"
#include "forms/Forward.h"
#include "win32/Types.h"

namespace installer::ui {

// Fixed single border with a close box and no minimise or maximise box, centred on the
// screen, no task-bar button.
void SetMessageFormLook(forms::Form& form, bool movable = true, bool centredOnOwner = false);

// The language base in use (0 counts as 100, English).
int LanguageBaseInUse();
// Language bases 800 to 1200 (Japanese to Russian) draw in their language's font.
bool UsesLanguageFonts();
// ApplyLanguageFont with sizes kept on each control and on the form.
void ApplyLanguageFonts(forms::Form& form, std::initializer_list<forms::Control*> controls);

// The program icon (icon group "APPICO1"), which the install form and the message
// forms show.
HICON ProgramIcon();

// Arial in points, bold or not: the forms' design fonts.
forms::Font Arial(float size, bool bold = false);

}  // namespace installer::ui
