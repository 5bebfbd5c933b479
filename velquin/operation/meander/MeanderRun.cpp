// CFenloThread's meander run, started by the Meander page.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::RunMeander() {}
