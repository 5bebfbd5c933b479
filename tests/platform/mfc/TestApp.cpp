// The one application object of the test program, as every MFC-style program has.
#include "mfc/CWinApp.h"

CWinApp theApp("MfcTests");
