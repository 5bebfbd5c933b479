#pragma once
// What a test library of the link tests records about the calls it gets; read by
// the tests through the exported Probe_ functions.

#include <cstdint>

namespace link_probe {

// Records a call of the entry at slot; returns 1000 + slot so that the caller
// sees which function answered.
int Record(const char* name, std::uint32_t handle, int slot);

}  // namespace link_probe
