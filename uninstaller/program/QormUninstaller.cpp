// QormUninstaller, the uninstaller. With a display its forms show on it; without one an
// interactive start ends as by the start form's close box and "/AUTO" runs to its end.
#include <memory>
#include <string>
#include <vector>

#include "present/Presenter.h"
#include "uninstaller/start/ProgramStart.h"

int main(int argc, char** argv) {
    const std::unique_ptr<present::Presenter> presenter = present::Presenter::Connect();
    return uninstaller::RunQormUninstaller(std::vector<std::string>(argv + 1, argv + argc));
}
