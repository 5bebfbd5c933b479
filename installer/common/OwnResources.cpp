/*
 * Keeps raw resources in one table keyed by id and type, holding either owned bytes or a view of
 * bytes that live elsewhere. Registering a pair again replaces its entry, and loading returns a
 * copy whichever kind is stored.
 */
#include "installer/common/OwnResources.h"

#include <map>
#include <utility>
#include <variant>

namespace installer {

namespace {
using Bytes = std::variant<std::string, std::string_view>;  // owned, or carried by the program

std::map<std::pair<int, int>, Bytes>& Table() {
    // Built at the first call, so registrations made during static initialization find it ready.
    static std::map<std::pair<int, int>, Bytes> table;  // (id, type) -> bytes
    return table;
}
}  // namespace

void RegisterOwnResource(int id, int type, std::string bytes) { Table()[{id, type}] = std::move(bytes); }

void RegisterCarriedResource(int id, int type, std::string_view bytes) { Table()[{id, type}] = bytes; }

void ForgetOwnResources() { Table().clear(); }

bool ResourceExists(int id, int type) { return Table().contains({id, type}); }

std::optional<std::string> LoadOwnResource(int id, int type) {
    const auto found = Table().find({id, type});
    if (found == Table().end()) return std::nullopt;
    return std::visit([](const auto& bytes) { return std::string(bytes); }, found->second);
}

std::string AnsiPtrToString(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace installer
