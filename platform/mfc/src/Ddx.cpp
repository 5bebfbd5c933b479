/*
 * Moves values between a dialog's controls and variables, and checks them on the way back.
 * m_bSaveAndValidate picks the direction: set, the control is read into the variable; clear, the
 * variable is shown in the control. Numbers are read as text, trimmed, parsed and held to the
 * limits of their type before the variable is written, so a rejected entry leaves it as it was.
 * The range checks work on the variable and do nothing while loading, so they belong after the
 * exchange of the same value. A rejected entry shows a message and then leaves through dx->Fail().
 */
#include "mfc/Ddx.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "mfc/CDataExchange.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"

namespace {

CString WindowText(HWND hwnd) {
    CString text;
    const int length = ::GetWindowTextLength(hwnd);
    ::GetWindowText(hwnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer();
    return text;
}

// Callers rely on this not returning: they go straight on to store the parsed value with no return
// of their own. Fail() must therefore leave by an exception or the like.
[[noreturn]] void FailWith(CDataExchange* dx, const CString& message) {
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    dx->Fail();
}

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The text without surrounding blanks; empty when nothing else is there.
std::string Trimmed(const CString& text) {
    std::string s = text.str();
    // For a text of blanks alone the search gives npos, and erasing that many characters clears
    // the string.
    s.erase(0, s.find_first_not_of(" \t"));
    while (!s.empty() && IsBlank(s.back())) s.pop_back();
    return s;
}

// Writes value only on success. The whole text has to be a decimal number: "12a" stops at the "a"
// and is refused. For an int, "3000000000" parses as a long long but exceeds max 2147483647, so it
// fails as well.
bool ParseSigned(const CString& text, long long min, long long max, long long& value) {
    const std::string s = Trimmed(text);
    if (s.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good
    // number fail.
    errno = 0;
    const long long parsed = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

bool ParseUnsigned(const CString& text, unsigned long long max, unsigned long long& value) {
    const std::string s = Trimmed(text);
    // strtoull accepts a minus sign and wraps the result, so "-18446744073709551615" would come
    // out as 1; the sign is refused beforehand.
    if (s.empty() || s[0] == '-') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long parsed = std::strtoull(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || parsed > max) return false;
    value = parsed;
    return true;
}

bool ParseReal(const CString& text, double& value) {
    const std::string s = Trimmed(text);
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(s.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) return false;
    value = parsed;
    return true;
}

template <class T>
void ExchangeSigned(CDataExchange* dx, int id, T& value) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format("%lld", static_cast<long long>(value));
        ::SetWindowText(control, text);
        return;
    }
    long long parsed = 0;
    if (!ParseSigned(WindowText(control), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), parsed))
        FailWith(dx, "Please enter an integer.");
    // The cast loses nothing, because the parser was given the limits of T.
    value = static_cast<T>(parsed);
}

template <class T>
void ExchangeUnsigned(CDataExchange* dx, int id, T& value) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        text.Format("%llu", static_cast<unsigned long long>(value));
        ::SetWindowText(control, text);
        return;
    }
    unsigned long long parsed = 0;
    if (!ParseUnsigned(WindowText(control), std::numeric_limits<T>::max(), parsed))
        FailWith(dx, "Please enter a positive integer.");
    value = static_cast<T>(parsed);
}

template <class T>
void ExchangeReal(CDataExchange* dx, int id, T& value, int digits) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        // The digits are significant ones, FLT_DIG or DBL_DIG, which hides the noise of binary
        // fractions: 0.1f widens to 0.10000000149 but shows as 0.1 with 6 digits.
        text.Format("%.*g", digits, static_cast<double>(value));
        ::SetWindowText(control, text);
        return;
    }
    double parsed = 0;
    if (!ParseReal(WindowText(control), parsed)) FailWith(dx, "Please enter a number.");
    value = static_cast<T>(parsed);
}

// Both bounds are allowed values. The format needs two placeholders that fit T, first for min and
// then for max.
template <class T>
void CheckRange(CDataExchange* dx, T value, T min, T max, const char* format) {
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    CString message;
    message.Format(format, min, max);
    FailWith(dx, message);
}

void CheckRealRange(CDataExchange* dx, double value, double min, double max, int digits) {
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max)) return;
    CString low;
    CString high;
    low.Format("%.*g", digits, min);
    high.Format("%.*g", digits, max);
    CString message;
    message.Format("Please enter a number between %s and %s.", low, high);
    FailWith(dx, message);
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    const HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = WindowText(control);
    else
        ::SetWindowText(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ExchangeSigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ExchangeUnsigned(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ExchangeReal(dx, id, value, FLT_DIG); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ExchangeReal(dx, id, value, DBL_DIG); }

// The value is the button state itself, so a three-state box can also give 2, BST_INDETERMINATE.
void DDX_Check(CDataExchange* dx, int id, int& value) {
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Turns a group of radio buttons into an index. The walk starts at id and ends before the next
// control with WS_GROUP, so id has to be the group's first button. Other controls in between are
// passed over without counting: for button, label, checked button the value is 1. With none
// checked it is -1, and loading -1 clears them all.
void DDX_Radio(CDataExchange* dx, int id, int& value) {
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) value = -1;
    int button = 0;
    do {
        if (::SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (dx->m_bSaveAndValidate) {
                if (::SendMessage(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = button;
            } else {
                ::SendMessage(control, BM_SETCHECK, button == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            ++button;
        }
        control = ::GetWindow(control, GW_HWNDNEXT);
    } while (control && !(::GetWindowLongPtr(control, GWL_STYLE) & WS_GROUP));
}

// With no selection the index is -1, the value of CB_ERR, and loading -1 clears the selection.
void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
    const HWND control = dx->PrepareCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        // The matching item; for a combo with an edit part the text stays even without one.
        if (::SendMessage(control, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
            ::SetWindowText(control, value);
        return;
    }
    value = WindowText(control);
    // An empty window text does not prove that nothing is chosen, so the selected list item is
    // asked for its text before the value is left empty.
    if (!value.IsEmpty()) return;
    const auto selected = static_cast<int>(::SendMessage(control, CB_GETCURSEL, 0, 0));
    if (selected == CB_ERR) return;
    const auto length = static_cast<int>(::SendMessage(control, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0));
    ::SendMessage(control, CB_GETLBTEXT, static_cast<WPARAM>(selected),
                  reinterpret_cast<LPARAM>(value.GetBuffer(length)));
    value.ReleaseBuffer();
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index) {
    const HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// A control that already has a window is left alone, so repeated exchanges in either direction
// bind it only once.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (control.m_hWnd) return;
    const HWND hwnd = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(hwnd))
        throw std::logic_error("DDX_Control: control " + std::to_string(id) + " is bound to another object");
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars) {
    if (dx->m_bSaveAndValidate) {
        if (value.GetLength() <= maxChars) return;
        CString message;
        message.Format("Enter no more than %d characters.", maxChars);
        FailWith(dx, message);
    }
    // While loading, the limit is set on the control prepared last, so this call has to follow
    // directly the DDX call for the same edit control.
    if (dx->m_hWndLastControl && dx->m_bEditLastControl)
        ::SendMessage(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max) {
    CheckRange(dx, value, min, max, "Please enter an integer between %d and %d.");
}
void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max) {
    CheckRange(dx, value, min, max, "Please enter an integer between %ld and %ld.");
}
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT min, UINT max) {
    CheckRange(dx, value, min, max, "Please enter an integer between %u and %u.");
}
void DDV_MinMaxDWord(CDataExchange* dx, DWORD value, DWORD min, DWORD max) {
    CheckRange(dx, value, min, max, "Please enter an integer between %u and %u.");
}
// Widening float to double is exact, so the comparison gives the same answer as it would in float.
void DDV_MinMaxFloat(CDataExchange* dx, float value, float min, float max) {
    CheckRealRange(dx, value, min, max, FLT_DIG);
}
void DDV_MinMaxDouble(CDataExchange* dx, double value, double min, double max) {
    CheckRealRange(dx, value, min, max, DBL_DIG);
}
