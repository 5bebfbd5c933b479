// CMainDlg: the title, the status images, the joystick and encoder boxes.
#include "velquin/app/MainDlg.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/texts/TextTables.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/ProgramSettings.h"

#include <atomic>
#include <string>

namespace {

// Every bitmap of the status display (STOP, lamps, joystick, marks, bars, markers).
constexpr int kStatusBitmapIds[] = {168, 197, 234, 195, 196, 229, 230, 311, 246, 310, 245, 308, 269,
                                    247, 300, 301, 302, 303, 330, 331, 304, 305, 306, 333, 334};
// Both numbers must also be in the list above, or StatusBitmap finds no image for the joystick
// box.
constexpr int kJoystickOnBitmap = 230;
constexpr int kJoystickOffBitmap = 229;

}  // namespace

void CMainDlg::LoadStatusBitmaps() {
    for (int id : kStatusBitmapIds) {
        // The index operator creates the entry on first use. The handle test below makes a
        // repeated call harmless, and gives a bitmap that failed to load another try.
        CBitmap& bitmap = m_StatusBitmaps[id];
        if (!bitmap.GetSafeHandle()) bitmap.LoadBitmap(id);
    }
}

HBITMAP CMainDlg::StatusBitmap(int id) {
    // Uses find, not the index operator, so that asking for an unlisted number gives null and does
    // not add an empty entry to the map.
    const auto found = m_StatusBitmaps.find(id);
    return found == m_StatusBitmaps.end() ? nullptr : static_cast<HBITMAP>(found->second);
}

void CMainDlg::UpdateTitle(int withPage, const char* pageText) {
    std::string title = std::string(kProgramName) + " " + kProgramVersion;
    if (!ControllerState.Connected) title += " [Offline]";
    if (withPage) {
        // A null text means the name of the page in LastDialog, while an empty text adds nothing.
        // Offline, the text "Axes" makes the title end in " [Offline] - Axes".
        if (!pageText) {
            const int slot = ProgramSettings.LastDialog;
            if (slot >= 0 && slot < kTreeSlotCount)
                title += " - " + std::string(PageNames[ProgramSettings.Language * kPageNamesCount + slot]);
        } else if (*pageText) {
            title += std::string(" - ") + pageText;
        }
    }
    SetWindowText(title.c_str());
}

void CMainDlg::ShowJoystickState(int on) {
    const int check = on ? BST_CHECKED : BST_UNCHECKED;
    const HBITMAP image = StatusBitmap(on ? kJoystickOnBitmap : kJoystickOffBitmap);
    // Check mark and image are compared separately: after a click the box can already have its new
    // check mark but still the old image, and then the image must be set.
    if (m_Joystick.GetCheck() == check && m_Joystick.GetBitmap() == image) return;
    m_Joystick.SetCheck(check);
    m_Joystick.SetBitmap(image);
}

void CMainDlg::OnEncoderBox() {
    // The worker's position poll reads it meanwhile.
    ProgramSettings.ShowEncPos = m_Encoder.GetCheck() == BST_CHECKED ? 1 : 0;
}

void CMainDlg::SetStatusImage(CStatic& control, int bitmapId) {
    // Only on a change: the polls report every 200 ms and a new image would flicker.
    const HBITMAP image = StatusBitmap(bitmapId);
    if (control.GetBitmap() != image) control.SetBitmap(image);
}

void CMainDlg::ShowStatusBitmap(int controlId, int bitmapId) {
    // Sets the image on every call, without the comparison that SetStatusImage makes.
    SendDlgItemMessage(controlId, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(StatusBitmap(bitmapId)));
}

// The reverse of StatusBitmap, found by searching the map. The result is 0 for a null handle or an
// image from elsewhere; without the null test, an entry that failed to load would match a control
// that has no image.
int CMainDlg::StatusBitmapId(HBITMAP image) const {
    for (const auto& [id, bitmap] : m_StatusBitmaps)
        if (image && static_cast<HBITMAP>(bitmap) == image) return id;
    return 0;
}

void CMainDlg::ShowBusyWindow(const char* message) {
    CDialog* busy = BusyWindow.load();
    if (!busy || !busy->m_hWnd) return;
    busy->CenterWindow(this);
    busy->ShowWindow(SW_SHOW);
    busy->SetDlgItemText(IDC_BUSY_TEXT, message ? message : "");
    busy->BringWindowToTop();
    // Paints at once. Otherwise the message would appear only when this thread next handles its
    // messages, which may be after the work it announces.
    busy->UpdateWindow();
}
