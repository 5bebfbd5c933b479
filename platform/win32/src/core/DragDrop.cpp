// Dropped files: HDROP handles in a table.
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "Core.h"
#include "DropTable.h"
#include "win32/Input.h"
#include "NeverDestroyed.h"

using namespace win32::core;

namespace {

// One drop: the file names, the drop point in client coordinates and whether it lay in the client
// area.
struct Drop {
    std::vector<std::string> files;
    POINT point;
    bool inClient;
};

struct Drops {
    std::mutex mutex;  // guards table
    std::unordered_map<HDROP, Drop> table;
};

Drops& D() {
    static auto& drops = win32::NeverDestroyed<Drops>();
    return drops;
}

}  // namespace

namespace win32::core {

// The entry stays in the table until DragFinish removes it.
HDROP NewDrop(std::vector<std::string> files, POINT client, bool inClient) {
    const auto h = reinterpret_cast<HDROP>(NewHandleValue());
    std::lock_guard lock(D().mutex);
    D().table.emplace(h, Drop{std::move(files), client, inClient});
    return h;
}

}  // namespace win32::core

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    const LONG_PTR ex = GetWindowLongPtr(hwnd, GWL_EXSTYLE);
    // Changes a single extended style bit and keeps the others.
    SetWindowLongPtr(hwnd, GWL_EXSTYLE,
                     accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES)));
}

// Answers three questions: index 0xFFFFFFFF gives the number of files, a null buffer the length of
// a name without its terminator, and otherwise the name is copied. An unknown handle or an index
// past the end gives 0.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    std::lock_guard lock(D().mutex);
    const auto it = D().table.find(drop);
    if (it == D().table.end()) return 0;
    const auto& files = it->second.files;
    if (index == 0xFFFFFFFF) return static_cast<UINT>(files.size());
    if (index >= files.size()) return 0;
    const std::string& name = files[index];
    if (!buffer) return static_cast<UINT>(name.size());
    if (size == 0) return 0;
    // One byte is kept for the terminator: "a.txt" in a buffer of 4 becomes "a.t" and returns 3.
    // Size 0 was turned away above, as size - 1 would wrap around.
    const std::size_t n = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

// The point is filled in even when the return value is FALSE because the drop lay outside the
// client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point) {
    std::lock_guard lock(D().mutex);
    const auto it = D().table.find(drop);
    if (it == D().table.end() || !point) return FALSE;
    *point = it->second.point;
    return it->second.inClient ? TRUE : FALSE;
}

// The handle is unknown from here on, and later queries on it return 0 or FALSE.
void DragFinish(HDROP drop) {
    std::lock_guard lock(D().mutex);
    D().table.erase(drop);
}
