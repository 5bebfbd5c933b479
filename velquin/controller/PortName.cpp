/*
 * Converts port numbers to names the library can open, and port list texts back to numbers.
 */
#include "velquin/controller/PortName.h"

std::string PortName(int portNumber) {
    const std::string name = "COM" + std::to_string(portNumber);
    return portNumber < 10 ? name : "\\\\.\\" + name;
}

int ComPortNumber(std::string_view comName) {
    const std::size_t at = comName.find("COM");
    if (at == std::string_view::npos) return 0;
    // Gives -1 past the end as well, so "COM3" stays 3.
    const auto digit = [&](std::size_t i) {
        return i < comName.size() && comName[i] >= '0' && comName[i] <= '9' ? comName[i] - '0' : -1;
    };
    int number = digit(at + 3);
    if (number < 0) return 0;
    if (const int second = digit(at + 4); second >= 0) number = number * 10 + second;
    return number;
}
