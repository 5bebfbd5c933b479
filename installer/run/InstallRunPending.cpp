// Steps of the install run that are built later, one per line; each moves out of this
// file when its step is built.
#include "installer/run/InstallRunPending.h"

namespace installer {

// clang-format off
void PrepareNoUacTasks() {}
void PointNoUacLinks() {}
// clang-format on

}  // namespace installer
