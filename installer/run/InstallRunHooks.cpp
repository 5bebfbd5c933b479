/*
 * Holds one callback for each thing the run can ask of the forms, so the run can reach them
 * without including their code. A setter replaces the earlier callback, and the matching call
 * tests for an empty one first, so setting an empty function switches that hook off again.
 */
#include "installer/run/InstallRunHooks.h"

#include "installer/run/InstallRunState.h"

namespace installer {

namespace {
std::function<void()> g_progressBar;
std::function<bool()> g_closeProgramsQuestion;
std::function<void(bool)> g_restorePointNotice;
std::function<void()> g_runStopped;
}  // namespace

void SetRunStoppedNotice(std::function<void()> hook) { g_runStopped = std::move(hook); }

void TellRunStopped() {
    if (g_runStopped) g_runStopped();
}

void SetRestorePointNotice(std::function<void(bool making)> hook) { g_restorePointNotice = std::move(hook); }

void TellRestorePoint(bool making) {
    if (g_restorePointNotice) g_restorePointNotice(making);
}

void SetCloseProgramsQuestion(std::function<bool()> hook) { g_closeProgramsQuestion = std::move(hook); }

bool AskToClosePrograms() { return g_closeProgramsQuestion && g_closeProgramsQuestion(); }

void SetProgressBarHook(std::function<void()> hook) { g_progressBar = std::move(hook); }

void AdvanceProgressBar() {
    // Read at every call, so a change of the setting during the run takes effect with the next
    // step.
    if (RunState.ShowProgressBar) AdvanceProgressBarAlways();
}

void AdvanceProgressBarAlways() {
    if (g_progressBar) g_progressBar();
}

}  // namespace installer
