#pragma once
// What the uninstaller's forms share: their frame, the white band behind the picture
// and the text (the Windows 7 look; the XP look shows the form's colour instead), the
// picture of the look, and whether the texts are English.

#include <initializer_list>

#include "forms/Forward.h"
#include "uninstaller/forms/UninstallerPictures.h"

namespace uninstaller {

// Fixed single border with a close box and no minimise or maximise box.
void SetFormLook(forms::Form& form, bool inTaskbar, bool centredOnOwner = false, bool movable = true);

// At design: a white shape without border behind a white picture box without border
// and transparent labels.
void SetWhiteBand(forms::Shape& band, forms::PictureBox& picture, std::initializer_list<forms::Label*> labels);

// At load: the picture of the look; in the XP look the band goes and the picture lies
// on the form's own colour.
void DressPicture(forms::Shape& band, forms::PictureBox& picture, FormPicture which);

// The texts are English (LanguageBase 100, or none chosen yet).
bool EnglishInUse();

}  // namespace uninstaller
