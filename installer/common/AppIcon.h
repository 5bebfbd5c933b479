#pragma once
// The form's big icon on the program's hidden top-level owner window, so that the task
// bar and the task switcher show it. The installer's start form and the uninstaller's
// forms call it once their window exists.

#include "forms/Forward.h"

namespace installer {

// The form's big icon, or the Windows logo icon when it has none, becomes the big icon
// of the last window of its owner chain. True when that window then reports this
// icon; false (nothing changed) for a form that is not loaded or has no owner.
bool SetAppIcon(forms::Form& form);

}  // namespace installer
