// A custom prerequisite's registry condition: a key, or a value with an optional
// comparison, in one or both registry views.
#include "installer/common/InstallerGlobals.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/VbText.h"
#include "installer/run/CustomConditionTexts.h"
#include "installer/run/CustomConditions.h"

namespace installer::custom {

namespace {

struct Root {
    HKEY key;
    const char* name;
};

// The order matters: RootOf takes the first name it finds and falls back to the first entry.
const Root kRoots[] = {{HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
                       {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
                       {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
                       {HKEY_USERS, "HKEY_USERS"}};

// The root named in the key text and the key path after it (and its separator).
Root RootOf(const std::string& keyText, std::string& keyPath) {
    // The search runs on the upper-case copy, while the path is cut from the trimmed original and
    // so keeps its case.
    const std::string trimmed = Trim(keyText);
    const std::string upper = UCase(trimmed);
    for (const Root& root : kRoots)
        if (const std::size_t at = upper.find(root.name); at != std::string::npos) {
            // For "HKEY_LOCAL_MACHINE\SOFTWARE\X" the name has 18 characters, so the path starts
            // at 19, past the separator: "SOFTWARE\X". A root name alone puts the start beyond the
            // end, where substr would throw, hence the test below.
            const std::size_t after = at + std::string(root.name).size() + 1;
            keyPath = after < trimmed.size() ? trimmed.substr(after) : "";
            return root;
        }
    // Without a root name the whole text is a path under HKEY_LOCAL_MACHINE.
    keyPath = trimmed;
    return kRoots[0];
}

// Pieces of the log line around the wanted text: passed or failed stands before it, the matching
// close after it.
struct CompareTexts {
    const char* passed;
    const char* failed;
    const char* passedClose;
    const char* failedClose;
};

// For AtLeast with content 5 and wanted 4, the line reads "... was '5' and needed to be greater
// than or equal to '4'".
CompareTexts TextsOf(Comparison comparison) {
    switch (comparison) {
        case Comparison::AtLeast:
            return {"' and needed to be greater than or equal to '", "' but needed to be greater than or equal to '",
                    "'", "'."};
        case Comparison::AtMost:
            return {"' and needed to be less than or equal to '", "' but needed to be less than or equal to '", "'",
                    "'."};
        case Comparison::NotEqual:
            return {"' and needed to be NOT equal to '", "' and needed to be NOT equal to '", "'", "'"};
        default: return {"' and needed to be '", "' but needed to be '", "'", "'"};
    }
}

// The marker is recognised in upper or lower case. With it, the key counts as existing when one of
// the candidate version keys does.
Outcome CheckKey(Evaluation& evaluation, const Root& root, const std::string& keyText, const std::string& keyPath) {
    const bool exists = Holds(UCase(keyPath), "[ORGREATER]")
                            ? OrGreaterKeyExists(evaluation, root.key, root.name, keyText, keyPath)
                            : RegKeyExists(root.key, keyPath);
    evaluation.Log(exists ? "Success on registry key: '" + keyText + "'. The key does exist."
                          : "Failed on registry key: '" + keyText + "'. The key does not exist.");
    return exists ? Outcome::Passed : Outcome::Failed;
}

// Works in stages: a value that cannot be read fails, a condition equal to NoValueMarker asks for
// existence only, and anything else is parsed and compared with the content as text.
Outcome CheckValue(Evaluation& evaluation, const Root& root, const std::string& keyText, const std::string& keyPath,
                   const std::string& valueName, const std::string& conditionText) {
    ReadRegistryValueImpersonated(root.key, keyPath, valueName);
    // The read leaves its result in the shared RegistryValue, which has to be used before another
    // read replaces it. Any status but 0 counts as a missing value.
    if (RegistryValue.Status != 0) {
        evaluation.Log("Failed on registry value: '" + valueName + "' in '" + keyText +
                       "'. The value does not exist. The function return code was '" +
                       std::to_string(RegistryValue.Status) + "'");
        return Outcome::Failed;
    }
    // A DWORD reads unsigned: values above 0x7FFFFFFF stay positive.
    const std::string value =
        Trim(RegistryValue.Type == REG_DWORD ? std::to_string(RegistryValue.Number) : RegistryValue.Text);
    if (conditionText == NoValueMarker) {
        evaluation.Log("Success on registry value: '" + valueName + "' in '" + keyText + "'. The value does exist.");
        return Outcome::Passed;
    }
    const ValueCondition condition = ParseValueCondition(conditionText);
    const bool passed = ValueMeets(condition, value);
    const CompareTexts texts = TextsOf(condition.comparison);
    evaluation.Log(std::string(passed ? "Success on registry value: '" : "Failed on registry value: '") + valueName +
                   "' in '" + keyText + "'. The content of this value was '" + value +
                   (passed ? texts.passed : texts.failed) + condition.wanted +
                   (passed ? texts.passedClose : texts.failedClose));
    return passed ? Outcome::Passed : Outcome::Failed;
}

}  // namespace

// Expects entry to be a valid index of RegistryKey. The registry view selected last stays selected
// on return; CheckCustomPrerequisites sets it back once the evaluation is over.
Outcome CheckRegistry(Evaluation& evaluation, std::size_t entry) {
    CustomPrerequisite& p = evaluation.Prerequisite();
    const std::string& keyText = p.RegistryKey[entry];
    // The name and condition lists may be shorter than the key list. A missing name makes this a
    // key check, a missing condition an existence check.
    const std::string valueName = entry < p.RegistryValueName.size() ? p.RegistryValueName[entry] : NoValueMarker;
    const std::string condition = entry < p.RegistryCondition.size() ? p.RegistryCondition[entry] : NoValueMarker;
    std::string keyPath;
    const Root root = RootOf(keyText, keyPath);
    const bool win64 = OsInfo.Is64BitWindows;
    // Two passes happen only on 64-bit Windows with REGISTRYVIEW 0: first the 64-bit view, then
    // the 32-bit one. REGISTRYVIEW 1 reads the 64-bit view alone, and 32-bit Windows gets a single
    // 32-bit pass.
    const int passes = win64 && p.REGISTRYVIEW == 0 ? 2 : 1;
    const bool failedBefore = evaluation.Failed();
    Outcome outcome = Outcome::Failed;
    // A pass in the first view ends the loop, so the second view is read only after a failure.
    for (int pass = 1; pass <= passes && outcome != Outcome::Passed; ++pass) {
        const bool view64 = win64 && ((p.REGISTRYVIEW == 0 && pass == 1) || p.REGISTRYVIEW == 1);
        if (view64) {
            SetRegistryAccess64();
            evaluation.Log("Setting registry view to 64-bit.");
        } else {
            SetRegistryAccess32();
            evaluation.Log("Setting registry view to 32-bit.");
        }
        // The second view decides: the first view's failure does not count.
        if (pass == 2) evaluation.SetFailed(failedBefore);
        outcome = valueName == NoValueMarker ? CheckKey(evaluation, root, keyText, keyPath)
                                             : CheckValue(evaluation, root, keyText, keyPath, valueName, condition);
    }
    return outcome;
}

}  // namespace installer::custom
