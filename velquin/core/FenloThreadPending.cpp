// CFenloThread: the long sequences whose routines come with their own work
// (calibration and range runs, meander and position-list runs, information, HDI and
// encoder reads, step measurement, service texts, terminal replies, firmware
// download). Until then their commands are dispatched and do nothing.
#include "velquin/core/FenloThread.h"

void CFenloThread::MoveToCenter(int) {}
void CFenloThread::ReadControllerInfo(int) {}
void CFenloThread::Calibrate(int, int) {}
void CFenloThread::RangeMeasure(int, int) {}
void CFenloThread::RunMeander() {}
void CFenloThread::RunPositionList() {}
void CFenloThread::ReadEncoderInfo(int) {}
void CFenloThread::ReadOscillationData() {}
void CFenloThread::PollHdi() {}
void CFenloThread::ReadEncoderSignals() {}
void CFenloThread::ReadServiceInfo() {}
void CFenloThread::ReadTerminalReplies(int) {}
void CFenloThread::RunFirmwareUpdate(int, int) {}
void CFenloThread::RunMultiFirmwareUpdate(int, int) {}
void CFenloThread::MeasureStepResponse(int, int) {}
