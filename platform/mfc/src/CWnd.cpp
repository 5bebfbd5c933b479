// CWnd: binding to handles and message routing. The thin operations are in
// CWndOperations.cpp.
#include "mfc/CWnd.h"

#include <utility>

#include <mutex>

#include "HandleMaps.h"
#include "mfc/CDataExchange.h"
#include "mfc/CWinApp.h"

namespace {

// The message each thread is handling now, for Default(); nested handling stacks.
struct CurrentMessage {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
thread_local CurrentMessage t_current;
// The object whose window is being created. It is per thread because a window's first messages
// arrive on the thread that creates it.
thread_local CWnd* t_creating = nullptr;

constexpr const char* kWndClass = "AfxWnd";

void RegisterWndClass() {
    // The class is registered once per process, whichever thread creates the first window.
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = AfxWndProc;
        wc.lpszClassName = kWndClass;
        // A class brush may be a system colour index plus one, which keeps it apart from a null
        // brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        ::RegisterClass(&wc);
    });
}

bool IsOurProc(WNDPROC proc) { return proc == &AfxWndProc; }

}  // namespace

namespace mfc::detail {

void SetCreatingWnd(CWnd* wnd) { t_creating = wnd; }

// Cleared as it is read, so only one window can be bound to the object.
CWnd* TakeCreatingWnd() { return std::exchange(t_creating, nullptr); }

void InstallPreTranslateFilter() {
    // Set every time: a test's reset of the thread forgets it.
    win32::SetMessageFilter([](MSG& msg) -> bool {
        // While AfxMessageBox is up, its messages go on without any PreTranslateMessage call.
        if (MessageBoxScope::Active()) return false;
        if (CWinThread* thread = AfxGetThread()) return thread->PreTranslateMessage(&msg);
        // A thread without a thread object still lets its windows look at the message, from the
        // target up to its top-level window.
        return CWnd::WalkPreTranslateTree(nullptr, &msg);
    });
}

}  // namespace mfc::detail

// These stand for the special insert-after values of SetWindowPos, not for real windows.
const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd() {
    // Temporary wrappers carry a handle too, but only the object in the permanent map owns the
    // window and may destroy it.
    if (!m_hWnd || mfc::detail::LookupPermanent(m_hWnd) != this) return;
    // The window goes with its object; its last messages reach only CWnd's handlers
    // now, as the derived parts are gone.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    // Another thread's window cannot be destroyed from here: let go of it instead.
    if (m_hWnd) UnsubclassWindow();
}

// ---- binding -----------------------------------------------------------------------

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return hwnd ? mfc::detail::LookupPermanent(hwnd) : nullptr; }

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    // The permanent map comes first, so a bound window yields its real, possibly derived object.
    // Other windows get a temporary wrapper, which the thread purges when idle; callers must not
    // keep it.
    if (CWnd* wnd = mfc::detail::LookupPermanent(hwnd)) return wnd;
    return mfc::detail::TempWrapper<CWnd>(
        hwnd, [](CWnd& wnd, HWND h) { wnd.m_hWnd = h; }, [](HWND h) { return ::IsWindow(h) != FALSE; });
}

BOOL CWnd::Attach(HWND hwnd) {
    // Keeps the binding one to one: an object holds at most one handle, and a handle has at most
    // one permanent object.
    if (!hwnd || m_hWnd || mfc::detail::LookupPermanent(hwnd)) return FALSE;
    m_hWnd = hwnd;
    mfc::detail::MapPermanent(hwnd, this);
    mfc::detail::InstallPreTranslateFilter();
    return TRUE;
}

HWND CWnd::Detach() {
    const HWND hwnd = std::exchange(m_hWnd, nullptr);
    if (hwnd) mfc::detail::UnmapPermanent(hwnd, this);
    return hwnd;
}

// Attach must come before the procedure is swapped, because AfxWndProc finds the object through
// the permanent map. PreSubclassWindow runs in between, with the handle set but the old procedure
// still in place.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    if (!::IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
    PreSubclassWindow();
    const auto old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Storing AfxWndProc as the former procedure would make DefWindowProc call back into it
    // without end.
    if (!IsOurProc(old)) m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    // A missing control gives a null handle, which SubclassWindow turns into FALSE.
    return parent && SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    // Put back only if another procedure was replaced; a window made with our own class keeps
    // AfxWndProc and goes to DefWindowProc once unbound.
    if (m_pfnSuper && ::IsWindow(m_hWnd))
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// Overrides may change the creation data; returning FALSE cancels the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
    // The rectangle holds edges, the call wants sizes: {10,20,110,70} gives position 10,20 and
    // size 100 by 50. For a child window the menu parameter carries the control id.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), param);
}

// Without a class name the window uses our own class and is bound at its first message, so the
// object sees its creation messages. A window of another class is created first and subclassed
// afterwards, so the object misses them.
BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU idOrMenu, LPVOID param) {
    if (m_hWnd) return FALSE;
    // The structure lists height before width and y before x.
    CREATESTRUCT cs{param,      nullptr,   idOrMenu, parent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    if (!PreCreateWindow(cs)) return FALSE;
    // Tested after PreCreateWindow, which may have set or cleared the class name.
    const bool ownClass = !cs.lpszClass || !*cs.lpszClass;
    if (ownClass) {
        RegisterWndClass();
        cs.lpszClass = kWndClass;
        mfc::detail::SetCreatingWnd(this);  // bound at the window's first message
    }
    const HWND hwnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                       cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If creation failed before any message arrived, the object is still waiting and would be
    // bound to the next window made on this thread.
    if (ownClass) mfc::detail::TakeCreatingWnd();
    if (!hwnd) return FALSE;
    if (!ownClass) SubclassWindow(hwnd);
    // FALSE as well when subclassing failed, although the window then exists.
    return m_hWnd == hwnd;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // m_hWnd is not cleared here: WM_NCDESTROY arrives during this call and HandleNcDestroy lets
    // go of the handle. That may also delete the object, so nothing may follow.
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

void CWnd::HandleNcDestroy() {
    if (m_pfnSuper && ::IsWindow(m_hWnd))
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // Comes before PostNcDestroy, so an override that deletes the object meets a destructor with
    // no window left to destroy.
    Detach();
    // The end of a thread's main window ends that thread's message loop.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
        // Cleared so that GetMainWnd no longer hands out the dead window.
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    PostNcDestroy();  // may delete this
}

// ---- routing ---------------------------------------------------------------------

LRESULT AfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        // An unknown handle is either the window now being created on this thread, which is bound
        // here, or a window without an object, which gets default handling.
        wnd = mfc::detail::TakeCreatingWnd();
        if (!wnd) return ::DefWindowProc(hwnd, msg, wParam, lParam);
        wnd->Attach(hwnd);
        wnd->PreSubclassWindow();
    }
    // Handlers can cause further messages. If WM_SIZE handling sends WM_PAINT, t_current holds
    // WM_PAINT for that time and WM_SIZE again afterwards, so Default() forwards the right one.
    const CurrentMessage saved = std::exchange(t_current, CurrentMessage{msg, wParam, lParam});
    LRESULT result = wnd->WindowProc(msg, wParam, lParam);
    // WM_NCDESTROY is the window's last message: the object lets go of the handle.
    // Nothing touches wnd after HandleNcDestroy, which may have deleted it.
    if (msg == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) wnd->HandleNcDestroy();
    t_current = saved;
    return result;
}

// The message map has the first say, and whatever it leaves unhandled goes to DefWindowProc.
LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(msg, wParam, lParam, &result)) result = DefWindowProc(msg, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A handler may already have destroyed the window or detached the object.
    if (!m_hWnd) return 0;
    // A subclassed control keeps its built-in behaviour through its former procedure.
    if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, msg, wParam, lParam);
    return ::DefWindowProc(m_hWnd, msg, wParam, lParam);
}

// Forwards the message with the parameters it arrived with, even if the handler changed its own
// copies.
LRESULT CWnd::Default() { return DefWindowProc(t_current.msg, t_current.wParam, t_current.lParam); }

BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Commands and notifications have their own routes, since their entries match on codes and ids
    // and not on the message number alone.
    if (msg == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *result = 0;
        return TRUE;
    }
    if (msg == WM_NOTIFY) {
        // Kept apart, so the caller's result is written only when the notification was handled.
        LRESULT notifyResult = 0;
        if (!OnNotify(wParam, lParam, &notifyResult)) return FALSE;
        *result = notifyResult;
        return TRUE;
    }
    // The colour messages are consecutive numbers, and one CtlColor entry serves the whole range.
    const bool ctlColor = msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC;
    const auto accepts = [&](const mfc::MessageMapEntry& e) {
        return (e.kind == mfc::EntryKind::Message && e.message == msg) ||
               (ctlColor && e.kind == mfc::EntryKind::CtlColor);
    };
    return Dispatch(accepts, mfc::MessageCall{msg, wParam, lParam, nullptr}, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const auto control = reinterpret_cast<HWND>(lParam);
    // lParam is the control's handle, or 0 for a menu or accelerator. The control's own object may
    // take the command before the parent's map sees it.
    if (control && ReflectLastMsg(control, WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
    // The low word is the id and the high word the code: 0x00010064 means id 100 with code 1.
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header) return FALSE;
    // As with commands, the sending control's object gets the first chance.
    if (ReflectLastMsg(header->hwndFrom, WM_NOTIFY, wParam, lParam, result)) return TRUE;
    const auto accepts = [&](const mfc::MessageMapEntry& e) {
        // An entry covers an inclusive id range; a single control has equal first and last ids.
        return e.kind == mfc::EntryKind::Notify && e.code == header->code && header->idFrom >= e.firstId &&
               header->idFrom <= e.lastId;
    };
    return Dispatch(accepts, mfc::MessageCall{WM_NOTIFY, wParam, lParam, result}, nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    CWnd* control = FromHandlePermanent(child);
    // Only a control with a permanent object can take its own messages; for others the parent
    // carries on.
    return control && control->OnChildNotify(msg, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    return ReflectChildNotify(msg, wParam, lParam, result);
}

// Looks in the control's own map for reflect entries. These match on the code alone, as the sender
// is this control itself.
BOOL CWnd::ReflectChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND) {
        const UINT code = HIWORD(wParam);
        const auto accepts = [&](const mfc::MessageMapEntry& e) {
            return e.kind == mfc::EntryKind::CommandReflect && e.code == code;
        };
        return Dispatch(accepts, mfc::MessageCall{msg, wParam, lParam, nullptr}, nullptr);
    }
    if (msg == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        const auto accepts = [&](const mfc::MessageMapEntry& e) {
            return e.kind == mfc::EntryKind::NotifyReflect && e.code == code;
        };
        // result goes along so that a handler can give the notification an answer; reflected
        // commands have none.
        return Dispatch(accepts, mfc::MessageCall{msg, wParam, lParam, result}, nullptr);
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Offers the message to the target window and then to each parent, until one takes it. stop is the
// last window asked; with a null stop the walk ends at the top-level window.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
        // Windows without a permanent object are passed over, but the walk goes on through them.
        if (CWnd* wnd = FromHandlePermanent(hwnd); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
        if (hwnd == stop) break;
        // Top-level windows end the walk: GetParent would go on to their owner.
        if (!(::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) break;
    }
    return FALSE;
}

// ---- data exchange -------------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
    // TRUE moves data from the controls to the object, FALSE the other way.
    CDataExchange dx(this, saveAndValidate);
    try {
        // Failed validation leaves the exchange through a CUserException, which becomes FALSE
        // below. Values transferred before the throw stay changed, and other exceptions pass on to
        // the caller.
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}
