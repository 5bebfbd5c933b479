#pragma once
// What the wizard calls of the taskbar's progress, built later; defined in
// Wizard1Pending.cpp until then.

namespace installer {

void CreateTaskbarList();                           // the taskbar-list object of the wizard's button
void SetTaskbarProgress(long value, long maximum);  // the taskbar button shows value of maximum
void ClearTaskbarProgress();                        // the taskbar button shows no progress

}  // namespace installer
