#include "Handles.h"

#include <map>
#include <mutex>
#include <new>

namespace fenlo::dll {
namespace {

struct Table {
    std::mutex mutex;  // guards links and next
    std::map<VXID, std::shared_ptr<Link>> links;
    VXID next = 1;
};

// Never destroyed: a program may leave a thread in a call when it ends, and its calls
// must find the handles while the program's statics go, as a library's state lasts on
// Windows until the process is gone. It lives in the library's own storage, so a
// library unloaded and loaded again leaves no table behind on the heap.
Table& Handles() {
    alignas(Table) static unsigned char storage[sizeof(Table)];
    static Table& table = *new (storage) Table;
    return table;
}

}  // namespace

VXID CreateHandle() {
    Table& table = Handles();
    std::lock_guard lock(table.mutex);
    const VXID handle = table.next++;
    table.links[handle] = std::make_shared<Link>();
    return handle;
}

void FreeHandle(VXID handle) {
    Table& table = Handles();
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(table.mutex);
        const auto it = table.links.find(handle);
        if (it == table.links.end()) return;
        link = std::move(it->second);
        table.links.erase(it);
    }
    link->Disconnect();
}

std::shared_ptr<Link> FindHandle(VXID handle) {
    Table& table = Handles();
    std::lock_guard lock(table.mutex);
    const auto it = table.links.find(handle);
    return it == table.links.end() ? nullptr : it->second;
}

}  // namespace fenlo::dll
