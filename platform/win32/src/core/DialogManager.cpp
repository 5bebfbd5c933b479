// Dialogs from templates: creation, modal running, ending, dialog units.
#include <mutex>

#include "Core.h"
#include "Geometry.h"
#include "ModalLog.h"
#include "OwnerDisabler.h"
#include "win32/Clock.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Errors.h"
#include "win32/Gdi.h"
#include "win32/Menus.h"
#include "win32/MessageQueue.h"
#include "win32/Resources.h"
#include "win32/SystemMetrics.h"

using namespace win32::core;

namespace {

std::mutex g_providerMutex;  // guards g_provider
win32::DialogBaseUnitsProvider g_provider;

const char* const kSystemFace = "MS Sans Serif";
constexpr int kSystemPointSize = 8;

// Converts dialog units to pixels: a horizontal unit is a quarter of the base width, a vertical
// one an eighth of the base height. With a base of 6 by 13, 200 units across are 300 pixels and
// 220 down are 358, as MulDiv rounds to nearest.
struct Units {
    SIZE base;
    [[nodiscard]] int Px(int dlu) const { return MulDiv(dlu, base.cx, 4); }
    [[nodiscard]] int Py(int dlu) const { return MulDiv(dlu, base.cy, 8); }
};

// Builds the dialog hidden, then its controls, then sends WM_INITDIALOG, and shows it last. The
// dialog procedure therefore finds its controls in place, and can change them before anything
// appears. Returns null when creation fails or the procedure destroys the dialog during
// initialization.
HWND CreateFromTemplate(HINSTANCE instance, const win32::DialogTemplate& t, HWND parent, DLGPROC proc, LPARAM param,
                        bool modal) {
    const bool hasFont = (t.style & DS_SETFONT) != 0;
    const std::string face = hasFont ? t.fontFace : kSystemFace;
    const int pointSize = hasFont ? t.fontPointSize : kSystemPointSize;
    const Units u{win32::DialogBaseUnits(face, pointSize)};

    // The visible bit is held back here and honoured at the end from t.style, which stays
    // unchanged.
    DWORD style = t.style & ~WS_VISIBLE;
    DWORD exStyle = t.exStyle;
    if (style & DS_CONTROL) exStyle |= WS_EX_CONTROLPARENT;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    const bool child = (style & WS_CHILD) != 0;
    // For a child window the menu argument of CreateWindowEx is the control id, so a menu is
    // loaded only for a dialog that isn't a child.
    const HMENU menu = (!child && t.menuId) ? LoadMenu(instance, MAKEINTRESOURCE(t.menuId)) : nullptr;
    RECT r{0, 0, u.Px(t.cx), u.Py(t.cy)};  // the template gives the client area
    AdjustWindowRectEx(&r, style, menu != nullptr, exStyle);
    const int width = r.right - r.left, height = r.bottom - r.top;
    int x = u.Px(t.x), y = u.Py(t.y);
    // A child's position is already relative to its parent's client area. Otherwise the position
    // must be in screen coordinates: centred on the screen, offset from the parent's client
    // origin, or with DS_ABSALIGN taken as given.
    if (!child) {
        if (style & DS_CENTER) {
            x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
            y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
        } else if (parent && !(style & DS_ABSALIGN)) {
            POINT origin{0, 0};
            ClientToScreen(parent, &origin);
            x += origin.x;
            y += origin.y;
        }
    }
    // "#32770" is the window class Windows uses for dialogs.
    const std::string className = t.className.empty() ? "#32770" : t.className;
    const HWND dlg = CreateWindowEx(exStyle, className.c_str(), t.caption.c_str(), style, x, y, width, height, parent,
                                    child ? nullptr : menu, instance, nullptr);
    if (!dlg) {
        // No window took the menu over, so it has to be destroyed here.
        if (menu) DestroyMenu(menu);
        return nullptr;
    }
    // A negative height asks for character height instead of cell height. At 96 dots per inch, 8
    // points give -11.
    const HFONT font = hasFont ? CreateFont(-MulDiv(pointSize, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                            DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str())
                               : nullptr;
    {
        // This state has to be set before the dialog procedure can run, since EndDialog reads the
        // modal flag. The block ends the lock before messages are sent below.
        const LockedWindow w(dlg);
        WindowRare& rare = w->RareToWrite();
        rare.isDialog = true;
        rare.modal = modal;
        rare.dialogFont = font;
    }
    // Installed after CreateWindowEx, so the procedure doesn't see the creation messages;
    // WM_SETFONT below is sent with it in place.
    SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font) SendMessage(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // Controls are created in template order, which is also their tab order unless SetTabOrder
    // gives another.
    for (const win32::DialogItemTemplate& item : t.items) {
        const HWND ctl = CreateWindowEx(item.exStyle | WS_EX_NOPARENTNOTIFY, item.className.c_str(), item.text.c_str(),
                                        item.style | WS_CHILD, u.Px(item.x), u.Py(item.y), u.Px(item.cx), u.Py(item.cy),
                                        dlg, reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (!ctl) {
            if (t.style & DS_NOFAILCREATE) continue;
            // Destroying the dialog may change the last error, so the cause of the failure is
            // saved and put back.
            const DWORD error = GetLastError();
            DestroyWindow(dlg);
            SetLastError(error);
            return nullptr;
        }
        if (font) SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }

    const HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    const LRESULT setFocus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed the dialog while handling WM_INITDIALOG.
    if (!IsWindow(dlg)) return nullptr;
    // A nonzero answer asks for the default focus; a procedure that set the focus itself returns 0
    // and keeps its choice.
    if (setFocus && first) SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    // A dialog ended during WM_INITDIALOG must not come up again.
    if ((t.style & WS_VISIBLE) && !win32::IsDialogEnded(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
    return dlg;
}

// The caller holds the shared pointer for as long as it uses the template. A failed lookup returns
// null and sets the last error.
std::shared_ptr<const win32::DialogTemplate> TemplateByName(LPCSTR name) {
    const auto t = win32::FindDialogTemplate(win32::ResourceNumber(name));
    if (!t) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return t;
}

// What Esc does: IDCANCEL to the dialog; a dialog that ignores it is ended anyway.
void CloseAsCancel(HWND dlg) {
    // The procedure gets the chance to handle the cancel and choose its own result before
    // EndDialog supplies IDCANCEL.
    SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dlg, IDCANCEL)));
    if (!win32::IsDialogEnded(dlg)) EndDialog(dlg, IDCANCEL);
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE instance, const win32::DialogTemplate* dialog, HWND parent, DLGPROC proc,
                               LPARAM initParam) {
    if (!dialog) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateFromTemplate(instance, *dialog, parent, proc, initParam, false);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    const auto t = TemplateByName(templateName);
    return t ? CreateFromTemplate(instance, *t, parent, proc, initParam, false) : nullptr;
}

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}

// Creates the dialog, lets the host run it, makes sure it has been ended, then reads the result
// and destroys the window. EndDialog itself only marks a modal dialog, so the destruction happens
// here. Returns -1 when the dialog can't be created or goes away without EndDialog.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const win32::DialogTemplate* dialog, HWND parent, DLGPROC proc,
                               LPARAM initParam) {
    if (!dialog) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // A parent may be a control or another child window; the owner to disable is the top-level
    // window above it.
    const HWND owner = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
    win32::DialogRequest request{CurrentThread(), nullptr, owner, dialog->id, dialog->caption};
    bool answered = false;
    // Keeps the window object alive past the window, so the result can still be read if the dialog
    // was destroyed while running.
    std::shared_ptr<WindowObject> keep;
    {
        // The inner scope ends before the dialog is destroyed. The owner is then enabled again in
        // time to take the activation; a disabled owner would let it pass to some other window.
        OwnerDisabler disabler(owner);
        const HWND dlg = CreateFromTemplate(instance, *dialog, owner, proc, initParam, true);
        if (!dlg) return -1;
        keep = Find(dlg);
        request.dialog = dlg;
        if (!win32::IsDialogEnded(dlg)) {
            // A modal dialog is shown whether or not its template has WS_VISIBLE.
            ShowWindow(dlg, SW_SHOWNORMAL);
            answered = CurrentHost().RunDialog(request);
            // The host may return with the dialog still open; it is then cancelled, so that there
            // is a result to read.
            if (!win32::IsDialogEnded(dlg)) CloseAsCancel(dlg);
        } else {
            answered = true;  // ended itself while starting
        }
    }
    INT_PTR result = 0;
    {
        std::lock_guard lock(TheCore().mutex);
        result = keep->Rare().ended ? keep->Rare().result : -1;
    }
    if (IsWindow(request.dialog)) DestroyWindow(request.dialog);
    Append(&ModalLog::dialogs, win32::DialogRecord{request, result, answered});
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam) {
    const auto t = TemplateByName(templateName);
    return t ? DialogBoxIndirectParam(instance, t.get(), parent, proc, initParam) : -1;
}

INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}

// Records the result and leaves the window in existence: a modal dialog is destroyed by
// DialogBoxIndirectParam, a modeless one is merely hidden and remains its creator's to destroy. A
// second call replaces the earlier result.
BOOL EndDialog(HWND dlg, INT_PTR result) {
    bool modal = false;
    {
        const LockedWindow w(dlg, IfGone::SetError);
        if (!w) return FALSE;
        WindowRare& rare = w->RareToWrite();
        rare.ended = true;
        rare.result = result;
        modal = rare.modal;
    }
    if (!modal) ShowWindow(dlg, SW_HIDE);
    win32::WakeWaiters();  // the modal loop waits for this
    return TRUE;
}

// Converts the rectangle in place with the font the dialog was created with, or the system font if
// the template named none. Fails for a window that isn't a dialog.
BOOL MapDialogRect(HWND dlg, LPRECT rect) {
    if (!rect) return FALSE;
    std::string face = kSystemFace;
    int pointSize = kSystemPointSize;
    HFONT font = nullptr;
    {
        const LockedWindow w(dlg);
        if (!w || !w->Rare().isDialog) return FALSE;
        font = w->Rare().dialogFont;
    }
    LOGFONT lf{};
    if (font && GetObject(font, sizeof(lf), &lf)) {
        face = lf.lfFaceName;
        // Reverses the height computed at creation: -11 pixels give 8 points again.
        pointSize = MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, 96);
    }
    const Units u{win32::DialogBaseUnits(face, pointSize)};
    *rect = RECT{u.Px(rect->left), u.Py(rect->top), u.Px(rect->right), u.Py(rect->bottom)};
    return TRUE;
}

// The low word is the horizontal base unit, the high word the vertical one.
LONG GetDialogBaseUnits() {
    const SIZE s = win32::DialogBaseUnits(kSystemFace, kSystemPointSize);
    return MAKELONG(s.cx, s.cy);
}

namespace win32 {

void SetDialogBaseUnitsProvider(DialogBaseUnitsProvider provider) {
    std::lock_guard lock(g_providerMutex);
    g_provider = std::move(provider);
}

SIZE DialogBaseUnits(const std::string& face, int pointSize) {
    // The provider is copied under the lock and called outside it, so it may take its time or even
    // install another provider without a deadlock.
    DialogBaseUnitsProvider provider;
    {
        std::lock_guard lock(g_providerMutex);
        provider = g_provider;
    }
    if (provider) return provider(face, pointSize);
    // Without a provider the units scale from 6 by 13 at 8 points: 10 points give 8 by 16. A size
    // of zero or less counts as 8 points, and no unit drops below 1, so a size in dialog units
    // can't collapse through a zero base.
    const int pt = pointSize > 0 ? pointSize : kSystemPointSize;
    return SIZE{std::max(1, MulDiv(6, pt, 8)), std::max(1, MulDiv(13, pt, 8))};
}

}  // namespace win32
