#include "installer/run/InstallRunHooks.h"

#include "installer/run/InstallRunState.h"

namespace installer {

namespace {
std::function<void()> g_progressBar;
std::function<bool()> g_closeProgramsQuestion;
}  // namespace

void SetCloseProgramsQuestion(std::function<bool()> hook) { g_closeProgramsQuestion = std::move(hook); }

bool AskToClosePrograms() { return g_closeProgramsQuestion && g_closeProgramsQuestion(); }

void SetProgressBarHook(std::function<void()> hook) { g_progressBar = std::move(hook); }

void AdvanceProgressBar() {
    if (RunState.ShowProgressBar) AdvanceProgressBarAlways();
}

void AdvanceProgressBarAlways() {
    if (g_progressBar) g_progressBar();
}

}  // namespace installer
