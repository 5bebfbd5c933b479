// The wizard's appearance steps and the taskbar's progress that are built later, one
// per line.
#include "installer/ui/Wizard1.h"
#include "installer/ui/Wizard1Pending.h"

namespace installer {

// clang-format off
void CreateTaskbarList() {}
void SetTaskbarProgress(long, long) {}
void ClearTaskbarProgress() {}
// clang-format on

}  // namespace installer
