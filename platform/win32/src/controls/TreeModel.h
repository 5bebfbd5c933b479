#pragma once
// The items of a tree view, by handle. Handles come from one process-wide counter,
// so a handle is never reused: a deleted item's handle (or another tree's) is simply
// not found.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "win32/Controls.h"

namespace win32::detail {

struct TreeNode {
    std::string text;
    UINT state = 0;  // TVIS_
    LPARAM param = 0;
    int image = 0;
    int selected_image = 0;
    int children_flag = -1;      // TVIF_CHILDREN as set; -1: from the real children
    HTREEITEM parent = nullptr;  // null at the top
    std::vector<HTREEITEM> children;
};

class TreeModel {
public:
    // Inserts under parent (null or TVI_ROOT: at the top) at the place TVI_FIRST,
    // TVI_LAST, TVI_SORT or after a sibling names. Null if parent is unknown.
    HTREEITEM Insert(HTREEITEM parent, HTREEITEM after, TreeNode node);
    // Removes item and its descendants; returns them, descendants first.
    std::vector<HTREEITEM> Remove(HTREEITEM item);
    void Clear();

    TreeNode* Find(HTREEITEM item);
    const TreeNode* Find(HTREEITEM item) const;
    [[nodiscard]] std::size_t Count() const { return nodes_.size(); }
    [[nodiscard]] const std::vector<HTREEITEM>& Roots() const { return roots_; }
    // The list item lives in (its parent's children, or the roots).
    [[nodiscard]] const std::vector<HTREEITEM>& SiblingsOf(const TreeNode& node) const;
    std::vector<HTREEITEM>& SiblingsOf(const TreeNode& node);
    int Level(HTREEITEM item) const;  // 0 at the top
    bool IsAncestor(HTREEITEM ancestor, HTREEITEM item) const;
    [[nodiscard]] bool HasChildren(const TreeNode& node) const;
    // Items in display order, entering only expanded items.
    [[nodiscard]] std::vector<HTREEITEM> VisibleOrder() const;
    void SortChildren(HTREEITEM parent, bool recurse);

private:
    std::map<std::uintptr_t, TreeNode> nodes_;
    std::vector<HTREEITEM> roots_;
};

}  // namespace win32::detail
