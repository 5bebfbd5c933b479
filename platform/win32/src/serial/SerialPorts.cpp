/*
 * Turns a text setting into a sorted list of COM ports, some with a simulated controller behind
 * them, and answers lookups in it. The first query reads and parses the setting, and later ones
 * use the kept list until ResetSerialPorts makes the next query read again. SetSerialPorts puts a
 * ready list in its place. The list, the folder and the loaded flag share one mutex, and queries
 * return copies, so a caller holds no reference into the list while another thread replaces it.
 */
#include "win32/SerialPorts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>

namespace win32 {
namespace {

constexpr const char* kDefaultSetting = "COM1=FENLO-PCIE,1.6,4";
constexpr const char* kSettingFile = "fenlo-ports.txt";

// Guards g_ports, g_loaded and g_folder.
std::mutex g_mutex;
std::vector<SerialPortSpec> g_ports;
bool g_loaded = false;
// Empty after SetSerialPorts or when the working directory cannot be read; SerialPortHold::Take
// then makes no lock file.
std::string g_folder;  // SerialPortsFolder()

// The result points into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string ReadUserSetting() {
    // A variable set to nothing counts as unset, and the file is tried next.
    if (const char* env = std::getenv("FENLO_PORTS"); env && *env) return env;
    std::ifstream file(kSettingFile);
    // A file that opens but is empty gives an empty setting and so no ports; the default serves
    // only when no file opens.
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    return kDefaultSetting;
}

// Must be called with g_mutex held.
void LoadLocked() {
    if (g_loaded) return;
    g_ports = ParseSerialPortSetting(ReadUserSetting());
    // With an error code, a working directory that cannot be read gives an empty path instead of
    // an exception.
    std::error_code error;
    g_folder = std::filesystem::current_path(error).string();
    g_loaded = true;
}

// The n of a fault word "<prefix><n>" (prefix "hang-after=", say); nothing for
// another word or a bad n.
std::optional<int> FaultCount(std::string_view word, std::string_view prefix) {
    if (!word.starts_with(prefix)) return std::nullopt;
    word.remove_prefix(prefix.size());
    // Nine digits at most stay below the limit of int, so stoi cannot throw here.
    if (word.empty() || word.size() > 9 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoi(std::string(word));
}

// The first four fields go by position, the rest are words in any order: "FENLO-PCIE,1.6,4" gives
// that model, firmware 1.6 and 4 axes. One bad field rejects the whole controller.
std::optional<SimulatedControllerSpec> ParseController(std::string_view text) {
    SimulatedControllerSpec spec;
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in{std::string(text)};
    while (std::getline(in, field, ',')) fields.emplace_back(Trim(field));
    if (!fields.empty()) spec.model = fields[0];
    try {
        // An empty number field keeps the default of the spec, so "X,,2" sets only the model and
        // the axes.
        if (fields.size() > 1 && !fields[1].empty()) spec.firmware = std::stod(fields[1]);
        if (fields.size() > 2 && !fields[2].empty()) spec.axis_count = std::stoi(fields[2]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (fields.size() > 3) spec.ets_slots = fields[3];
    if (spec.ets_slots.find_first_not_of("0123") != std::string::npos) return std::nullopt;
    for (std::size_t n = 4; n < fields.size(); ++n) {
        if (fields[n] == "slideloader")
            spec.slide_loader = true;
        else if (fields[n] == "multiio")
            spec.multi_io_card = true;
        else if (const auto calls = FaultCount(fields[n], "hang-after="))
            spec.hang_after_calls = *calls;
        else if (const auto code = FaultCount(fields[n], "stop-error="))
            spec.stop_error = *code;
        else
            return std::nullopt;
    }
    if (spec.axis_count < 1 || spec.axis_count > 4 || spec.firmware <= 0) return std::nullopt;
    return spec;
}

}  // namespace

// Returns 0 for anything that is no port name, so COM0 counts as none. "\\.\COM12" loses its
// four-character prefix and gives 12.
int SerialPortNumber(std::string_view name) {
    if (name.starts_with("\\\\.\\")) name.remove_prefix(4);
    if (name.size() < 4) return 0;
    for (int i = 0; i < 3; ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return 0;
    int number = 0;
    for (char c : name.substr(3)) {
        // The check comes before the multiplication, so the largest number is 9999: at a fifth
        // digit "COM10000" already stands at 1000 and is refused.
        if (!std::isdigit(static_cast<unsigned char>(c)) || number > 999) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::vector<SerialPortSpec> ParseSerialPortSetting(std::string_view text) {
    std::vector<SerialPortSpec> ports;
    // A comment runs to the end of its line, ';' in it included.
    std::string entries;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        // Each line is cut at its '#' and closed with ';', so line ends and semicolons both
        // separate entries: "COM1 # a;b", a line end and "COM2" become "COM1 ;COM2;".
        entries += rest.substr(0, std::min(rest.find('#'), end));
        entries += ';';
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::istringstream in(entries);
    std::string entry;
    while (std::getline(in, entry, ';')) {
        const std::string_view item = Trim(entry);
        if (item.empty()) continue;
        const auto equals = item.find('=');
        SerialPortSpec port;
        // Without '=' the whole entry is the name, and the port stands without a controller.
        port.number = SerialPortNumber(Trim(item.substr(0, equals)));
        if (port.number > 0 && equals != std::string_view::npos)
            port.controller = ParseController(item.substr(equals + 1));
        if (port.number <= 0 || (equals != std::string_view::npos && !port.controller)) {
            // Said once, so that a typing error does not silently take a port away.
            std::cerr << "serial ports setting: skipped malformed entry \"" << item << "\"\n";
            continue;
        }
        // The last good entry for a number wins. A malformed one never gets here, so it leaves an
        // earlier entry for the same port alone.
        std::erase_if(ports, [&](const SerialPortSpec& p) { return p.number == port.number; });
        ports.push_back(std::move(port));
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortSpec& a, const SerialPortSpec& b) { return a.number < b.number; });
    return ports;
}

std::vector<SerialPortSpec> SerialPorts() {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    return g_ports;
}

void SetSerialPorts(std::vector<SerialPortSpec> ports) {
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortSpec& a, const SerialPortSpec& b) { return a.number < b.number; });
    std::lock_guard lock(g_mutex);
    g_ports = std::move(ports);
    g_folder.clear();
    // Marks the list as loaded, or the next query would read the setting over it.
    g_loaded = true;
}

void ResetSerialPorts() {
    std::lock_guard lock(g_mutex);
    g_loaded = false;
    g_ports.clear();
    g_folder.clear();
}

std::string SerialPortsFolder() {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    return g_folder;
}

std::optional<SerialPortSpec> FindSerialPort(int number) {
    std::lock_guard lock(g_mutex);
    LoadLocked();
    for (const SerialPortSpec& port : g_ports)
        if (port.number == number) return port;
    return std::nullopt;
}

bool SerialPortExists(std::string_view name) {
    const int number = SerialPortNumber(name);
    // A name that is no port is answered without loading the setting.
    return number > 0 && FindSerialPort(number).has_value();
}

std::vector<std::string> ListSerialPorts() {
    std::vector<std::string> names;
    for (const SerialPortSpec& port : SerialPorts()) names.push_back("COM" + std::to_string(port.number));
    return names;
}

}  // namespace win32
