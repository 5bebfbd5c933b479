#pragma once
// Whether the links go to all users' locations or to the current user's, and the
// choice that moves them from one to the other.

namespace installer {

// Sets Install.LinkLocation to "ALL" or "USER" from the link records' location
// keywords. Under SHOWLINKCHANGEOPTION: a mixture of both, or no keyword at all, ends
// the installer with exit code 2.
void CheckLinkLocations();

// mode 1: every all-users location becomes its current-user twin (the only-me
// choice); mode 2: the reverse.
void ApplyLinkLocationChoice(int mode);

}  // namespace installer
