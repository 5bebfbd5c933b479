// Menus.
#include "win32/Menus.h"

#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

#include "Core.h"
#include "Damage.h"
#include "win32/ScreenDamage.h"
#include "MenuTable.h"
#include "win32/Errors.h"
#include "win32/Resources.h"
#include "NeverDestroyed.h"

using namespace win32::core;

namespace {

// The table owns the menus, and items refer to sub-menus by handle, so a stale handle is simply
// not found. The unique_ptr keeps a menu's address stable when the table grows.
std::unordered_map<HMENU, std::unique_ptr<Menu>>& Table() {
    static auto& table = win32::NeverDestroyed<std::unordered_map<HMENU, std::unique_ptr<Menu>>>();
    return table;
}

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

HMENU NewMenu() {
    const auto h = reinterpret_cast<HMENU>(NewHandleValue());
    std::lock_guard lock(MenuMutex());
    Table().emplace(h, std::make_unique<Menu>());
    return h;
}

// Must be called with MenuMutex() held. Finds an item by position or (depth first,
// through sub-menus) by command id.
MenuItem* FindItemLocked(HMENU menu, UINT item, UINT flags) {
    Menu* m = FindMenuLocked(menu);
    if (!m) return nullptr;
    // A position counts only in the menu given; sub-menus are not entered.
    if (flags & MF_BYPOSITION) return item < m->items.size() ? &m->items[item] : nullptr;
    for (MenuItem& it : m->items) {
        // A popup item keeps id 0, so it is passed over here and its sub-menu is searched instead.
        if (!(it.flags & MF_POPUP) && it.id == item) return &it;
        if (it.sub)
            if (MenuItem* inner = FindItemLocked(it.sub, item, flags)) return inner;
    }
    return nullptr;
}

// Must be called with MenuMutex() held. The menu holding the item and its index.
bool LocateLocked(HMENU menu, UINT item, UINT flags, Menu** owner, std::size_t* index) {
    Menu* m = FindMenuLocked(menu);
    if (!m) return false;
    // Searches in the same order as FindItemLocked but also reports the menu that holds the item,
    // which callers need to insert or erase. On failure the outputs are left untouched, and
    // InsertMenu depends on that.
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return false;
        *owner = m;
        *index = item;
        return true;
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (!(it.flags & MF_POPUP) && it.id == item) {
            *owner = m;
            *index = i;
            return true;
        }
        if (it.sub && LocateLocked(it.sub, item, flags, owner, index)) return true;
    }
    return false;
}

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    MenuItem item;
    item.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
    // MF_POPUP decides whether the value is a sub-menu handle or a command id; the other field
    // keeps its default.
    if (flags & MF_POPUP)
        item.sub = reinterpret_cast<HMENU>(idOrPopup);
    else
        item.id = static_cast<UINT>(idOrPopup);
    // With MF_BITMAP or MF_OWNERDRAW the pointer need not be a string, so it is not read as text.
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) item.text = text;
    return item;
}

void DestroyMenuTree(HMENU menu) {
    std::unique_ptr<Menu> m;
    {
        std::lock_guard lock(MenuMutex());
        auto it = Table().find(menu);
        if (it == Table().end()) return;
        // The menu is taken out of the table under the lock, but its sub-menus are destroyed after
        // the lock is released, because each recursive call locks the same non-recursive mutex.
        // Since the entry is already gone, a menu reached a second time ends the recursion at the
        // lookup.
        m = std::move(it->second);
        Table().erase(it);
    }
    for (const MenuItem& item : m->items)
        if (item.sub) DestroyMenuTree(item.sub);
}

void BuildMenu(HMENU menu, const std::vector<win32::MenuItemTemplate>& items) {
    for (const auto& t : items) {
        if (t.flags & MF_POPUP) {
            const HMENU sub = CreatePopupMenu();
            // The sub-menu is filled before it is attached to its parent. CreatePopupMenu and
            // AppendMenu each lock the menu mutex, so BuildMenu must not be called with it held.
            BuildMenu(sub, t.items);
            AppendMenu(menu, t.flags, reinterpret_cast<UINT_PTR>(sub), t.text.c_str());
        } else {
            AppendMenu(menu, t.flags, t.id, t.text.c_str());
        }
    }
}

}  // namespace

namespace win32::core {

std::mutex& MenuMutex() {
    static auto& mutex = win32::NeverDestroyed<std::mutex>();
    return mutex;
}

// The pointer is good only while the mutex stays held; after that another thread may destroy the
// menu.
Menu* FindMenuLocked(HMENU menu) {
    const auto it = Table().find(menu);
    return it == Table().end() ? nullptr : it->second.get();
}

std::vector<std::string> MenuTexts(HMENU menu) {
    std::lock_guard lock(MenuMutex());
    std::vector<std::string> texts;
    // Lists the menu's own items without entering sub-menus; an unknown handle gives an empty
    // list.
    if (const Menu* m = FindMenuLocked(menu))
        for (const MenuItem& item : m->items) texts.push_back(item.text);
    return texts;
}

bool MenuHasEnabledCommand(HMENU menu, UINT id) {
    std::lock_guard lock(MenuMutex());
    const MenuItem* item = FindItemLocked(menu, id, MF_BYCOMMAND);
    // A separator added with id 0 can match a search for id 0, so separators are ruled out by
    // their flag.
    return item && !(item->flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR));
}

}  // namespace win32::core

// Both kinds are the same empty table entry; nothing records whether a menu is a bar or a popup.
HMENU CreateMenu() { return NewMenu(); }
HMENU CreatePopupMenu() { return NewMenu(); }

BOOL DestroyMenu(HMENU menu) {
    // IsMenu has released the lock by the time the tree is destroyed. If another thread destroys
    // the menu in between, DestroyMenuTree finds no entry and does nothing.
    if (!IsMenu(menu)) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    DestroyMenuTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu) {
    std::lock_guard lock(MenuMutex());
    return FindMenuLocked(menu) ? TRUE : FALSE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    std::lock_guard lock(MenuMutex());
    Menu* m = FindMenuLocked(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    // With MF_POPUP the new item takes over the sub-menu: destroying this menu, or deleting the
    // item, destroys it too.
    m->items.push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    std::lock_guard lock(MenuMutex());
    Menu* owner = FindMenuLocked(menu);
    if (!owner) {
        SetLastError(ERROR_INVALID_MENU_HANDLE);
        return FALSE;
    }
    std::size_t index = owner->items.size();  // no such item: appended, as in Win32
    // A search by command id may move owner to the sub-menu holding the item, so the new item
    // lands beside it there. On a miss owner and index stay as set. In a menu of 3 items, position
    // 1 inserts before the second item, while position 5 appends at index 3.
    if (position != 0xFFFFFFFF) LocateLocked(menu, position, flags, &owner, &index);
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    std::lock_guard lock(MenuMutex());
    MenuItem* item = FindItemLocked(menu, position, flags);
    if (!item) return FALSE;
    *item = MakeItem(flags, idOrPopup, text);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    std::lock_guard lock(MenuMutex());
    Menu* owner = nullptr;
    std::size_t index = 0;
    if (!LocateLocked(menu, position, flags, &owner, &index)) return FALSE;
    // Only the item is erased. A sub-menu it held stays in the table, its handle still valid, and
    // is the caller's to reuse or destroy; DeleteMenu destroys it instead.
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    HMENU sub = nullptr;
    {
        std::lock_guard lock(MenuMutex());
        Menu* owner = nullptr;
        std::size_t index = 0;
        if (!LocateLocked(menu, position, flags, &owner, &index)) return FALSE;
        // The handle is read before the erase invalidates the item, and the sub-menu is destroyed
        // after this block because DestroyMenuTree takes the lock itself.
        sub = owner->items[index].sub;
        owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    if (sub) DestroyMenuTree(sub);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    std::lock_guard lock(MenuMutex());
    MenuItem* it = FindItemLocked(menu, item, flags);
    // All bits set means no such item, which differs from 0 for an item that was unchecked.
    if (!it) return static_cast<DWORD>(-1);
    const DWORD previous = it->flags & MF_CHECKED;
    // MF_UNCHECKED is 0, so flags without MF_CHECKED clear the mark. The other bits are kept.
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    std::lock_guard lock(MenuMutex());
    MenuItem* it = FindItemLocked(menu, item, flags);
    // -1 reports a missing item; 0 means that the item was enabled before.
    if (!it) return -1;
    const UINT previous = it->flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so passing it clears both bits. Passing MF_GRAYED alone also drops an
    // earlier MF_DISABLED.
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(previous);
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    std::lock_guard lock(MenuMutex());
    bool found = false;
    for (UINT i = first; i <= last; ++i) {
        MenuItem* it = FindItemLocked(menu, i, flags);
        // Gaps in the range are skipped. The result is TRUE only if the item to check was itself
        // found; the others are unchecked either way.
        if (!it) continue;
        if (i == check) found = true;
        it->flags = (it->flags & ~MF_CHECKED) | (i == check ? MF_CHECKED : 0);
    }
    return found ? TRUE : FALSE;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    std::lock_guard lock(MenuMutex());
    const MenuItem* it = FindItemLocked(menu, item, flags);
    if (!it) return static_cast<UINT>(-1);
    if (it->sub) {
        const Menu* sub = FindMenuLocked(it->sub);
        const UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
        // For a popup the item count goes above the low byte: a plain sub-menu of 3 items gives
        // 0x0310, where 0x10 is MF_POPUP. A sub-menu already destroyed counts as 0 items.
        return (count << 8) | (it->flags & 0xFF) | MF_POPUP;
    }
    return it->flags & (kStateBits | MF_SEPARATOR | MF_POPUP | MF_BITMAP | MF_OWNERDRAW);
}

HMENU GetSubMenu(HMENU menu, int position) {
    std::lock_guard lock(MenuMutex());
    const Menu* m = FindMenuLocked(menu);
    // The sign is tested before the cast, which would turn a negative position into a huge index.
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return nullptr;
    return m->items[static_cast<std::size_t>(position)].sub;
}

int GetMenuItemCount(HMENU menu) {
    std::lock_guard lock(MenuMutex());
    const Menu* m = FindMenuLocked(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    std::lock_guard lock(MenuMutex());
    const Menu* m = FindMenuLocked(menu);
    if (!m || position < 0 || static_cast<std::size_t>(position) >= m->items.size()) return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    // A popup has no command id and gives the same result as a bad position.
    return it.sub ? static_cast<UINT>(-1) : it.id;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    std::lock_guard lock(MenuMutex());
    const MenuItem* it = FindItemLocked(menu, item, flags);
    if (!it) return 0;
    // Without a buffer the full length is returned, not counting a terminator, so the caller must
    // add one when allocating.
    if (!buffer || size <= 0) return static_cast<int>(it->text.size());
    // One byte is kept for the terminator: "&Restore" into a buffer of 4 copies "&Re" and returns
    // 3.
    const std::size_t n = std::min<std::size_t>(it->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HMENU GetMenu(HWND hwnd) {
    // Child windows are refused here and in SetMenu, in step with the frame arithmetic, which
    // leaves no room for a menu bar on them.
    const LockedWindow w(hwnd);
    return w && !w->IsChildWindow() ? w->menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    const LockedWindow w(hwnd);
    if (!w || w->IsChildWindow()) return FALSE;
    // The previous menu is only detached; its handle stays valid and is still the caller's to
    // destroy.
    w->menu = menu;
    DamageWindowLocked(*w);
    return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
    if (!IsWindow(hwnd)) return FALSE;
    win32::DamageWindow(hwnd);
    return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    HMENU old = nullptr;
    {
        const LockedWindow w(hwnd);
        if (!w) return nullptr;
        // Without the rare record the window has no system menu of its own yet, so there is
        // nothing to revert.
        if (!w->rare) {
            if (revert) return nullptr;
        } else {
            if (!revert && w->rare->systemMenu) return w->rare->systemMenu;
            // When reverting, the menu is detached under the window lock and destroyed after that
            // lock is released. The next call without revert builds a fresh one.
            old = std::exchange(w->rare->systemMenu, nullptr);
        }
    }
    if (old) DestroyMenu(old);
    if (revert) return nullptr;
    // The menu is built with no window lock held, so the window has to be looked up again before
    // the menu is stored.
    const HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    const LockedWindow w(hwnd);
    if (!w) {
        // Gone meanwhile: nobody owns the new menu.
        std::unique_lock menuLock(MenuMutex());
        Table().erase(menu);
        return nullptr;
    }
    // From here the window record refers to the menu, and later calls return this same handle with
    // any changes the caller made to it.
    w->RareToWrite().systemMenu = menu;
    return menu;
}

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    // The module handle is ignored; templates are found by resource number alone.
    const auto t = win32::FindMenuTemplate(win32::ResourceNumber(name));
    if (!t) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const HMENU menu = CreateMenu();
    // The caller owns the finished menu, and destroying it also destroys the sub-menus built here.
    BuildMenu(menu, t->items);
    return menu;
}
