// Window classes.
#include <cstring>

#include "Core.h"
#include "win32/Errors.h"
#include "win32/Window.h"

using namespace win32::core;

namespace {

// Must be called with the core mutex held.
std::shared_ptr<const WindowClass> FindClassLocked(LPCSTR name) {
    auto& classes = TheCore().classes;
    // The map is keyed by name, so an atom has to be found by walking all classes.
    if (IS_INTRESOURCE(name)) {
        const auto atom = static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
        for (const auto& [key, c] : classes)
            if (c->atom == atom) return c;
        return nullptr;
    }
    const auto it = classes.find(std::string_view(name));
    return it == classes.end() ? nullptr : it->second;
}

}  // namespace

namespace win32::core {

// The shared pointer keeps the class record valid after the lock is released, even if the class is
// unregistered meanwhile.
std::shared_ptr<const WindowClass> FindClass(LPCSTR name) {
    if (!name) return nullptr;
    std::lock_guard lock(TheCore().mutex);
    return FindClassLocked(name);
}

ATOM RegisterClassWithAtom(const WNDCLASSEX& wc, ATOM atom) {
    // The name must be a real, non-empty string; an atom can't name a new class.
    if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName || !wc.lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = wc.lpszClassName;
    c->style = wc.style;
    c->proc = wc.lpfnWndProc;
    // A negative count of extra window bytes is treated as none.
    c->wndExtra = wc.cbWndExtra > 0 ? wc.cbWndExtra : 0;
    c->instance = wc.hInstance;
    c->icon = wc.hIcon;
    c->iconSmall = wc.hIconSm;
    c->cursor = wc.hCursor;
    c->background = wc.hbrBackground;
    std::lock_guard lock(TheCore().mutex);
    auto& classes = TheCore().classes;
    // The key is copied out because c is moved into the map below; the atom is read into result
    // beforehand for the same reason.
    const std::string key = c->name;
    if (classes.contains(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // A nonzero atom is used as given, as for the built-in dialog class. The counter advances only
    // after the duplicate check, so a refused registration uses up no atom.
    c->atom = atom ? atom : TheCore().nextAtom++;
    const ATOM result = c->atom;
    classes.emplace(key, std::move(c));
    return result;
}

}  // namespace win32::core

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return RegisterClassWithAtom(*wc, 0);
}

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // WNDCLASS has no small icon, hence the null at the end.
    const WNDCLASSEX ex{sizeof(WNDCLASSEX), wc->style,        wc->lpfnWndProc,   wc->cbClsExtra,
                        wc->cbWndExtra,     wc->hInstance,    wc->hIcon,         wc->hCursor,
                        wc->hbrBackground,  wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
    std::lock_guard lock(TheCore().mutex);
    const auto c = FindClassLocked(className);
    if (!c) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Compares class records rather than names, since each window holds a pointer to the record it
    // was created with.
    for (const auto& [h, w] : TheCore().windows)
        if (w->cls == c) {
            SetLastError(ERROR_ACCESS_DENIED);  // windows of the class still exist
            return FALSE;
        }
    // Erases by the record's own name because className may be an atom; c keeps that string alive
    // during the erase.
    TheCore().classes.erase(c->name);
    return TRUE;
}

// Class extra bytes come back as 0 and the menu name as null, because registration doesn't store
// either of them.
BOOL GetClassInfoEx(HINSTANCE, LPCSTR className, LPWNDCLASSEX wc) {
    const auto c = FindClass(className);
    if (!c || !wc) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *wc = WNDCLASSEX{sizeof(WNDCLASSEX), c->style,    c->proc,         0,
                     c->wndExtra,        c->instance, c->icon,         c->cursor,
                     c->background,      nullptr,     c->name.c_str(), c->iconSmall};
    return TRUE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, LPWNDCLASS wc) {
    WNDCLASSEX ex{};
    if (!wc || !GetClassInfoEx(instance, className, &ex)) return FALSE;
    *wc = WNDCLASS{ex.style, ex.lpfnWndProc, ex.cbClsExtra,    ex.cbWndExtra,   ex.hInstance,
                   ex.hIcon, ex.hCursor,     ex.hbrBackground, ex.lpszMenuName, ex.lpszClassName};
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const LockedWindow w(hwnd, IfGone::SetError);
    if (!w) {
        buffer[0] = '\0';
        return 0;
    }
    const std::string& name = w->cls->name;
    // One byte is kept for the terminator: with size 4, the name "#32770" is cut to "#32" and 3 is
    // returned.
    const std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
