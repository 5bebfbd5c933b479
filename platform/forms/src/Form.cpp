#include "forms/Form.h"

#include "forms/Controls.h"
#include "forms/Shape.h"
#include "forms/Timer.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Gdi.h"
#include "win32/MessageQueue.h"
#include "win32/Messages.h"
#include "win32/ModalHost.h"
#include "win32/Window.h"

namespace forms {

Form::Form(std::string caption, int width, int height, Units units)
    : caption_(std::move(caption)), width_(width), height_(height), units_(units) {}

Form::~Form() {
    // A form still loaded at exit goes without events: its handlers may use state
    // that is already gone.
    if (hwnd_ && IsWindow(hwnd_)) {
        SetWindowLongPtr(hwnd_, DWLP_USER, 0);
        if (!modal_) DestroyWindow(hwnd_);
    }
    ReleaseFonts();
    if (backBrush_) DeleteObject(backBrush_);
}

Label& Form::AddLabel(std::string caption, int x, int y, int width, int height) {
    placements_.push_back({nextId_, "Static", SS_NOPREFIX | WS_VISIBLE, x, y, width, height});
    labels_.push_back(std::make_unique<Label>(*this, nextId_++, std::move(caption)));
    return *labels_.back();
}

CommandButton& Form::AddButton(std::string caption, int x, int y, int width, int height, bool isDefault) {
    const DWORD style = (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_VISIBLE;
    placements_.push_back({nextId_, "Button", style, x, y, width, height});
    buttons_.push_back(std::make_unique<CommandButton>(*this, nextId_++, std::move(caption), isDefault));
    return *buttons_.back();
}

Timer& Form::AddTimer(unsigned intervalMs, bool enabled) {
    timers_.push_back(std::make_unique<Timer>(*this, nextId_++, intervalMs, enabled));
    return *timers_.back();
}

Shape& Form::AddShape(int x, int y, int width, int height) {
    shapes_.push_back(std::make_unique<Shape>(*this, RECT{x, y, x + width, y + height}));
    return *shapes_.back();
}

std::string Form::CaptionOf(int id) const {
    for (const auto& label : labels_)
        if (label->Id() == id) return label->Caption();
    for (const auto& button : buttons_)
        if (button->Id() == id) return button->Caption();
    return {};
}

win32::DialogTemplate Form::Template() const {
    win32::DialogTemplate t;
    t.caption = caption_;
    t.cx = width_;
    t.cy = height_;
    t.style = WS_POPUP | DS_MODALFRAME | DS_SETFONT | (look_.captionBar ? WS_CAPTION : WS_BORDER) |
              (look_.controlBox ? WS_SYSMENU : 0) | (look_.centred ? DS_CENTER : 0);
    t.exStyle = look_.showInTaskbar ? 0 : WS_EX_TOOLWINDOW;
    for (const Placement& p : placements_) {
        DWORD style = p.style;
        if (const Label* label = LabelById(p.id)) {
            const Alignment alignment = label->GetAlignment();
            style |= alignment == Alignment::Center ? SS_CENTER : alignment == Alignment::Right ? SS_RIGHT : SS_LEFT;
        }
        const Control* control = ControlById(p.id);
        if (control && !control->Visible()) style &= ~WS_VISIBLE;
        // Twips forms are placed in pixels once the window exists.
        if (units_ == Units::Twips)
            t.items.push_back({p.className, CaptionOf(p.id), p.id, style, 0, 0, 0, 0, 0});
        else
            t.items.push_back({p.className, CaptionOf(p.id), p.id, style, 0, p.x, p.y, p.width, p.height});
    }
    return t;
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
    if (hwnd_) GiveFont(0, hwnd_, font_);
    return true;
}

void Form::GiveFont(int key, HWND window, const forms::Font& font) {
    const int height = -static_cast<int>(font.Size * 96 / 72 + 0.5f);
    const HFONT made = CreateFont(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, font.Underline, FALSE,
                                  static_cast<DWORD>(font.Charset), 0, 0, 0, 0, font.Name.c_str());
    SendMessage(window, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (const auto old = fonts_.find(key); old != fonts_.end()) DeleteObject(old->second);
    fonts_[key] = made;
}

// Fonts that differ from the template's go to the new windows.
void Form::GiveAllFonts() {
    const forms::Font standard;
    if (!(font_ == standard)) GiveFont(0, hwnd_, font_);
    for (const auto& label : labels_)
        if (!(label->GetFont() == standard)) GiveFont(label->Id(), label->hWnd(), label->GetFont());
    for (const auto& button : buttons_)
        if (!(button->GetFont() == standard)) GiveFont(button->Id(), button->hWnd(), button->GetFont());
}

void Form::ReleaseFonts() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    fonts_.clear();
}

void Form::Load() {
    if (hwnd_) return;
    ReleaseFonts();
    const win32::DialogTemplate t = Template();
    modal_ = false;
    CreateDialogIndirectParam(nullptr, &t, nullptr, &Form::Procedure, reinterpret_cast<LPARAM>(this));
}

void Form::Show(ShowMode mode) {
    if (mode == ShowMode::Modeless) {
        Load();
        if (hwnd_) ShowWindow(hwnd_, SW_SHOWNORMAL);
        return;
    }
    if (hwnd_) {
        ShowWindow(hwnd_, SW_SHOWNORMAL);
        win32::RunModalLoop([this] { return hwnd_ == nullptr; });
        return;
    }
    ReleaseFonts();
    const win32::DialogTemplate t = Template();
    modal_ = true;
    DialogBoxIndirectParam(nullptr, &t, nullptr, &Form::Procedure, reinterpret_cast<LPARAM>(this));
    // Ended from outside (a test that closes it, a forced end): the form is gone now.
    if (hwnd_) Finish();
}

void Form::Hide() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

bool Form::Unload() { return !hwnd_ || RequestUnload(UnloadMode::FormCode); }

bool Form::RequestUnload(UnloadMode mode) {
    bool cancel = false;
    Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    const HWND hwnd = hwnd_;
    const bool modal = modal_;
    Finish();
    if (modal)
        EndDialog(hwnd, IDOK);  // the modal call destroys the window
    else
        DestroyWindow(hwnd);
    return true;
}

void Form::Finish() {
    if (!hwnd_) return;
    Form_Unload();
    SetWindowLongPtr(hwnd_, DWLP_USER, 0);
    hwnd_ = nullptr;
}

INT_PTR CALLBACK Form::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        auto* form = reinterpret_cast<Form*>(lParam);
        SetWindowLongPtr(hwnd, DWLP_USER, lParam);
        form->hwnd_ = hwnd;
        form->PlaceWindows();
        form->GiveAllFonts();
        if (form->icon_) form->SetIcon(form->icon_);
        for (const auto& timer : form->timers_) timer->Apply();
        form->Form_Load();
        return TRUE;
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtr(hwnd, DWLP_USER));
    // Unloaded forms (and windows past their form's unload) get no more events.
    return form ? form->Handle(msg, wParam, lParam) : FALSE;
}

INT_PTR Form::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) Form_Activate();
            return TRUE;
        case WM_CLOSE: RequestUnload(UnloadMode::FormControlMenu); return TRUE;
        case WM_TIMER:
            for (const auto& timer : timers_)
                if (static_cast<WPARAM>(timer->Id()) == wParam && timer->Enabled()) OnTimer(*timer);  // may unload
            return TRUE;
        case WM_CTLCOLORDLG: return reinterpret_cast<INT_PTR>(backBrush_);
        case WM_CTLCOLORSTATIC: return LabelColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_PAINT:
            if (!backColor_ && shapes_.empty()) return FALSE;
            Paint();
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDCANCEL) {
                RequestUnload(UnloadMode::FormControlMenu);
                return TRUE;
            }
            // Enter in a form comes as IDOK: the default button's click.
            CommandButton* button = id == IDOK ? DefaultButton() : ButtonById(id);
            if (button && HIWORD(wParam) == BN_CLICKED) OnClick(*button);  // may unload this form
            return TRUE;
        }
        default: return FALSE;
    }
}

}  // namespace forms
