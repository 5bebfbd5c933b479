/*
 * Parses the one-line items FILETYPEASSOCIATE and MODIFYRIGHTS into Setup.FileTypes and
 * Setup.AccountRights. The caller must already have found the key in the line, since the position
 * after it is used untested. Each marker is searched from the one before it, so the parts must
 * come in a fixed order.
 */
#include "installer/common/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/LineCuts.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

// extension<WITH>program[<ICON>icon]
void ReadFileTypeItem(const DefinitionLine& line) {
    const std::size_t key = EndOfMarker(line, "FILETYPEASSOCIATE:");
    const std::size_t with = line.Find("<WITH>", key);
    // Without <WITH> the line is skipped, whereas a MODIFYRIGHTS line without <TYPE> or <RIGHT> is
    // reported in a box.
    if (with == kNowhere) return;
    FileTypeItem item;
    item.Extension = CutTrimmed(line, key, with);
    const std::size_t icon = line.Find("<ICON>", with);
    // In "FILETYPEASSOCIATE:txt<WITH>app.exe" key is 18 and with is 21, so the program starts at
    // 27. With no <ICON> it runs to the end of the line and serves as the icon too.
    item.Program = CutTrimmed(line, with + 6, icon);
    item.Icon = icon == kNowhere ? item.Program : CutTrimmed(line, icon + 6);
    if (!Holds(item.Extension, ".")) item.Extension.insert(0, ".");
    AddListEntry(Setup.FileTypes, std::move(item), kMaxFileTypes);
}

// account<TYPE>ADD|REM<RIGHT>right[<NOUNINSTALL>]
void ReadAccountRightItem(const DefinitionLine& line) {
    const std::size_t key = EndOfMarker(line, "MODIFYRIGHTS:");
    const std::size_t type = line.Find("<TYPE>", key);
    if (type == kNowhere)
        EndWithTitledBox("Qormset.dat ERROR: You are missing a <TYPE> setting in a MODIFYRIGHTS statement.");
    AccountRightItem item;
    item.Account = CutTrimmed(line, key, type);
    const std::size_t right = line.Find("<RIGHT>", type);
    if (right == kNowhere)
        EndWithTitledBox(
            "Qormset.dat ERROR: You are missing a <RIGHT> setting in a MODIFYRIGHTS statement, or the "
            "<RIGHT> setting is incorrectly before the <TYPE> setting.");
    const std::string word = UCase(CutTrimmed(line, type + 6, right));
    if (!Holds(word, "ADD") && !Holds(word, "REM"))
        EndWithTitledBox("Qormset.dat ERROR: A <RIGHT> setting in a MODIFYRIGHTS statement contains an invalid value.");
    // A word holding both ADD and REM passes the test above and counts as a removal.
    item.Add = Holds(word, "ADD") && !Holds(word, "REM");
    const std::size_t noUninstall = line.Find("<NOUNINSTALL>", right);
    item.NoUninstall = noUninstall != kNowhere;
    // Without <NOUNINSTALL> the position is kNowhere, and the right runs to the end of the line.
    item.Right = CutTrimmed(line, right + 7, noUninstall);
    AddListEntry(Setup.AccountRights, std::move(item), kMaxAccountRights);
}

}  // namespace installer
