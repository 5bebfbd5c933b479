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
// On an already loaded form it runs the thread's modal loop until the form unloads or
// hides. Hide ends a modal show too: the modal dialog goes with its loop, so the form
// is then unloaded (Form_Unload runs, Form_QueryUnload does not).
// Positions and sizes are in dialog units, or in twips for a form made with
// Units::Twips (VB's designs: the form's outer size, its controls' places in the
// client area).
//
// Drawing: a form with a back colour or shapes paints its background itself (the
// back colour, then the shapes); transparent labels show it through.
//
// Owner: as in VB, every form's window is owned by one hidden top-level window of the
// thread (OwnerWindow), which holds the program's task-bar icon.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/Font.h"
#include "forms/Forward.h"
#include "win32/Controls.h"
#include "win32/Resources.h"
#include "win32/Types.h"

namespace forms {

enum class ShowMode { Modeless, Modal };
enum class Units { DialogUnits, Twips };

// The window's frame (set before the form loads).
struct FormLook {
    bool captionBar = true;       // false: a plain fixed border, no caption
    bool controlBox = true;       // the close box (and system menu)
    bool showInTaskbar = true;    // false: a tool window, no task-bar button
    bool centred = false;         // centred on the screen when it loads
    bool centredOnOwner = false;  // centred on the active form when it loads (else as centred)
    bool movable = true;          // false: the caption cannot drag the window
};

// VB's MousePointer values that the programs use.
enum class MousePointer { Default = 0, Hourglass = 11 };

// A text box's lines: one line that scrolls sideways, or word-wrapped lines with a
// vertical scroll bar.
enum class TextBoxKind { SingleLine, MultiLine };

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
    // width and height: the designed client area, as a form designer keeps it.
    Form(std::string caption, int width, int height, Units units = Units::DialogUnits);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // ---- Controls (added before the form loads) -----------------------------------
    // A picture box may also be added while the form is loaded (VB's Controls.Add): its
    // window comes at once, hidden.
    Label& AddLabel(std::string caption, int x, int y, int width, int height);
    // isDefault: Enter presses it.
    CommandButton& AddButton(std::string caption, int x, int y, int width, int height, bool isDefault = false);
    Timer& AddTimer(unsigned intervalMs, bool enabled);
    Shape& AddShape(int x, int y, int width, int height);
    CheckBox& AddCheckBox(std::string caption, int x, int y, int width, int height);
    OptionButton& AddOptionButton(std::string caption, int x, int y, int width, int height);
    PictureBox& AddPictureBox(int x, int y, int width, int height);
    Image& AddImage(int x, int y, int width, int height);
    TextBox& AddTextBox(int x, int y, int width, int height, TextBoxKind kind = TextBoxKind::SingleLine);
    DriveListBox& AddDriveListBox(int x, int y, int width, int height);
    DirListBox& AddDirListBox(int x, int y, int width, int height);
    ListBox& AddListBox(int x, int y, int width, int height);
    void SetLook(const FormLook& look) { look_ = look; }
    [[nodiscard]] const FormLook& Look() const { return look_; }
    // KeyPreview: the form's OnKeyDown sees every key pressed in it first.
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }

    // ---- Life --------------------------------------------------------------------
    void Load();  // no-op when loaded
    void Show(ShowMode mode = ShowMode::Modeless);
    void Hide();
    bool Unload();  // false when Form_QueryUnload cancelled
    [[nodiscard]] bool Loaded() const { return hwnd_ != nullptr; }
    [[nodiscard]] HWND hWnd() const { return hwnd_; }

    [[nodiscard]] const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The form's own font (as Control::SetFont; false when it cannot be made).
    [[nodiscard]] const forms::Font& GetFont() const { return font_; }
    bool SetFont(const forms::Font& font);
    // Empty: the system's dialog colour.
    [[nodiscard]] std::optional<COLORREF> BackColor() const { return backColor_; }
    void SetBackColor(COLORREF color);
    // The form's icon (big and small; not owned); null: none.
    void SetIcon(HICON icon);
    [[nodiscard]] HICON Icon() const { return icon_; }
    // A control's or shape's place in pixels of the client area.
    [[nodiscard]] RECT PixelRect(const RECT& formUnits) const;
    // Pixels as the form's units (horizontal, vertical).
    [[nodiscard]] int UnitsFromPixelsX(int pixels) const;
    [[nodiscard]] int UnitsFromPixelsY(int pixels) const;
    // The outer size in the form's units, as the program reads and sets it at run
    // time; a loaded form changes at once. Until set: the designed client area plus
    // the frame.
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);
    // Back to the designed size.
    void RestoreDesignSize();
    [[nodiscard]] MousePointer Pointer() const { return pointer_; }
    void SetMousePointer(MousePointer pointer);

    // The thread's hidden owner window of every form (made when first needed).
    static HWND OwnerWindow();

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
    // A check box or option button was clicked (its value already changed).
    virtual void OnCheckClick(CheckBox& box) { (void)box; }
    // A label was clicked.
    virtual void OnLabelClick(Label& label) { (void)label; }
    // A text box's text changed (typed or set while loaded).
    virtual void OnTextChange(TextBox& box) { (void)box; }
    // The user chose another drive (Drive already holds it).
    virtual void OnDriveChange(DriveListBox& list) { (void)list; }
    // The folder list opened another folder (Path already holds it).
    virtual void OnDirChange(DirListBox& list) { (void)list; }
    // The mouse moved over the form itself (control null) or over one of its controls
    // (a disabled or hidden control is not under the mouse: its form is).
    virtual void OnMouseMove(Control* control) { (void)control; }
    // With KeyPreview: a key went down; shift holds 1 Shift, 2 Ctrl, 4 Alt. Setting
    // key to 0 swallows it.
    virtual void OnKeyDown(int& key, int shift) {
        (void)key;
        (void)shift;
    }

private:
    friend class Control;
    friend class CommandButton;
    friend class CheckBox;
    friend class OptionButton;
    friend class PictureBox;
    friend class Image;
    friend class TextBox;
    friend class DriveListBox;
    friend class DirListBox;
    friend class ListBox;
    friend class Label;
    friend class Shape;
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] win32::DialogTemplate Template() const;
    [[nodiscard]] DWORD FrameStyle() const;
    [[nodiscard]] DWORD FrameExStyle() const;
    // The window rectangle around a client area of this size, in pixels.
    [[nodiscard]] RECT FrameAround(int clientWidth, int clientHeight) const;
    [[nodiscard]] std::string CaptionOf(int id) const;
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
    void PlaceCentred();  // the frame at its size, centred as the look asks (else at 0, 0)
    void PlaceControl(int id);
    void PlaceFrame();
    // The colours of a label, check box or option button (WM_CTLCOLORSTATIC).
    INT_PTR StaticColors(HDC dc, HWND control);
    HBRUSH BrushOf(COLORREF color);    // kept until the form goes
    bool SetPointerOver(HWND child);   // true: a label's own pointer was set
    void MouseMovedOver(HWND window);  // raises OnMouseMove for the form or its control
    void ClearOtherOptions(const OptionButton& chosen);
    void Paint();
    void Redraw();
    void DrawGraphicalButton(CommandButton& button, const DRAWITEMSTRUCT& item);
    [[nodiscard]] Label* LabelById(int id) const;
    [[nodiscard]] Control* ControlById(int id) const;
    [[nodiscard]] CheckBox* CheckBoxById(int id) const;
    INT_PTR ListCommand(Control& control, int code);
    template <class T>
    T& AddOther(const char* className, DWORD style, int x, int y, int width, int height);
    void MeasureLabel(Label& label);
    void WatchKeys();             // with KeyPreview: the thread's key filter sees this form's keys
    bool PreviewKey(WPARAM key);  // true: swallowed

    std::string caption_;
    int designWidth_;
    int designHeight_;
    std::optional<int> width_;  // set at run time
    std::optional<int> height_;
    struct Placement {
        int id;
        const char* className;
        DWORD style;
        int x, y, width, height;
    };
    std::vector<Placement> placements_;  // in order of adding: the tab order
    [[nodiscard]] const Placement* PlacementOf(int id) const;
    [[nodiscard]] DWORD StyleOf(const Placement& placement) const;  // the window style the control's state asks for
    void CreateLate(int id);                                        // the window of a control added while loaded
    void Stack();  // the controls' windows in VB's stacking order, their tab order the order of adding
    std::vector<std::unique_ptr<Label>> labels_;
    std::vector<std::unique_ptr<CommandButton>> buttons_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Shape>> shapes_;
    std::vector<std::unique_ptr<CheckBox>> checkBoxes_;
    std::vector<std::unique_ptr<PictureBox>> pictureBoxes_;
    std::vector<std::unique_ptr<Image>> images_;
    std::vector<std::unique_ptr<Control>> otherControls_;  // text boxes and file-system lists
    Units units_;
    FormLook look_;
    std::optional<COLORREF> backColor_;
    HBRUSH backBrush_ = nullptr;          // owned; of backColor_
    std::map<COLORREF, HBRUSH> brushes_;  // owned; the controls' back colours
    HICON icon_ = nullptr;
    forms::Font font_;
    std::map<int, HFONT> fonts_;  // owned GDI fonts by control id (0: the form)
    int nextId_ = 1000;
    HWND hwnd_ = nullptr;
    bool modal_ = false;
    bool keyPreview_ = false;
    MousePointer pointer_ = MousePointer::Default;
};

}  // namespace forms
