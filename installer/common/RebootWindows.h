#pragma once

namespace installer {

// Asks Windows to restart; on the NT family only when the shutdown privilege could be
// enabled in the installer's token (not when it is not assigned, error 1300).
void RebootWindows();

}  // namespace installer
