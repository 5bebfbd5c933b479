#pragma once
// A VB-style form on the Windows stand-in: a top-level window made from an in-memory
// dialog template, with the form events Load, Activate, QueryUnload and Unload and
// its controls' Click events as virtual functions.
//
// Lifetime: the Form object is a long-lived (usually global) object; its window
// exists only while the form is loaded. Load creates the window hidden and raises
// Form_Load; Show loads when needed and shows; Unload asks Form_QueryUnload (which can
// cancel), raises Form_Unload and destroys the window. An event handler may unload its
// own form; the form object itself is never deleted by the layer.
//
// Modal: Show(ShowMode::Modal) on a form that is not loaded runs it as a modal dialog
// of the stand-in (so a test script answers it through win32test::RunDialog; an
// unanswered one is closed as by its close box) and returns when the form is unloaded.
// On an already loaded form it runs the thread's modal loop until the form unloads.
// Positions and sizes are in dialog units, or in twips for a form made with
// Units::Twips (VB's designs: the form's outer size, its controls' places in the
// client area).
//
// Drawing: a form with a back colour or shapes paints its background itself (the
// back colour, then the shapes); transparent labels show it through.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Font.h"
#include "forms/Forward.h"
#include "win32/Resources.h"
#include "win32/Types.h"

namespace forms {

enum class ShowMode { Modeless, Modal };
enum class Units { DialogUnits, Twips };

// The window's frame (set before the form loads).
struct FormLook {
    bool captionBar = true;     // false: a plain fixed border, no caption
    bool controlBox = true;     // the close box (and system menu)
    bool showInTaskbar = true;  // false: a tool window, no task-bar button
    bool centred = false;       // centred on the screen when it loads
};

// Why a form is being unloaded (VB's UnloadMode values).
enum class UnloadMode {
    FormControlMenu = 0,  // the close box or Esc
    FormCode = 1,         // the program's Unload
    AppWindows = 2,
    AppTaskManager = 3,
    FormMDIForm = 4,
    FormOwner = 5,
};

class Form {
public:
    Form(std::string caption, int width, int height, Units units = Units::DialogUnits);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // ---- Controls (added before the form loads) -----------------------------------
    Label& AddLabel(std::string caption, int x, int y, int width, int height);
    // isDefault: Enter presses it.
    CommandButton& AddButton(std::string caption, int x, int y, int width, int height, bool isDefault = false);
    Timer& AddTimer(unsigned intervalMs, bool enabled);
    Shape& AddShape(int x, int y, int width, int height);
    void SetLook(const FormLook& look) { look_ = look; }

    // ---- Life --------------------------------------------------------------------
    void Load();  // no-op when loaded
    void Show(ShowMode mode = ShowMode::Modeless);
    void Hide();
    bool Unload();  // false when Form_QueryUnload cancelled
    bool Loaded() const { return hwnd_ != nullptr; }
    HWND hWnd() const { return hwnd_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The form's own font (as Control::SetFont; false when it cannot be made).
    const forms::Font& GetFont() const { return font_; }
    bool SetFont(const forms::Font& font);
    // Empty: the system's dialog colour.
    std::optional<COLORREF> BackColor() const { return backColor_; }
    void SetBackColor(COLORREF color);
    // The form's icon (big and small; not owned); null: none.
    void SetIcon(HICON icon);
    HICON Icon() const { return icon_; }
    // A control's or shape's place in pixels of the client area.
    RECT PixelRect(const RECT& formUnits) const;

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode) {
        (void)cancel;
        (void)mode;
    }
    virtual void Form_Unload() {}
    // A command button was clicked (by the user or by CommandButton::Press).
    virtual void OnClick(CommandButton& button) { (void)button; }
    // An enabled timer's interval has passed.
    virtual void OnTimer(Timer& timer) { (void)timer; }

private:
    friend class Control;
    friend class CommandButton;
    friend class Label;
    friend class Shape;
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    win32::DialogTemplate Template() const;
    std::string CaptionOf(int id) const;
    bool RequestUnload(UnloadMode mode);
    void Finish();  // Form_Unload once, and forget the window
    CommandButton* ButtonById(int id);
    CommandButton* DefaultButton();
    // Makes the font, hands it to the window and keeps it until the window's next
    // font or the form's next load (key 0: the form itself).
    void GiveFont(int key, HWND window, const forms::Font& font);
    void GiveAllFonts();
    void ReleaseFonts();
    // Look and colours.
    void PlaceWindows();  // twips forms: the frame and every control in pixels
    void PlaceControl(int id);
    INT_PTR LabelColors(HDC dc, HWND control);
    void Paint();
    void Redraw();
    Label* LabelById(int id) const;
    Control* ControlById(int id) const;

    std::string caption_;
    int width_;
    int height_;
    struct Placement {
        int id;
        const char* className;
        DWORD style;
        int x, y, width, height;
    };
    std::vector<Placement> placements_;  // in order of adding: the tab order
    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<CommandButton>> buttons_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Shape>> shapes_;
    Units units_;
    FormLook look_;
    std::optional<COLORREF> backColor_;
    HBRUSH backBrush_ = nullptr;  // owned; of backColor_
    HICON icon_ = nullptr;
    forms::Font font_;
    std::map<int, HFONT> fonts_;  // owned GDI fonts by control id (0: the form)
    int nextId_ = 1000;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
};

}  // namespace forms
