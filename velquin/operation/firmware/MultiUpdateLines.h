#pragma once
// The result lines of the multi-controller update: what the port scan found on
// each port, and how its update ended. Versions are written "%lf" with the
// trailing '0' characters of the line removed (1.500000 shows as 1.5).

#include <string>

// "COM3: ---" when nothing was identified; "COM3: FENLO mini v1.5" for a
// compatible controller; "[COM3: FENLO mini] v1.5" for one that is not.
std::string ScanResultLine(int port, int type, double version, bool compatible, int language);

// The word for RunFirmwareUpdate's result code: "UPD.ERR!" for 1, "INI ERR!" for
// 2 and 3, "OK" for 0 and 4, and for 5 (version unread) "OK" when the
// re-identification found a version above 1.01, else "ERR!".
const char* UpdateResultWord(int result, double versionNow);

// "COM3: OK --> FENLO mini v1.61".
std::string UpdateResultLine(const std::string& port, const char* word, int type, double version, int language);
