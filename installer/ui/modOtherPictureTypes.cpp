/*
 * Has the forms library decode the bytes and notes after each attempt whether the picture came
 * back empty.
 */
#include "installer/ui/modOtherPictureTypes.h"

namespace installer::ui {

bool PictureLoadFailed = false;

forms::StdPicture PictureFromBytes(const std::vector<std::uint8_t>& bytes) {
    forms::StdPicture picture = forms::LoadPictureFromMemory(bytes.data(), bytes.size());
    PictureLoadFailed = picture.Empty();
    return picture;
}

}  // namespace installer::ui
