// CFenloThread's reads for the Command Terminal page: service texts and command replies.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::ReadServiceInfo() {}
void CFenloThread::ReadTerminalReplies(int) {}
