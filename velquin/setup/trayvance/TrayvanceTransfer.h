#pragma once
// The slide loader's 21 parameters (TrayvanceParameters) read from and sent to the
// controller, one "?separ"/"!separ" exchange each.

// Only on a connected slide-loader controller (type 0x500, firmware from 1.569989);
// otherwise 0 and nothing changes. The parameters are read one by one; one that
// cannot be read keeps its value.
// quiet 0 (the page's buttons): the worker is stopped, the controller identified
// anew, and the failures are listed ("Read Controller TV data: n errors" when
// ShowErrorProtocol is set); quiet 1 (the full read of all settings): none of that.
// Returns 1 when all 21 were read.
int ReadTrayvanceParameters(int quiet);

// Sends all 21 to a slide-loader controller, each followed by "?err", after
// stopping the worker and identifying the controller; the failures are listed as
// the read lists them ("Write Controller TV data"). Parameters 19 and 20 need
// firmware 1.587: below it they are listed as not supported, which is no error.
// Returns 1 when no parameter failed.
int SendTrayvanceParameters();

// What makes a controller the slide loader's.
inline constexpr int kSlideLoaderBit = 0x100;
inline constexpr int kSlideLoaderType = 0x500;
inline constexpr double kSlideLoaderFirmware = 1.569989;
inline constexpr double kPriorityFirmware = 1.587;  // parameters 19 and 20 from this firmware on
