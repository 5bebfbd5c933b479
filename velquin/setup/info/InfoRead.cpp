// CFenloThread's read of the controller information that the Info page's polls ask for.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::ReadControllerInfo(int) {}
