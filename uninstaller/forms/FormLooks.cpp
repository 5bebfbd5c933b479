/*
 * Sets the looks that the uninstaller's forms have in common. SetFormLook and SetWhiteBand give a
 * form its fixed properties, and DressPicture, run later at load, adapts the band and the picture
 * to the current look, replacing the white back colour when XpLook is true.
 */
#include "uninstaller/forms/FormLooks.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/SystemMetrics.h"

namespace uninstaller {

namespace {
constexpr COLORREF kWhite = 0x00FFFFFF;
}

void SetFormLook(forms::Form& form, bool inTaskbar, bool centredOnOwner, bool movable) {
    form.SetLook({.captionBar = true,
                  .controlBox = true,
                  .showInTaskbar = inTaskbar,
                  .centred = !centredOnOwner,
                  .centredOnOwner = centredOnOwner,
                  .movable = movable});
}

void SetWhiteBand(forms::Shape& band, forms::PictureBox& picture, std::initializer_list<forms::Label*> labels) {
    band.SetBorderWidth(0);
    band.SetFillColor(kWhite);
    picture.SetBorder(false);
    picture.SetBackColor(kWhite);
    for (forms::Label* label : labels) label->SetTransparent(true);
}

void DressPicture(forms::Shape& band, forms::PictureBox& picture, FormPicture which) {
    const bool xp = XpLook();
    band.SetVisible(!xp);
    // In the XP look the picture takes its container's colour, or the system's 3D face colour when
    // the container has none of its own.
    picture.SetBackColor(xp ? picture.Container().BackColor().value_or(GetSysColor(COLOR_3DFACE)) : kWhite);
    picture.Cls();
    DrawFormPicture(picture, which);
}

bool EnglishInUse() { return State.LanguageBase == 100 || State.LanguageBase == 0; }

}  // namespace uninstaller
