#pragma once
// The controls of a form: labels and command buttons. Each keeps its caption, font,
// place and visibility while the form is not loaded and mirrors them into its window
// while it is. Owned by their form; ids are given by the form (1000 upwards, in order
// of adding). Places are in the form's units.

#include <optional>
#include <string>

#include "forms/Font.h"
#include "forms/Forward.h"
#include "win32/Types.h"

namespace forms {

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int Id() const { return id_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const forms::Font& GetFont() const { return font_; }
    // False (font unchanged) when the layer cannot make the font: a size outside
    // 1 to 2048 points or a face name longer than 31 characters.
    bool SetFont(const forms::Font& font);
    HWND hWnd() const;  // null while the form is not loaded
    void Move(int x, int y, int width, int height);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

protected:
    Control(Form& form, int id, std::string caption) : form_(form), id_(id), caption_(std::move(caption)) {}
    Form& form_;

private:
    int id_;
    std::string caption_;
    forms::Font font_;
    bool visible_ = true;
};

enum class Alignment { Left, Center, Right };

class Label : public Control {
public:
    Label(Form& form, int id, std::string caption) : Control(form, id, std::move(caption)) {}

    // A transparent label shows the form (and its shapes) behind its text.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    std::optional<COLORREF> ForeColor() const { return foreColor_; }  // empty: the system's button text
    void SetForeColor(COLORREF color);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);  // before the form loads

private:
    bool transparent_ = false;
    std::optional<COLORREF> foreColor_;
    Alignment alignment_ = Alignment::Left;
};

class CommandButton : public Control {
public:
    CommandButton(Form& form, int id, std::string caption, bool isDefault)
        : Control(form, id, std::move(caption)), default_(isDefault) {}
    bool IsDefault() const { return default_; }
    // Raises the button's Click event as the program's "Value = True" does; nothing
    // when the form is not loaded or the button is disabled.
    void Press();

private:
    bool default_;
};

}  // namespace forms
