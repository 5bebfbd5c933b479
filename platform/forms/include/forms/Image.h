#pragma once
// A form's image control (VB's Image): shows a picture, stretched to the control's
// size with Stretch, else at its own size (the control then takes the picture's size,
// as VB's does). With a border the picture fills the inside of a one-pixel frame. A
// window that draws the picture into its own canvas; owned by its form.

#include "forms/Controls.h"
#include "forms/Picture.h"

namespace forms {

class Image : public Control {
public:
    Image(Form& form, int id) : Control(form, id, "") {}
    static const char* WindowClass();  // registered on first use

    [[nodiscard]] const forms::Picture& Picture() const { return picture_; }
    void SetPicture(const forms::Picture& picture);
    [[nodiscard]] bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    [[nodiscard]] bool Border() const { return border_; }
    void SetBorder(bool border);  // before the form loads

private:
    friend class Form;
    void Changed() override;
    void Draw();  // the picture into the window's canvas
    void FitToPicture();
    forms::Picture picture_;
    bool stretch_ = false;
    bool border_ = false;
    bool fitting_ = false;
};

}  // namespace forms
