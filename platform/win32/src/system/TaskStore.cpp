// Task folders and task files under the root.
#include "TaskStore.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "SystemInternal.h"
#include "win32/WindowsPaths.h"

namespace fs = std::filesystem;

namespace win32::system {
namespace {

// Kept at the end of task files only. Folders are looked up with an empty suffix, so a folder and
// a task of the same name can sit side by side.
constexpr const char* kTaskSuffix = ".task";

// The path ends in a "." component so that parent_path() strips only that and leaves the tasks
// folder itself. A failure to create it is not reported here; the searches below then find
// nothing.
std::string TasksRoot() {
    const std::string root = BookkeepingPath("tasks/.");
    std::error_code error;
    fs::create_directories(root, error);
    return fs::path(root).parent_path().string();
}

// The entry of folder whose unescaped name (without suffix) equals name, case-insensitively.
std::optional<std::string> FindEntry(const std::string& folder, const std::string& name, bool directory,
                                     const std::string& suffix) {
    // With an error code, a missing or unreadable folder gives an end iterator. The loop does not
    // run and the caller sees the same result as for an unknown name.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory(error) != directory) continue;
        std::string stored = entry.path().filename().string();
        // The length test comes first, because the subtraction would wrap around for names shorter
        // than the suffix. "job.task" passes and is cut to "job"; an empty suffix matches every
        // entry and cuts nothing.
        if (stored.size() < suffix.size() || stored.compare(stored.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        stored.resize(stored.size() - suffix.size());
        // Compares the unescaped form, since the host name may hold escapes that the asked name
        // lacks. The path returned keeps the stored spelling.
        if (EqualsNoCase(Unescape(stored), name)) return entry.path().string();
    }
    return std::nullopt;
}

// Lists with the same filter as FindEntry, so each name listed here can be found there. A folder
// that cannot be opened gives an empty list.
std::vector<std::string> Names(const std::string& folder, bool directories, const std::string& suffix) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory(error) != directories) continue;
        std::string stored = entry.path().filename().string();
        if (stored.size() < suffix.size() || stored.compare(stored.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        stored.resize(stored.size() - suffix.size());
        names.push_back(Unescape(stored));
    }
    // Directory order is unspecified, so sorting makes the result repeatable. The order is by
    // bytes: "Zeta" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

// ParseTask splits at raw tabs, so tabs inside a value go to Escape. The separator is written even
// without b: an empty user becomes "user", tab, tab, which still reads back as two fields and is
// not dropped as too short.
std::string Field(const std::string& a, const std::string& b = {}) { return Escape(a, "\t") + '\t' + Escape(b, "\t"); }

}  // namespace

std::optional<std::vector<std::string>> TaskFolderParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string text = path;
    if (!text.empty() && text.front() == '\\') text.erase(0, 1);
    // "Vendor\" names the folder "\Vendor" as the scheduler reads it.
    if (!text.empty() && text.back() == '\\') text.pop_back();
    // Both "" and "\" end up empty here and mean the root folder, which is an empty list and not a
    // failure.
    if (text.empty()) return parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, '\\');) {
        if (part.empty()) return std::nullopt;
        parts.push_back(part);
    }
    // getline gives no empty part after a final separator. "A\\" with two backslashes loses one
    // above and reaches this point as "A\", which the loop reads as just "A", so the doubled
    // ending has to be caught here.
    if (text.back() == '\\') return std::nullopt;
    return parts;
}

std::string TaskFolderText(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += "\\" + part;
    return text.empty() ? "\\" : text;
}

// Walks down one level at a time, continuing from the host path found, whose spelling can differ
// from the part asked for. No parts gives the tasks root, which TasksRoot creates on demand.
std::optional<std::string> FindTaskFolder(const std::vector<std::string>& parts) {
    std::string folder = TasksRoot();
    for (const auto& part : parts) {
        const auto child = FindEntry(folder, part, true, "");
        if (!child) return std::nullopt;
        folder = *child;
    }
    return folder;
}

std::optional<std::string> FindTaskFile(const std::string& hostFolder, const std::string& name) {
    return FindEntry(hostFolder, name, false, kTaskSuffix);
}

// Only builds the path: nothing is created and existing entries are not looked at. FindTaskFile is
// the way to learn whether the task is already stored under another case. A "/" must be escaped,
// or the name would reach into a subfolder.
std::string NewTaskFile(const std::string& hostFolder, const std::string& name) {
    return (fs::path(hostFolder) / (Escape(name, "/") + kTaskSuffix)).string();
}

std::vector<std::string> SubFolderNames(const std::string& hostFolder) { return Names(hostFolder, true, ""); }

std::vector<std::string> TaskFileNames(const std::string& hostFolder) { return Names(hostFolder, false, kTaskSuffix); }

// Writes one record per line, its kind first and tabs between the fields. ParseTask reads the same
// kinds, so a kind added here needs a branch there.
std::string SerializeTask(const RegisteredTask& task) {
    std::ostringstream out;
    out << "user\t" << Field(task.user) << '\n'
        << "logon\t" << task.logonType << '\n'
        << "runs\t" << task.runCount << '\n'
        << "stops\t" << task.stopCount << '\n'
        << "parameters\t" << Field(task.lastRunParameters) << '\n'
        << "result\t" << task.lastTaskResult << '\n';
    for (const auto& [name, value] : task.definition.properties) out << "property\t" << Field(name, value) << '\n';
    // The "part" lines carry no reference to their owner. They must directly follow their trigger
    // or action line, because position alone ties them to it.
    const auto parts = [&](const char* kind, const std::vector<TaskPart>& list) {
        for (const auto& part : list) {
            out << kind << '\t' << part.type << '\n';
            for (const auto& [name, value] : part.properties) out << "part\t" << Field(name, value) << '\n';
        }
    };
    parts("trigger", task.definition.triggers);
    parts("action", task.definition.actions);
    return out.str();
}

// Kinds it does not know are skipped and absent ones leave the default. A number field that does
// not start with a number makes std::stoi throw to the caller.
RegisteredTask ParseTask(const std::string& text) {
    RegisteredTask task;
    TaskPart* part = nullptr;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::istringstream fields(line);
        // Unescaping follows the split, so a tab restored inside a value cannot divide the line.
        for (std::string item; std::getline(fields, item, '\t');) f.push_back(Unescape(item));
        if (f.size() < 2) continue;
        const std::string second = f.size() > 2 ? f[2] : "";
        if (f[0] == "user")
            task.user = f[1];
        else if (f[0] == "logon")
            task.logonType = std::stoi(f[1]);
        else if (f[0] == "runs")
            task.runCount = std::stoi(f[1]);
        else if (f[0] == "stops")
            task.stopCount = std::stoi(f[1]);
        else if (f[0] == "parameters")
            task.lastRunParameters = f[1];
        else if (f[0] == "result")
            task.lastTaskResult = static_cast<HRESULT>(std::stol(f[1]));
        else if (f[0] == "property")
            task.definition.properties[f[1]] = second;
        else if (f[0] == "trigger" || f[0] == "action") {
            auto& list = f[0] == "trigger" ? task.definition.triggers : task.definition.actions;
            // Adding to the vector may move its elements, so the pointer is taken anew after every
            // push_back and refers to the newest entry alone.
            list.push_back(TaskPart{std::stoi(f[1]), {}});
            part = &list.back();
        } else if (f[0] == "part" && part)
            part->properties[f[1]] = second;
    }
    return task;
}

}  // namespace win32::system
