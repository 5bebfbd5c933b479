/*
 * Shortens a path for a label by replacing the ends of up to three of its names with dots. The
 * path is split at its backslashes and the names to cut are all picked from the full path first;
 * the cuts then follow in the same order until the excess is used up.
 */
#include "installer/ui/FolderLabelFit.h"

#include <array>
#include <vector>

namespace installer::ui {

namespace {

// The result has at least one name: an empty path gives one empty name, and a path ending in a
// backslash gets an empty last one.
std::vector<std::string> Names(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t cut = path.find('\\'); cut != std::string::npos; cut = path.find('\\', start)) {
        names.push_back(path.substr(start, cut - start));
        start = cut + 1;
    }
    names.push_back(path.substr(start));
    return names;
}

// The first name longer than the length that differs from the ones already picked.
const std::string* Pick(const std::vector<std::string>& names, std::size_t longerThan,
                        const std::vector<const std::string*>& picked) {
    for (const std::string& name : names) {
        if (name.size() <= longerThan) continue;
        bool taken = false;
        // Names are compared by their text, so a folder name that occurs twice in the path is
        // picked once. A null entry stands for a step that found no name.
        for (const std::string* other : picked) taken = taken || (other && *other == name);
        if (!taken) return &name;
    }
    return nullptr;
}

}  // namespace

std::size_t FolderLabelLimit(int layout) { return layout <= 0 ? 52 : layout == 2 ? 56 : 48; }

std::string ShortenFolderText(const std::string& path, std::size_t limit) {
    if (path.size() <= limit) return path;
    std::size_t excess = path.size() - limit;
    const std::vector<std::string> names = Names(path);
    struct Step {
        std::size_t longerThan, most;
    };
    // Each most is four less than its longerThan, so a picked name keeps at least six characters:
    // one of 31 cut by 26 keeps 31 - 25 = 6.
    constexpr std::array<Step, 3> kSteps = {{{30, 26}, {20, 16}, {10, 6}}};
    std::vector<const std::string*> picked;
    for (const Step& step : kSteps) picked.push_back(Pick(names, step.longerThan, picked));

    std::string text = path;
    for (std::size_t i = 0; i < kSteps.size() && excess != 0; ++i) {
        if (!picked[i]) continue;
        // At least 1, as the loop stops at zero excess, so cut - 1 below cannot wrap. With a path
        // of 60 and a limit of 52, a name of 35 is cut by 8: it keeps 28 and gains three dots,
        // which leaves 56 characters.
        const std::size_t cut = excess <= kSteps[i].most ? excess : kSteps[i].most;
        excess -= cut;
        const std::string& name = *picked[i];
        // The leading backslash makes the match begin where a name begins, not in the middle of
        // one.
        const std::size_t at = text.find("\\" + name);
        if (at == std::string::npos) continue;
        const std::size_t kept = name.size() - (cut - 1);
        text = text.substr(0, at + 1) + name.substr(0, kept) + "..." + text.substr(at + 1 + name.size());
    }
    return text;
}

}  // namespace installer::ui
