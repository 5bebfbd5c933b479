#pragma once
// CWinThread: a thread with a message loop, or a worker running one function.
//
// AfxBeginThread makes the object (from a runtime class, or for a function) and its
// thread; CREATE_SUSPENDED leaves it waiting for ResumeThread. The thread's queue
// exists from the start, so messages may be posted to m_nThreadID at once.
//
// Run: while nothing waits it calls OnIdle(0), OnIdle(1) ... until OnIdle returns
// FALSE, then blocks in GetMessage; each message goes to PreTranslateMessage (thread
// messages to the ON_THREAD_MESSAGE map, window messages up the window tree), then
// to TranslateMessage/DispatchMessage. WM_QUIT ends Run with ExitInstance's code.
//
// Lifetime (m_bAutoDelete, TRUE by default): the object deletes itself on its own
// thread as the thread ends (AfxEndThread, the end of Run, or the thread function's
// return). No other thread may touch the object once its thread may have ended: post
// to m_nThreadID (PostThreadMessage fails safely for an ended thread) or keep a copy
// of what you need. To keep the object, set m_bAutoDelete = FALSE before resuming the
// thread; the creator then waits for m_hThread and deletes the object itself.

#include <atomic>

#include "mfc/CCmdTarget.h"
#include "mfc/Forward.h"
#include "win32/Windows.h"

using AFX_THREADPROC = UINT (*)(LPVOID);

namespace mfc {
// A pointer that one thread may set while others read it (the main window).
template <class T>
class AtomicPointer {
public:
    AtomicPointer& operator=(T* value) {
        m_value.store(value);
        return *this;
    }
    operator T*() const { return m_value.load(); }
    T* operator->() const { return m_value.load(); }

private:
    std::atomic<T*> m_value{nullptr};
};
}  // namespace mfc

class CWinThread : public CCmdTarget {
public:
    CWinThread() = default;
    CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}
    ~CWinThread() override;
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    mfc::AtomicPointer<CWnd> m_pMainWnd;  // this thread's main window (null: the application's)
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    BOOL m_bAutoDelete = TRUE;
    operator HANDLE() const { return m_hThread; }

    // Starts the thread (flags: CREATE_SUSPENDED or 0). FALSE when it cannot.
    BOOL CreateThread(DWORD flags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread();
    BOOL SetThreadPriority(int priority);
    int GetThreadPriority();
    BOOL PostThreadMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    CWnd* GetMainWnd();

    virtual BOOL InitInstance();  // FALSE ends the thread at once (after ExitInstance)
    virtual int ExitInstance();   // the thread's exit code
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL PumpMessage();       // FALSE on WM_QUIT
    virtual BOOL OnIdle(LONG count);  // TRUE: call me again while still idle
    virtual BOOL IsIdleMessage(MSG* msg);
    virtual void Delete();  // deletes this when m_bAutoDelete

protected:
    MSG m_msgCur{};  // the message being handled

private:
    friend DWORD AfxThreadEntry(LPVOID);
    AFX_THREADPROC m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;
};

// Makes a thread object from a runtime class (DECLARE_DYNCREATE) or for a function
// and starts its thread; null when either fails.
CWinThread* AfxBeginThread(const CRuntimeClass* threadClass, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL, UINT stackSize = 0,
                           DWORD flags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// Ends the calling thread now (its object deleted when auto-delete and bDelete); does
// not return. Only for threads started by AfxBeginThread.
[[noreturn]] void AfxEndThread(UINT exitCode, BOOL deleteObject = TRUE);
// The thread object of the calling thread (the application on the main thread).
CWinThread* AfxGetThread();

DWORD AfxThreadEntry(LPVOID param);

namespace mfc::detail {
void SetCurrentThreadObject(CWinThread* thread);
// While a message box of the layer is open on this thread, messages are not
// pre-translated (as with MFC, whose message boxes run Windows' own loop).
class MessageBoxScope {
public:
    MessageBoxScope();
    ~MessageBoxScope();
    MessageBoxScope(const MessageBoxScope&) = delete;
    MessageBoxScope& operator=(const MessageBoxScope&) = delete;
    static bool Active();
};
}  // namespace mfc::detail
