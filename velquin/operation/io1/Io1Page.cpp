#include "velquin/operation/io1/Io1Page.h"

#include "velquin/operation/io1/Io1PageIds.h"

CIo1Page::CIo1Page() : CPage(IDD_IO1_PAGE, PollingOnShow::Off, StopOnShow::Disable) {}

void CIo1Page::ApplyLanguage() {}

void CIo1Page::StoreControls() {}

void CIo1Page::StopActivity() {
    if (!m_hWnd) return;
    KillTimer(1);
    KillTimer(2);
}
