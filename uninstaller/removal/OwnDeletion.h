#pragma once
// The working copy's end: the running program file is deleted at the next restart,
// unless its folder holds the after-restart list named after it ("Qormregisf-" + name
// + ".dat"), whose pass deletes it then. The first copy of a relaunch never deletes
// itself: it is the program folder's uninstaller; nor does a run started by another
// uninstall ("/RUNFROMUN"): it runs in that one's copy, which is deleted once.

namespace uninstaller {

void ScheduleOwnDeletion();

}  // namespace uninstaller
