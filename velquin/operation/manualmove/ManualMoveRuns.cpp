// CFenloThread's runs that the Manual Move page starts: centring, calibration and range measurement.
// Commands reach these from the worker's dispatcher; until the runs are built they
// end at once.
#include "velquin/controller/FenloThread.h"

void CFenloThread::MoveToCenter(int) {}
void CFenloThread::Calibrate(int, int) {}
void CFenloThread::RangeMeasure(int, int) {}
