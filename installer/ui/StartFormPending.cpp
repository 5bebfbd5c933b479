// Forms and sounds the start form reaches that are built later, one per line.
#include "installer/ui/StartFormPending.h"

namespace installer {

// clang-format off
void PlayAudio() {}
// clang-format on

}  // namespace installer
