/*
 * Builds the page on its template; showing it runs ApplyLanguage and hiding it runs StoreControls,
 * both empty so far.
 */
#include "velquin/operation/EncoderScopePage.h"

#include "velquin/resources/PageTemplateIds.h"

CEncoderScopePage::CEncoderScopePage() : CPage(IDD_ENCODER_SCOPE_PAGE, PollingOnShow::Off, StopOnShow::Enable) {}

void CEncoderScopePage::ApplyLanguage() {}

void CEncoderScopePage::StoreControls() {}

void CEncoderScopePage::OnPageShown() { ApplyLanguage(); }

void CEncoderScopePage::OnPageHidden() { StoreControls(); }
