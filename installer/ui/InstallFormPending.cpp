// Forms and steps the install form reaches that are built later, one per line.
#include "installer/ui/InstallFormPending.h"

namespace installer {

// clang-format off
void ShowDisclaimer() {}
// clang-format on

}  // namespace installer
