#pragma once
// The system progress bar ("msctls_progress32") placed inside a control window and
// fed with the control's properties. Invalid values raise VbError 380 (invalid property
// value) from "<program>.ctlProgressBar" and change nothing.
//
// Settings as a form keeps them: the keys "Appearance", "BorderStyle", "Marquee", "Max",
// "Min", "Scrolling" and "Value" (any case); a value equal to its default is not kept.

#include <map>
#include <string>

#include "win32/Types.h"

namespace installer::ui {

// The container's alignment of the control (VB's Align): Left and Right make it vertical.
enum class ControlAlign { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using PropertyBag = std::map<std::string, long, CaseInsensitiveLess>;

class ctlProgressBar {
public:
    // The control is the window host (its client area is the control's inner size).
    explicit ctlProgressBar(HWND host, const PropertyBag* stored = nullptr);
    ~ctlProgressBar();
    ctlProgressBar(const ctlProgressBar&) = delete;
    ctlProgressBar& operator=(const ctlProgressBar&) = delete;

    [[nodiscard]] long Min() const { return min_; }
    [[nodiscard]] long Max() const { return max_; }
    [[nodiscard]] long Value() const { return value_; }
    void SetMin(long value);
    void SetMax(long value);
    void SetValue(long value);
    [[nodiscard]] long Appearance() const { return appearance_; }
    void SetAppearance(long appearance);
    [[nodiscard]] long BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(long style);
    [[nodiscard]] long Scrolling() const { return scrolling_; }
    void SetScrolling(long scrolling);  // 1 smooth
    [[nodiscard]] bool Marquee() const { return marquee_; }
    void SetMarquee(bool marquee);
    [[nodiscard]] long State() const;  // read back from the window
    void SetState(long state);
    void SetAlign(ControlAlign align);
    [[nodiscard]] HWND hWnd() const { return window_; }
    void Refresh();
    // The host was resized: the bar takes its inner size.
    void Resized();

    void WriteProperties(PropertyBag& bag) const;

private:
    void CreateProgressWindow();
    void ApplyBorderStyle();
    void ApplyRange();
    [[noreturn]] static void InvalidValue();

    HWND host_;
    HWND window_ = nullptr;
    HMODULE shell_ = nullptr;  // keeps the shell library loaded while the control lives
    long appearance_ = 1, borderStyle_ = 0, scrolling_ = 0;
    bool marquee_ = false;
    long min_ = 0, max_ = 100, value_ = 0, state_ = 1;
    ControlAlign align_ = ControlAlign::None;
};

}  // namespace installer::ui
