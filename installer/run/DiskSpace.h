#pragma once
// Whether the program drive lacks the space that HD: requires. A shortage is told
// (Notice1, or the silent error file in silent mode) and ends a passive or silent
// install with exit code 14; an interactive caller lets the user choose again.

namespace installer {

// True when the drive of Install.ProgramPath is too small.
bool CheckDiskSpace();

}  // namespace installer
