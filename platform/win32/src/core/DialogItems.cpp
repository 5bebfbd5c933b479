// Convenience functions on a dialog's controls by id.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/MessageQueue.h"
#include "win32/Window.h"

// Returns FALSE without touching anything when the dialog has no control with this id.
BOOL SetDlgItemText(HWND dlg, int id, LPCSTR text) {
    const HWND item = GetDlgItem(dlg, id);
    return item ? SetWindowText(item, text) : FALSE;
}

// A missing control yields 0 and, given a usable buffer, an empty string, so a caller that ignores
// the return value doesn't read stale text.
UINT GetDlgItemText(HWND dlg, int id, LPSTR buffer, int size) {
    const HWND item = GetDlgItem(dlg, id);
    if (!item) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowText(item, buffer, size));
}

// The sign flag decides how the same 32 bits are written: 0xFFFFFFFB becomes "-5" when signed and
// "4294967291" when not.
BOOL SetDlgItemInt(HWND dlg, int id, UINT value, BOOL isSigned) {
    const std::string text = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemText(dlg, id, text.c_str());
}

// Returns 0 on failure as well as for a real zero, so *translated is what tells them apart. It
// starts as FALSE and turns TRUE only after the last check.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char buffer[64] = {};
    GetDlgItemText(dlg, id, buffer, sizeof(buffer));
    const char* p = buffer;
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    if (negative && !isSigned) return 0;
    const char* digits = negative ? p + 1 : p;
    // strtoll would accept a leading plus or further blanks here; requiring a digit right after
    // the optional minus rejects "+5", "- 5" and an empty text.
    if (*digits < '0' || *digits > '9') return 0;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(p, &end, 10);
    while (*end == ' ') ++end;
    // Trailing blanks were skipped above, so "42 " passes while "42x" fails. errno was cleared
    // first because strtoll sets it only on overflow.
    if (*end || errno == ERANGE) return 0;
    // The 64-bit value leaves room to test the 32-bit limits: 4294967295 passes unsigned but fails
    // signed.
    if (isSigned ? (value < INT_MIN || value > INT_MAX) : (value > static_cast<long long>(UINT_MAX))) return 0;
    if (translated) *translated = TRUE;
    return static_cast<UINT>(value);
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
    const HWND item = GetDlgItem(dlg, id);
    if (!item) return FALSE;
    SendMessage(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
    const HWND item = GetDlgItem(dlg, id);
    return item ? static_cast<UINT>(SendMessage(item, BM_GETCHECK, 0, 0)) : 0;
}

// Both ends of the id range are included, and ids without a control are skipped. An idCheck
// outside the range leaves the whole range unchecked.
BOOL CheckRadioButton(HWND dlg, int idFirst, int idLast, int idCheck) {
    for (int id = idFirst; id <= idLast; ++id)
        if (const HWND item = GetDlgItem(dlg, id))
            SendMessage(item, BM_SETCHECK, id == idCheck ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    const HWND item = GetDlgItem(dlg, id);
    return item ? SendMessage(item, msg, wParam, lParam) : 0;
}
