// CFenloThread's encoder reads for the encoder signal page.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::ReadEncoderInfo(int) {}
void CFenloThread::ReadOscillationData() {}
void CFenloThread::ReadEncoderSignals() {}
