#include "installer/common/HeadlessNotices.h"

#include <iostream>
#include <string>

#include "win32/ModalHost.h"
#include "win32/Window.h"

namespace installer {

namespace {

std::string TextOf(HWND window) {
    char text[4096] = {};
    GetWindowText(window, text, sizeof text);
    return text;
}

// The visible children's texts, buttons' captions aside: what the form says. From the
// bottom of the stacking up, which on a form is its reading order: the labels, then the
// other controls, each in the order they were added.
void TellChildren(HWND window) {
    for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child;
         child = GetWindow(child, GW_HWNDPREV)) {
        char kind[64] = {};
        GetClassName(child, kind, sizeof kind);
        const std::string text = TextOf(child);
        if (IsWindowVisible(child) && !text.empty() && std::string(kind) != "Button") std::cerr << "  " << text << "\n";
        TellChildren(child);
    }
}

class TellingHost : public win32::ModalHost {
public:
    std::optional<int> RunMessageBox(const win32::MessageBoxRequest& request) override {
        std::cerr << request.caption << ": " << request.text << std::endl;
        return std::nullopt;
    }
    bool RunDialog(const win32::DialogRequest& request) override {
        std::cerr << TextOf(request.dialog) << ":\n";
        TellChildren(request.dialog);
        std::cerr << std::flush;
        return false;
    }
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest&) override {
        return std::nullopt;
    }
};

bool g_told = false;

}  // namespace

void TellModalFormsOnStandardError() {
    static TellingHost host;
    win32::SetModalHost(&host);
    g_told = true;
}

bool FormsAreTold() { return g_told; }

}  // namespace installer
