#pragma once
// Pictures from the bytes of an image file held in memory (JPEG, GIF, bitmap or
// icon), as the wizard makes its left picture from its JPEG resource.

#include <cstdint>
#include <vector>

#include "forms/Picture.h"

namespace installer::ui {

// True when the last PictureFromBytes brought no picture back, whatever the reason
// (no bytes, no memory, no stream, bytes that are no picture): the wizard's cue to
// fall back to a picture file.
extern bool PictureLoadFailed;

forms::StdPicture PictureFromBytes(const std::vector<std::uint8_t>& bytes);

}  // namespace installer::ui
