#pragma once
// What the install run asks of the forms above it. The forms install the hooks; until
// then (and in tests that need no form) each does nothing.

#include <functional>

namespace installer {

// Advances the wizard's progress bar by one step (its UpdateProgBar).
void SetProgressBarHook(std::function<void()> hook);

// Asks whether the running programs that hold files of the install may be ended (the
// question form InstallQuestion, modal); true for Yes. Without a hook the answer is No.
void SetCloseProgramsQuestion(std::function<bool()> hook);
bool AskToClosePrograms();

// Tells the wizard that the run begins (true) or has finished (false) making a restore
// point; it says so in its title.
void SetRestorePointNotice(std::function<void(bool making)> hook);
void TellRestorePoint(bool making);

// Tells the wizard that the run stops on a failure, before its notice: the taskbar
// button then shows no progress of a run that no longer goes on.
void SetRunStoppedNotice(std::function<void()> hook);
void TellRunStopped();

// One step of the wizard's progress bar, when the run shows progress.
void AdvanceProgressBar();
// One step whatever SHOWPROGRESSBAR says (the copy step's folder and closing ticks).
void AdvanceProgressBarAlways();

}  // namespace installer
