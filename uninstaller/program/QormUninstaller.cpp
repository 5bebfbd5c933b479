// QormUninstaller, the uninstaller. With a display its forms show on it; without one its
// messages are told on standard error, an interactive start ends as by the start form's
// close box and "/AUTO" runs to its end.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "installer/common/HeadlessNotices.h"
#include "present/Presenter.h"
#include "uninstaller/program/CarriedAclHelper.h"
#include "uninstaller/start/ProgramStart.h"

int main(int argc, char** argv) {
    uninstaller::RegisterCarriedAclHelper();
    int code = 0;
    {
        const std::unique_ptr<present::Presenter> presenter = present::Presenter::Connect();
        if (!presenter) installer::TellModalFormsOnStandardError();
        code = uninstaller::RunQormUninstaller(std::vector<std::string>(argv + 1, argv + argc), presenter != nullptr);
    }
    // The first copy ends while the copy it started still runs, watched by a thread of
    // the platform layer: the process ends as a Windows process does, without tearing
    // down the statics that thread still reads.
    std::quick_exit(code);
}
