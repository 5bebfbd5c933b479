// CFenloThread's poll of the hand-input devices for the HDI devices page.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::PollHdi() {}
