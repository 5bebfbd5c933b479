/*
 * Reads the two multi-line items of the MISCELLANEOUS section into Setup.TaskItems and
 * Setup.AclItems. Both readers get the number of the opening line, look for the closing line,
 * collect what lies between and return the closing line's number, so that ReadSection goes on
 * below it. A full list throws a ParseFault; a missing closing line ends in an error box.
 */
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

// The greatest distance from opening to closing line, so a task block holds at most 79 lines
// between them and an ACL block 14.
constexpr int kMaxTaskBlockLines = 80;
constexpr int kMaxAclBlockLines = 15;

// Codes 0 all users, 1 administrators, 2 non-administrators; later tests override.
std::int16_t AppliesTo(const std::string& value, std::int16_t code) {
    const std::string text = UCase(value);
    if (Holds(text, "ALL")) code = 0;
    if (Holds(text, "0")) code = 0;
    const bool nonAdmin = Holds(text, "NONADMIN") || Holds(text, "NON-ADMIN") || Holds(text, "2");
    if (nonAdmin) code = 2;
    // "NONADMIN" holds "ADMIN" as well; without the test of code, the 2 just set would turn into
    // 1.
    if (Holds(text, "ADMIN") && code != 2) code = 1;
    if (Holds(text, "1")) code = 1;
    return code;
}

std::int16_t NonAdminWhere(const std::string& value, std::int16_t code) {
    const std::string text = UCase(value);
    if (Holds(text, "NONADMIN") || Holds(text, "NON-ADMIN") || Holds(text, "2")) code = 2;
    // "NONADMIN" does not begin with "ADMIN", so its 2 stands here. A text that matches nothing
    // keeps the code passed in.
    if (StartsWith(text, "ADMIN")) code = 1;
    if (Holds(text, "1")) code = 1;
    return code;
}

}  // namespace

int ReadTaskBlock(int openLine) {
    if (Setup.TaskItems.size() >= static_cast<std::size_t>(kMaxTaskItems)) throw ParseFault{kFaultGeneral};
    const auto closing = FindBlockEnd(openLine, "/TASKSCHEDULERITEM", kMaxTaskBlockLines);
    // closing is used below without another test, which relies on EndWithErrorBox not returning.
    if (!closing)
        EndWithErrorBox(
            "QORMSET.DAT ERROR: You are missing a closing /TASKSCHEDULERITEM line in the "
            "<MISCELLANEOUS> section.");
    TaskItem item;
    item.Name = DefinitionLine(Setup.SettingsLines[openLine]).Value("TASKSCHEDULERITEM:").value_or("");
    for (int i = openLine + 1; i < *closing; ++i) {
        const DefinitionLine line(Setup.SettingsLines[i]);
        if (auto v = line.Value("APPLIESTO:")) item.APPLIESTO = AppliesTo(*v, item.APPLIESTO);
        if (auto v = line.Value("NADOWHERE:")) item.NADOWHERE = NonAdminWhere(*v, item.NADOWHERE);
        // The lines with the two keys stay in the text as well. CR LF goes before each line, so
        // the text begins with one and has none at its end.
        item.Text += "\r\n" + line.Trimmed();
    }
    Setup.TaskItems.push_back(std::move(item));
    return *closing;
}

int ReadAclBlock(int openLine) {
    if (Setup.AclItems.size() >= static_cast<std::size_t>(kMaxAclItems)) throw ParseFault{kFaultGeneral};
    const auto closing = FindBlockEnd(openLine, "/ACLITEM", kMaxAclBlockLines);
    if (!closing)
        EndWithErrorBox("QORMSET.DAT ERROR: You are missing a closing /ACLITEM line in the <MISCELLANEOUS> section.");
    AclItem item;
    item.Name = DefinitionLine(Setup.SettingsLines[openLine]).Value("ACLITEM:").value_or("");
    const std::pair<const char*, std::string AclItem::*> keys[] = {
        {"ACLWHEN:", &AclItem::ACLWHEN},     {"ACLAPPLIESTO:", &AclItem::ACLAPPLIESTO},
        {"ACLMODE:", &AclItem::ACLMODE},     {"ACLPERMISSION:", &AclItem::ACLPERMISSION},
        {"ACLOBJECT:", &AclItem::ACLOBJECT}, {"ACLCUSTOMLINE:", &AclItem::ACLCUSTOMLINE},
    };
    for (int i = openLine + 1; i < *closing; ++i) {
        const DefinitionLine line(Setup.SettingsLines[i]);
        // Each key is tried on the line, and a key repeated further down the block replaces the
        // earlier value.
        for (const auto& [key, field] : keys)
            if (auto v = line.Value(key)) item.*field = *v;
    }
    // Takes off a single trailing backslash: "C:\Data\" becomes "C:\Data".
    if (item.ACLOBJECT.ends_with('\\')) item.ACLOBJECT.pop_back();
    Setup.AclItems.push_back(std::move(item));
    return *closing;
}

}  // namespace installer
