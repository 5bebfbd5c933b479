/*
 * Probes each port by its PortName but lists the plain name: port 10 is tested as "\\.\COM10",
 * listed as "COM10".
 */
#include "velquin/controller/SerialPortProbe.h"

#include "velquin/controller/PortName.h"
#include "win32/SerialPorts.h"

std::vector<std::string> ProbeSerialPorts() {
    std::vector<std::string> present;
    for (int port = 1; port <= kLastProbedComPort; ++port)
        if (win32::SerialPortExists(PortName(port))) present.push_back("COM" + std::to_string(port));
    return present;
}
