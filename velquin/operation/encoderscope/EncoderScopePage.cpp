#include "velquin/operation/encoderscope/EncoderScopePage.h"

#include "velquin/operation/encoderscope/EncoderScopePageIds.h"

CEncoderScopePage::CEncoderScopePage() : CPage(IDD_ENCODER_SCOPE_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CEncoderScopePage::ApplyLanguage() {}

void CEncoderScopePage::StoreControls() {}

void CEncoderScopePage::StopActivity() {
    if (!m_hWnd) return;
    KillTimer(1);
}
