/*
 * Keeps one set of form callbacks; installing another replaces the whole set, hooks left empty
 * included.
 */
#include "uninstaller/state/FormHooks.h"

namespace uninstaller {

namespace {
UninstallerForms installed;
}

void SetUninstallerForms(UninstallerForms forms) { installed = std::move(forms); }

const UninstallerForms& Forms() { return installed; }

}  // namespace uninstaller
