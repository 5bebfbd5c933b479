#pragma once
// The installer's own PNG reader: decodes one PNG image, blends its transparent
// pixels over what a picture box already shows and draws the result into a
// picture box, where it stays as the box's picture.
//
// Index
//   Reading       OpenPNGfromBytes (the decoding and its results: PngDecoder)
//   Drawing       SetPicBox, SetBackgroundPicture, SetAlpha, SetTrans (PngDecoder),
//                 SetOwnBkgndColor, SetToBkgrnd

#include <cstdint>
#include <span>
#include <vector>

#include "CBitmap.h"
#include "PictureBox.h"
#include "PngDecoder.h"
#include "win32/Types.h"

namespace installer::ui {

class LoadPNG : public PngDecoder {
public:
    // The inflater's table message goes to a message box with an OK button.
    LoadPNG();

    // Decodes the bytes of a program resource and draws them into PicBox. After
    // a failure (ErrorNumber, or the inflater's tables) the box keeps its picture.
    void OpenPNGfromBytes(std::span<const std::uint8_t> bytes);

    void SetPicBox(PictureBox* box) { picBox_ = box; }
    void SetBackgroundPicture(PictureBox* box) { backgroundPicture_ = box; }
    // A colour other than 0 fills the background when there is no background
    // picture; the flag is kept but not consulted.
    void SetOwnBkgndColor(std::int16_t flag, COLORREF colour);
    // Drawing position in pixels, also the position in the background picture;
    // a non-zero flag keeps the picture box's size.
    void SetToBkgrnd(std::int16_t flag, std::int32_t x, std::int32_t y);

private:
    std::vector<std::uint8_t> BackgroundPixels();
    std::vector<std::uint8_t> PixelsOfBackgroundPicture(PictureBox& box);

    PictureBox* picBox_ = nullptr;             // not owned
    PictureBox* backgroundPicture_ = nullptr;  // not owned
    std::int16_t ownBkgndFlag_ = 0;
    COLORREF ownBkgndColor_ = 0;
    std::int32_t drawX_ = 0;
    std::int32_t drawY_ = 0;
    bool keepSize_ = false;
    CBitmap bitmap_;
};

}  // namespace installer::ui
