/*
 * Collects a transfer's error lines in a hidden list box and gets controller errors into it as
 * text. The window owns its object: destroying the window ends in PostNcDestroy, which frees it,
 * so a list pointer is dead after Close has destroyed the window.
 */
#include "velquin/settings/ErrorProtocol.h"

#include <cstdio>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/ErrorTexts.h"
#include "velquin/settings/AxisSettings.h"
#include "velquin/settings/ProgramSettings.h"

CErrorProtocol* CErrorProtocol::Open(CWnd* owner) {
    auto* list = new CErrorProtocol;
    if (!list->Create(IDD_ERROR_PROTOCOL, owner)) {
        delete list;
        return nullptr;
    }
    list->ShowWindow(SW_HIDE);
    return list;
}

void CErrorProtocol::Close(CErrorProtocol* list, int count, const char* title) {
    if (!list) return;
    // The count decides, not the list's content: lines added without being counted vanish with the
    // window.
    if (count > 0 && ProgramSettings.ShowErrorProtocol) {
        char caption[256];
        std::snprintf(caption, sizeof caption, "%s: %d error%s", title, count, count > 1 ? "s" : "");
        list->SetWindowText(caption);
        list->ShowWindow(SW_SHOW);
        list->BringWindowToTop();
        list->UpdateWindow();
        return;
    }
    list->DestroyWindow();  // deletes the object
    Sleep(1);
}

void CErrorProtocol::AddLine(const std::string& line) {
    const std::string cut = line.substr(0, kErrorLineLength - 1);
    SendDlgItemMessage(IDC_ERROR_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cut.c_str()));
}

std::vector<std::string> CErrorProtocol::Lines() const {
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendDlgItemMessage(IDC_ERROR_LIST, LB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN leaves out the terminator, which LB_GETTEXT writes into the string's own
        // end position. The c_str() copy then stops at the first NUL.
        std::string text(static_cast<std::size_t>(SendDlgItemMessage(IDC_ERROR_LIST, LB_GETTEXTLEN, i)), '\0');
        SendDlgItemMessage(IDC_ERROR_LIST, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        lines.push_back(text.c_str());
    }
    return lines;
}

// The base handler would only hide a modeless dialog and leave the object alive.
void CErrorProtocol::OnCancel() { DestroyWindow(); }

void CErrorProtocol::PostNcDestroy() { delete this; }

int AddErrorLine(CErrorProtocol* list, int axis, const char* text) {
    if (!list) return 0;
    if (axis >= 0 && axis < kAxisCount)
        list->AddLine(std::string("Axis ") + kAxisLetters[axis] + ": " + text);
    else
        list->AddLine(text);
    return 1;
}

// A library result hides the code: if both are non-zero, only the library text is added.
void AddControllerError(CErrorProtocol* list, int result, int code, const char* name) {
    if (!list) return;
    if (result != 0)
        list->AddLine(LibraryErrorText(result, name));
    else
        list->AddLine(std::string(name) + ": Error " + std::to_string(code) + " (" + ControllerErrorText(code) + ")");
}

int CheckControllerError(CErrorProtocol* list, const char* name) {
    int code = 0;
    CControllerLink* link = Link.load();
    const int result = link ? link->GetError(&code) : kEntryNotBound;
    if (code == 0 && result == 0) return 0;
    AddControllerError(list, result, code, name);
    // Here the controller's code comes first, the reverse of the order used for the text.
    return code != 0 ? code : result;
}
