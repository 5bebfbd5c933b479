// QormIntermediary: started by a link without an elevation prompt, it runs the
// scheduled task the link names and ends.
#include "installer/intermediary/IntermediaryCommand.h"
#include "installer/intermediary/RunIntermediary.h"
#include "win32/Processes.h"

int main() {
    const int code = intermediary::RunIntermediary(intermediary::CommandLineTail(GetCommandLine()));
    ExitProcess(static_cast<UINT>(code));
}
