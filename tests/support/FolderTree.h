#pragma once
// The user in a folder tree that fills its folders when they open (the folder browser):
// the folders above the one wanted are opened, then it is clicked.

#include <string>
#include <vector>

#include "win32/ControlDriver.h"
#include "win32/Controls.h"
#include "win32/MessageQueue.h"

namespace fenlo_test {

inline void OpenAndClick(HWND tree, const std::vector<std::string>& path) {
    for (std::size_t depth = 1; depth < path.size(); ++depth) {
        const HTREEITEM item = win32test::FindTreeItem(tree, {path.begin(), path.begin() + static_cast<long>(depth)});
        if (!(SendMessage(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED))
            SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
    win32test::SelectTreeItem(tree, path);
}

}  // namespace fenlo_test
