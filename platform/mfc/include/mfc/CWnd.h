#pragma once
// CWnd: an object bound to a window handle.
//
// Index
//   1. binding: the handle maps, Attach/Detach, subclassing, creation, destruction
//   2. message routing: WindowProc -> OnWndMsg (message map) -> DefWindowProc,
//      OnCommand / OnNotify with reflection to the control, PreTranslateMessage
//   3. operations: thin wrappers of the Win32 calls on m_hWnd
//   4. typed message handlers (named by the ON_WM_xxx() map entries)
//
// Ownership of CWnd objects:
// - Permanent: a CWnd that created, attached or subclassed a window. One process-wide
//   map (guarded) takes HWND -> CWnd*; the window's messages then go through
//   WindowProc. The entry goes when the window is destroyed (WM_NCDESTROY: the object
//   lets go of the handle, then PostNcDestroy runs, which may delete the object) or
//   when the object detaches or is destroyed. A permanent CWnd destroyed while its
//   window lives destroys the window (on the window's thread).
// - Temporary: FromHandle of a window no CWnd is bound to gives a wrapper owned by
//   the calling thread. It stays valid while the window lives and is freed once the
//   window is gone (at that thread's next idle time or a later temporary lookup), so a
//   pointer from GetDlgItem stays good as long as its window. Temporary wrappers
//   are plain CWnd objects: do not cast them to control classes; bind a control
//   object with DDX_Control or SubclassDlgItem for that.
// - Threads: a window's messages run on its owner thread. Other threads may call the
//   operations (SendMessage, SetWindowText ...) on it; they must not race with the
//   window's destruction on its own thread.

#include "mfc/CCmdTarget.h"
#include "mfc/CPoint.h"
#include "mfc/CRect.h"
#include "mfc/CString.h"
#include "mfc/Forward.h"
#include "win32/Windows.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    [[nodiscard]] HWND GetSafeHwnd() const { return m_hWnd; }

    // z-order markers for SetWindowPos
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // --- 1. binding ---------------------------------------------------------------------
    static CWnd* FromHandle(HWND hwnd);           // permanent, else temporary; null for null
    static CWnd* FromHandlePermanent(HWND hwnd);  // null when no CWnd is bound
    BOOL Attach(HWND hwnd);                       // binds without subclassing
    HWND Detach();                                // unbinds; the window stays
    BOOL SubclassWindow(HWND hwnd);               // binds and routes its messages here
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    // --- 2. message routing ---------------------------------------------------------------
    // Offers msg to the window under it and its parents up to (and including) stop;
    // TRUE when one of their PreTranslateMessage took it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Many messages answer nothing worth reading, so callers may drop the result.
    // NOLINTBEGIN(modernize-use-nodiscard)
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // NOLINTEND(modernize-use-nodiscard)

    // --- 3. operations ----------------------------------------------------------------------
    [[nodiscard]] CWnd* GetDlgItem(int id) const;
    void GetDlgItem(int id, HWND* hwnd) const { *hwnd = ::GetDlgItem(m_hWnd, id); }
    [[nodiscard]] int GetDlgCtrlID() const;
    [[nodiscard]] CWnd* GetParent() const;
    [[nodiscard]] CWnd* GetOwner() const;
    [[nodiscard]] CWnd* GetTopLevelParent() const;
    [[nodiscard]] CWnd* GetWindow(UINT cmd) const;
    [[nodiscard]] DWORD GetStyle() const;
    [[nodiscard]] DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);

    BOOL ShowWindow(int cmd);
    BOOL EnableWindow(BOOL enable = TRUE);
    [[nodiscard]] BOOL IsWindowVisible() const;
    [[nodiscard]] BOOL IsWindowEnabled() const;
    [[nodiscard]] BOOL IsIconic() const;
    [[nodiscard]] BOOL IsZoomed() const;
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int size) const;
    [[nodiscard]] int GetWindowTextLength() const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    int GetDlgItemText(int id, LPTSTR buffer, int size) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    [[nodiscard]] UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    [[nodiscard]] int GetCheckedRadioButton(int firstId, int lastId) const;  // 0 when none is checked

    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    void BringWindowToTop();
    BOOL FlashWindow(BOOL invert);

    void Invalidate(BOOL erase = TRUE);
    void SetRedraw(BOOL redraw = TRUE);  // WM_SETREDRAW
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);

    void SetFont(CFont* font, BOOL redraw = TRUE);
    [[nodiscard]] CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    [[nodiscard]] HICON GetIcon(BOOL bigIcon) const;
    [[nodiscard]] CMenu* GetSystemMenu(BOOL revert) const;
    [[nodiscard]] CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static CWnd* GetActiveWindow();
    CWnd* SetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* GetForegroundWindow();
    static CWnd* GetDesktopWindow();
    static CWnd* WindowFromPoint(POINT point);
    BOOL IsChild(const CWnd* wnd) const;
    void DragAcceptFiles(BOOL accept = TRUE);
    int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = MB_OK);

    // Data exchange: DoDataExchange in the given direction. FALSE when a value failed
    // validation (the message was shown and the focus moved to the control).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

protected:
    // --- 2. message routing (overridable) ---------------------------------------------
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A control's notification, offered to the control before its parent's map
    // (message is WM_COMMAND or WM_NOTIFY). TRUE when the control handled it.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    BOOL ReflectChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL ReflectLastMsg(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void PreSubclassWindow();
    // After the window's last message (WM_NCDESTROY); the handle is already gone. May
    // delete this.
    virtual void PostNcDestroy();
    // Default processing of the message being handled now.
    LRESULT Default();

    // --- 4. typed handlers: the default passes the message on (Default()) --------------
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnClose();
    void OnPaint();
    void OnShowWindow(BOOL show, UINT status);
    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lParam);
    HCURSOR OnQueryDragIcon();
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnDropFiles(HDROP drop);
    void OnHotKey(UINT id, UINT modifiers, UINT vk);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);

    WNDPROC m_pfnSuper = nullptr;  // the procedure that was there before subclassing

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;
    explicit CWnd(HWND marker) : m_hWnd(marker) {}  // the z-order markers
    void HandleNcDestroy();
};

// The window procedure of every window bound to a CWnd.
LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace mfc::detail {
// Creation in progress on this thread: the CWnd that the next window procedure call
// for an unknown window binds to (our own class and dialogs).
void SetCreatingWnd(CWnd* wnd);
CWnd* TakeCreatingWnd();
// Installs on the calling thread the message filter that routes the layer's own loops
// (modal dialogs, message boxes, the test pump) through PreTranslateMessage.
void InstallPreTranslateFilter();
}  // namespace mfc::detail
