// Removal steps that are built later, one per line; each moves out of this file when
// its step is built.
#include "uninstaller/removal/RemovalPending.h"

namespace uninstaller {

// clang-format off
void RestoreAccountRights() {}
// clang-format on

}  // namespace uninstaller
