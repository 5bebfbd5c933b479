// CFenloThread's firmware downloads, started by the Firmware Update page.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::RunFirmwareUpdate(int, int) {}
void CFenloThread::RunMultiFirmwareUpdate(int, int) {}
