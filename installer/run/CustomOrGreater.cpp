// "[ORGREATER]" in a registry key condition: "...\Tool\5.2[ORGREATER]" is met by
// the first existing version key from 5.2 upwards (20 majors, minors up to the
// given one + 20). The prefix's existing sub-keys are matched against that candidate
// set, so the cost stays that of one listing whatever the numbers are.
#include <optional>

#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/CustomConditionTexts.h"
#include "installer/run/CustomConditions.h"
#include "win32/Registry.h"

namespace installer::custom {

bool OrGreaterKeyExists(Evaluation& evaluation, HKEY root, const std::string& rootName, const std::string& keyText,
                        const std::string& keyPath) {
    evaluation.Log("[ORGREATER] found for: '" + keyText + "'.");
    const std::size_t marker = UCase(keyPath).find("[ORGREATER]");
    const std::string before = Trim(keyPath.substr(0, marker));
    const std::string tail = Trim(keyPath.substr(marker + 11));
    const std::size_t slash = before.rfind('\\');
    const std::string prefix = slash == std::string::npos ? "" : before.substr(0, slash + 1);
    const OrGreaterCandidates candidates = CandidatesOf(before.substr(prefix.size()));

    std::optional<std::pair<unsigned long long, unsigned long long>> best;
    std::string found;
    const std::string parentPath = prefix.empty() ? "" : prefix.substr(0, prefix.size() - 1);
    for (const std::string& name : SubKeyNames(root, parentPath)) {
        const auto order = candidates.Order(name);
        if (!order || (best && *best <= *order)) continue;
        if (!RegKeyExists(root, prefix + name + tail)) continue;
        best = order;
        found = prefix + candidates.Text(order->first, order->second) + tail;
    }
    const std::string first = prefix + candidates.First() + tail;
    if (found != first) {
        evaluation.Log("Checking possible key: '" + rootName + "\\" + first + "'. The key does not exist.");
        evaluation.Log("Now checking up to: '" + rootName + "\\" + prefix + candidates.Last() + tail + "'.");
    }
    if (best) evaluation.Log("Checking possible key: '" + rootName + "\\" + found + "'. The key DOES exist.");
    return best.has_value();
}

}  // namespace installer::custom
