#pragma once
// Reading the slide loader's 21 parameters (TrayvanceParameters) from the controller.

// Only on a connected slide-loader controller (type 0x500, firmware from 1.569989);
// otherwise 0 and nothing changes. The parameters are read one by one; one that
// cannot be read keeps its value.
// quiet 0 (the page's buttons): the worker is stopped, the controller identified
// anew, and the failures are listed ("Read Controller TV data: n errors" when
// ShowErrorProtocol is set); quiet 1 (the full read of all settings): none of that.
// Returns 1 when all 21 were read.
int ReadTrayvanceParameters(int quiet);
