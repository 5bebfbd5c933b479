#include "installer/run/InstallRunHooks.h"

#include "installer/run/InstallRunState.h"

namespace installer {

namespace {
std::function<void()> g_progressBar;
}  // namespace

void SetProgressBarHook(std::function<void()> hook) { g_progressBar = std::move(hook); }

void AdvanceProgressBar() {
    if (RunState.ShowProgressBar) AdvanceProgressBarAlways();
}

void AdvanceProgressBarAlways() {
    if (g_progressBar) g_progressBar();
}

}  // namespace installer
