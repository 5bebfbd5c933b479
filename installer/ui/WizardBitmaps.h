#pragma once
// The wizard's own pictures, drawn by code as bitmap resources: the left picture
// "MODERN05" (164 x 313), the small pictures "MODERNSMALL25" and "MODERNSMALL16"
// (55 x 55), each of at most 256 colours, and the pictures of the wizard's buttons
// (Cancel, Back, Next; the design set and the small ones of the WIZARD3 set).

namespace installer::ui {

constexpr int kModern05Id = 20;
constexpr int kModernSmall25Id = 21;
constexpr int kModernSmall16Id = 22;
constexpr int kWizardCancelPictureId = 23;  // 32 x 24
constexpr int kWizardBackPictureId = 24;
constexpr int kWizardNextPictureId = 25;
constexpr int kWizardSmallBackPictureId = 26;  // 16 x 16
constexpr int kWizardSmallNextPictureId = 27;
constexpr int kWizardSmallCancelPictureId = 28;
constexpr int kWizardSmallOkPictureId = 29;

// Registers them under their numbers and the names above.
void RegisterWizardBitmaps();

}  // namespace installer::ui
