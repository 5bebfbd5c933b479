#pragma once
// Message maps as plain tables.
//
// Each class with handlers has one static table of entries; the table names its base
// class's table, and a lookup walks from the most derived table to CCmdTarget's. An
// entry says which messages it takes (its kind, message, notification code and
// control-id range) and holds a small function (the "thunk") that unpacks wParam and
// lParam and calls the class's typed handler. The first matching entry wins.
//
// In the class:        DECLARE_MESSAGE_MAP()
// In its .cpp:         BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//                          ON_BN_CLICKED(IDC_GO, &CMyDlg::OnGo)
//                          ON_WM_TIMER()
//                          ON_MESSAGE(UM_DONE, &CMyDlg::OnDone)
//                      END_MESSAGE_MAP()
// Handlers are named as &Class::Member. Handler signatures:
//   command          void ()                       ON_COMMAND, ON_BN_CLICKED, ON_EN_CHANGE ...
//   command range    void (UINT id)                ON_COMMAND_RANGE, ON_CONTROL_RANGE
//   notify           void (NMHDR*, LRESULT*)       ON_NOTIFY, ON_NOTIFY_REFLECT
//   notify range     void (UINT id, NMHDR*, LRESULT*)  ON_NOTIFY_RANGE
//   reflected cmd    void ()                       ON_CONTROL_REFLECT
//   user message     LRESULT (WPARAM, LPARAM)      ON_MESSAGE
//   thread message   void (WPARAM, LPARAM)         ON_THREAD_MESSAGE
//   ON_WM_xxx()      CWnd's fixed handler names and signatures (see CWnd.h)

#include "win32/Types.h"

class CCmdTarget;

namespace mfc {

enum class EntryKind {
    End,             // closes a table
    Message,         // one window or thread message
    CtlColor,        // any WM_CTLCOLOR* message
    Command,         // WM_COMMAND with a code from a control-id range
    Notify,          // WM_NOTIFY with a code from a control-id range
    CommandReflect,  // a WM_COMMAND notification reflected back to the control
    NotifyReflect,   // a WM_NOTIFY reflected back to the control
};

// What a thunk gets: the message, and for WM_NOTIFY the result slot.
struct MessageCall {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT* result;  // notify handlers write here; null for other kinds
};

using Thunk = LRESULT (*)(CCmdTarget* target, const MessageCall& call);

struct MessageMapEntry {
    EntryKind kind = EntryKind::End;
    UINT message = 0;  // Message kind only
    UINT code = 0;     // notification code for Command/Notify/...Reflect
    UINT firstId = 0;  // control-id range for Command/Notify
    UINT lastId = 0;
    Thunk thunk = nullptr;
};

struct MessageMap {
    const MessageMap* (*base)();     // null for the root
    const MessageMapEntry* entries;  // ends with an EntryKind::End entry
};

}  // namespace mfc

// ---- Declaring and defining a table ---------------------------------------------------

#define DECLARE_MESSAGE_MAP()                            \
protected:                                               \
    static const ::mfc::MessageMap* GetThisMessageMap(); \
    const ::mfc::MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                               \
    const ::mfc::MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const ::mfc::MessageMap* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                          \
        using TheBaseClass = baseClass;                                                      \
        static const ::mfc::MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                          \
    {}                                                                             \
    }                                                                              \
    ;                                                                              \
    static const ::mfc::MessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                                   \
    }

// A thunk body: `self` is the target as ThisClass, `call` the message.
#define MFC_THUNK(...)                                                       \
    [](CCmdTarget* target_, const ::mfc::MessageCall& call) -> LRESULT {     \
        [[maybe_unused]] ThisClass* self = static_cast<ThisClass*>(target_); \
        [[maybe_unused]] const ::mfc::MessageCall& c_ = call;                \
        __VA_ARGS__                                                          \
    }

#define MFC_MESSAGE_ENTRY(msg, ...) \
    {::mfc::EntryKind::Message, static_cast<UINT>(msg), 0, 0, 0, MFC_THUNK(__VA_ARGS__)},

// ---- Commands (WM_COMMAND) -----------------------------------------------------------

#define ON_CONTROL(code, id, fn)                                                                                      \
    {                                                                                                                 \
        ::mfc::EntryKind::Command, WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
            MFC_THUNK((self->*(fn))(); return 0;)                                                                     \
    }                                                                                                                 \
    ,
#define ON_CONTROL_RANGE(code, firstId, lastId, fn)                                                 \
    {                                                                                               \
        ::mfc::EntryKind::Command, WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(firstId), \
            static_cast<UINT>(lastId), MFC_THUNK((self->*(fn))(LOWORD(call.wParam)); return 0;)     \
    }                                                                                               \
    ,
#define ON_COMMAND(id, fn) ON_CONTROL(0, id, fn)
#define ON_COMMAND_RANGE(firstId, lastId, fn) ON_CONTROL_RANGE(0, firstId, lastId, fn)

#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_BN_DOUBLECLICKED(id, fn) ON_CONTROL(BN_DOUBLECLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_UPDATE(id, fn) ON_CONTROL(EN_UPDATE, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_MAXTEXT(id, fn) ON_CONTROL(EN_MAXTEXT, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_SELENDCANCEL(id, fn) ON_CONTROL(CBN_SELENDCANCEL, id, fn)
#define ON_CBN_DROPDOWN(id, fn) ON_CONTROL(CBN_DROPDOWN, id, fn)
#define ON_CBN_CLOSEUP(id, fn) ON_CONTROL(CBN_CLOSEUP, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_STN_CLICKED(id, fn) ON_CONTROL(STN_CLICKED, id, fn)
#define ON_STN_DBLCLK(id, fn) ON_CONTROL(STN_DBLCLK, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)

// A control's own map: its WM_COMMAND notification, reflected from the parent. When
// the control handles it, the parent's map does not see it.
#define ON_CONTROL_REFLECT(code, fn)                                                 \
    {                                                                                \
        ::mfc::EntryKind::CommandReflect, WM_COMMAND, static_cast<UINT>(code), 0, 0, \
            MFC_THUNK((self->*(fn))(); return 0;)                                    \
    }                                                                                \
    ,

// ---- Notifications (WM_NOTIFY) -------------------------------------------------------

#define ON_NOTIFY(code, id, fn)                                                                                     \
    {                                                                                                               \
        ::mfc::EntryKind::Notify, WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
            MFC_THUNK((self->*(fn))(reinterpret_cast<NMHDR*>(call.lParam), call.result); return 0;)                 \
    }                                                                                                               \
    ,
#define ON_NOTIFY_RANGE(code, firstId, lastId, fn)                                                    \
    {                                                                                                 \
        ::mfc::EntryKind::Notify, WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(firstId),     \
            static_cast<UINT>(lastId),                                                                \
            MFC_THUNK((self->*(fn))(static_cast<UINT>(reinterpret_cast<NMHDR*>(call.lParam)->idFrom), \
                                    reinterpret_cast<NMHDR*>(call.lParam), call.result);              \
                      return 0;)                                                                      \
    }                                                                                                 \
    ,
// A control's own map: its WM_NOTIFY, reflected from the parent (the parent then does
// not see it).
#define ON_NOTIFY_REFLECT(code, fn)                                                                 \
    {                                                                                               \
        ::mfc::EntryKind::NotifyReflect, WM_NOTIFY, static_cast<UINT>(code), 0, 0,                  \
            MFC_THUNK((self->*(fn))(reinterpret_cast<NMHDR*>(call.lParam), call.result); return 0;) \
    }                                                                                               \
    ,

// ---- User and thread messages ---------------------------------------------------------

#define ON_MESSAGE(msg, fn) MFC_MESSAGE_ENTRY(msg, return (self->*(fn))(call.wParam, call.lParam);)
#define ON_THREAD_MESSAGE(msg, fn) MFC_MESSAGE_ENTRY(msg, (self->*(fn))(call.wParam, call.lParam); return 0;)

// ---- Window messages with CWnd's typed handlers -----------------------------------------

#define ON_WM_CREATE() \
    MFC_MESSAGE_ENTRY(WM_CREATE, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam));)
#define ON_WM_DESTROY() MFC_MESSAGE_ENTRY(WM_DESTROY, self->OnDestroy(); return 0;)
#define ON_WM_CLOSE() MFC_MESSAGE_ENTRY(WM_CLOSE, self->OnClose(); return 0;)
#define ON_WM_PAINT() MFC_MESSAGE_ENTRY(WM_PAINT, self->OnPaint(); return 0;)
#define ON_WM_SHOWWINDOW() \
    MFC_MESSAGE_ENTRY(     \
        WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(call.wParam), static_cast<UINT>(call.lParam)); return 0;)
#define ON_WM_TIMER() MFC_MESSAGE_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)); return 0;)
#define ON_WM_SYSCOMMAND() \
    MFC_MESSAGE_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam); return 0;)
#define ON_WM_QUERYDRAGICON() \
    MFC_MESSAGE_ENTRY(WM_QUERYDRAGICON, return reinterpret_cast<LRESULT>(self->OnQueryDragIcon());)
#define ON_WM_KEYDOWN()                                                                                          \
    MFC_MESSAGE_ENTRY(WM_KEYDOWN,                                                                                \
                      self->OnKeyDown(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                      return 0;)
#define ON_WM_KEYUP()  \
    MFC_MESSAGE_ENTRY( \
        WM_KEYUP, self->OnKeyUp(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); return 0;)
#define ON_WM_SYSKEYDOWN()                                                                                          \
    MFC_MESSAGE_ENTRY(WM_SYSKEYDOWN,                                                                                \
                      self->OnSysKeyDown(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                      return 0;)
#define ON_WM_CHAR()                                                                                                   \
    MFC_MESSAGE_ENTRY(WM_CHAR, self->OnChar(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                      return 0;)
#define ON_WM_DROPFILES() \
    MFC_MESSAGE_ENTRY(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(call.wParam)); return 0;)
#define ON_WM_HOTKEY()                                                                                          \
    MFC_MESSAGE_ENTRY(WM_HOTKEY,                                                                                \
                      self->OnHotKey(static_cast<UINT>(call.wParam), LOWORD(call.lParam), HIWORD(call.lParam)); \
                      return 0;)
#define MFC_MOUSE_ENTRY(msg, handler) \
    MFC_MESSAGE_ENTRY(msg, self->handler(static_cast<UINT>(call.wParam), CPoint(call.lParam)); return 0;)
#define ON_WM_LBUTTONDOWN() MFC_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() MFC_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() MFC_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() MFC_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() MFC_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MOUSEMOVE() MFC_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_SETFOCUS() \
    MFC_MESSAGE_ENTRY(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return 0;)
#define ON_WM_KILLFOCUS() \
    MFC_MESSAGE_ENTRY(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam))); return 0;)
#define ON_WM_CONTEXTMENU()                                                                                            \
    MFC_MESSAGE_ENTRY(WM_CONTEXTMENU,                                                                                  \
                      self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.wParam)), CPoint(call.lParam)); \
                      return 0;)
#define ON_WM_SIZE()                                                                                                 \
    MFC_MESSAGE_ENTRY(                                                                                               \
        WM_SIZE, self->OnSize(static_cast<UINT>(call.wParam), GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); \
        return 0;)
#define ON_WM_MOVE() \
    MFC_MESSAGE_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)); return 0;)
#define ON_WM_ERASEBKGND() \
    MFC_MESSAGE_ENTRY(WM_ERASEBKGND, return self->OnEraseBkgnd(::mfc::detail::ScopedDC(call.wParam).get());)
// The scroll bar argument is a wrapper of the sending control (null for a window's
// own scroll bars); compare its handle or id, not the pointer.
#define MFC_SCROLL_ENTRY(msg, handler)                                      \
    MFC_MESSAGE_ENTRY(msg, ::mfc::detail::ScopedScrollBar bar(call.lParam); \
                      self->handler(LOWORD(call.wParam), HIWORD(call.wParam), bar.get()); return 0;)
#define ON_WM_HSCROLL() MFC_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() MFC_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)
// Any WM_CTLCOLOR*; nCtlColor is CTLCOLOR_MSGBOX .. CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR()                                                                                           \
    {                                                                                                              \
        ::mfc::EntryKind::CtlColor, 0, 0, 0, 0,                                                                    \
            MFC_THUNK(return reinterpret_cast<LRESULT>(self->OnCtlColor(                                           \
                ::mfc::detail::ScopedDC(call.wParam).get(), CWnd::FromHandle(reinterpret_cast<HWND>(call.lParam)), \
                call.message - WM_CTLCOLORMSGBOX));)                                                               \
    }                                                                                                              \
    ,
