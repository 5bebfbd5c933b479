// Message boxes: recorded, answered by the modal host.
#include "win32/MessageBox.h"

#include "Core.h"
#include "ModalLog.h"
#include "OwnerDisabler.h"
#include "win32/MessageQueue.h"
#include "win32/Dialogs.h"

using namespace win32::core;

// The order of the buttons matters, because MessageBoxDefault picks from this list by position. A
// type outside the listed ones gets a lone OK button, so the list is never empty and front() may
// be used on it.
std::vector<int> win32::MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO: return {IDYES, IDNO};
        case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
        case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
        default: return {IDOK};
    }
}

int win32::MessageBoxDefault(UINT type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    // The default-button bits become an index from 0: MB_YESNO with MB_DEFBUTTON2 (0x100) gives 1,
    // so IDNO. With MB_DEFBUTTON3 the index is 2, past the two buttons, and the first one, IDYES,
    // is taken.
    const std::size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    win32::MessageBoxRequest request;
    request.thread = CurrentThread();
    request.owner = owner;
    request.text = text ? text : "";
    request.caption = caption ? caption : "Error";  // Win32's caption for a null one
    request.type = type;
    std::optional<int> answer;
    {
        OwnerDisabler disabler(owner);
        win32::SystemLoopScope systemLoop;
        answer = CurrentHost().RunMessageBox(request);
    }
    // A host that gives no answer counts as pressing the default button. The record keeps
    // has_value(), so the two cases can still be told apart.
    const int result = answer.value_or(win32::MessageBoxDefault(type));
    Append(&ModalLog::messageBoxes, win32::MessageBoxRecord{request, result, answer.has_value()});
    return result;
}

int MessageBoxEx(HWND owner, LPCSTR text, LPCSTR caption, UINT type, WORD) {
    return MessageBox(owner, text, caption, type);
}
