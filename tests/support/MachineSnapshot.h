#pragma once
// What a program can change on the emulated machine, taken at one moment, to compare
// with a later one: every file and folder under the machine's root with its attributes
// and content (small files as text, larger ones by size and digest; links are files),
// the layer's records of tasks, account rights, permissions and registered libraries,
// both registry views of HKEY_LOCAL_MACHINE and every hive under HKEY_USERS with their
// values (the restart-pending file operations are one of them), and the System Restore
// points.

#include <map>
#include <span>
#include <string>
#include <vector>

namespace win32test {

class MachineSnapshot {
public:
    static MachineSnapshot Take();

    // One line per entry that differs: "+ entry: now", "- entry: before" or
    // "~ entry: before -> now"; empty when the machine is as it was.
    std::vector<std::string> Differences(const MachineSnapshot& later) const;

    // The entries: "file C:\...", "folder C:\...", "state <bookkeeping file>",
    // "HKLM64\key", "HKLM64\key :value", "HKU\key ...", "restore point n"; each with its
    // attributes, content or data.
    const std::map<std::string, std::string>& Entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
};

// What changed on the machine since before, less the entries holding any of the parts
// kept by design; each cut to its entry and some content.
inline std::vector<std::string> ChangedSince(const MachineSnapshot& before, std::span<const char* const> keptByDesign) {
    std::vector<std::string> changed;
    for (const std::string& difference : before.Differences(MachineSnapshot::Take())) {
        bool kept = false;
        for (const char* part : keptByDesign) kept = kept || difference.find(part) != std::string::npos;
        if (!kept) changed.push_back(difference.substr(0, 160));
    }
    return changed;
}

}  // namespace win32test
