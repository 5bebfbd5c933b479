#include "installer/common/OwnResources.h"

#include <map>
#include <utility>

namespace installer {

namespace {
std::map<std::pair<int, int>, std::string>& Table() {
    static std::map<std::pair<int, int>, std::string> table;  // (id, type) -> bytes
    return table;
}
}  // namespace

void RegisterOwnResource(int id, int type, std::string bytes) { Table()[{id, type}] = std::move(bytes); }

void ForgetOwnResources() { Table().clear(); }

bool ResourceExists(int id, int type) { return Table().contains({id, type}); }

std::optional<std::string> LoadOwnResource(int id, int type) {
    const auto found = Table().find({id, type});
    if (found == Table().end()) return std::nullopt;
    return found->second;
}

std::string AnsiPtrToString(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace installer
