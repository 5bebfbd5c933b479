// CFenloThread's step measurement for the Move scope page.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::MeasureStepResponse(int, int) {}
