/*
 * Builds a dialog window from a list of placements and turns its messages into the form's events.
 * Each Add method records a placement and a control object under one id; a load turns these into a
 * dialog template, and WM_INITDIALOG then fills the new windows from the objects before Form_Load
 * runs. The objects outlive the window: Finish copies the user's input back into them, so a form
 * can be loaded again. hwnd_ says whether the form is loaded, and modal_ says who destroys the
 * window, the form itself or the modal call.
 */
#include "forms/Form.h"

#include "forms/Controls.h"
#include "forms/Image.h"
#include "forms/ListControls.h"
#include "forms/PictureBox.h"
#include "forms/Shape.h"
#include "forms/Timer.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/ModalHost.h"
#include "win32/Window.h"

#include <cmath>

namespace forms {

Form::Form(std::string caption, int width, int height, Units units)
    : caption_(std::move(caption)), designWidth_(width), designHeight_(height), units_(units) {}

Form::~Form() {
    // A form still loaded at exit goes without events: its handlers may use state
    // that is already gone.
    if (hwnd_ && IsWindow(hwnd_)) {
        // With the pointer cleared, Procedure finds no form for the messages that DestroyWindow
        // sends, so no handler runs on a half-destroyed object. A modal window is left to the
        // modal call that made it.
        SetWindowLongPtr(hwnd_, DWLP_USER, 0);
        if (!modal_) DestroyWindow(hwnd_);
    }
    // Fonts and brushes go after the window, which may still use them until it is destroyed.
    ReleaseFonts();
    if (backBrush_) DeleteObject(backBrush_);
    for (const auto& [color, brush] : brushes_) DeleteObject(brush);
}

// The placement takes nextId_ and the control takes the same number before it is raised, so both
// share one id; the other Add methods with a placement work the same way. SS_NOTIFY makes the
// label report the clicks that end in OnLabelClick, and SS_NOPREFIX shows an ampersand as it is.
Label& Form::AddLabel(std::string caption, int x, int y, int width, int height) {
    placements_.push_back({nextId_, "Static", SS_NOPREFIX | SS_NOTIFY | WS_VISIBLE, x, y, width, height});
    labels_.push_back(std::make_unique<Label>(*this, nextId_++, std::move(caption)));
    return *labels_.back();
}

CommandButton& Form::AddButton(std::string caption, int x, int y, int width, int height, bool isDefault) {
    const DWORD style = (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_VISIBLE;
    placements_.push_back({nextId_, "Button", style, x, y, width, height});
    buttons_.push_back(std::make_unique<CommandButton>(*this, nextId_++, std::move(caption), isDefault));
    return *buttons_.back();
}

// A timer draws its id from the controls' counter but has no placement, since it has no window.
// WM_TIMER is matched to it by this id.
Timer& Form::AddTimer(unsigned intervalMs, bool enabled) {
    timers_.push_back(std::make_unique<Timer>(*this, nextId_++, intervalMs, enabled));
    return *timers_.back();
}

CheckBox& Form::AddCheckBox(std::string caption, int x, int y, int width, int height) {
    placements_.push_back(
        {nextId_, "Button", BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP | WS_VISIBLE, x, y, width, height});
    checkBoxes_.push_back(std::make_unique<CheckBox>(*this, nextId_++, std::move(caption)));
    return *checkBoxes_.back();
}

OptionButton& Form::AddOptionButton(std::string caption, int x, int y, int width, int height) {
    placements_.push_back(
        {nextId_, "Button", BS_AUTORADIOBUTTON | BS_MULTILINE | WS_TABSTOP | WS_VISIBLE, x, y, width, height});
    // Options are kept among the check boxes, so the code that restores, saves and reports checks
    // serves both. The reference is taken before the move because the pointer is empty afterwards.
    auto option = std::make_unique<OptionButton>(*this, nextId_++, std::move(caption));
    OptionButton& made = *option;
    checkBoxes_.push_back(std::move(option));
    return made;
}

// All options of the form make up one group. The call names CheckBox's setter, so it changes just
// that option's own value.
void Form::ClearOtherOptions(const OptionButton& chosen) {
    for (const auto& box : checkBoxes_)
        if (auto* option = dynamic_cast<OptionButton*>(box.get()); option && option != &chosen)
            option->CheckBox::SetValue(0);
}

Image& Form::AddImage(int x, int y, int width, int height) {
    placements_.push_back({nextId_, Image::WindowClass(), WS_VISIBLE, x, y, width, height});
    images_.push_back(std::make_unique<Image>(*this, nextId_++));
    return *images_.back();
}

PictureBox& Form::AddPictureBox(int x, int y, int width, int height) {
    placements_.push_back({nextId_, PictureBox::WindowClass(), WS_VISIBLE, x, y, width, height});
    pictureBoxes_.push_back(std::make_unique<PictureBox>(*this, nextId_++));
    PictureBox& box = *pictureBoxes_.back();
    // A picture box may also be added to a loaded form. It is hidden before its window exists, so
    // StyleOf leaves out WS_VISIBLE and the box stays unseen until it is shown; Cls then gives it
    // a cleared drawing, as a load does.
    if (hwnd_) {
        box.SetVisible(false);
        CreateLate(box.Id());
        box.Cls();
    }
    return box;
}

template <class T>
T& Form::AddOther(const char* className, DWORD style, int x, int y, int width, int height) {
    // The placement must come before nextId_ is raised. The cast back to T is sound because the
    // last element was made as a T one line earlier.
    placements_.push_back({nextId_, className, static_cast<DWORD>(style | WS_VISIBLE), x, y, width, height});
    otherControls_.push_back(std::make_unique<T>(*this, nextId_++));
    return static_cast<T&>(*otherControls_.back());
}

TextBox& Form::AddTextBox(int x, int y, int width, int height, TextBoxKind kind) {
    // A multi-line box has no ES_AUTOHSCROLL, so long lines wrap at its width; a single-line box
    // scrolls sideways instead.
    const DWORD lines = kind == TextBoxKind::MultiLine ? ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL : ES_AUTOHSCROLL;
    return AddOther<TextBox>("Edit", lines | WS_BORDER | WS_TABSTOP, x, y, width, height);
}

DriveListBox& Form::AddDriveListBox(int x, int y, int width, int height) {
    return AddOther<DriveListBox>("ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x, y, width, height);
}

ListBox& Form::AddListBox(int x, int y, int width, int height) {
    // LBS_NOINTEGRALHEIGHT keeps the exact height asked for; without it Windows shrinks a list box
    // to a whole number of rows.
    return AddOther<ListBox>(
        "ListBox",
        LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, x, y,
        width, height);
}

DirListBox& Form::AddDirListBox(int x, int y, int width, int height) {
    return AddOther<DirListBox>("ListBox", LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP, x, y,
                                width, height);
}

// The file-system lists report the user's choices; the text box its changes.
INT_PTR Form::ListCommand(Control& control, int code) {
    if (auto* box = dynamic_cast<TextBox*>(&control); box && code == EN_CHANGE) {
        OnTextChange(*box);
    } else if (auto* drives = dynamic_cast<DriveListBox*>(&control); drives && code == CBN_SELCHANGE) {
        const HWND hwnd = drives->hWnd();
        const auto index = SendMessage(hwnd, CB_GETCURSEL, 0, 0);
        // Room for seven characters and the ending null. The length is asked first because
        // CB_GETLBTEXT takes no buffer size; a longer item is not read, and drive_ then keeps its
        // value while the event still comes.
        char item[8] = {};
        if (index >= 0 && SendMessage(hwnd, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < 8)
            SendMessage(hwnd, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
        if (item[0]) drives->drive_ = item;
        OnDriveChange(*drives);
    } else if (auto* folders = dynamic_cast<DirListBox*>(&control); folders && code == LBN_DBLCLK) {
        const auto row = static_cast<int>(SendMessage(folders->hWnd(), LB_GETCURSEL, 0, 0));
        // The change event comes only when SetPath reports success.
        if (folders->SetPath(folders->FolderAt(row))) OnDirChange(*folders);
    }
    return TRUE;
}

Shape& Form::AddShape(int x, int y, int width, int height) {
    // A RECT holds edges, not a size: x 10, y 20, width 30, height 40 become 10, 20, 40, 60.
    shapes_.push_back(std::make_unique<Shape>(*this, RECT{x, y, x + width, y + height}));
    return *shapes_.back();
}

std::string Form::CaptionOf(int id) const {
    const Control* control = ControlById(id);
    return control ? control->Caption() : std::string();
}

// A form without a caption bar still gets a thin border. Either kind of centring sets the same
// dialog style.
DWORD Form::FrameStyle() const {
    return WS_POPUP | DS_MODALFRAME | DS_SETFONT | (look_.captionBar ? WS_CAPTION : WS_BORDER) |
           (look_.controlBox ? WS_SYSMENU : 0) | (look_.centred || look_.centredOnOwner ? DS_CENTER : 0);
}

DWORD Form::FrameExStyle() const { return look_.showInTaskbar ? 0 : WS_EX_TOOLWINDOW; }

// Made anew for each load from the current members, so changes made while unloaded take effect.
// Items follow the order of adding.
win32::DialogTemplate Form::Template() const {
    win32::DialogTemplate t;
    t.caption = caption_;
    t.cx = designWidth_;
    t.cy = designHeight_;
    t.style = FrameStyle();
    t.exStyle = FrameExStyle();
    for (const Placement& p : placements_) {
        const DWORD style = StyleOf(p);
        // Twips forms are placed in pixels once the window exists.
        if (units_ == Units::Twips)
            t.items.push_back({p.className, CaptionOf(p.id), p.id, style, 0, 0, 0, 0, 0});
        else
            t.items.push_back({p.className, CaptionOf(p.id), p.id, style, 0, p.x, p.y, p.width, p.height});
    }
    return t;
}

// Works out the style from the control's present state on top of the fixed style it was added
// with. Both the template and CreateLate use it, so a window made late gets the same style as one
// made by a load.
DWORD Form::StyleOf(const Placement& p) const {
    DWORD style = p.style;
    if (const Label* label = LabelById(p.id)) {
        const Alignment alignment = label->GetAlignment();
        style |= alignment == Alignment::Center ? SS_CENTER : alignment == Alignment::Right ? SS_RIGHT : SS_LEFT;
    }
    const Control* control = ControlById(p.id);
    if (control && !control->Visible()) style &= ~WS_VISIBLE;
    if (control && !control->Enabled()) style |= WS_DISABLED;
    // The button type is one number in the low bits, not a set of flags, so the old type is masked
    // out before owner-draw goes in. This drops the default-button type too, but DefaultButton
    // asks the object, so Enter still reaches it.
    if (const auto* button = dynamic_cast<const CommandButton*>(control);
        button && button->Style() == ButtonStyle::Graphical)
        style = (style & ~BS_TYPEMASK) | BS_OWNERDRAW;
    if (const auto* box = dynamic_cast<const PictureBox*>(control); box && box->Border()) style |= WS_BORDER;
    if (const auto* image = dynamic_cast<const Image*>(control); image && image->Border()) style |= WS_BORDER;
    return style;
}

// Makes the window of a control added after the load; without a window or a placement it does
// nothing. The placement is in form units, so it is converted to pixels first, by the scale or by
// the dialog's font.
void Form::CreateLate(int id) {
    const Placement* p = PlacementOf(id);
    if (!hwnd_ || !p) return;
    RECT r{p->x, p->y, p->x + p->width, p->y + p->height};
    if (units_ == Units::Twips)
        r = PixelRect(r);
    else
        MapDialogRect(hwnd_, &r);
    // For a child window the menu parameter carries the control id, by which GetDlgItem later
    // finds it.
    CreateWindowEx(0, p->className, CaptionOf(id).c_str(), StyleOf(*p) | WS_CHILD, r.left, r.top, r.right - r.left,
                   r.bottom - r.top, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // A new window has to be sorted into its layer and into the tab order.
    Stack();
}

// VB stacks a form's graphical controls (labels, images) below its other controls, and
// within each layer a control added later above those added before it: where two
// overlap, the later one is drawn whole and takes the mouse. Tab keeps the order of
// adding (VB's TabIndex).
void Form::Stack() {
    // Placements whose window does not exist yet are skipped. The list keeps the order of adding
    // for the tab order set at the end.
    std::vector<HWND> added;
    for (const Placement& p : placements_)
        if (const HWND window = GetDlgItem(hwnd_, p.id)) added.push_back(window);
    const auto graphical = [this](HWND window) {
        const Control* control = ControlById(GetDlgCtrlID(window));
        return LabelById(GetDlgCtrlID(window)) || dynamic_cast<const Image*>(control);
    };
    // The graphical layer is raised first, then the rest; as each window goes to the top, the last
    // one raised ends highest. Label A, button B, label C and button D are raised as A, C, B, D,
    // so D lies on top.
    for (const bool layer : {true, false})
        for (const HWND window : added)
            if (graphical(window) == layer)
                SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Tabbing normally follows the stacking just changed, so the order of adding is set
    // separately.
    win32::SetTabOrder(hwnd_, std::move(added));
}

// The form itself is reported as null. Only direct children count: a window inside a control could
// carry an id that belongs to another control.
void Form::MouseMovedOver(HWND window) {
    if (window == hwnd_) {
        OnMouseMove(nullptr);
        return;
    }
    if (GetParent(window) != hwnd_) return;
    if (Control* control = ControlById(GetDlgCtrlID(window))) OnMouseMove(control);
}

CommandButton* Form::ButtonById(int id) {
    for (const auto& button : buttons_)
        if (button->Id() == id) return button.get();
    return nullptr;
}

CommandButton* Form::DefaultButton() {
    for (const auto& button : buttons_)
        if (button->IsDefault()) return button.get();
    return nullptr;
}

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    if (hwnd_) SetWindowText(hwnd_, caption_.c_str());
}

bool Form::SetFont(const forms::Font& font) {
    if (!FontCanBeMade(font)) return false;
    font_ = font;
    // Key 0 stands for the form's own font; controls use their ids as keys.
    if (hwnd_) GiveFont(0, hwnd_, font_);
    return true;
}

// Converts points to pixels at 96 dots per inch: 8 points give 8 x 96 / 72 = 10.67, rounded to 11.
// The negative sign asks for the height of the characters rather than of the whole cell.
void Form::GiveFont(int key, HWND window, const forms::Font& font) {
    const int height = -static_cast<int>(std::lround(font.Size * 96 / 72));
    const HFONT made = CreateFont(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, font.Underline, FALSE,
                                  static_cast<DWORD>(font.Charset), 0, 0, 0, 0, font.Name.c_str());
    SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    // The old font is deleted only after the window has taken the new one, since a font in use
    // must stay alive.
    if (const auto old = fonts_.find(key); old != fonts_.end()) DeleteObject(old->second);
    fonts_[key] = made;
}

// Fonts that differ from the template's go to the new windows.
void Form::GiveAllFonts() {
    // A default Font equals the template's, so windows that want it need no font of their own.
    const forms::Font standard;
    if (!(font_ == standard)) GiveFont(0, hwnd_, font_);
    for (const Placement& p : placements_)
        if (const Control* control = ControlById(p.id); control && !(control->GetFont() == standard))
            GiveFont(p.id, control->hWnd(), control->GetFont());
}

void Form::ReleaseFonts() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

void Form::Load() {
    if (hwnd_) return;
    // Fonts left from an earlier load go now, as their windows are gone and GiveAllFonts makes new
    // ones.
    ReleaseFonts();
    const win32::DialogTemplate t = Template();
    // Set before the call, because WM_INITDIALOG and Form_Load run inside it and an unload there
    // reads modal_. The window handle is also stored there, so the return value is not needed.
    modal_ = false;
    CreateDialogIndirectParam(nullptr, &t, OwnerWindow(), &Form::Procedure, reinterpret_cast<LPARAM>(this));
}

// Modeless loads if needed and returns at once. A modal show returns after the form is hidden or
// unloaded, and it takes one of two ways, depending on whether a window already exists.
void Form::Show(ShowMode mode) {
    if (mode == ShowMode::Modeless) {
        Load();
        if (hwnd_) ShowWindow(hwnd_, SW_SHOWNORMAL);
        return;
    }
    if (hwnd_) {
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        // A form loaded earlier has no modal dialog call to wait in, so a loop waits here. Hiding
        // ends the wait but keeps the form loaded, as modal_ is still false.
        win32::RunModalLoop([this] { return hwnd_ == nullptr || !IsWindowVisible(hwnd_); });
        return;
    }
    ReleaseFonts();
    const win32::DialogTemplate t = Template();
    modal_ = true;
    // Modal on the active form, as VB's modal show disables the other forms.
    const HWND active = GetActiveWindow();
    DialogBoxIndirectParam(nullptr, &t, active ? active : OwnerWindow(), &Form::Procedure,
                           reinterpret_cast<LPARAM>(this));
    // Ended from outside (a test that closes it, a forced end): the form is gone now.
    if (hwnd_) Finish();
}

void Form::Hide() {
    if (!hwnd_) return;
    ShowWindow(hwnd_, SW_HIDE);
    if (!modal_) return;
    // Hiding ends a modal show. The stand-in's modal dialog goes with its loop, so the
    // form unloads without asking Form_QueryUnload; its members keep the answer.
    const HWND hwnd = hwnd_;
    Finish();
    EndDialog(hwnd, IDOK);
}

// True also when nothing was loaded; false only when Form_QueryUnload cancels.
bool Form::Unload() { return !hwnd_ || RequestUnload(UnloadMode::FormCode); }

// Form_QueryUnload comes first and may refuse, with nothing changed yet. After that Finish saves
// the state while the window still exists, and the window goes last.
bool Form::RequestUnload(UnloadMode mode) {
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    // Both are copied before Finish, whose Form_Unload event runs form code and which leaves hwnd_
    // null.
    const HWND hwnd = hwnd_;
    const bool modal = modal_;
    Finish();
    if (modal)
        EndDialog(hwnd, IDOK);  // the modal call destroys the window
    else
        DestroyWindow(hwnd);
    return true;
}

// Ends the loaded state but leaves destroying the window to the caller. Form_Unload runs first, so
// its handler still finds live controls. A second call does nothing, since hwnd_ is null by then.
void Form::Finish() {
    if (!hwnd_) return;
    Form_Unload();
    // From here on Procedure finds no form, so messages sent while the window closes raise no
    // events.
    SetWindowLongPtr(hwnd_, DWLP_USER, 0);
    for (const auto& box : pictureBoxes_) box->Released();
    // The checks must be read while the window exists; the next WM_INITDIALOG sets them again from
    // value_.
    for (const auto& box : checkBoxes_)
        box->value_ = static_cast<int>(SendDlgItemMessage(hwnd_, box->Id(), BM_GETCHECK, 0, 0));
    for (const auto& other : otherControls_)
        if (auto* box = dynamic_cast<TextBox*>(other.get())) box->SetCaptionQuietly(box->Text());
    // Cleared last, because the reads above go through it.
    hwnd_ = nullptr;
}

// The form's address travels as the creation parameter and is stored in the window, where later
// messages find it. Messages that arrive before WM_INITDIALOG find null there and get the default
// handling.
INT_PTR CALLBACK Form::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* form = reinterpret_cast<Form*>(lParam);
        SetWindowLongPtr(hwnd, DWLP_USER, lParam);
        // Must precede the steps below: the controls reach their windows through the form's
        // handle.
        form->hwnd_ = hwnd;
        // Comes before the drawing steps, since a twips form's controls are created with size 0 by
        // 0.
        form->PlaceWindows();
        form->Stack();
        form->GiveAllFonts();
        if (form->icon_) form->SetIcon(form->icon_);
        for (const auto& box : form->checkBoxes_) CheckDlgButton(hwnd, box->Id(), static_cast<UINT>(box->value_));
        for (const auto& box : form->pictureBoxes_) box->Cls();
        for (const auto& image : form->images_) image->Draw();
        for (const auto& other : form->otherControls_) {
            if (auto* drives = dynamic_cast<DriveListBox*>(other.get())) drives->Refresh();
            if (auto* folders = dynamic_cast<DirListBox*>(other.get())) folders->Refresh();
            if (auto* list = dynamic_cast<ListBox*>(other.get())) list->Refill();
            // A new edit window does not know the stored setting, so it is applied again.
            if (auto* box = dynamic_cast<TextBox*>(other.get()); box && box->Locked()) box->SetLocked(true);
        }
        form->WatchKeys();
        for (const auto& timer : form->timers_) timer->Apply();
        // Runs last, so form code finds filled controls and may change them.
        form->Form_Load();
        // TRUE lets the dialog set the first focus itself.
        return TRUE;
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtr(hwnd, DWLP_USER));
    // Unloaded forms (and windows past their form's unload) get no more events.
    return form ? form->Handle(msg, wParam, lParam) : FALSE;
}

// Follows the rule for dialog procedures: TRUE means handled, FALSE asks for the default handling,
// and a result other than that goes through DWLP_MSGRESULT. The colour messages differ: they
// return the brush itself.
INT_PTR Form::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ACTIVATE:
            // The low word holds the activation state; the high word tells whether the window is
            // minimised.
            if (LOWORD(wParam) != WA_INACTIVE) Form_Activate();
            return TRUE;
        case WM_CLOSE: RequestUnload(UnloadMode::FormControlMenu); return TRUE;
        // Windows uses the low four bits itself, so they are masked off: a caption drag sends
        // 0xF012, which becomes 0xF010, SC_MOVE.
        case WM_SYSCOMMAND:
            // A form that cannot be moved ignores the caption's drag.
            return !look_.movable && (wParam & 0xFFF0) == SC_MOVE;
        case WM_SETCURSOR:
            // Every move asks the window under the mouse for its pointer first.
            if (HIWORD(lParam) == WM_MOUSEMOVE) MouseMovedOver(reinterpret_cast<HWND>(wParam));
            // With the default pointer and nothing set for this window, FALSE lets the window
            // choose its own cursor.
            if (pointer_ == MousePointer::Default && !SetPointerOver(reinterpret_cast<HWND>(wParam))) return FALSE;
            if (pointer_ != MousePointer::Default) SetCursor(LoadCursor(nullptr, IDC_WAIT));
            // The result TRUE stops further cursor handling, which would replace the pointer just
            // set.
            SetWindowLongPtr(hwnd_, DWLP_MSGRESULT, TRUE);
            return TRUE;
        case WM_TIMER:
            // Ids are unique, so at most one timer matches. Enabled is checked because a message
            // already queued can arrive after the timer was switched off.
            for (const auto& timer : timers_)
                if (static_cast<WPARAM>(timer->Id()) == wParam && timer->Enabled()) OnTimer(*timer);  // may unload
            return TRUE;
        // Without a back colour the brush is null, which reads as not handled and gives the
        // standard dialog colour.
        case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(backBrush_);
        case WM_CTLCOLOREDIT:
            for (const auto& other : otherControls_)
                if (auto* box = dynamic_cast<TextBox*>(other.get());
                    box && box->hWnd() == reinterpret_cast<HWND>(lParam))
                    SetTextColor(reinterpret_cast<HDC>(wParam), box->ForeColor());
            return FALSE;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            CommandButton* button = item ? ButtonById(static_cast<int>(item->CtlID)) : nullptr;
            // Other buttons are drawn by the system.
            if (!button || button->Style() != ButtonStyle::Graphical) return FALSE;
            DrawGraphicalButton(*button, *item);
            return TRUE;
        }
        case WM_CTLCOLORSTATIC: return StaticColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_PAINT:
            // With neither a back colour nor shapes there is nothing of the form's own to draw.
            if (!backColor_ && shapes_.empty()) return FALSE;
            Paint();
            return TRUE;
        // The low word is the control's id and the high word its notification code, so both are
        // needed to tell which event it is.
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Escape arrives as this id. It takes the same way as the close box, so
            // Form_QueryUnload can refuse it.
            if (id == IDCANCEL) {
                RequestUnload(UnloadMode::FormControlMenu);
                return TRUE;
            }
            // Enter in a form comes as IDOK: the default button's click.
            CommandButton* button = id == IDOK ? DefaultButton() : ButtonById(id);
            // BN_CLICKED is 0, the code that Enter's IDOK carries as well, so one test covers
            // both. The lookups below stay valid after an unload, because the control objects
            // belong to the form and not to its window.
            if (button && HIWORD(wParam) == BN_CLICKED) OnClick(*button);  // may unload this form
            if (CheckBox* box = CheckBoxById(id); box && HIWORD(wParam) == BN_CLICKED) OnCheckClick(*box);
            if (Label* label = LabelById(id); label && HIWORD(wParam) == STN_CLICKED) OnLabelClick(*label);
            // The remaining controls have several notification codes, so ListCommand sorts them by
            // the control's type.
            for (const auto& other : otherControls_)
                if (other->Id() == id) return ListCommand(*other, HIWORD(wParam));
            return TRUE;
        }
        default: return FALSE;
    }
}

}  // namespace forms
