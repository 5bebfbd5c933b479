#pragma once
// A form's picture box (VB's PictureBox with AutoRedraw): a child window whose drawing
// persists. hDC draws into that drawing; Cls clears it to the back colour; the window
// shows it (the presenter draws the window's own canvas). Sizes are in the form's
// units (twips on twips forms); a border takes one pixel on each side. Owned by its
// form; while the form is not loaded there is no drawing (hDC is null).

#include <optional>

#include "forms/Controls.h"
#include "forms/Forward.h"
#include "forms/Picture.h"
#include "win32/Types.h"

namespace forms {

class PictureBox : public Control {
public:
    PictureBox(Form& form, int id) : Control(form, id, "") {}
    static const char* WindowClass();  // registered on first use

    // Valid while the form is loaded; a DC of the box's window (released with it).
    HDC hDC();
    // The inner size (inside the border) in the form's units.
    [[nodiscard]] int ScaleWidth() const;
    [[nodiscard]] int ScaleHeight() const;
    [[nodiscard]] bool Border() const { return border_; }
    void SetBorder(bool border);
    // Clears to the new colour; until set: the system's button face.
    void SetBackColor(COLORREF color) override;
    [[nodiscard]] COLORREF ShownBackColor() const;
    void Cls();
    // The drawing becomes the picture that Cls and a new load start from.
    void KeepImageAsPicture();
    // The picture the box starts from (a copy of what it is given, owned by the box
    // while the form is loaded); empty: none. Only while loaded.
    [[nodiscard]] forms::Picture Picture() const { return forms::Picture::FromBitmap(picture_); }
    void SetPicture(const forms::Picture& picture);
    // AutoSize: a picture given makes the box its size (inside the border).
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // The persistent image as a bitmap in the display's format (VB's Image), owned by
    // the box: each call makes it anew from the drawing, and the one before is gone.
    // Null while unloaded.
    HBITMAP Image();
    // The drawing takes the pixels of Image()'s bitmap as they are now, and the box
    // repaints: how bits written into that bitmap become visible.
    void Refresh();
    // The palette of the box's picture, owned by the box; on a 256-colour display made
    // from the system palette when first asked for, elsewhere from the default one.
    HPALETTE Palette();

private:
    friend class Form;
    void Released();  // the window is gone: forget its DC
    bool border_ = true;
    bool autoSize_ = false;
    HDC dc_ = nullptr;
    HBITMAP picture_ = nullptr;   // owned; the kept image
    HBITMAP image_ = nullptr;     // owned; Image()'s bitmap
    HPALETTE palette_ = nullptr;  // owned
};

}  // namespace forms
