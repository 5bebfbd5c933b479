/*
 * Reads a DACL's text into ACEs, edits that list for one trustee and joins it to text again.
 * ApplyAce drives this: ReadDacl splits the text, SidOf brings trustees to one form for comparing,
 * and each kept ACE goes back as it was written. PermissionRights and InheritanceFlags supply the
 * rights and flags that ApplyAce takes, and PartsOfSddl tells which parts a full descriptor text
 * names.
 */
#include "uninstaller/setacl/AclEdit.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace setacl {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 15> kAliases = {{
    {"WD", "S-1-1-0"},
    {"CO", "S-1-3-0"},
    {"IU", "S-1-5-4"},
    {"SU", "S-1-5-6"},
    {"AU", "S-1-5-11"},
    {"SY", "S-1-5-18"},
    {"LS", "S-1-5-19"},
    {"NS", "S-1-5-20"},
    {"BA", "S-1-5-32-544"},
    {"BU", "S-1-5-32-545"},
    {"BG", "S-1-5-32-546"},
    {"PU", "S-1-5-32-547"},
    {"AO", "S-1-5-32-548"},
    {"SO", "S-1-5-32-549"},
    {"BO", "S-1-5-32-551"},
}};

std::string Upper(std::string text) {
    // Changes ASCII letters alone, so the result does not depend on the locale.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return text;
}

// A trustee field's SID text (an alias resolved), upper-case.
std::string SidOf(const std::string& field) {
    const std::string upper = Upper(field);
    for (const auto& [alias, sid] : kAliases)
        if (upper == alias) return sid;
    return upper;
}

// How a new ACE names the trustee: its alias where it has one.
std::string TrusteeField(const std::string& sid) {
    const std::string upper = Upper(sid);
    for (const auto& [alias, known] : kAliases)
        if (upper == known) return alias;
    return sid;
}

// The upper-case fields serve comparison, while text is what gets written back. Fields that are
// not split out, such as the object GUIDs, therefore survive an edit.
struct Ace {
    std::string text;  // as written, without its parentheses
    std::string type;
    std::string flags;
    std::string rights;
    std::string sid;  // normalised
};

struct Dacl {
    std::string flags;  // "P", "AI" ... before the first ACE
    std::vector<Ace> aces;
};

// Text without "(" is all flags and gives an empty ACE list: "P" reads as flags "P" and no ACEs.
// Anything unexpected refuses the whole DACL, so that an ACE that was not understood is not
// dropped on writing back.
std::optional<Dacl> ReadDacl(const std::string& text) {
    Dacl dacl;
    const std::size_t first = text.find('(');
    dacl.flags = text.substr(0, first);
    if (dacl.flags.find(')') != std::string::npos) return std::nullopt;
    std::size_t at = first;
    while (at != std::string::npos && at < text.size()) {
        if (text[at] != '(') return std::nullopt;
        const std::size_t close = text.find(')', at);
        if (close == std::string::npos) return std::nullopt;
        Ace ace;
        ace.text = text.substr(at + 1, close - at - 1);
        // An opening parenthesis inside an ACE, as in a conditional expression, is not handled by
        // this split at the first ")".
        if (ace.text.find('(') != std::string::npos) return std::nullopt;
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const std::size_t semicolon = ace.text.find(';', start);
            fields.push_back(
                ace.text.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
            if (semicolon == std::string::npos) break;
            start = semicolon + 1;
        }
        // The fields are type, flags, rights, object GUID, inherited object GUID and trustee.
        // Empty ones count too: "A;;FA;;;SY" has six.
        if (fields.size() != 6) return std::nullopt;
        ace.type = Upper(fields[0]);
        ace.flags = Upper(fields[1]);
        ace.rights = Upper(fields[2]);
        ace.sid = SidOf(fields[5]);
        dacl.aces.push_back(std::move(ace));
        at = close + 1;
    }
    return dacl;
}

bool Inherited(const Ace& ace) { return ace.flags.find("ID") != std::string::npos; }

}  // namespace

// The words are matched case-sensitively. "read_ex" and "list_folder" give the same rights and
// differ in the flags from InheritanceFlags.
std::optional<std::string> PermissionRights(const std::string& permission, ObjectType type) {
    static constexpr std::array<std::pair<const char*, const char*>, 7> kFile = {{
        {"full", "FA"},
        {"read", "FR"},
        {"read_ex", "0x1200a9"},
        {"write", "FW"},
        {"change", "0x1301bf"},
        {"profile", "0x1201bf"},
        {"list_folder", "0x1200a9"},
    }};
    static constexpr std::array<std::pair<const char*, const char*>, 3> kKey = {{
        {"full", "KA"},
        {"read", "KR"},
        {"write", "KW"},
    }};
    if (type == ObjectType::File) {
        for (const auto& [word, rights] : kFile)
            if (permission == word) return rights;
    } else {
        for (const auto& [word, rights] : kKey)
            if (permission == word) return rights;
    }
    return std::nullopt;
}

std::string InheritanceFlags(const std::string& permission, ObjectType type, bool container) {
    if (type == ObjectType::Registry) return "CI";
    if (!container) return "";
    return permission == "list_folder" ? "CI" : "OICI";
}

// Example: "P(A;OICI;FA;;;SY)" with a grant of "FR" and "OICI" to S-1-5-32-545 becomes
// "P(A;OICI;FA;;;SY)(A;OICI;FR;;;BU)".
std::optional<std::string> ApplyAce(const std::string& daclText, AceMode mode, const std::string& sid,
                                    const std::string& rights, const std::string& flags) {
    auto dacl = ReadDacl(daclText);
    if (!dacl) return std::nullopt;
    const std::string trustee = SidOf(sid);
    auto& aces = dacl->aces;
    // Set clears the trustee's deny ACEs as well as the allow ones, since the type is not looked
    // at.
    if (mode == AceMode::Set || mode == AceMode::Revoke)
        aces.erase(std::remove_if(aces.begin(), aces.end(),
                                  [&](const Ace& ace) { return ace.sid == trustee && !Inherited(ace); }),
                   aces.end());
    if (mode != AceMode::Revoke) {
        Ace added;
        added.type = mode == AceMode::Deny ? "D" : "A";
        added.flags = Upper(flags);
        added.rights = Upper(rights);
        added.sid = trustee;
        added.text = added.type + ";" + flags + ";" + rights + ";;;" + TrusteeField(sid);
        // Keeps a repeated grant or deny from adding the same ACE twice. Rights compare as text,
        // so "0x1301bf" matches "0x1301BF" but not the same mask spelled in letters. An inherited
        // ACE does not count as present, because its flags hold "ID" and the new ones do not.
        const bool present = std::any_of(aces.begin(), aces.end(), [&](const Ace& ace) {
            return ace.type == added.type && ace.flags == added.flags && ace.rights == added.rights &&
                   ace.sid == trustee;
        });
        if (!present) {
            // Deny ACEs go before the first allow ACE, as Windows orders them.
            const auto at = mode == AceMode::Deny
                                ? std::find_if(aces.begin(), aces.end(), [](const Ace& ace) { return ace.type == "A"; })
                                : aces.end();
            aces.insert(at, std::move(added));
        }
    }
    std::string text = dacl->flags;
    for (const Ace& ace : aces) text += "(" + ace.text + ")";
    return text;
}

// A part's letter counts when a colon follows it outside parentheses: "O:BAD:(A;;FA;;;SY)" sets
// owner and dacl. The letters of an ACE are passed over because depth is 1 there.
DescriptorParts PartsOfSddl(const std::string& sddl) {
    DescriptorParts parts;
    int depth = 0;
    for (std::size_t i = 0; i < sddl.size(); ++i) {
        const char c = sddl[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth != 0 || i + 1 >= sddl.size() || sddl[i + 1] != ':') continue;
        if (c == 'O') parts.owner = true;
        if (c == 'G') parts.group = true;
        if (c == 'D') parts.dacl = true;
        if (c == 'S') parts.sacl = true;
    }
    return parts;
}

}  // namespace setacl
