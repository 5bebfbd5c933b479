#pragma once
// The controls of a form: labels, command buttons and check boxes. Each keeps its
// caption, font, place, visibility and enabled state while the form is not loaded and
// mirrors them into its window while it is. Owned by their form; ids are given by the
// form (1000 upwards, in order of adding). Places are in the form's units.

#include <optional>
#include <string>

#include "forms/Font.h"
#include "forms/Forward.h"
#include "forms/Picture.h"
#include "win32/Types.h"

namespace forms {

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    [[nodiscard]] int Id() const { return id_; }
    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The kept caption only, the window untouched (the text a window held at unload).
    void SetCaptionQuietly(std::string caption) { caption_ = std::move(caption); }
    [[nodiscard]] const forms::Font& GetFont() const { return font_; }
    // False (font unchanged) when the layer cannot make the font: a size outside
    // 1 to 2048 points or a face name longer than 31 characters.
    bool SetFont(const forms::Font& font);
    [[nodiscard]] HWND hWnd() const;  // null while the form is not loaded
    [[nodiscard]] Form& Container() const { return form_; }
    void Move(int x, int y, int width, int height);
    // The place in the form's units.
    [[nodiscard]] int Left() const;
    [[nodiscard]] int Top() const;
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    void SetLeft(int x) { Move(x, Top(), Width(), Height()); }
    void SetTop(int y) { Move(Left(), y, Width(), Height()); }
    void SetWidth(int width) { Move(Left(), Top(), width, Height()); }
    void SetHeight(int height) { Move(Left(), Top(), Width(), height); }
    [[nodiscard]] bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Empty: the form's back colour (labels, check and option buttons) or the control's
    // own default.
    [[nodiscard]] std::optional<COLORREF> BackColor() const { return backColor_; }
    virtual void SetBackColor(COLORREF color);

protected:
    Control(Form& form, int id, std::string caption) : form_(form), id_(id), caption_(std::move(caption)) {}
    // The caption or font changed (auto-sized labels measure again).
    virtual void Changed() {}
    Form& form_;

private:
    int id_;
    std::string caption_;
    forms::Font font_;
    bool visible_ = true;
    bool enabled_ = true;
    std::optional<COLORREF> backColor_;
};

enum class Alignment { Left, Center, Right };

class Label : public Control {
public:
    Label(Form& form, int id, std::string caption) : Control(form, id, std::move(caption)) {}

    // A transparent label shows the form (and its shapes) behind its text.
    [[nodiscard]] bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    [[nodiscard]] std::optional<COLORREF> ForeColor() const { return foreColor_; }  // empty: the system's button text
    void SetForeColor(COLORREF color);
    [[nodiscard]] Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);  // before the form loads
    // AutoSize: the label takes the size of its caption as the form's text renderer
    // measures it (so the measured layout is the drawn one): with WordWrap the width
    // stays and the height grows to the wrapped lines, without it both follow one line.
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    [[nodiscard]] bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    // A pointer of its own while the mouse is over it (VB's custom MouseIcon, a label
    // used as a link); null: the form's. Not owned.
    [[nodiscard]] HCURSOR MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(HCURSOR cursor) { mouseIcon_ = cursor; }

private:
    void Changed() override;
    HCURSOR mouseIcon_ = nullptr;
    bool measuring_ = false;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool transparent_ = false;
    std::optional<COLORREF> foreColor_;
    Alignment alignment_ = Alignment::Left;
};

// Style 1 (graphical): the button shows Picture above its caption, DownPicture while
// pressed and DisabledPicture while disabled (each falling back on Picture); with
// UseMaskColor the pixels of MaskColor are transparent. The form draws it (an
// owner-drawn button) unless a subclass draws it first.
enum class ButtonStyle { Standard = 0, Graphical = 1 };

class CommandButton : public Control {
public:
    CommandButton(Form& form, int id, std::string caption, bool isDefault)
        : Control(form, id, std::move(caption)), default_(isDefault) {}
    [[nodiscard]] bool IsDefault() const { return default_; }
    // Raises the button's Click event as the program's "Value = True" does; nothing
    // when the form is not loaded or the button is disabled.
    void Press();

    [[nodiscard]] ButtonStyle Style() const { return style_; }
    void SetStyle(ButtonStyle style);  // before the form loads
    [[nodiscard]] const forms::Picture& Picture() const { return picture_; }
    void SetPicture(const forms::Picture& picture);
    [[nodiscard]] const forms::Picture& DownPicture() const { return downPicture_; }
    void SetDownPicture(const forms::Picture& picture);
    [[nodiscard]] const forms::Picture& DisabledPicture() const { return disabledPicture_; }
    void SetDisabledPicture(const forms::Picture& picture);
    [[nodiscard]] COLORREF MaskColor() const { return maskColor_; }
    void SetMaskColor(COLORREF color);
    [[nodiscard]] bool UseMaskColor() const { return useMaskColor_; }
    void SetUseMaskColor(bool use);

private:
    void Redraw();
    bool default_;
    ButtonStyle style_ = ButtonStyle::Standard;
    forms::Picture picture_;
    forms::Picture downPicture_;
    forms::Picture disabledPicture_;
    COLORREF maskColor_ = 0x00C0C0C0;  // VB's default, light grey
    bool useMaskColor_ = false;
};

// A check box (VB's CheckBox): Value 0 unchecked, 1 checked, 2 greyed. The user's
// clicks toggle it and raise the form's OnCheckClick.
class CheckBox : public Control {
public:
    CheckBox(Form& form, int id, std::string caption) : Control(form, id, std::move(caption)) {}
    [[nodiscard]] int Value() const;
    void SetValue(int value);

private:
    friend class Form;
    int value_ = 0;
};

// An option button (VB's OptionButton): the option buttons of a form are one group,
// choosing one clears the others. Value 1 selected, 0 not; clicks raise the form's
// OnCheckClick as a check box's do.
class OptionButton : public CheckBox {
public:
    using CheckBox::CheckBox;
    // Selecting one clears the form's other option buttons.
    void SetValue(int value);
};

}  // namespace forms
