#include "Handles.h"

#include <map>
#include <mutex>

namespace fenlo::dll {
namespace {

std::mutex g_mutex;  // guards g_links and g_next
std::map<VXID, std::shared_ptr<Link>> g_links;
VXID g_next = 1;

}  // namespace

VXID CreateHandle() {
    std::lock_guard lock(g_mutex);
    const VXID handle = g_next++;
    g_links[handle] = std::make_shared<Link>();
    return handle;
}

void FreeHandle(VXID handle) {
    std::shared_ptr<Link> link;
    {
        std::lock_guard lock(g_mutex);
        const auto it = g_links.find(handle);
        if (it == g_links.end()) return;
        link = std::move(it->second);
        g_links.erase(it);
    }
    link->Disconnect();
}

std::shared_ptr<Link> FindHandle(VXID handle) {
    std::lock_guard lock(g_mutex);
    const auto it = g_links.find(handle);
    return it == g_links.end() ? nullptr : it->second;
}

}  // namespace fenlo::dll
