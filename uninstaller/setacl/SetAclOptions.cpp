/*
 * Turns the permissions helper's argument words into an Options value and back. ReadArguments
 * walks the words as option and value pairs, hands the values of -ace and -lst to ReadAce and
 * ReadListForm, and tests the combination against the action once all words are read. The tables
 * of word and value pairs serve both directions: Word reads from them and NameOf writes from them.
 * Failures are returned as an ArgumentError with an exit code and a text, not thrown, and nothing
 * is kept between calls.
 */
#include "uninstaller/setacl/SetAclOptions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace setacl {

namespace {

std::string Lower(std::string text) {
    // Only A to Z are shifted, by 32; other bytes, such as those of UTF-8 letters, stay as they
    // are whatever the locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty part.
// ReadAce and ReadListForm refuse an empty field, so "n:Users;" with its trailing separator is not
// accepted.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // For "p:read;m:set" the first separator is at 6, so the part is the 6 characters from 0
        // and the next search starts at 7; with no further separator the rest of the text is the
        // last part.
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// Looks a word up in a table of (word, value); none when it is not there.
template <typename T, std::size_t N>
std::optional<T> Word(const std::string& word, const std::array<std::pair<const char*, T>, N>& table) {
    // Only the word looked up is lowered, so the names in the tables must be written in lower case
    // to be found.
    const std::string lower = Lower(word);
    for (const auto& [name, value] : table)
        if (lower == name) return value;
    return std::nullopt;
}

constexpr std::array<std::pair<const char*, ObjectType>, 2> kObjectTypes = {
    {{"file", ObjectType::File}, {"reg", ObjectType::Registry}}};
constexpr std::array<std::pair<const char*, Action>, 3> kActions = {
    {{"ace", Action::Ace}, {"list", Action::List}, {"restore", Action::Restore}}};
constexpr std::array<std::pair<const char*, AceMode>, 4> kModes = {
    {{"set", AceMode::Set}, {"grant", AceMode::Grant}, {"deny", AceMode::Deny}, {"revoke", AceMode::Revoke}}};
// Two words share ContainersAndObjects. NameOf returns the first match, so "yes" is read but
// written back as "cont_obj"; the order of these rows decides that.
constexpr std::array<std::pair<const char*, Recursion>, 5> kRecursions = {
    {{"no", Recursion::No},
     {"cont", Recursion::Containers},
     {"obj", Recursion::Objects},
     {"cont_obj", Recursion::ContainersAndObjects},
     {"yes", Recursion::ContainersAndObjects}}};
constexpr std::array<const char*, 7> kPermissions = {"full",   "read",    "read_ex",    "write",
                                                     "change", "profile", "list_folder"};

template <typename T, std::size_t N>
const char* NameOf(T value, const std::array<std::pair<const char*, T>, N>& table) {
    for (const auto& [name, v] : table)
        if (v == value) return name;
    // A value without a row comes out as an empty word, which ReadArguments refuses, so a new
    // enumerator needs a row in its table.
    return "";
}

// Refusals carry ParametersIncorrect unless told otherwise; an unknown permission is the one case
// here that passes its own code.
ArgumentError Refused(const std::string& text, ExitCode code = ExitCode::ParametersIncorrect) { return {code, text}; }

// "n:trustee;p:permission;m:mode;s:y|n;w:dacl"
std::variant<AceSpec, ArgumentError> ReadAce(const std::string& text) {
    AceSpec ace;
    bool named = false, permitted = false;
    for (const std::string& field : Split(text, ';')) {
        // A key is exactly one character before the colon. A field such as "m:" passes this test
        // with an empty value, which the case for its key then judges.
        if (field.size() < 2 || field[1] != ':') return Refused("ACE field not of the form key:value: " + field);
        // Everything after the first colon belongs to the value, so a trustee may itself contain
        // colons.
        const std::string value = field.substr(2);
        switch (field[0] == 0 ? 0 : static_cast<char>(Lower(field.substr(0, 1))[0])) {
            case 'n':
                if (value.empty()) return Refused("ACE without a trustee");
                ace.trustee = value;
                named = true;
                break;
            case 'p':
                // Stored in lower case, so "Full" and "full" give equal AceSpecs and AceText
                // writes "full" for both. The trustee above keeps its case.
                ace.permission = Lower(value);
                if (std::find(kPermissions.begin(), kPermissions.end(), ace.permission) == kPermissions.end())
                    return Refused("Permission not known: " + value, ExitCode::PermissionsInvalid);
                permitted = true;
                break;
            case 'm': {
                const auto mode = Word(value, kModes);
                if (!mode) return Refused("ACE mode not known: " + value);
                ace.mode = *mode;
                break;
            }
            case 's':
                if (Lower(value) != "y" && Lower(value) != "n") return Refused("ACE SID flag must be y or n");
                ace.trusteeIsSid = Lower(value) == "y";
                break;
            // Checked but not stored: AceSpec has no field for it, and AceText writes "w:dacl"
            // every time.
            case 'w':
                if (Lower(value) != "dacl") return Refused("Only the DACL can take an ACE");
                break;
            default: return Refused("ACE field not known: " + field);
        }
    }
    if (!named) return Refused("ACE without a trustee");
    // Tested after the loop because fields may come in any order. "n:Users;m:revoke" passes
    // without a permission, while "n:Users" alone is refused, since the mode stays at its default
    // Set.
    if (!permitted && ace.mode != AceMode::Revoke) return Refused("ACE without a permission");
    return ace;
}

// "f:sddl;w:d,s,o,g"
std::optional<DescriptorParts> ReadListForm(const std::string& text) {
    DescriptorParts parts;
    bool named = false;
    for (const std::string& field : Split(text, ';')) {
        const std::string lower = Lower(field);
        if (lower == "f:sddl") continue;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix "w:".
        if (lower.rfind("w:", 0) != 0) return std::nullopt;
        for (const std::string& part : Split(lower.substr(2), ',')) {
            if (part == "d")
                parts.dacl = true;
            else if (part == "s")
                parts.sacl = true;
            else if (part == "o")
                parts.owner = true;
            else if (part == "g")
                parts.group = true;
            else
                return std::nullopt;
        }
        named = true;
    }
    // Without a "w:" field the list names the DACL alone, so "f:sddl" reads the same as
    // "f:sddl;w:d".
    if (!named) parts.dacl = true;
    return parts;
}

std::string AceText(const AceSpec& ace) {
    std::string text = "n:" + ace.trustee;
    // ReadAce leaves the permission empty only for a revoke. The field is then left out, because
    // "p:" with nothing after it would be refused as an unknown permission.
    if (!ace.permission.empty()) text += ";p:" + ace.permission;
    return text + ";m:" + NameOf(ace.mode, kModes) + ";s:" + (ace.trusteeIsSid ? "y" : "n") + ";w:dacl";
}

// The letters come in the fixed order d, s, o, g, whatever order was read: the DACL and the owner
// give "f:sddl;w:d,o".
std::string ListFormText(const DescriptorParts& parts) {
    std::string which;
    for (const auto& [on, letter] :
         {std::pair{parts.dacl, "d"}, {parts.sacl, "s"}, {parts.owner, "o"}, {parts.group, "g"}})
        if (on) which += (which.empty() ? "" : ",") + std::string(letter);
    return "f:sddl;w:" + which;
}

}  // namespace

std::variant<Options, ArgumentError> ReadArguments(const std::vector<std::string>& arguments) {
    Options options;
    std::vector<std::string> seen;
    bool listed = false;
    // Words are taken in pairs, so a value that looks like an option is still read as a value. An
    // odd count fails on the last word, which has no partner.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string option = Lower(arguments[i]);
        if (i + 1 >= arguments.size()) return Refused("Option without a value: " + arguments[i]);
        const std::string& value = arguments[i + 1];
        // Names are compared after lowering, so "-ON" following "-on" counts as a repeat. Only
        // -ace may recur, each one adding to the list in the order given.
        if (option != "-ace" && std::find(seen.begin(), seen.end(), option) != seen.end())
            return Refused("Option given twice: " + arguments[i]);
        seen.push_back(option);
        if (option == "-on") {
            options.objectName = value;
        } else if (option == "-ot") {
            const auto type = Word(value, kObjectTypes);
            if (!type) return Refused("Object type not known: " + value);
            options.objectType = *type;
        } else if (option == "-actn") {
            const auto action = Word(value, kActions);
            if (!action) return Refused("Action not known: " + value);
            options.action = *action;
        } else if (option == "-ace") {
            auto ace = ReadAce(value);
            // The error is passed on unchanged, so an unknown permission keeps its code
            // PermissionsInvalid.
            if (auto* error = std::get_if<ArgumentError>(&ace)) return *error;
            options.aces.push_back(std::get<AceSpec>(ace));
        } else if (option == "-lst") {
            const auto parts = ReadListForm(value);
            if (!parts) return Refused("List form not known: " + value);
            options.listParts = *parts;
            listed = true;
        } else if (option == "-rec") {
            const auto recursion = Word(value, kRecursions);
            if (!recursion) return Refused("Recursion not known: " + value);
            options.recursion = *recursion;
        } else if (option == "-bckp") {
            options.backupFile = value;
        } else if (option == "-log") {
            options.logFile = value;
        } else {
            return Refused("Option not known: " + arguments[i]);
        }
    }
    // Tells an option that was given from one with a value: -bckp with an empty value counts as
    // given, though the backup flag below is false for it. That is why -actn ace tests given,
    // while list and restore test the flag.
    const auto given = [&](const char* option) { return std::find(seen.begin(), seen.end(), option) != seen.end(); };
    if (!given("-on") || options.objectName.empty() || !given("-ot") || !given("-actn"))
        return Refused("-on, -ot and -actn are needed");
    const bool aces = !options.aces.empty(), backup = !options.backupFile.empty();
    // Each action accepts only its own options, so a stray one is refused, not ignored. -log is
    // not tested and goes with every action.
    switch (options.action) {
        case Action::Ace:
            if (!aces || listed || given("-bckp")) return Refused("-actn ace takes -ace (and -rec) only");
            break;
        case Action::List:
            if (!listed || !backup || aces) return Refused("-actn list takes -lst and -bckp (and -rec)");
            break;
        case Action::Restore:
            if (!backup || aces || listed || given("-rec")) return Refused("-actn restore takes -bckp only");
            break;
    }
    return options;
}

// Writes only what ReadArguments accepts for the action: -lst for a list alone, and -rec for ace
// and list even when it is "no".
std::vector<std::string> ArgumentsOf(const Options& options) {
    std::vector<std::string> arguments = {"-on",   options.objectName,
                                          "-ot",   NameOf(options.objectType, kObjectTypes),
                                          "-actn", NameOf(options.action, kActions)};
    for (const AceSpec& ace : options.aces) arguments.insert(arguments.end(), {"-ace", AceText(ace)});
    if (options.action == Action::List) arguments.insert(arguments.end(), {"-lst", ListFormText(options.listParts)});
    // A restore must not carry -rec, since ReadArguments refuses that pair.
    if (options.action != Action::Restore)
        arguments.insert(arguments.end(), {"-rec", NameOf(options.recursion, kRecursions)});
    if (!options.backupFile.empty()) arguments.insert(arguments.end(), {"-bckp", options.backupFile});
    if (!options.logFile.empty()) arguments.insert(arguments.end(), {"-log", options.logFile});
    return arguments;
}

}  // namespace setacl
