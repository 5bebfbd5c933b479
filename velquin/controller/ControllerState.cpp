/*
 * Holds the single instances of the controller record and shared pointers, which start null.
 */
#include "velquin/controller/ControllerState.h"

ControllerStateRecord ControllerState;

std::atomic<CControllerLink*> Link{nullptr};
std::atomic<CFenloThread*> WorkerThread{nullptr};
std::atomic<CDialog*> BusyWindow{nullptr};
std::atomic<CWnd*> StatusField{nullptr};
