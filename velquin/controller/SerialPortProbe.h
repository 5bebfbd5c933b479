#pragma once
// Which of the ports COM1 to COM16 exist, for the Connect page's port list. A
// port that exists but is in use counts as present.

#include <string>
#include <vector>

// The names "COM1" ... "COM16" of the ports that exist, in ascending order; each
// is probed under the name the library would open (PortName).
std::vector<std::string> ProbeSerialPorts();
