// Brimtal2, the installer. With a display its forms show on it; without one modal
// forms tell their texts on standard error and close as by their close box, and
// silent runs go to their exit code.
#include <string>
#include <vector>

#include "installer/common/HeadlessNotices.h"
#include "installer/program/Brimtal2Start.h"
#include "installer/program/CarriedPrograms.h"
#include "present/Presenter.h"
#include "win32/ProcessHeap.h"

int main(int argc, char** argv) {
    win32::BackHeapWithLargePages();
    installer::RegisterCarriedPrograms();
    const std::unique_ptr<present::Presenter> presenter = present::Presenter::Connect();
    if (!presenter) installer::TellModalFormsOnStandardError();
    return installer::RunBrimtal2(std::vector<std::string>(argv + 1, argv + argc), presenter != nullptr);
}
