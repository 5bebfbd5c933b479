// Forms the start form reaches that are built later, one per line.
#include "installer/ui/StartFormPending.h"

namespace installer {

// clang-format off
void ShowPatchForm() {}
// clang-format on

}  // namespace installer
