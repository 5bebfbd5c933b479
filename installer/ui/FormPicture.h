#pragma once
// The form layer's picture box as the image helpers see it, and the message forms'
// pictures: the installer's own 48 x 48 PNG resources drawn with alpha over the box's
// own background, the box's border removed.

#include "forms/PictureBox.h"
#include "installer/ui/FormResources.h"
#include "installer/ui/PictureBox.h"

namespace installer::ui {

class FormPictureBox : public PictureBox {
public:
    explicit FormPictureBox(forms::PictureBox& box) : box_(box) {}

    HDC hDC() override { return box_.hDC(); }
    [[nodiscard]] int Width() const override { return box_.Width(); }
    [[nodiscard]] int Height() const override { return box_.Height(); }
    void SetWidth(int twips) override { box_.SetWidth(twips); }
    void SetHeight(int twips) override { box_.SetHeight(twips); }
    [[nodiscard]] int ScaleWidth() const override { return box_.ScaleWidth(); }
    [[nodiscard]] int ScaleHeight() const override { return box_.ScaleHeight(); }
    void Cls() override { box_.Cls(); }
    void KeepImageAsPicture() override { box_.KeepImageAsPicture(); }

private:
    forms::PictureBox& box_;
};

enum class MessagePicture { Information, Question };

// The picture of the Windows version (before 6 the XP look); a missing resource or a
// decoding failure leaves the box empty.
void DrawMessagePicture(forms::PictureBox& box, MessagePicture picture);

// The PNG resource drawn as DrawMessagePicture draws its pictures.
void DrawPngResource(forms::PictureBox& box, PngResource resource);

}  // namespace installer::ui
