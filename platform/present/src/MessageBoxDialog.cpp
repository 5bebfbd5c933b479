/*
 * Builds a message box as a dialog template and runs it modally. ButtonsOf is the shared source:
 * the template lays out its buttons from it, and the dialog procedure uses it to set the focus and
 * to check which answers are allowed. The request's type travels as the dialog's init parameter
 * and is kept in DWLP_USER for later commands. The text is measured first, because the box's size
 * and the positions in it follow from that.
 */
#include "MessageBoxDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win32/Windows.h"

namespace present {

namespace {

// These are dialog units, not pixels, like the coordinates of the template.
constexpr int kButtonWidth = 50, kButtonHeight = 14, kGap = 6, kMargin = 10, kIconSize = 20;
constexpr int kTextId = 0xFFFF;

struct ButtonDef {
    int id;
    const char* text;
};

// The order matters: it is the left-to-right order on screen, and the MB_DEFBUTTON bits index into
// it. The list is never empty, which callers rely on when they take size() - 1 or front().
std::vector<ButtonDef> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        case MB_CANCELTRYCONTINUE: return {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}};
        default: return {{IDOK, "OK"}};
    }
}

// The system icon's resource name for the MB_ICON bits; "" for none.
std::string IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return "#32513";
        case MB_ICONQUESTION: return "#32514";
        case MB_ICONEXCLAMATION: return "#32515";
        case MB_ICONASTERISK: return "#32516";
        default: return {};
    }
}

// The text's size in dialog units, measured with the dialog font.
SIZE TextSize(const std::string& text) {
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    // Lines wrap at 400 pixels; DT_CALCRECT then replaces right and bottom with the space the text
    // really takes.
    RECT r{0, 0, 400, 0};
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r,
             DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    // The font has to be out of the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    const SIZE base = win32::DialogBaseUnits("MS Sans Serif", 8);
    // Pixels become units of a quarter of the base width and an eighth of the base height, rounded
    // up. With a base of 6 by 13, 100 by 26 pixels gives 67 + 2 = 69 by 16. The 2 extra units are
    // slack against the control wrapping earlier than measured.
    return SIZE{(r.right * 4 + base.cx - 1) / base.cx + 2, (r.bottom * 8 + base.cy - 1) / base.cy};
}

bool HasButton(UINT type, int id) {
    for (const ButtonDef& b : ButtonsOf(type))
        if (b.id == id) return true;
    return false;
}

// As on the desktop, a box stands centred on its owner's window (on the screen when it
// has none shown), kept whole on the screen.
void CentreOnOwner(HWND dlg) {
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const RECT screen = area;
    const HWND owner = GetAncestor(GetWindow(dlg, GW_OWNER), GA_ROOT);
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);
    RECT box{};
    GetWindowRect(dlg, &box);
    const int width = box.right - box.left, height = box.bottom - box.top;
    // An owner spanning 700 to 900 and a box 200 wide give x = 700, which an 800-wide screen
    // limits to 600. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp forbids, so an oversized box starts at the left edge.
    const int x = std::clamp<int>((area.left + area.right - width) / 2, screen.left,
                                  std::max<int>(screen.left, screen.right - width));
    const int y = std::clamp<int>((area.top + area.bottom - height) / 2, screen.top,
                                  std::max<int>(screen.top, screen.bottom - height));
    SetWindowPos(dlg, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK MessageBoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG: {
            CentreOnOwner(dlg);
            SetWindowLongPtr(dlg, DWLP_USER, lParam);
            // The default button starts with the focus.
            const UINT type = static_cast<UINT>(lParam);
            const std::vector<ButtonDef> buttons = ButtonsOf(type);
            // MB_DEFBUTTON3 gives index 2; in a Yes/No box that is cut to 1, the No button. The
            // template computes its default button the same way, and the two must agree.
            const auto index = std::min<std::size_t>((type & MB_DEFMASK) >> 8, buttons.size() - 1);
            SetFocus(GetDlgItem(dlg, buttons[index].id));
            // FALSE tells the dialog manager to leave the focus where it was just set.
            return FALSE;
        }
        case WM_COMMAND: {
            const UINT type = static_cast<UINT>(GetWindowLongPtr(dlg, DWLP_USER));
            int id = LOWORD(wParam);
            // Esc arrives as IDCANCEL even when the box has no such button.
            if (id == IDCANCEL && !HasButton(type, IDCANCEL)) {
                if ((type & MB_TYPEMASK) != MB_OK) return TRUE;  // no way out but a button
                id = IDOK;
            }
            if (HasButton(type, id)) EndDialog(dlg, id);
            return TRUE;
        }
        // Closing the box takes the same path as Esc, so a Yes/No box ignores it as well.
        case WM_CLOSE: SendMessage(dlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

win32::DialogTemplate MessageBoxTemplate(const win32::MessageBoxRequest& request) {
    const std::vector<ButtonDef> buttons = ButtonsOf(request.type);
    const std::string icon = IconOf(request.type);
    const SIZE text = TextSize(request.text);
    const int textLeft = kMargin + (icon.empty() ? 0 : kIconSize + kGap);
    // The last button has no gap after it: three buttons take 3 * 56 - 6 = 162 units.
    const int buttonsWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kGap) - kGap;
    const int bodyHeight = std::max<int>(text.cy, icon.empty() ? 0 : kIconSize);

    win32::DialogTemplate t;
    t.caption = request.caption.empty() ? "Error" : request.caption;
    t.cx = std::max<int>(textLeft + text.cx + kMargin, buttonsWidth + 2 * kMargin);
    // With 16 units of text and an icon the body is 20 high, so the box is 10 + 20 + 6 + 14 + 10 =
    // 60 high and the text starts at 10 + 2 = 12.
    t.cy = kMargin + bodyHeight + kGap + kButtonHeight + kMargin;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    if (!icon.empty())
        t.items.push_back(win32::ChildItem("Static", icon, -1, SS_ICON, kMargin, kMargin, kIconSize, kIconSize));
    t.items.push_back(win32::ChildItem("Static", request.text, kTextId, SS_LEFT | SS_NOPREFIX, textLeft,
                                       kMargin + (bodyHeight - text.cy) / 2, text.cx, text.cy));
    const int defIndex =
        std::min(static_cast<int>((request.type & MB_DEFMASK) >> 8), static_cast<int>(buttons.size()) - 1);
    int x = (t.cx - buttonsWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const DWORD kind = static_cast<int>(i) == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // Only the first button opens a group, so the arrow keys move among all the buttons.
        t.items.push_back(win32::ChildItem("Button", buttons[i].text, buttons[i].id,
                                           kind | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), x,
                                           t.cy - kMargin - kButtonHeight, kButtonWidth, kButtonHeight));
        x += kButtonWidth + kGap;
    }
    return t;
}

int RunMessageBoxDialog(const win32::MessageBoxRequest& request) {
    const win32::DialogTemplate t = MessageBoxTemplate(request);
    const INT_PTR result =
        DialogBoxIndirectParam(nullptr, &t, request.owner, MessageBoxProc, static_cast<LPARAM>(request.type));
    // The button ids are positive, while a dialog that could not be created gives 0 or -1; the
    // first button then counts as the answer.
    return result > 0 ? static_cast<int>(result) : ButtonsOf(request.type).front().id;
}

}  // namespace present
