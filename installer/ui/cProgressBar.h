#pragma once
// The owner-drawn progress bar: paints itself into its DrawObject's window (or any
// rectangle of any device context) with its background, bar, block segments, text in
// two colours, pictures and border, or in the visual style's look. Every property
// write except Tag redraws at once.
//
// Colours: BackColor and BarColor negative select the system colour of the value's low
// 5 bits (an index without a colour draws black); ForeColor and BarForeColor are OLE
// colours (0x800000nn: system colour nn).

#include <memory>
#include <string>

#include "forms/Font.h"
#include "forms/Forward.h"
#include "forms/Picture.h"
#include "installer/ui/pcMemDC.h"
#include "win32/Types.h"

namespace installer::ui {

class cProgressBar {
public:
    cProgressBar();
    cProgressBar(const cProgressBar&) = delete;
    cProgressBar& operator=(const cProgressBar&) = delete;

    void SetDrawObject(forms::PictureBox* box);  // not owned
    void SetMin(long value);
    void SetMax(long value);
    void SetValue(long value);
    [[nodiscard]] long Min() const { return min_; }
    [[nodiscard]] long Max() const { return max_; }
    [[nodiscard]] long Value() const { return value_; }
    // (Value - Min) / (Max - Min) clamped to 0..1, times 100; 0 when Max equals Min.
    [[nodiscard]] double Percent() const;
    void SetAppearance(long appearance);  // 0 flat, 1 thin 3-D, 2 soft edge
    void SetBorderStyle(long style);      // 0 none, 1 sunken, 2 raised
    void SetBackColor(long color);
    void SetBarColor(long color);
    void SetForeColor(long color);
    void SetBarForeColor(long color);
    void SetFont(const forms::Font& font);
    void SetText(std::string text);
    [[nodiscard]] const std::string& Text() const { return text_; }
    void SetShowText(bool show);
    void SetSegments(bool segments);
    void SetXpStyle(bool xpStyle);
    void SetTextAlignX(long align);  // 0 left, 1 centre, 2 right
    void SetTextAlignY(long align);  // 0 top, 1 centre, 2 bottom
    void SetPicture(const forms::Picture& picture);
    void SetBarPicture(const forms::Picture& picture);
    void SetBackPictureMode(long mode);  // 1 tile, else stretch
    void SetBarPictureMode(long mode);
    std::string Tag;  // free text for the owner; no redraw

    // Paints into the DrawObject's client rectangle; nothing without one.
    void Draw();
    void DrawToDC(HWND hwnd, HDC dc, int left, int top, int right, int bottom);

private:
    void DrawBorder(HDC dc, const RECT& outer, const RECT& inner) const;

    forms::PictureBox* drawObject_ = nullptr;
    long min_ = 0, max_ = 100, value_ = 0;
    long appearance_ = 1, borderStyle_ = 1;
    long backColor_ = -1, barColor_ = -1;
    long foreColor_ = 0, barForeColor_ = 0xFFFFFF;
    forms::Font font_;
    std::string text_;
    bool showText_ = false, segments_ = false, xpStyle_ = false;
    long textAlignX_ = 1, textAlignY_ = 1;
    std::unique_ptr<pcMemDC> picture_, barPicture_;
    long backPictureMode_ = 1, barPictureMode_ = 1;
    pcMemDC buffer_;
};

}  // namespace installer::ui
