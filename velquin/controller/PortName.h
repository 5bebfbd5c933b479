#pragma once
// Serial port names as the controller library opens them. Every connect (the
// Connect page, the firmware update's reconnects, the port scans) names its port
// through PortName, so that ports from COM10 on always get the device path.

#include <string>
#include <string_view>

constexpr int kLastProbedComPort = 16;  // the port list offers COM1 to COM16

// "COM1" to "COM9"; from 10 on the device path "\\.\COM10".
std::string PortName(int portNumber);

// The port number of a port list text: the digit after "COM", extended by a
// second digit when one follows ("COM3" 3, "COM12" 12). 0 when the text holds no
// "COM" followed by a number above 0.
int ComPortNumber(std::string_view comName);
