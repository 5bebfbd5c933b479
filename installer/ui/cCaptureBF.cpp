/*
 * Embeds the folder dialog in a host window and forwards its selection to the host. Show blocks
 * inside the browser; once the dialog reports that it is initialised, it is restyled as a child,
 * sized to the host and announced to it. A Reload made during that wait runs a second Show nested
 * inside the first, and the reloading flag decides which of them unloads the host.
 */
#include "installer/ui/cCaptureBF.h"

#include "win32/Controls.h"
#include "win32/MessageQueue.h"
#include "win32/Window.h"

namespace installer {

namespace {

// Searches direct children only; null when none of them is a tree view.
HWND TreeOf(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassName(child, name, sizeof name);
        if (std::string(name) == WC_TREEVIEW) return child;
    }
    return nullptr;
}

}  // namespace

cCaptureBF::cCaptureBF() : browse_(std::make_unique<cBrowseForFolder>()) { browse_->SetEvents(this); }

cCaptureBF::~cCaptureBF() = default;

void cCaptureBF::Show(ICaptureBF* host) {
    host_ = host;
    reloading_ = false;
    browse_->BrowseForFolder();
    if (!reloading_ && host_) host_->Unload();
}

void cCaptureBF::Reload(const std::string& path) {
    ICaptureBF* host = host_;
    // Show clears this flag again at its start, so the inner run can still unload the host when
    // its own dialog ends.
    reloading_ = true;
    CloseDialog();
    browse_->InitialDir = path;
    Show(host);
    // This request is over: the dialog closed above returns to a Show that must not
    // unload the host again.
    reloading_ = true;
}

void cCaptureBF::Unload() {
    // Dropped before the dialog closes, so the waiting Show finds no host and does not call its
    // Unload.
    host_ = nullptr;
    CloseDialog();
}

void cCaptureBF::CloseDialog() {
    if (!browse_->Shown()) return;
    const HWND dialog = browse_->hWnd();
    if (!dialog) return;
    SetParent(dialog, nullptr);
    SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    DestroyWindow(dialog);
}

void cCaptureBF::Initialized() {
    if (!host_) return;
    const HWND host = host_->CapturehWnd();
    const HWND dialog = browse_->hWnd();
    // WS_POPUP and WS_CHILD exclude each other, so the style is switched before SetParent makes
    // the dialog a child.
    SetWindowLong(dialog, GWL_STYLE,
                  (GetWindowLong(dialog, GWL_STYLE) & ~static_cast<LONG>(WS_CAPTION | WS_THICKFRAME | WS_POPUP)) |
                      static_cast<LONG>(WS_CHILD));
    SetWindowLong(dialog, GWL_EXSTYLE, GetWindowLong(dialog, GWL_EXSTYLE) & ~static_cast<LONG>(WS_EX_DLGMODALFRAME));
    SetParent(dialog, host);
    RECT area{};
    GetClientRect(host, &area);
    MoveWindow(dialog, 0, 0, area.right, area.bottom, TRUE);
    if (const HWND tree = TreeOf(dialog)) MoveWindow(tree, 0, 0, area.right, area.bottom, TRUE);
    // This style lets Tab navigation go into the host's child windows.
    SetWindowLong(host, GWL_EXSTYLE, GetWindowLong(host, GWL_EXSTYLE) | static_cast<LONG>(WS_EX_CONTROLPARENT));
    host_->CaptureBrowseForFolder(this);
}

void cCaptureBF::SelectionChanged(const std::string& sPath, bool&) {
    if (host_) host_->SelectionChanged(sPath);
}

}  // namespace installer
