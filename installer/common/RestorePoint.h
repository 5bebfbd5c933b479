#pragma once
// The System Restore point around an install: one at a time.

#include <cstdint>
#include <string>

namespace installer {

extern std::uint32_t RestorePointSequence;  // of the point begun here; 0 when none is open
extern std::uint32_t MadeRestorePoint;      // of the point this process made, open or finished; 0 when none

// False at once while one is open; true when the point was begun.
bool BeginRestorePoint(const std::string& description, int type);
// Finishes the open point (RestorePointSequence back to 0 whatever the outcome).
bool EndRestorePoint();
// Removes the point this process made, open or finished (nothing when none).
void CancelRestorePoint();

}  // namespace installer
