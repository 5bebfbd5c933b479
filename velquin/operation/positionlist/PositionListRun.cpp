// CFenloThread's position-list run, started by the Position List page.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::RunPositionList() {}
