#pragma once
// Showing an uninstaller form in front of the other programs' windows (the uninstaller
// often starts behind the window that started it).

#include "forms/Forward.h"

namespace uninstaller {

// Before Windows 5 the form is simply shown. Else: with centre the form goes to the
// middle of the screen, shows with showCommand (SW_ values); bringToFront makes it
// top-most and at once not (so it comes to the front without staying there), stayOnTop
// keeps it top-most. The form is loaded first when it is not.
void ShowFormOnTop(forms::Form& form, bool bringToFront, bool stayOnTop, bool centre, int showCommand);

// The form's window in the middle of the screen: (screen size - form size) / 2 both ways.
void CentreForm(forms::Form& form);

}  // namespace uninstaller
