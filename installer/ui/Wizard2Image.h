#pragma once
// The wizard's own left-hand picture for the styles that show a photograph: a JPEG of
// 164 x 314 pixels, carried as a resource of the named type "WIZARD2IMAGE" with id 14.

#include <string>

#include "installer/ui/FormResources.h"

namespace installer::ui {

constexpr PngResource kWizard2Image{0x1006, 14};  // a JPEG, in spite of the record's name

std::string Wizard2ImageJpeg();

}  // namespace installer::ui
