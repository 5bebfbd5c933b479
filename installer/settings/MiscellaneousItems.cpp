#include "installer/run/VbText.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/KeyRules.h"
#include "installer/settings/SectionReaders.h"

namespace installer {

namespace {

// Pieces of a line: positions are found in its upper-cased form, texts cut from its
// trimmed form and trimmed again.
struct Cut {
    const DefinitionLine& line;

    std::size_t EndOf(std::string_view marker, std::size_t from) const {
        const auto at = line.Find(marker, from);
        return at == std::string::npos ? at : at + marker.size();
    }
    std::string Text(std::size_t from, std::size_t to = std::string::npos) const {
        const std::string& t = line.Trimmed();
        return Trim(std::string_view(t).substr(from, to == std::string::npos ? to : to - from));
    }
};

}  // namespace

// extension<WITH>program[<ICON>icon]
void ReadFileTypeItem(const DefinitionLine& line) {
    const Cut cut{line};
    const std::size_t key = cut.EndOf("FILETYPEASSOCIATE:", 0);
    const std::size_t with = line.Find("<WITH>", key);
    if (with == std::string::npos) return;
    if (Setup.FileTypes.size() >= static_cast<std::size_t>(kMaxFileTypes)) throw ParseFault{kFaultGeneral};
    FileTypeItem item;
    item.Extension = cut.Text(key, with);
    const std::size_t icon = line.Find("<ICON>", with);
    item.Program = cut.Text(with + 6, icon);
    item.Icon = icon == std::string::npos ? item.Program : cut.Text(icon + 6);
    if (!Holds(item.Extension, ".")) item.Extension.insert(0, ".");
    Setup.FileTypes.push_back(std::move(item));
}

// account<TYPE>ADD|REM<RIGHT>right[<NOUNINSTALL>]
void ReadAccountRightItem(const DefinitionLine& line) {
    const Cut cut{line};
    const std::size_t key = cut.EndOf("MODIFYRIGHTS:", 0);
    const std::size_t type = line.Find("<TYPE>", key);
    if (type == std::string::npos)
        EndWithTitledBox("Qormset.dat ERROR: You are missing a <TYPE> setting in a MODIFYRIGHTS statement.");
    if (Setup.AccountRights.size() >= static_cast<std::size_t>(kMaxAccountRights)) throw ParseFault{kFaultGeneral};
    AccountRightItem item;
    item.Account = cut.Text(key, type);
    const std::size_t right = line.Find("<RIGHT>", type);
    if (right == std::string::npos)
        EndWithTitledBox("Qormset.dat ERROR: You are missing a <RIGHT> setting in a MODIFYRIGHTS statement, or the "
                     "<RIGHT> setting is incorrectly before the <TYPE> setting.");
    const std::string word = UCase(cut.Text(type + 6, right));
    if (!Holds(word, "ADD") && !Holds(word, "REM"))
        EndWithTitledBox("Qormset.dat ERROR: A <RIGHT> setting in a MODIFYRIGHTS statement contains an invalid value.");
    item.Add = Holds(word, "ADD") && !Holds(word, "REM");
    const std::size_t noUninstall = line.Find("<NOUNINSTALL>", right);
    item.NoUninstall = noUninstall != std::string::npos;
    item.Right = cut.Text(right + 7, noUninstall);
    Setup.AccountRights.push_back(std::move(item));
}

}  // namespace installer
