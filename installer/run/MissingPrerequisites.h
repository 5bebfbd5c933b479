#pragma once
// The failed custom prerequisites after their evaluation: each is supplied through
// the missing-requirement form, kept for the install (its own installer programs,
// RUNFILE without RUNFILENOW) or ends the installer. A prerequisite that needs others
// (REQUIRES) carries the failed ones along in its own offer where it can (their
// download names, their installer programs before its own); they are evaluated again
// once it has been supplied, and one still missing ends the installer.

namespace installer {

// At start-up, after the evaluation of every prerequisite: returns when each failed
// one has been supplied or kept for the install; otherwise the installer has ended
// (17 nothing to offer, 18 still missing, 19 an installer program did not start, 30
// administrator rights needed).
void HandleMissingPrerequisites();

// During the install: runs the installer programs kept for it, logging each, and
// evaluates their prerequisites again; ends the installer with 19 when the last
// program of one did not start and with 18 when a component is still missing.
void RunPreinstallPrerequisites();

}  // namespace installer
