#pragma once
// The pictures of the system icons (IDI_APPLICATION, IDI_HAND ...), 32 x 32.

#include <memory>

#include "GdiObjects.h"

namespace win32::gdi {

// A new icon record for IDI_* number id; null for an unknown number.
std::unique_ptr<Icon> MakeSystemIcon(int id);

}  // namespace win32::gdi
