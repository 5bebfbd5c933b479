/*
 * Gives programs and controls a shared vocabulary. A program sends a control a message whose
 * wParam and lParam carry numbers or a pointer to one of the structures; the control answers
 * through the result or by filling the structure, and reports events to its parent with a
 * notification code, alone or inside a structure that starts with NMHDR. The inline helpers at the
 * end pack typed arguments into those two parameters and call SendMessage; they keep no state, so
 * what they point to belongs to the caller and must live through the call.
 */
#pragma once
// The built-in controls: class names, styles, messages, notifications and the
// structures they carry, with Win32's public values. ANSI forms only.
//
// Contents
//   1. Class names and common-control initialisation
//   2. Notification header and custom draw (NMHDR, NMCUSTOMDRAW, CDDS_, CDRF_, CDIS_)
//   3. Static        SS_  STM_  STN_
//   4. Button        BS_  BM_   BN_  BST_  DRAWITEMSTRUCT ODT_ ODA_ ODS_
//   5. Edit          ES_  EM_   EN_
//   6. Combo box     CBS_ CB_   CBN_
//   7. List box      LBS_ LB_   LBN_
//   8. List view     LVS_ LVS_EX_ LVM_ LVN_ LVIF_ LVIS_ LVNI_ LVCF_ LVIR_ LVHT_ LVKF_ LVSIL_
//   9. Header        HDM_ (item count only)
//  10. Tree view     TVS_ TVM_ TVN_ TVIF_ TVIS_ TVGN_ TVE_ TVC_ TVHT_
//  11. Progress bar  PBS_ PBM_
//  12. Trackbar      TBS_ TBM_ TB_ TRBN_
//  13. Helpers       ListView_*, TreeView_*, Header_GetItemCount (SendMessage wrappers)

#include "win32/MessageQueue.h"
#include "win32/Types.h"

// ---------------------------------------------------------------------------
// 1. Class names and common-control initialisation
// ---------------------------------------------------------------------------
inline constexpr LPCSTR WC_STATIC = "Static";
inline constexpr LPCSTR WC_BUTTON = "Button";
inline constexpr LPCSTR WC_EDIT = "Edit";
inline constexpr LPCSTR WC_COMBOBOX = "ComboBox";
inline constexpr LPCSTR WC_LISTBOX = "ListBox";
// The common controls are registered under names unlike their everyday ones: a list view is
// SysListView32, not ListView. Pass the constant, since a window of an unknown class is not
// created.
inline constexpr LPCSTR WC_LISTVIEW = "SysListView32";
inline constexpr LPCSTR WC_TREEVIEW = "SysTreeView32";
inline constexpr LPCSTR WC_HEADER = "SysHeader32";
inline constexpr LPCSTR PROGRESS_CLASS = "msctls_progress32";
inline constexpr LPCSTR TRACKBAR_CLASS = "msctls_trackbar32";

// The caller sets dwSize to sizeof the structure before the call, because that is how a short one
// is told apart; dwICC is an OR of ICC_ bits.
struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
using LPINITCOMMONCONTROLSEX = INITCOMMONCONTROLSEX*;
inline constexpr DWORD ICC_LISTVIEW_CLASSES = 0x0001;
inline constexpr DWORD ICC_TREEVIEW_CLASSES = 0x0002;
inline constexpr DWORD ICC_BAR_CLASSES = 0x0004;
inline constexpr DWORD ICC_TAB_CLASSES = 0x0008;
inline constexpr DWORD ICC_UPDOWN_CLASS = 0x0010;
inline constexpr DWORD ICC_PROGRESS_CLASS = 0x0020;
inline constexpr DWORD ICC_USEREX_CLASSES = 0x0200;
// A union of the low eight bits: 0x00FF takes in list view 0x01, tree view 0x02, bar 0x04 and
// progress 0x20, but neither ICC_USEREX_CLASSES (0x0200) nor ICC_STANDARD_CLASSES (0x4000), which
// have to be added.
inline constexpr DWORD ICC_WIN95_CLASSES = 0x00FF;
inline constexpr DWORD ICC_STANDARD_CLASSES = 0x4000;

// The classes are always registered; these only answer as Win32 does.
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc);  // FALSE for a null or short struct

// Markers rather than colours: RGB leaves the top byte of a COLORREF zero, so it cannot produce
// either value. CLR_NONE has the same bits as Canvas::kOutside, so do not hand it to code that
// takes any COLORREF as a colour to draw.
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFFu;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// ---------------------------------------------------------------------------
// 2. Notification header and custom draw
// ---------------------------------------------------------------------------
struct NMHDR {
    // The header is the first thing in every notification structure below, directly or through
    // NMCUSTOMDRAW. A WM_NOTIFY handler can therefore read lParam as NMHDR first, look at the
    // sender and the code, and only then cast to the larger structure that code implies. Keep it
    // first in any structure added here.
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

// Codes count down from zero in unsigned arithmetic, where wrapping is defined: NM_CLICK is 0u -
// 2u = 0xFFFFFFFE, the bits of -2. Compare them with hdr.code as UINT; widened to a 64-bit signed
// type, the value is 4294967294 and no longer equals -2.
inline constexpr UINT NM_FIRST = 0u;
inline constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1u;
inline constexpr UINT NM_CLICK = NM_FIRST - 2u;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3u;
inline constexpr UINT NM_RETURN = NM_FIRST - 4u;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5u;
inline constexpr UINT NM_RDBLCLK = NM_FIRST - 6u;
inline constexpr UINT NM_SETFOCUS = NM_FIRST - 7u;
inline constexpr UINT NM_KILLFOCUS = NM_FIRST - 8u;
inline constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12u;
inline constexpr UINT NM_HOVER = NM_FIRST - 13u;
inline constexpr UINT NM_KEYDOWN = NM_FIRST - 15u;

// Carried by NM_CUSTOMDRAW. The parent reads the stage first, since it decides which other fields
// mean something, and steers the control with a CDRF_ return value. As hdc may be null, a handler
// tests it before drawing on it.
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;  // CDDS_
    HDC hdc;            // null when nothing is drawn (headless)
    RECT rc;
    DWORD_PTR dwItemSpec;  // item index (list view), HTREEITEM (tree view), TBCD_ part
    UINT uItemState;       // CDIS_
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

// A stage is a phase in the low bits plus a scope above: CDDS_ITEM | CDDS_PREPAINT is 0x00010001.
// The phases are numbers, not flags (CDDS_PREERASE, 3, equals CDDS_PREPAINT | CDDS_POSTPAINT), so
// compare the whole stage instead of testing one bit.
inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_POSTPAINT = 0x00000002;
inline constexpr DWORD CDDS_PREERASE = 0x00000003;
inline constexpr DWORD CDDS_POSTERASE = 0x00000004;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr DWORD CDDS_ITEMPREERASE = CDDS_ITEM | CDDS_PREERASE;
inline constexpr DWORD CDDS_ITEMPOSTERASE = CDDS_ITEM | CDDS_POSTERASE;
// Combined with an item stage, not used alone: a list view cell about to be painted is
// CDDS_SUBITEM | CDDS_ITEMPREPAINT = 0x00030001. A switch that has a case for CDDS_ITEMPREPAINT
// alone does not catch it.
inline constexpr DWORD CDDS_SUBITEM = 0x00020000;

// Answers to NM_CUSTOMDRAW, ORed where several apply. Under Win32's protocol the finer stages come
// on request: without CDRF_NOTIFYITEMDRAW in the answer to CDDS_PREPAINT, the parent gets no item
// stage for that paint.
inline constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
inline constexpr LRESULT CDRF_NEWFONT = 0x00000002;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
inline constexpr LRESULT CDRF_DOERASE = 0x00000008;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
// The same bit as CDRF_NOTIFYITEMDRAW; the stage being answered tells them apart. At CDDS_PREPAINT
// 0x20 asks for the items, at CDDS_ITEMPREPAINT it asks for that item's sub-items.
inline constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
inline constexpr LRESULT CDRF_NOTIFYPOSTERASE = 0x00000040;
inline constexpr LRESULT CDRF_SKIPPOSTPAINT = 0x00000100;

// Independent bits: a selected item that also has the focus carries 0x0001 | 0x0010 = 0x0011. Test
// with &, since comparing with CDIS_SELECTED would miss it.
inline constexpr UINT CDIS_SELECTED = 0x0001;
inline constexpr UINT CDIS_GRAYED = 0x0002;
inline constexpr UINT CDIS_DISABLED = 0x0004;
inline constexpr UINT CDIS_CHECKED = 0x0008;
inline constexpr UINT CDIS_FOCUS = 0x0010;
inline constexpr UINT CDIS_DEFAULT = 0x0020;
inline constexpr UINT CDIS_HOT = 0x0040;
inline constexpr UINT CDIS_MARKED = 0x0080;
inline constexpr UINT CDIS_INDETERMINATE = 0x0100;

// ---------------------------------------------------------------------------
// 3. Static
// ---------------------------------------------------------------------------
inline constexpr DWORD SS_LEFT = 0x00000000;
// The kinds of static are numbers in the low five bits, not flags: SS_CENTER | SS_RIGHT is 3,
// which is SS_ICON. Take style & SS_TYPEMASK and compare it with one value. SS_LEFT is 0, so it
// shows only as the absence of the others.
inline constexpr DWORD SS_CENTER = 0x00000001;
inline constexpr DWORD SS_RIGHT = 0x00000002;
inline constexpr DWORD SS_ICON = 0x00000003;
inline constexpr DWORD SS_BLACKRECT = 0x00000004;
inline constexpr DWORD SS_GRAYRECT = 0x00000005;
inline constexpr DWORD SS_WHITERECT = 0x00000006;
inline constexpr DWORD SS_BLACKFRAME = 0x00000007;
inline constexpr DWORD SS_GRAYFRAME = 0x00000008;
inline constexpr DWORD SS_WHITEFRAME = 0x00000009;
inline constexpr DWORD SS_SIMPLE = 0x0000000B;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x0000000C;
inline constexpr DWORD SS_OWNERDRAW = 0x0000000D;
inline constexpr DWORD SS_BITMAP = 0x0000000E;
inline constexpr DWORD SS_ETCHEDHORZ = 0x00000010;
inline constexpr DWORD SS_ETCHEDVERT = 0x00000011;
inline constexpr DWORD SS_ETCHEDFRAME = 0x00000012;
inline constexpr DWORD SS_TYPEMASK = 0x0000001F;
inline constexpr DWORD SS_NOPREFIX = 0x00000080;
inline constexpr DWORD SS_NOTIFY = 0x00000100;
inline constexpr DWORD SS_CENTERIMAGE = 0x00000200;
inline constexpr DWORD SS_RIGHTJUST = 0x00000400;
inline constexpr DWORD SS_REALSIZEIMAGE = 0x00000800;
inline constexpr DWORD SS_SUNKEN = 0x00001000;
inline constexpr DWORD SS_ENDELLIPSIS = 0x00004000;
inline constexpr DWORD SS_PATHELLIPSIS = 0x00008000;  // keeps the text after the last '\\' or '/'
// The ellipsis choice is a two-bit field: compare style & SS_ELLIPSISMASK with one value. Both
// bits together (0xC000) are a third choice in Win32, cutting at words, not end and path ellipsis
// at once.
inline constexpr DWORD SS_ELLIPSISMASK = 0x0000C000;

inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
inline constexpr UINT STM_SETIMAGE = 0x0172;  // wParam IMAGE_BITMAP/IMAGE_ICON; returns the previous image
inline constexpr UINT STM_GETIMAGE = 0x0173;

// Arrives in HIWORD(wParam) of WM_COMMAND, in Win32 only from a static with SS_NOTIFY. The value 0
// is also BN_CLICKED and what a menu command carries, so a handler identifies the control by
// LOWORD(wParam) before it reads the code.
inline constexpr UINT STN_CLICKED = 0;
inline constexpr UINT STN_DBLCLK = 1;
inline constexpr UINT STN_ENABLE = 2;
inline constexpr UINT STN_DISABLE = 3;

// ---------------------------------------------------------------------------
// 4. Button
// ---------------------------------------------------------------------------
inline constexpr DWORD BS_PUSHBUTTON = 0x00000000;
// The button kinds are numbers in the low four bits: BS_DEFPUSHBUTTON | BS_CHECKBOX is 3, which is
// BS_AUTOCHECKBOX. To change the kind, clear BS_TYPEMASK first; ORing a new one onto the old gives
// a different kind.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;
inline constexpr DWORD BS_CHECKBOX = 0x00000002;
// The AUTO kinds change their own check state on a click, while the plain ones only notify and
// leave BM_SETCHECK to the parent. A handler that toggles an AUTO check box itself undoes the
// user's click.
inline constexpr DWORD BS_AUTOCHECKBOX = 0x00000003;
inline constexpr DWORD BS_RADIOBUTTON = 0x00000004;
inline constexpr DWORD BS_3STATE = 0x00000005;
inline constexpr DWORD BS_AUTO3STATE = 0x00000006;
inline constexpr DWORD BS_GROUPBOX = 0x00000007;
inline constexpr DWORD BS_USERBUTTON = 0x00000008;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x00000009;
inline constexpr DWORD BS_PUSHBOX = 0x0000000A;
inline constexpr DWORD BS_OWNERDRAW = 0x0000000B;
inline constexpr DWORD BS_TYPEMASK = 0x0000000F;
inline constexpr DWORD BS_LEFTTEXT = 0x00000020;
inline constexpr DWORD BS_RIGHTBUTTON = BS_LEFTTEXT;
inline constexpr DWORD BS_TEXT = 0x00000000;
inline constexpr DWORD BS_ICON = 0x00000040;
inline constexpr DWORD BS_BITMAP = 0x00000080;
inline constexpr DWORD BS_LEFT = 0x00000100;
inline constexpr DWORD BS_RIGHT = 0x00000200;
// Both alignment bits at once: 0x0100 | 0x0200 = 0x0300, as BS_VCENTER is BS_TOP | BS_BOTTOM =
// 0x0C00. Testing BS_LEFT alone therefore also matches centred text; mask with BS_CENTER and
// compare.
inline constexpr DWORD BS_CENTER = 0x00000300;
inline constexpr DWORD BS_TOP = 0x00000400;
inline constexpr DWORD BS_BOTTOM = 0x00000800;
inline constexpr DWORD BS_VCENTER = 0x00000C00;
inline constexpr DWORD BS_PUSHLIKE = 0x00001000;
inline constexpr DWORD BS_MULTILINE = 0x00002000;
// In Win32 the focus and double-click notifications of a button depend on this style; BN_CLICKED
// comes without it.
inline constexpr DWORD BS_NOTIFY = 0x00004000;
inline constexpr DWORD BS_FLAT = 0x00008000;

inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;  // no notification, as in Win32
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;  // wParam TRUE: pushed look
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;  // as a user click
inline constexpr UINT BM_GETIMAGE = 0x00F6;
inline constexpr UINT BM_SETIMAGE = 0x00F7;  // returns the previous image

// The low two bits hold the check state as a number from 0 to 2; BST_PUSHED and BST_FOCUS are
// flags that BM_GETSTATE adds. A checked button with the focus gives 0x0009, so mask with 3 before
// comparing that result with BST_CHECKED.
inline constexpr UINT BST_UNCHECKED = 0x0000;
inline constexpr UINT BST_CHECKED = 0x0001;
inline constexpr UINT BST_INDETERMINATE = 0x0002;
inline constexpr UINT BST_PUSHED = 0x0004;
inline constexpr UINT BST_FOCUS = 0x0008;

inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_PAINT = 1;
inline constexpr UINT BN_HILITE = 2;
inline constexpr UINT BN_UNHILITE = 3;
inline constexpr UINT BN_DISABLE = 4;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT BN_PUSHED = BN_HILITE;
inline constexpr UINT BN_UNPUSHED = BN_UNHILITE;
inline constexpr UINT BN_DBLCLK = BN_DOUBLECLICKED;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;

// Owner-drawn buttons (BS_OWNERDRAW) ask their parent to draw them with WM_DRAWITEM.
struct DRAWITEMSTRUCT {
    UINT CtlType;  // ODT_
    UINT CtlID;
    UINT itemID;
    // Tells what changed, while itemState tells the look to draw. A button going down arrives as
    // ODA_SELECT with ODS_SELECTED set, and coming up as ODA_SELECT with it clear, so the pressed
    // look follows from itemState and not from the action.
    UINT itemAction;  // ODA_
    UINT itemState;   // ODS_
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// Bits that have the same values as the CDIS_ names from SELECTED (0x0001) to DEFAULT (0x0020), so
// drawing code can share tests for these six. CDIS_HOT and above have no counterpart in this
// group.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr UINT ODS_DEFAULT = 0x0020;

// ---------------------------------------------------------------------------
// 5. Edit
// ---------------------------------------------------------------------------
inline constexpr DWORD ES_LEFT = 0x0000;
// The alignment is a number in the low two bits, with ES_LEFT as 0; left alignment is found by
// masking with 3, not by testing ES_LEFT.
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
// The low half of a window style belongs to the window's class: 0x0080 is ES_AUTOHSCROLL on an
// edit, BS_BITMAP on a button and SS_NOPREFIX on a static. Know the class before testing such a
// bit.
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_OEMCONVERT = 0x0400;
inline constexpr DWORD ES_READONLY = 0x0800;
// Matters for a multi-line edit in a dialog: Enter then starts a new line in the text instead of
// pressing the default button.
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

// The packed result has 16 bits for each end: a selection from 3 to 7 gives 0x00070003. Positions
// above 65535 do not fit, so long texts need the two DWORD pointers. Equal ends mean a caret with
// nothing selected.
inline constexpr UINT EM_GETSEL = 0x00B0;  // wParam/lParam DWORD* or 0; returns MAKELONG(start, end)
// Start 0 with end -1 selects the whole text, the usual step before EM_REPLACESEL replaces it.
inline constexpr UINT EM_SETSEL = 0x00B1;  // wParam start, lParam end; -1 start deselects, -1 end = end of text
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SCROLL = 0x00B5;
inline constexpr UINT EM_LINESCROLL = 0x00B6;  // lParam lines
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINEINDEX = 0x00BB;   // wParam line or -1 (the caret's)
inline constexpr UINT EM_LINELENGTH = 0x00C1;  // wParam a character index
inline constexpr UINT EM_REPLACESEL = 0x00C2;
// The text overwrites the size word, so the caller stores the size again before each call, and
// ends the string itself at the returned length.
inline constexpr UINT EM_GETLINE = 0x00C4;    // first WORD of the buffer holds its size; no terminator
// Win32 applies the limit to what the user enters; text already there or set by the program is not
// cut, so a length check is still needed when reading.
inline constexpr UINT EM_LIMITTEXT = 0x00C5;  // wParam 0 = the largest limit
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_LINEFROMCHAR = 0x00C9;
inline constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
inline constexpr UINT EM_SETMARGINS = 0x00D3;
inline constexpr UINT EM_GETMARGINS = 0x00D4;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;

inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
// Follows EN_UPDATE although its number is lower: EN_UPDATE comes before the changed text is
// shown, EN_CHANGE after. A handler that sets the edit's own text from here causes another
// EN_CHANGE and needs a guard against recursion.
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_ERRSPACE = 0x0500;
inline constexpr UINT EN_MAXTEXT = 0x0501;
inline constexpr UINT EN_HSCROLL = 0x0601;
inline constexpr UINT EN_VSCROLL = 0x0602;

// ---------------------------------------------------------------------------
// 6. Combo box
// ---------------------------------------------------------------------------
inline constexpr DWORD CBS_SIMPLE = 0x0001;
// The three kinds are the numbers 1 to 3 in the low two bits: CBS_SIMPLE | CBS_DROPDOWN equals
// CBS_DROPDOWNLIST. Mask with 3 and compare. Only the first two have an edit part, so the CBN_EDIT
// notifications concern them alone.
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_OEMCONVERT = 0x0080;
// With sorting, CB_ADDSTRING picks the place, so item data must be attached at the index it
// returns and not at the last index. CB_INSERTSTRING keeps to the index it is given, which can
// break the order.
inline constexpr DWORD CBS_SORT = 0x0100;
// Decides what an owner-drawn combo stores. Without it Win32 takes the lParam of CB_ADDSTRING as
// item data instead of a string to copy, so there is no text for CB_GETLBTEXT to return.
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;
inline constexpr DWORD CBS_DISABLENOSCROLL = 0x0800;
inline constexpr DWORD CBS_UPPERCASE = 0x2000;
inline constexpr DWORD CBS_LOWERCASE = 0x4000;

inline constexpr int CB_OKAY = 0;
// Takes the place of an index, a count or a length when a request fails. CB_GETITEMDATA returns
// the stored value itself, so item data of -1 cannot be told from this error.
inline constexpr int CB_ERR = -1;
inline constexpr int CB_ERRSPACE = -2;

inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;  // lParam MAKELPARAM(start, end)
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
// Carries no buffer size: ask CB_GETLBTEXTLEN first and provide that length plus one for the
// terminator, or a long item overruns the buffer.
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;  // wParam index, -1 = at the end
inline constexpr UINT CB_RESETCONTENT = 0x014B;
// The start item is tried last, because the search wraps round to the top. Passing the previous
// hit therefore steps through the matches, and a loop has to stop when it comes back to its first
// hit. With items "ab", "x", "ac" and prefix "a", -1 gives 0, 0 gives 2, and 2 gives 0 again.
inline constexpr UINT CB_FINDSTRING = 0x014C;  // wParam start after (-1 = from the top), prefix, any case
inline constexpr UINT CB_SELECTSTRING = 0x014D;
// Index -1 clears the selection, and Win32 answers that with CB_ERR as well, so the result is no
// failure test in this case. As the parent hears nothing, code that depends on CBN_SELCHANGE must
// be called by hand.
inline constexpr UINT CB_SETCURSEL = 0x014E;  // no notification
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
// For wParam -1 means the selection field instead of a list item.
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_SETEXTENDEDUI = 0x0155;
inline constexpr UINT CB_GETEXTENDEDUI = 0x0156;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;  // whole text, any case
inline constexpr UINT CB_GETTOPINDEX = 0x015B;
inline constexpr UINT CB_SETTOPINDEX = 0x015C;
inline constexpr UINT CB_GETDROPPEDWIDTH = 0x015F;
inline constexpr UINT CB_SETDROPPEDWIDTH = 0x0160;

// HIWORD yields an unsigned 16-bit value, so this code arrives as 0xFFFF, which does not compare
// equal to the int -1. Cast the word to a signed short first.
inline constexpr int CBN_ERRSPACE = -1;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_EDITUPDATE = 6;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT CBN_CLOSEUP = 8;
// Tells, with CBN_SELENDCANCEL, how an open list was left. CBN_CLOSEUP follows in both cases, so
// on its own it does not mean that the user chose something.
inline constexpr UINT CBN_SELENDOK = 9;
inline constexpr UINT CBN_SELENDCANCEL = 10;

// ---------------------------------------------------------------------------
// 7. List box
// ---------------------------------------------------------------------------
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_NOREDRAW = 0x0004;
// Each click toggles one item here, while LBS_EXTENDEDSEL uses Shift and Ctrl for ranges. With
// either style the selection is a set: use LB_SETSEL, LB_GETSELCOUNT and LB_GETSELITEMS, not
// LB_SETCURSEL.
inline constexpr DWORD LBS_MULTIPLESEL = 0x0008;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr DWORD LBS_MULTICOLUMN = 0x0200;
inline constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
inline constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
inline constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
inline constexpr DWORD LBS_NOSEL = 0x4000;

inline constexpr int LB_OKAY = 0;
inline constexpr int LB_ERR = -1;
inline constexpr int LB_ERRSPACE = -2;

// List box messages have their own numbers although many mirror a combo box message: LB_GETCOUNT
// is 0x018B and CB_GETCOUNT 0x0146. Code that serves both controls has to choose by class.
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETSEL = 0x0185;     // multi-select: wParam TRUE/FALSE, lParam index (-1 = all)
inline constexpr UINT LB_SETCURSEL = 0x0186;  // single-select; -1 clears
inline constexpr UINT LB_GETSEL = 0x0187;
inline constexpr UINT LB_GETCURSEL = 0x0188;
// As with CB_GETLBTEXT the buffer's size is not passed; LB_GETTEXTLEN plus one is the room needed.
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_GETHORIZONTALEXTENT = 0x0193;
inline constexpr UINT LB_SETHORIZONTALEXTENT = 0x0194;  // wParam: pixels the items scroll across
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_GETSELCOUNT = 0x0190;
// Returns how many indexes it stored, at most the buffer size, so LB_GETSELCOUNT comes first to
// size the buffer. On a single-selection list box both answer LB_ERR.
inline constexpr UINT LB_GETSELITEMS = 0x0191;  // wParam buffer size, lParam int*
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMRECT = 0x0198;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETCARETINDEX = 0x019E;
inline constexpr UINT LB_GETCARETINDEX = 0x019F;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr UINT LB_INITSTORAGE = 0x01A8;

// Not the value of CBN_ERRSPACE, which is -1. Read through HIWORD it is 0xFFFE and needs the same
// signed cast.
inline constexpr int LBN_ERRSPACE = -2;
// Win32 sends the selection and double-click notifications only for a list box with LBS_NOTIFY,
// and only for what the user does; LB_SETCURSEL from the program causes none.
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT LBN_SELCANCEL = 3;
inline constexpr UINT LBN_SETFOCUS = 4;
inline constexpr UINT LBN_KILLFOCUS = 5;

// ---------------------------------------------------------------------------
// 8. List view
// ---------------------------------------------------------------------------
inline constexpr DWORD LVS_ICON = 0x0000;
// The view is a number in the low two bits: LVS_REPORT | LVS_SMALLICON is 3, which is LVS_LIST.
// Clear LVS_TYPEMASK before setting another view. Columns, and so the sub-items' texts, show in
// the report view.
inline constexpr DWORD LVS_REPORT = 0x0001;
inline constexpr DWORD LVS_SMALLICON = 0x0002;
inline constexpr DWORD LVS_LIST = 0x0003;
inline constexpr DWORD LVS_TYPEMASK = 0x0003;
inline constexpr DWORD LVS_SINGLESEL = 0x0004;
inline constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
inline constexpr DWORD LVS_SORTASCENDING = 0x0010;
inline constexpr DWORD LVS_SORTDESCENDING = 0x0020;
inline constexpr DWORD LVS_SHAREIMAGELISTS = 0x0040;
inline constexpr DWORD LVS_NOLABELWRAP = 0x0080;
inline constexpr DWORD LVS_AUTOARRANGE = 0x0100;
inline constexpr DWORD LVS_EDITLABELS = 0x0200;
inline constexpr DWORD LVS_OWNERDRAWFIXED = 0x0400;
inline constexpr DWORD LVS_ALIGNLEFT = 0x0800;
// The program keeps the items itself: it gives their number with LVM_SETITEMCOUNT and supplies
// each text when LVN_GETDISPINFO asks for it.
inline constexpr DWORD LVS_OWNERDATA = 0x1000;
inline constexpr DWORD LVS_NOSCROLL = 0x2000;
inline constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;
inline constexpr DWORD LVS_NOSORTHEADER = 0x8000;

// These go to the control through LVM_SETEXTENDEDLISTVIEWSTYLE once it exists. They are not
// CreateWindowEx's extended styles, where the same bits have other meanings.
inline constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
inline constexpr DWORD LVS_EX_SUBITEMIMAGES = 0x00000002;
inline constexpr DWORD LVS_EX_CHECKBOXES = 0x00000004;
inline constexpr DWORD LVS_EX_TRACKSELECT = 0x00000008;
inline constexpr DWORD LVS_EX_HEADERDRAGDROP = 0x00000010;
inline constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;
inline constexpr DWORD LVS_EX_ONECLICKACTIVATE = 0x00000040;
inline constexpr DWORD LVS_EX_TWOCLICKACTIVATE = 0x00000080;
inline constexpr DWORD LVS_EX_FLATSB = 0x00000100;
inline constexpr DWORD LVS_EX_INFOTIP = 0x00000400;
inline constexpr DWORD LVS_EX_LABELTIP = 0x00004000;
inline constexpr DWORD LVS_EX_DOUBLEBUFFER = 0x00010000;

// Each common control has a block of its own: list view from 0x1000, tree view from 0x1100, header
// from 0x1200. The highest list view offset used here, 67, gives 0x1043, well below the next
// block.
inline constexpr UINT LVM_FIRST = 0x1000;
inline constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
inline constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;
inline constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;
inline constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;
inline constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
inline constexpr UINT LVM_GETITEM = LVM_FIRST + 5;     // LVITEM*
inline constexpr UINT LVM_SETITEM = LVM_FIRST + 6;     // LVITEM*
// Inserts the item with its first text only, so iSubItem is 0 and the other columns follow through
// LVM_SETITEMTEXT. Use the returned index for them, as a sorted list may place the item elsewhere
// than iItem asked.
inline constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;  // LVITEM*; returns the index or -1
// The items behind the deleted one move up by one. Delete several from the highest index down:
// after deleting 2, a request for 5 removes what used to be item 6.
inline constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
inline constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// The start item itself is left out, so a loop begins with -1, passes each result back in and ends
// when -1 returns. With items 2 and 5 selected, LVNI_SELECTED gives 2, 5, then -1.
inline constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;  // wParam start (-1 = first), lParam LVNI_
inline constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;  // wParam item, RECT* with left = LVIR_
inline constexpr UINT LVM_HITTEST = LVM_FIRST + 18;      // LVHITTESTINFO*
inline constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
inline constexpr UINT LVM_SCROLL = LVM_FIRST + 20;  // wParam dx, lParam dy in pixels
inline constexpr UINT LVM_REDRAWITEMS = LVM_FIRST + 21;
inline constexpr UINT LVM_EDITLABEL = LVM_FIRST + 23;  // wParam item (-1 ends editing); returns the edit
inline constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;
inline constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
inline constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
inline constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
inline constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
inline constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr UINT LVM_GETHEADER = LVM_FIRST + 31;
inline constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
inline constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
inline constexpr UINT LVM_GETTEXTBKCOLOR = LVM_FIRST + 37;
inline constexpr UINT LVM_SETTEXTBKCOLOR = LVM_FIRST + 38;
inline constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
inline constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
inline constexpr UINT LVM_UPDATE = LVM_FIRST + 42;
inline constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;  // wParam item (-1 = all), LVITEM* state/stateMask
inline constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;  // wParam item, lParam mask
inline constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;   // wParam item, LVITEM* iSubItem/pszText/cchTextMax
inline constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
inline constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
// The comparison function receives the lParam values of two items, not their indexes, with the
// wParam of this message as its third argument. Each item's lParam must therefore lead to its sort
// key before sorting.
inline constexpr UINT LVM_SORTITEMS = LVM_FIRST + 48;  // wParam passed on, lParam PFNLVCOMPARE
inline constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
inline constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;  // wParam mask (0 = all), lParam styles
inline constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
// Both inputs sit in the rectangle that receives the answer, so set top and left again before each
// call in a loop.
inline constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;  // wParam item, RECT* top = sub-item, left = LVIR_
inline constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
inline constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
inline constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;

inline constexpr UINT LVIF_TEXT = 0x0001;
inline constexpr UINT LVIF_IMAGE = 0x0002;
inline constexpr UINT LVIF_PARAM = 0x0004;
inline constexpr UINT LVIF_STATE = 0x0008;
inline constexpr UINT LVIF_INDENT = 0x0010;

// Focus and selection are separate: with several items selected at most one has the focus, and the
// focused item need not be selected.
inline constexpr UINT LVIS_FOCUSED = 0x0001;
inline constexpr UINT LVIS_SELECTED = 0x0002;
inline constexpr UINT LVIS_CUT = 0x0004;
inline constexpr UINT LVIS_DROPHILITED = 0x0008;
inline constexpr UINT LVIS_OVERLAYMASK = 0x0F00;
inline constexpr UINT LVIS_STATEIMAGEMASK = 0xF000;
// Moves a one-based state image index into bits 12 to 15: index 2 becomes 0x2000, inside
// LVIS_STATEIMAGEMASK. With LVS_EX_CHECKBOXES Win32 uses image 1 for a clear box and 2 for a
// ticked one. An index above 15 leaves the mask. The tree view's state mask has the same bits, so
// the macro serves there too.
#define INDEXTOSTATEIMAGEMASK(i) (static_cast<UINT>(i) << 12)

inline constexpr UINT LVNI_ALL = 0x0000;
inline constexpr UINT LVNI_FOCUSED = 0x0001;
inline constexpr UINT LVNI_SELECTED = 0x0002;
inline constexpr UINT LVNI_ABOVE = 0x0100;
inline constexpr UINT LVNI_BELOW = 0x0200;

inline constexpr UINT LVCF_FMT = 0x0001;
inline constexpr UINT LVCF_WIDTH = 0x0002;
inline constexpr UINT LVCF_TEXT = 0x0004;
inline constexpr UINT LVCF_SUBITEM = 0x0008;
inline constexpr UINT LVCF_IMAGE = 0x0010;
inline constexpr UINT LVCF_ORDER = 0x0020;

inline constexpr int LVCFMT_LEFT = 0x0000;
inline constexpr int LVCFMT_RIGHT = 0x0001;
inline constexpr int LVCFMT_CENTER = 0x0002;
// Justification is a number, with left as 0, so take fmt & LVCFMT_JUSTIFYMASK and compare.
inline constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

inline constexpr int LVIR_BOUNDS = 0;
inline constexpr int LVIR_ICON = 1;
inline constexpr int LVIR_LABEL = 2;
inline constexpr int LVIR_SELECTBOUNDS = 3;

inline constexpr UINT LVHT_NOWHERE = 0x0001;
inline constexpr UINT LVHT_ONITEMICON = 0x0002;
inline constexpr UINT LVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT LVHT_ONITEMSTATEICON = 0x0008;
inline constexpr UINT LVHT_ONITEM = LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON;
// Shares 0x0008 with LVHT_ONITEMSTATEICON, which makes flags & LVHT_ONITEM (0x000E) nonzero for a
// point above the items as well. Check that the reported item is not -1 before trusting the flag.
inline constexpr UINT LVHT_ABOVE = 0x0008;
inline constexpr UINT LVHT_BELOW = 0x0010;
inline constexpr UINT LVHT_TORIGHT = 0x0020;
inline constexpr UINT LVHT_TOLEFT = 0x0040;

// NMITEMACTIVATE uKeyFlags: the modifier keys held during the click
inline constexpr UINT LVKF_ALT = 0x0001;
inline constexpr UINT LVKF_CONTROL = 0x0002;
inline constexpr UINT LVKF_SHIFT = 0x0004;

// LVM_SETIMAGELIST / LVM_GETIMAGELIST wParam
inline constexpr int LVSIL_NORMAL = 0;
inline constexpr int LVSIL_SMALL = 1;
inline constexpr int LVSIL_STATE = 2;

// A marker, not an address: all bits set, put in pszText to have the text requested through
// LVN_GETDISPINFO each time it is needed. Code that reads pszText has to compare with it before
// following the pointer.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPSTR>(static_cast<LONG_PTR>(-1)))
inline constexpr int I_IMAGECALLBACK = -1;

// Serves for setting and for asking. The mask names the fields that count, and a field whose bit
// is missing is ignored or left unfilled. To ask for text the caller also supplies the buffer in
// pszText and its size in cchTextMax; for state, stateMask narrows the request to certain bits.
struct LVITEM {
    UINT mask;  // LVIF_
    int iItem;
    int iSubItem;
    UINT state;  // LVIS_
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
using LPLVITEM = LVITEM*;
using LV_ITEM = LVITEM;

// The mask works as in LVITEM: a width stored without LVCF_WIDTH has no effect. iSubItem links the
// column to the items' text of that number.
struct LVCOLUMN {
    UINT mask;  // LVCF_
    int fmt;    // LVCFMT_
    int cx;     // pixels
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
using LPLVCOLUMN = LVCOLUMN*;
using LV_COLUMN = LVCOLUMN;

// The caller gives the point and the control fills in the rest. iItem is -1 when the point is on
// no item; ask with LVM_SUBITEMHITTEST when iSubItem is needed.
struct LVHITTESTINFO {
    POINT pt;    // client coordinates
    UINT flags;  // LVHT_
    int iItem;
    int iSubItem;
};
using LPLVHITTESTINFO = LVHITTESTINFO*;

// One user action can produce several of these: moving the selection from item 2 to item 4 reports
// the loss on 2 and the gain on 4. To react once, require LVIF_STATE in uChanged, LVIS_SELECTED in
// uNewState and its absence in uOldState.
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;  // LVIF_ that changed
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;
using NM_LISTVIEW = NMLISTVIEW;

// Has the fields of NMLISTVIEW in the same order, with uKeyFlags added at the end. For a click
// beside the items iItem is -1, so check it before using it as an index.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;
using LV_KEYDOWN = NMLVKEYDOWN;

// The direction depends on the code. For LVN_GETDISPINFO the parent fills the fields that
// item.mask asks for; for LVN_ENDLABELEDIT it reads the new text and must allow for a null
// pointer.
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;  // LVN_ENDLABELEDIT: pszText is null when the edit was cancelled
};
using LPNMLVDISPINFO = NMLVDISPINFO*;
using LV_DISPINFO = NMLVDISPINFO;

// A handler changes the two colours at the item or sub-item prepaint stage and the control then
// draws with them. iSubItem has a meaning only at a stage that includes CDDS_SUBITEM.
struct NMLVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iSubItem;
};
using LPNMLVCUSTOMDRAW = NMLVCUSTOMDRAW*;

using PFNLVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);

// Wraps like NM_FIRST: 0u - 100u is 0xFFFFFF9C, and LVN_ITEMCHANGED is one less, 0xFFFFFF9B. The
// range starts well past the general codes, which end here at -15, so one switch can handle both.
inline constexpr UINT LVN_FIRST = 0u - 100u;
inline constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;  // return TRUE to refuse the change
inline constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
inline constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
inline constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
inline constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
inline constexpr UINT LVN_BEGINLABELEDIT = LVN_FIRST - 5;  // return TRUE to refuse editing
// The sense of TRUE turns round between the two edit notifications: at LVN_BEGINLABELEDIT it
// refuses, here it accepts. A parent that returns 0 to both lets the user type and then drops the
// new text.
inline constexpr UINT LVN_ENDLABELEDIT = LVN_FIRST - 6;    // return TRUE to keep the new text
inline constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
inline constexpr UINT LVN_BEGINDRAG = LVN_FIRST - 9;
inline constexpr UINT LVN_ITEMACTIVATE = LVN_FIRST - 14;
inline constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 50;
inline constexpr UINT LVN_SETDISPINFO = LVN_FIRST - 51;
inline constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;

// ---------------------------------------------------------------------------
// 9. Header (the list view's column header; only its item count is asked)
// ---------------------------------------------------------------------------
inline constexpr UINT HDM_FIRST = 0x1200;
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;

// ---------------------------------------------------------------------------
// 10. Tree view
// ---------------------------------------------------------------------------
inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
// Top-level items get their lines and expand buttons only with this style; TVS_HASBUTTONS alone
// shows buttons from the second level down.
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_EDITLABELS = 0x0008;
inline constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
inline constexpr DWORD TVS_CHECKBOXES = 0x0100;
inline constexpr DWORD TVS_TRACKSELECT = 0x0200;
inline constexpr DWORD TVS_SINGLEEXPAND = 0x0400;
inline constexpr DWORD TVS_FULLROWSELECT = 0x1000;
inline constexpr DWORD TVS_NOSCROLL = 0x2000;
inline constexpr DWORD TVS_NOHSCROLL = 0x8000;

// Markers in the place of a handle, not to be followed as pointers. With a 64-bit ULONG_PTR,
// -0x10000 becomes 0xFFFFFFFFFFFF0000, and the next three end in 0001, 0002 and 0003. TVI_ROOT
// stands for a parent, the others for a position among siblings.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))
#define TVI_SORT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFD)))

inline constexpr UINT TV_FIRST = 0x1100;
inline constexpr UINT TVM_INSERTITEM = TV_FIRST + 0;   // TVINSERTSTRUCT*; returns the item or null
inline constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;   // lParam item or TVI_ROOT (all)
inline constexpr UINT TVM_EXPAND = TV_FIRST + 2;       // wParam TVE_, lParam item
// The rectangle's memory holds the HTREEITEM on entry and the answer on return, so store the
// handle again before each call. The result is FALSE, with no rectangle, for an item hidden under
// a collapsed parent.
inline constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;  // wParam TRUE: text only; RECT* holding the item in
inline constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
inline constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
inline constexpr UINT TVM_SETINDENT = TV_FIRST + 7;
inline constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
inline constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
inline constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;  // wParam TVGN_, lParam item
inline constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;   // wParam TVGN_CARET, lParam item (null clears)
inline constexpr UINT TVM_GETITEM = TV_FIRST + 12;      // TVITEM* with hItem
inline constexpr UINT TVM_SETITEM = TV_FIRST + 13;
inline constexpr UINT TVM_EDITLABEL = TV_FIRST + 14;
inline constexpr UINT TVM_GETEDITCONTROL = TV_FIRST + 15;
inline constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
inline constexpr UINT TVM_HITTEST = TV_FIRST + 17;  // TVHITTESTINFO*
inline constexpr UINT TVM_SORTCHILDREN = TV_FIRST + 19;
inline constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
inline constexpr UINT TVM_SETITEMHEIGHT = TV_FIRST + 27;
inline constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
inline constexpr UINT TVM_SETBKCOLOR = TV_FIRST + 29;    // returns the previous colour
inline constexpr UINT TVM_SETTEXTCOLOR = TV_FIRST + 30;  // returns the previous colour
inline constexpr UINT TVM_GETBKCOLOR = TV_FIRST + 31;
inline constexpr UINT TVM_GETTEXTCOLOR = TV_FIRST + 32;
inline constexpr UINT TVM_GETITEMSTATE = TV_FIRST + 39;  // wParam item, lParam mask

inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_IMAGE = 0x0002;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
inline constexpr UINT TVIF_CHILDREN = 0x0040;

inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_CUT = 0x0004;
inline constexpr UINT TVIS_DROPHILITED = 0x0008;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
// Stays set when the item collapses again, unlike TVIS_EXPANDED. Win32 sends no expansion
// notifications when TVM_EXPAND opens such an item, so code that fills in children on demand
// cannot count on a second one; TVE_COLLAPSERESET clears the bit.
inline constexpr UINT TVIS_EXPANDEDONCE = 0x0040;
inline constexpr UINT TVIS_OVERLAYMASK = 0x0F00;
inline constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;

// The TVGN_ values are numbers, one per request. Next, previous, parent and child start from the
// item in lParam; root, first visible, drop highlight and caret ignore it, which is why the
// helpers pass null for them. The caret is the selected item.
inline constexpr UINT TVGN_ROOT = 0x0000;
inline constexpr UINT TVGN_NEXT = 0x0001;
inline constexpr UINT TVGN_PREVIOUS = 0x0002;
inline constexpr UINT TVGN_PARENT = 0x0003;
inline constexpr UINT TVGN_CHILD = 0x0004;
inline constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
inline constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr UINT TVGN_DROPHILITE = 0x0008;
inline constexpr UINT TVGN_CARET = 0x0009;
inline constexpr UINT TVGN_LASTVISIBLE = 0x000A;

// The action is a number from 1 to 3 under TVE_ACTIONMASK. TVE_COLLAPSERESET is a flag on top and
// goes with TVE_COLLAPSE, 0x8001 together; it also deletes the children, so handles to them become
// invalid.
inline constexpr UINT TVE_COLLAPSE = 0x0001;
inline constexpr UINT TVE_EXPAND = 0x0002;
inline constexpr UINT TVE_TOGGLE = 0x0003;
inline constexpr UINT TVE_ACTIONMASK = 0x0003;
inline constexpr UINT TVE_COLLAPSERESET = 0x8000;

inline constexpr UINT TVC_UNKNOWN = 0x0000;
// Found in NMTREEVIEW's action. A selection made by the program comes as TVC_UNKNOWN, which lets a
// handler respond to the user's choices only.
inline constexpr UINT TVC_BYMOUSE = 0x0001;
inline constexpr UINT TVC_BYKEYBOARD = 0x0002;

inline constexpr UINT TVHT_NOWHERE = 0x0001;
inline constexpr UINT TVHT_ONITEMICON = 0x0002;
inline constexpr UINT TVHT_ONITEMLABEL = 0x0004;
inline constexpr UINT TVHT_ONITEMINDENT = 0x0008;
inline constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
inline constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
inline constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
// 0x02 | 0x04 | 0x40 = 0x46: icon, label and state icon. The button, the indent and the space to
// the right are left out, so a click that expands an item does not count as one on it. Unlike in
// the list view, no bit is shared with TVHT_ABOVE.
inline constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
inline constexpr UINT TVHT_ABOVE = 0x0100;
inline constexpr UINT TVHT_BELOW = 0x0200;
inline constexpr UINT TVHT_TORIGHT = 0x0400;
inline constexpr UINT TVHT_TOLEFT = 0x0800;

// Unlike a list view item it is named by handle: hItem must be set for TVM_GETITEM and
// TVM_SETITEM, and mask selects the other fields. Text needs a buffer and its size as in LVITEM.
struct TVITEM {
    UINT mask;  // TVIF_
    HTREEITEM hItem;
    UINT state;  // TVIS_
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    // Controls the expand button apart from the real children: 1 shows a button on an item that
    // has none yet, so that they can be added when TVN_ITEMEXPANDING arrives.
    int cChildren;
    LPARAM lParam;
};
using LPTVITEM = TVITEM*;
using TV_ITEM = TVITEM;

// Only item needs a mask; the two handles are always read. The new item's handle is the message's
// result, so keep that for inserting children below it.
struct TVINSERTSTRUCT {
    HTREEITEM hParent;       // TVI_ROOT or null for a top-level item
    HTREEITEM hInsertAfter;  // TVI_FIRST, TVI_LAST, TVI_SORT or a sibling
    TVITEM item;
};
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;
using TV_INSERTSTRUCT = TVINSERTSTRUCT;

// hItem is also set for a hit on the button, the indent or the space beside the label, so test
// flags as well to know that the item itself was hit.
struct TVHITTESTINFO {
    POINT pt;
    UINT flags;  // TVHT_
    HTREEITEM hItem;
};
using LPTVHITTESTINFO = TVHITTESTINFO*;

// Which half is filled depends on the code: a selection change uses both, expansion itemNew, and
// deletion itemOld. Rely on the handle, state and lParam in them; when the text is needed, ask for
// it with TVM_GETITEM.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;  // TVC_ for selection, TVE_ for expansion
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using LPNMTREEVIEW = NMTREEVIEW*;
using NM_TREEVIEW = NMTREEVIEW;

struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using LPNMTVKEYDOWN = NMTVKEYDOWN*;

struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};
using LPNMTVDISPINFO = NMTVDISPINFO*;

struct NMTVCUSTOMDRAW {
    NMCUSTOMDRAW nmcd;
    COLORREF clrText;
    COLORREF clrTextBk;
    int iLevel;  // depth of the item, 0 at the top
};
using LPNMTVCUSTOMDRAW = NMTVCUSTOMDRAW*;

// 0u - 400u is 0xFFFFFE70, which makes TVN_SELCHANGED 0xFFFFFE6E. The list view's codes end here
// at -155, so the two ranges do not meet.
inline constexpr UINT TVN_FIRST = 0u - 400u;
inline constexpr UINT TVN_SELCHANGING = TVN_FIRST - 1;  // return TRUE to refuse
inline constexpr UINT TVN_SELCHANGED = TVN_FIRST - 2;
inline constexpr UINT TVN_GETDISPINFO = TVN_FIRST - 3;
inline constexpr UINT TVN_SETDISPINFO = TVN_FIRST - 4;
inline constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 5;  // return TRUE to refuse
inline constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 6;
inline constexpr UINT TVN_BEGINDRAG = TVN_FIRST - 7;
// The place to free what an item's lParam points to: Win32 sends it for every item that goes,
// including children removed with their parent.
inline constexpr UINT TVN_DELETEITEM = TVN_FIRST - 9;
inline constexpr UINT TVN_BEGINLABELEDIT = TVN_FIRST - 10;
inline constexpr UINT TVN_ENDLABELEDIT = TVN_FIRST - 11;
inline constexpr UINT TVN_KEYDOWN = TVN_FIRST - 12;

// ---------------------------------------------------------------------------
// 11. Progress bar
// ---------------------------------------------------------------------------
inline constexpr DWORD PBS_SMOOTH = 0x01;
inline constexpr DWORD PBS_VERTICAL = 0x04;
inline constexpr DWORD PBS_MARQUEE = 0x08;

// Numbers from 0x0400 up are private to a window class: 0x0402 is PBM_SETPOS to a progress bar but
// TBM_GETRANGEMAX to a trackbar, so a wrong handle gives no error, just another action. The limits
// here have 16 bits each; use PBM_SETRANGE32 for larger ones.
inline constexpr UINT PBM_SETRANGE = 0x0400 + 1;  // lParam MAKELPARAM(low, high), 16-bit; returns the old range
inline constexpr UINT PBM_SETPOS = 0x0400 + 2;    // returns the previous position
inline constexpr UINT PBM_DELTAPOS = 0x0400 + 3;
inline constexpr UINT PBM_SETSTEP = 0x0400 + 4;
inline constexpr UINT PBM_STEPIT = 0x0400 + 5;      // wraps to the low end past the high end
inline constexpr UINT PBM_SETRANGE32 = 0x0400 + 6;  // wParam low, lParam high
inline constexpr UINT PBM_GETRANGE = 0x0400 + 7;    // wParam TRUE: low; PBRANGE* lParam filled
inline constexpr UINT PBM_GETPOS = 0x0400 + 8;
inline constexpr UINT PBM_SETBARCOLOR = 0x0400 + 9;  // returns the previous colour
inline constexpr UINT PBM_SETMARQUEE = 0x0400 + 10;  // wParam on or off, lParam update interval ms
inline constexpr UINT PBM_SETSTATE = 0x0400 + 16;    // wParam PBST_*; returns the previous state
inline constexpr UINT PBM_GETSTATE = 0x0400 + 17;
inline constexpr int PBST_NORMAL = 1;
inline constexpr int PBST_ERROR = 2;
inline constexpr int PBST_PAUSED = 3;
inline constexpr UINT PBM_SETBKCOLOR = 0x2001;  // CCM_SETBKCOLOR

// Holds full ints, so it can return limits set with PBM_SETRANGE32 that would not fit in the
// packed 16-bit form.
struct PBRANGE {
    int iLow;
    int iHigh;
};
using PPBRANGE = PBRANGE*;

// ---------------------------------------------------------------------------
// 12. Trackbar
// ---------------------------------------------------------------------------
inline constexpr DWORD TBS_AUTOTICKS = 0x0001;
inline constexpr DWORD TBS_VERT = 0x0002;
inline constexpr DWORD TBS_HORZ = 0x0000;
inline constexpr DWORD TBS_TOP = 0x0004;
inline constexpr DWORD TBS_BOTTOM = 0x0000;
// The same bit as TBS_TOP; TBS_VERT decides whether it means left or top. TBS_HORZ, TBS_BOTTOM and
// TBS_RIGHT are 0 and show only as the absence of their opposites, so testing them with & always
// fails.
inline constexpr DWORD TBS_LEFT = 0x0004;
inline constexpr DWORD TBS_RIGHT = 0x0000;
inline constexpr DWORD TBS_BOTH = 0x0008;
inline constexpr DWORD TBS_NOTICKS = 0x0010;
inline constexpr DWORD TBS_ENABLESELRANGE = 0x0020;
inline constexpr DWORD TBS_FIXEDLENGTH = 0x0040;
inline constexpr DWORD TBS_NOTHUMB = 0x0080;
inline constexpr DWORD TBS_TOOLTIPS = 0x0100;
inline constexpr DWORD TBS_REVERSED = 0x0200;

inline constexpr UINT TBM_GETPOS = 0x0400;
inline constexpr UINT TBM_GETRANGEMIN = 0x0401;
inline constexpr UINT TBM_GETRANGEMAX = 0x0402;
inline constexpr UINT TBM_GETTIC = 0x0403;
inline constexpr UINT TBM_SETTIC = 0x0404;
inline constexpr UINT TBM_SETPOS = 0x0405;    // wParam redraw, lParam position (clamped)
inline constexpr UINT TBM_SETRANGE = 0x0406;  // lParam MAKELPARAM(min, max)
inline constexpr UINT TBM_SETRANGEMIN = 0x0407;
inline constexpr UINT TBM_SETRANGEMAX = 0x0408;
inline constexpr UINT TBM_CLEARTICS = 0x0409;
inline constexpr UINT TBM_SETSEL = 0x040A;
inline constexpr UINT TBM_SETSELSTART = 0x040B;
inline constexpr UINT TBM_SETSELEND = 0x040C;
inline constexpr UINT TBM_GETNUMTICS = 0x0410;
inline constexpr UINT TBM_GETSELSTART = 0x0411;
inline constexpr UINT TBM_GETSELEND = 0x0412;
inline constexpr UINT TBM_CLEARSEL = 0x0413;
inline constexpr UINT TBM_SETTICFREQ = 0x0414;
inline constexpr UINT TBM_SETPAGESIZE = 0x0415;  // returns the previous size
inline constexpr UINT TBM_GETPAGESIZE = 0x0416;
inline constexpr UINT TBM_SETLINESIZE = 0x0417;  // returns the previous size
inline constexpr UINT TBM_GETLINESIZE = 0x0418;
inline constexpr UINT TBM_GETTHUMBRECT = 0x0419;
inline constexpr UINT TBM_GETCHANNELRECT = 0x041A;

// Scroll codes in LOWORD(wParam) of the WM_HSCROLL/WM_VSCROLL a trackbar sends.
inline constexpr UINT TB_LINEUP = 0;
inline constexpr UINT TB_LINEDOWN = 1;
inline constexpr UINT TB_PAGEUP = 2;
inline constexpr UINT TB_PAGEDOWN = 3;
// This code and TB_THUMBTRACK bring the position in HIWORD(wParam), which holds 16 bits. For the
// other codes, and for larger ranges, ask the control with TBM_GETPOS.
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_TOP = 6;
inline constexpr UINT TB_BOTTOM = 7;
// Closes a series of changes, whether by mouse or by key, so slow work can wait for it instead of
// running at each TB_THUMBTRACK.
inline constexpr UINT TB_ENDTRACK = 8;

// dwItemSpec of a trackbar's NM_CUSTOMDRAW item stage.
inline constexpr DWORD_PTR TBCD_TICS = 0x0001;
inline constexpr DWORD_PTR TBCD_THUMB = 0x0002;
inline constexpr DWORD_PTR TBCD_CHANNEL = 0x0003;

// 0u - 1501u is 0xFFFFFA23, and the one code below it is -1502, far from the list view's and tree
// view's ranges.
inline constexpr UINT TRBN_FIRST = 0u - 1501u;
inline constexpr UINT TRBN_THUMBPOSCHANGING = TRBN_FIRST - 1;

// ---------------------------------------------------------------------------
// 13. Helpers (Win32's macros, as typed inline functions)
// ---------------------------------------------------------------------------
namespace win32::detail {
// As a template it takes pointers to const structures too: T becomes const LVITEM, and the
// conversion to an integer needs no const_cast. The integer says nothing about lifetime or type,
// so the object must outlive the call and match what the message expects.
template <class T>
LPARAM AsLParam(T* p) {
    return reinterpret_cast<LPARAM>(p);
}
}  // namespace win32::detail

inline int ListView_GetItemCount(HWND h) { return static_cast<int>(SendMessage(h, LVM_GETITEMCOUNT, 0, 0)); }
inline int ListView_InsertItem(HWND h, const LVITEM* item) {
    return static_cast<int>(SendMessage(h, LVM_INSERTITEM, 0, win32::detail::AsLParam(item)));
}
inline BOOL ListView_SetItem(HWND h, const LVITEM* item) {
    return static_cast<BOOL>(SendMessage(h, LVM_SETITEM, 0, win32::detail::AsLParam(item)));
}
inline BOOL ListView_GetItem(HWND h, LVITEM* item) {
    return static_cast<BOOL>(SendMessage(h, LVM_GETITEM, 0, win32::detail::AsLParam(item)));
}
inline BOOL ListView_DeleteItem(HWND h, int i) {
    return static_cast<BOOL>(SendMessage(h, LVM_DELETEITEM, static_cast<WPARAM>(i), 0));
}
inline BOOL ListView_DeleteAllItems(HWND h) { return static_cast<BOOL>(SendMessage(h, LVM_DELETEALLITEMS, 0, 0)); }
inline int ListView_InsertColumn(HWND h, int i, const LVCOLUMN* col) {
    return static_cast<int>(SendMessage(h, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), win32::detail::AsLParam(col)));
}
inline BOOL ListView_DeleteColumn(HWND h, int i) {
    return static_cast<BOOL>(SendMessage(h, LVM_DELETECOLUMN, static_cast<WPARAM>(i), 0));
}
// MAKELPARAM keeps 16 bits: LVSCW_AUTOSIZE (-1) travels as 0x0000FFFF, and the receiver has to
// read the low word as signed to get -1 back. Widths above 32767 do not survive this.
inline BOOL ListView_SetColumnWidth(HWND h, int i, int cx) {
    return static_cast<BOOL>(SendMessage(h, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(i), MAKELPARAM(cx, 0)));
}
inline int ListView_GetColumnWidth(HWND h, int i) {
    return static_cast<int>(SendMessage(h, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
}
// A start of -1 becomes a WPARAM with all bits set, which the control turns back into an int.
inline int ListView_GetNextItem(HWND h, int i, UINT flags) {
    return static_cast<int>(SendMessage(h, LVM_GETNEXTITEM, static_cast<WPARAM>(i), MAKELPARAM(flags, 0)));
}
inline UINT ListView_GetSelectedCount(HWND h) { return static_cast<UINT>(SendMessage(h, LVM_GETSELECTEDCOUNT, 0, 0)); }
inline UINT ListView_GetItemState(HWND h, int i, UINT mask) {
    return static_cast<UINT>(SendMessage(h, LVM_GETITEMSTATE, static_cast<WPARAM>(i), static_cast<LPARAM>(mask)));
}
// Only the bits in mask change: state 0 with mask LVIS_SELECTED deselects the item and leaves its
// focus alone. Index -1 applies the change to every item.
inline void ListView_SetItemState(HWND h, int i, UINT state, UINT mask) {
    LVITEM item{};
    item.state = state;
    item.stateMask = mask;
    SendMessage(h, LVM_SETITEMSTATE, static_cast<WPARAM>(i), win32::detail::AsLParam(&item));
}
inline void ListView_SetItemText(HWND h, int i, int sub, LPSTR text) {
    LVITEM item{};
    item.iSubItem = sub;
    item.pszText = text;
    SendMessage(h, LVM_SETITEMTEXT, static_cast<WPARAM>(i), win32::detail::AsLParam(&item));
}
// The size includes the terminator, so 10 leaves room for 9 characters. The message's result is
// dropped, so nothing tells the caller of a failure; put an empty string in the buffer beforehand
// if the item may not exist.
inline void ListView_GetItemText(HWND h, int i, int sub, LPSTR text, int size) {
    LVITEM item{};
    item.iSubItem = sub;
    item.pszText = text;
    item.cchTextMax = size;
    SendMessage(h, LVM_GETITEMTEXT, static_cast<WPARAM>(i), win32::detail::AsLParam(&item));
}
inline BOOL ListView_EnsureVisible(HWND h, int i, BOOL partial) {
    return static_cast<BOOL>(SendMessage(h, LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), partial));
}
inline int ListView_GetTopIndex(HWND h) { return static_cast<int>(SendMessage(h, LVM_GETTOPINDEX, 0, 0)); }
inline int ListView_GetCountPerPage(HWND h) { return static_cast<int>(SendMessage(h, LVM_GETCOUNTPERPAGE, 0, 0)); }
inline BOOL ListView_Scroll(HWND h, int dx, int dy) {
    return static_cast<BOOL>(SendMessage(h, LVM_SCROLL, static_cast<WPARAM>(dx), dy));
}
// The requested part goes in through rect->left and is overwritten by the answer; the helper
// stores it on each call, so a rectangle can be reused in a loop. For a null rect the store is
// skipped and 0 is sent.
inline BOOL ListView_GetItemRect(HWND h, int i, RECT* rect, int code) {
    if (rect) rect->left = code;
    return static_cast<BOOL>(SendMessage(h, LVM_GETITEMRECT, static_cast<WPARAM>(i), win32::detail::AsLParam(rect)));
}
inline int ListView_HitTest(HWND h, LVHITTESTINFO* info) {
    return static_cast<int>(SendMessage(h, LVM_HITTEST, 0, win32::detail::AsLParam(info)));
}
// The edit window returned lives only while the label is being edited, so do not keep its handle.
// Null means that no edit opened, for instance because LVN_BEGINLABELEDIT refused.
inline HWND ListView_EditLabel(HWND h, int i) {
    return reinterpret_cast<HWND>(SendMessage(h, LVM_EDITLABEL, static_cast<WPARAM>(i), 0));
}
inline HWND ListView_GetEditControl(HWND h) { return reinterpret_cast<HWND>(SendMessage(h, LVM_GETEDITCONTROL, 0, 0)); }
inline HWND ListView_GetHeader(HWND h) { return reinterpret_cast<HWND>(SendMessage(h, LVM_GETHEADER, 0, 0)); }
// Sends mask 0, which replaces the whole set of extended styles. With LVS_EX_FULLROWSELECT (0x20)
// in force, passing LVS_EX_GRIDLINES (0x01) leaves 0x01 alone; to add a style, OR it with what
// ListView_GetExtendedListViewStyle returns and pass 0x21.
inline DWORD ListView_SetExtendedListViewStyle(HWND h, DWORD ex) {
    return static_cast<DWORD>(SendMessage(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(ex)));
}
inline DWORD ListView_GetExtendedListViewStyle(HWND h) {
    return static_cast<DWORD>(SendMessage(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
}
inline BOOL ListView_SetBkColor(HWND h, COLORREF c) {
    return static_cast<BOOL>(SendMessage(h, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(c)));
}
inline BOOL ListView_SetTextColor(HWND h, COLORREF c) {
    return static_cast<BOOL>(SendMessage(h, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c)));
}
inline BOOL ListView_SetTextBkColor(HWND h, COLORREF c) {
    return static_cast<BOOL>(SendMessage(h, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(c)));
}
inline int Header_GetItemCount(HWND h) { return static_cast<int>(SendMessage(h, HDM_GETITEMCOUNT, 0, 0)); }

inline HTREEITEM TreeView_InsertItem(HWND h, const TVINSERTSTRUCT* is) {
    return reinterpret_cast<HTREEITEM>(SendMessage(h, TVM_INSERTITEM, 0, win32::detail::AsLParam(is)));
}
inline BOOL TreeView_DeleteItem(HWND h, HTREEITEM item) {
    return static_cast<BOOL>(SendMessage(h, TVM_DELETEITEM, 0, win32::detail::AsLParam(item)));
}
inline BOOL TreeView_DeleteAllItems(HWND h) { return TreeView_DeleteItem(h, TVI_ROOT); }
inline BOOL TreeView_Expand(HWND h, HTREEITEM item, UINT code) {
    return static_cast<BOOL>(SendMessage(h, TVM_EXPAND, code, win32::detail::AsLParam(item)));
}
inline UINT TreeView_GetCount(HWND h) { return static_cast<UINT>(SendMessage(h, TVM_GETCOUNT, 0, 0)); }
// The base of the walking helpers below, each of which fixes one TVGN_ code. To visit the children
// of an item, call TreeView_GetChild once and then TreeView_GetNextSibling until it returns null;
// fetch the next sibling before deleting the current one.
inline HTREEITEM TreeView_GetNextItem(HWND h, HTREEITEM item, UINT code) {
    return reinterpret_cast<HTREEITEM>(SendMessage(h, TVM_GETNEXTITEM, code, win32::detail::AsLParam(item)));
}
inline HTREEITEM TreeView_GetRoot(HWND h) { return TreeView_GetNextItem(h, nullptr, TVGN_ROOT); }
inline HTREEITEM TreeView_GetChild(HWND h, HTREEITEM item) { return TreeView_GetNextItem(h, item, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND h, HTREEITEM item) { return TreeView_GetNextItem(h, item, TVGN_NEXT); }
inline HTREEITEM TreeView_GetPrevSibling(HWND h, HTREEITEM item) {
    return TreeView_GetNextItem(h, item, TVGN_PREVIOUS);
}
inline HTREEITEM TreeView_GetParent(HWND h, HTREEITEM item) { return TreeView_GetNextItem(h, item, TVGN_PARENT); }
inline HTREEITEM TreeView_GetSelection(HWND h) { return TreeView_GetNextItem(h, nullptr, TVGN_CARET); }
// The code decides the effect: TVGN_CARET changes the selection and so notifies the parent, while
// TVGN_DROPHILITE and TVGN_FIRSTVISIBLE only highlight or scroll. A TVN_SELCHANGED handler that
// selects another item is entered again.
inline BOOL TreeView_Select(HWND h, HTREEITEM item, UINT code) {
    return static_cast<BOOL>(SendMessage(h, TVM_SELECTITEM, code, win32::detail::AsLParam(item)));
}
inline BOOL TreeView_SelectItem(HWND h, HTREEITEM item) { return TreeView_Select(h, item, TVGN_CARET); }
inline BOOL TreeView_GetItem(HWND h, TVITEM* item) {
    return static_cast<BOOL>(SendMessage(h, TVM_GETITEM, 0, win32::detail::AsLParam(item)));
}
inline BOOL TreeView_SetItem(HWND h, const TVITEM* item) {
    return static_cast<BOOL>(SendMessage(h, TVM_SETITEM, 0, win32::detail::AsLParam(item)));
}
// The item travels in wParam here, since lParam is taken by the mask; the other tree view helpers
// that take an item handle put it in lParam.
inline UINT TreeView_GetItemState(HWND h, HTREEITEM item, UINT mask) {
    return static_cast<UINT>(
        SendMessage(h, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), static_cast<LPARAM>(mask)));
}
// Gives back the previous colour, as TreeView_SetBkColor does, whereas the list view's colour
// helpers return a success flag. Keep the result if the old colour is to be restored.
inline COLORREF TreeView_SetTextColor(HWND h, COLORREF c) {
    return static_cast<COLORREF>(SendMessage(h, TVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(c)));
}
inline COLORREF TreeView_SetBkColor(HWND h, COLORREF c) {
    return static_cast<COLORREF>(SendMessage(h, TVM_SETBKCOLOR, 0, static_cast<LPARAM>(c)));
}
inline BOOL TreeView_EnsureVisible(HWND h, HTREEITEM item) {
    return static_cast<BOOL>(SendMessage(h, TVM_ENSUREVISIBLE, 0, win32::detail::AsLParam(item)));
}
