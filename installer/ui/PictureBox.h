#pragma once
// What the image helpers need of a picture box: a child window that keeps a
// persistent image of what is drawn into it. Sizes are in twips. The form layer's
// picture box implements this.

#include "win32/Types.h"

namespace installer::ui {

class PictureBox {
public:
    virtual ~PictureBox() = default;

    virtual HDC hDC() = 0;                        // draws into the box's current drawing
    [[nodiscard]] virtual int Width() const = 0;  // outer size, border included
    [[nodiscard]] virtual int Height() const = 0;
    virtual void SetWidth(int twips) = 0;
    virtual void SetHeight(int twips) = 0;
    [[nodiscard]] virtual int ScaleWidth() const = 0;  // inner size, in twips
    [[nodiscard]] virtual int ScaleHeight() const = 0;
    virtual void Cls() = 0;                 // clears the drawing to the back colour
    virtual void KeepImageAsPicture() = 0;  // the drawing becomes the box's picture
};

}  // namespace installer::ui
