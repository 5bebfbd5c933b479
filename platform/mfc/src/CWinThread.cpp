#include "mfc/CWinThread.h"

#include "HandleMaps.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"

namespace {
thread_local CWinThread* t_thread = nullptr;
thread_local int t_messageBoxDepth = 0;
}  // namespace

namespace mfc::detail {
void SetCurrentThreadObject(CWinThread* thread) { t_thread = thread; }
MessageBoxScope::MessageBoxScope() { ++t_messageBoxDepth; }
MessageBoxScope::~MessageBoxScope() { --t_messageBoxDepth; }
bool MessageBoxScope::Active() { return t_messageBoxDepth > 0; }
}  // namespace mfc::detail

CWinThread* AfxGetThread() { return t_thread; }

namespace {
// What ending a thread does before it goes: its object deleted (when asked and
// auto-delete), its temporary wrappers purged.
void LeaveThread(BOOL deleteObject) {
    if (CWinThread* thread = AfxGetThread(); thread && deleteObject) thread->Delete();
    mfc::detail::SetCurrentThreadObject(nullptr);
    mfc::detail::PurgeTempWrappers();
}
}  // namespace

CWinThread::~CWinThread() {
    if (m_hThread) ::CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stackSize, LPSECURITY_ATTRIBUTES security) {
    if (m_hThread) return FALSE;
    // Always made suspended, so the handle and id are stored before the thread runs.
    DWORD id = 0;
    const HANDLE thread = ::CreateThread(security, stackSize, AfxThreadEntry, this, CREATE_SUSPENDED, &id);
    if (!thread) return FALSE;
    m_hThread = thread;
    m_nThreadID = id;
    if (!(flags & CREATE_SUSPENDED)) ::ResumeThread(thread);
    return TRUE;
}

DWORD AfxThreadEntry(LPVOID param) {
    auto* thread = static_cast<CWinThread*>(param);
    mfc::detail::SetCurrentThreadObject(thread);
    mfc::detail::InstallPreTranslateFilter();
    int code = 0;
    if (thread->m_pfnThreadProc)
        code = static_cast<int>(thread->m_pfnThreadProc(thread->m_pThreadParams));
    else if (!thread->InitInstance())
        code = thread->ExitInstance();
    else
        code = thread->Run();
    // AfxEndThread's end without its throw: a thread that ends normally unwinds no
    // exception (the first of a process reads every library's unwind tables).
    LeaveThread(TRUE);
    return static_cast<DWORD>(code);
}

void AfxEndThread(UINT exitCode, BOOL deleteObject) {
    LeaveThread(deleteObject);
    ::ExitThread(exitCode);
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::PostThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::PostThreadMessage(m_nThreadID, msg, wParam, lParam);
}

CWnd* CWinThread::GetMainWnd() {
    if (CWnd* own = m_pMainWnd) return own;
    CWinApp* app = AfxGetApp();
    return app && app != this ? static_cast<CWnd*>(app->m_pMainWnd) : nullptr;
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinThread::Run() {
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = false;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage() {
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
    if (!msg->hwnd) {
        const auto accepts = [&](const mfc::MessageMapEntry& e) {
            return e.kind == mfc::EntryKind::Message && e.message == msg->message;
        };
        if (Dispatch(accepts, mfc::MessageCall{msg->message, msg->wParam, msg->lParam, nullptr}, nullptr)) return TRUE;
    }
    CWnd* main = GetMainWnd();
    const HWND mainHwnd = main ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(mainHwnd, msg)) return TRUE;
    // A window outside the main window's tree (a modeless box it owns): the main
    // window has the last look, as for its own keys; not while a modal box has
    // disabled it, or its key handling would take the keys typed into the box.
    if (mainHwnd && msg->hwnd && ::GetAncestor(msg->hwnd, GA_ROOT) != mainHwnd && ::IsWindowEnabled(mainHwnd) &&
        ::GetWindowThreadProcessId(mainHwnd, nullptr) == ::GetCurrentThreadId())
        return main->PreTranslateMessage(msg);
    return FALSE;
}

BOOL CWinThread::OnIdle(LONG count) {
    if (count == 0) return TRUE;
    mfc::detail::PurgeTempWrappers();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* msg) { return msg->message != WM_PAINT; }

void CWinThread::Delete() {
    if (m_bAutoDelete) delete this;
}

namespace {
// Starts the object's thread; the object is deleted when that fails.
CWinThread* Start(CWinThread* thread, int priority, UINT stackSize, DWORD flags, LPSECURITY_ATTRIBUTES security) {
    if (!thread->CreateThread(flags | CREATE_SUSPENDED, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(flags & CREATE_SUSPENDED)) thread->ResumeThread();
    return thread;
}
}  // namespace

CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
    auto* thread = dynamic_cast<CWinThread*>(threadClass ? threadClass->CreateObject() : nullptr);
    return thread ? Start(thread, priority, stackSize, flags, security) : nullptr;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD flags,
                           LPSECURITY_ATTRIBUTES security) {
    return Start(new CWinThread(proc, param), priority, stackSize, flags, security);
}
