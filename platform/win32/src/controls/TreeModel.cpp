/*
 * Stores a tree as a map from handle to node, with the order of the items held in each node's
 * child list or in the root list. Each listed handle has a node in the map, and each node names
 * its parent, null at the top; Insert, Remove and Clear keep both sides in step. The walks rely on
 * this and read a listed handle's node without a null check.
 */
#include "controls/TreeModel.h"

#include <algorithm>
#include <atomic>

#include "controls/ControlSupport.h"

namespace win32::detail {

namespace {

// Starts at 1, so that no item's handle equals null.
std::atomic<std::uintptr_t> next_handle{1};

std::uintptr_t Key(HTREEITEM item) { return reinterpret_cast<std::uintptr_t>(item); }

bool IsTop(HTREEITEM parent) { return parent == nullptr || parent == TVI_ROOT; }

}  // namespace

TreeNode* TreeModel::Find(HTREEITEM item) {
    auto it = nodes_.find(Key(item));
    return it == nodes_.end() ? nullptr : &it->second;
}

const TreeNode* TreeModel::Find(HTREEITEM item) const {
    auto it = nodes_.find(Key(item));
    return it == nodes_.end() ? nullptr : &it->second;
}

const std::vector<HTREEITEM>& TreeModel::SiblingsOf(const TreeNode& node) const {
    if (const TreeNode* parent = Find(node.parent)) return parent->children;
    return roots_;
}

std::vector<HTREEITEM>& TreeModel::SiblingsOf(const TreeNode& node) {
    if (TreeNode* parent = Find(node.parent)) return parent->children;
    return roots_;
}

HTREEITEM TreeModel::Insert(HTREEITEM parent, HTREEITEM after, TreeNode node) {
    TreeNode* parent_node = IsTop(parent) ? nullptr : Find(parent);
    if (!IsTop(parent) && !parent_node) return nullptr;
    std::vector<HTREEITEM>& list = parent_node ? parent_node->children : roots_;
    auto place = list.end();
    if (after == TVI_FIRST) {
        place = list.begin();
    } else if (after == TVI_SORT) {
        // Stops at the first sibling with a greater text, so an equal one stays in front: b put
        // into a, b, c lands third.
        place = std::find_if(list.begin(), list.end(),
                             [&](HTREEITEM sibling) { return CompareNoCase(node.text, Find(sibling)->text) < 0; });
    } else if (after != TVI_LAST && after != nullptr) {
        auto at = std::find(list.begin(), list.end(), after);
        // An after that is not in this list leaves place at the end.
        if (at != list.end()) place = at + 1;
    }
    auto handle = reinterpret_cast<HTREEITEM>(next_handle.fetch_add(1));
    // TVI_ROOT is stored as null, which is what ends the upward walks in Level and IsAncestor.
    node.parent = parent_node ? parent : nullptr;
    list.insert(place, handle);
    nodes_.emplace(Key(handle), std::move(node));
    return handle;
}

std::vector<HTREEITEM> TreeModel::Remove(HTREEITEM item) {
    TreeNode* node = Find(item);
    if (!node) return {};
    std::vector<HTREEITEM> removed;
    // Walks a copy, because each call takes its child out of the real list. For A with children B
    // and C, and D under B, the result is D, B, C, A.
    for (HTREEITEM child : std::vector<HTREEITEM>(node->children)) {
        auto below = Remove(child);
        removed.insert(removed.end(), below.begin(), below.end());
    }
    node = Find(item);
    // The list must be found while the node still exists, as its parent field leads there.
    auto& siblings = SiblingsOf(*node);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
    nodes_.erase(Key(item));
    removed.push_back(item);
    return removed;
}

void TreeModel::Clear() {
    nodes_.clear();
    roots_.clear();
}

int TreeModel::Level(HTREEITEM item) const {
    int level = 0;
    for (const TreeNode* node = Find(item); node && node->parent; node = Find(node->parent)) ++level;
    return level;
}

bool TreeModel::IsAncestor(HTREEITEM ancestor, HTREEITEM item) const {
    for (const TreeNode* node = Find(item); node && node->parent; node = Find(node->parent))
        if (node->parent == ancestor) return true;
    return false;
}

bool TreeModel::HasChildren(const TreeNode& node) const {
    // A set flag wins over the real list, so a node can claim children it does not have yet.
    return node.children_flag >= 0 ? node.children_flag != 0 : !node.children.empty();
}

std::vector<HTREEITEM> TreeModel::VisibleOrder() const {
    std::vector<HTREEITEM> order;
    // Reversed pushes make the first item pop first. Roots A and D, with A expanded over B and C,
    // come out as A, B, C, D.
    std::vector<HTREEITEM> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        HTREEITEM item = stack.back();
        stack.pop_back();
        order.push_back(item);
        const TreeNode* node = Find(item);
        if (node->state & TVIS_EXPANDED) stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
    }
    return order;
}

void TreeModel::SortChildren(HTREEITEM parent, bool recurse) {
    TreeNode* node = IsTop(parent) ? nullptr : Find(parent);
    if (!IsTop(parent) && !node) return;
    std::vector<HTREEITEM>& list = node ? node->children : roots_;
    std::stable_sort(list.begin(), list.end(),
                     [&](HTREEITEM a, HTREEITEM b) { return CompareNoCase(Find(a)->text, Find(b)->text) < 0; });
    if (recurse)
        for (HTREEITEM child : list) SortChildren(child, true);
}

}  // namespace win32::detail
