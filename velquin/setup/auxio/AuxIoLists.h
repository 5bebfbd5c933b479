#pragma once
// The ETS mode and stop input lists of the I/O Setup page, by firmware (UI-free).

#include <string>
#include <vector>

// "0 (off)" .. "5 (...)", then item 6: its name from firmware 1.41, "6 NOT
// SUPPORTET BY THIS FIRMWARE" below that when the stored mode is above 5, else none.
std::vector<std::string> EtsModeItems(double firmware, int storedMode);

// Items 0..15: 0..5 always named; from firmware 1.569989 the names of 8..13 and
// "-" for 6, 7, 14, 15; below it placeholders for 6..15.
std::vector<std::string> StopInputItems(double firmware);
