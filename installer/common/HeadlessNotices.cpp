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

// A visible child's text, buttons' captions aside: what the form says.
BOOL CALLBACK TellChild(HWND child, LPARAM) {
    char kind[64] = {};
    GetClassName(child, kind, sizeof kind);
    const std::string text = TextOf(child);
    if (IsWindowVisible(child) && !text.empty() && std::string(kind) != "Button") std::cerr << "  " << text << "\n";
    return TRUE;
}

class TellingHost : public win32::ModalHost {
public:
    std::optional<int> RunMessageBox(const win32::MessageBoxRequest& request) override {
        std::cerr << request.caption << ": " << request.text << std::endl;
        return std::nullopt;
    }
    bool RunDialog(const win32::DialogRequest& request) override {
        std::cerr << TextOf(request.dialog) << ":\n";
        EnumChildWindows(request.dialog, &TellChild, 0);
        std::cerr << std::flush;
        return false;
    }
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest&) override { return std::nullopt; }
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest&) override {
        return std::nullopt;
    }
};

}  // namespace

void TellModalFormsOnStandardError() {
    static TellingHost host;
    win32::SetModalHost(&host);
}

}  // namespace installer
