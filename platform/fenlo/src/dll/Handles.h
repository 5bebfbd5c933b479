#pragma once
// The controller handles (VXIDs) that VXX_CreateVXID hands out. A call in
// progress keeps its link alive even when another thread frees the handle.

#include <cstdint>
#include <memory>

#include "Link.h"

namespace fenlo::dll {

using VXID = std::uint32_t;

std::uint32_t CreateHandle();
void FreeHandle(VXID handle);
std::shared_ptr<Link> FindHandle(VXID handle);  // null for an unknown handle

}  // namespace fenlo::dll
