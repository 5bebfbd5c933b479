#pragma once
// One painter per built-in control kind: each draws the control's client area from
// its state (read through the control's own messages) in the classic look.

#include "PaintSupport.h"

namespace present {

void PaintButton(const PaintContext& pc);
void PaintStatic(const PaintContext& pc);
void PaintEdit(const PaintContext& pc);
void PaintComboBox(const PaintContext& pc);
// The height of a combo box's closed field; the window itself may be taller (the
// template's height includes the list), but only the field is shown.
int ComboFieldHeight(HWND combo);
// The open list of a combo box, in rect (DC coordinates), from item top on: a
// pop-up over everything; its scroll bar in bar unless that is empty.
void PaintComboList(HDC dc, HWND combo, const RECT& rect, int top, const RECT& bar);
void PaintListBox(const PaintContext& pc);
void PaintListView(const PaintContext& pc);
void PaintHeader(const PaintContext& pc);  // the column header of its parent list view
void PaintTreeView(const PaintContext& pc);
void PaintProgress(const PaintContext& pc);
void PaintTrackbar(const PaintContext& pc);
// A pop-up menu window (its ShownMenu in GWLP_USERDATA).
void PaintPopupMenu(const PaintContext& pc);
// Any other window: what it painted itself (its window canvas) over the background
// its class or WM_CTLCOLORDLG gives.
void PaintOwnCanvas(const PaintContext& pc);

}  // namespace present
