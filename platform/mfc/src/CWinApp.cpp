/*
 * Holds the single application object and runs the program around it. The object must exist before
 * AfxWinMain, which finds it through g_app, fills in instance, thread id and command line,
 * installs the message filter and then calls InitInstance and Run. The free functions reach the
 * application through the same pointer and give a null or empty result when there is none.
 */
#include "mfc/CWinApp.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/HostNames.h"

namespace {
std::atomic<CWinApp*> g_app{nullptr};

std::string ProgramStem() {
    std::error_code error;
    // The link names the running executable; for a path ending in demo.bin the stem is "demo".
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("app") : win32::AnsiName(path.stem().string());
}
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR appName) : m_appName(appName ? appName : ProgramStem()), m_exeName(ProgramStem()) {
    // These pointers refer to the object's own strings and go stale if a string is changed without
    // setting them again.
    m_pszAppName = m_appName.c_str();
    m_pszExeName = m_exeName.c_str();
    m_lpCmdLine = m_commandLine.data();
    m_bAutoDelete = FALSE;
    CWinApp* expected = nullptr;
    // Only the first object can swap itself in for null; a second one ends the process.
    if (!g_app.compare_exchange_strong(expected, this)) {
        std::fputs("CWinApp: a second application object\n", stderr);
        std::abort();
    }
    // Constructed on the main thread, before main: that thread is the application's.
    mfc::detail::SetCurrentThreadObject(this);
}

CWinApp::~CWinApp() {
    // Another thread's destructor call must not clear that thread's own object.
    if (AfxGetThread() == this) mfc::detail::SetCurrentThreadObject(nullptr);
    g_app.store(nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
    if (!m_pMainWnd) ::PostQuitMessage(0);  // nothing would ever end the loop
    return CWinThread::Run();
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(id)); }

void CWinApp::OnHelp() {}  // there is no help file

CWinApp* AfxGetApp() { return g_app.load(); }

// A thread object answers first and may itself fall back to the application's window; threads
// without one use the application directly.
CWnd* AfxGetMainWnd() {
    if (CWinThread* thread = AfxGetThread()) return thread->GetMainWnd();
    CWinApp* app = AfxGetApp();
    return app ? static_cast<CWnd*>(app->m_pMainWnd) : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_hInstance : nullptr;
}

LPCTSTR AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : "";
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app) return -1;
    mfc::detail::SetCurrentThreadObject(app);
    app->m_hInstance = ::GetModuleHandle(nullptr);
    app->m_nThreadID = ::GetCurrentThreadId();
    for (int i = 1; i < argc; ++i) {
        // The program name is left out and the rest is joined by single spaces: "x" and "y z"
        // become "x y z".
        if (i > 1) app->m_commandLine += ' ';
        app->m_commandLine += argv[i];
    }
    // Appending may have moved the text, so the pointer is taken again.
    app->m_lpCmdLine = app->m_commandLine.data();
    mfc::detail::InstallPreTranslateFilter();
    if (!app->InitInstance()) {
        // A failed start skips the message loop: a main window already made is destroyed, and
        // ExitInstance supplies the exit code.
        if (CWnd* main = app->m_pMainWnd; main && main->m_hWnd) main->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    // An icon is chosen only if the caller gave none: an exclamation mark for OK boxes, a question
    // mark for yes/no boxes.
    if (!(type & MB_ICONMASK)) {
        switch (type & MB_TYPEMASK) {
            case MB_OK:
            case MB_OKCANCEL: type |= MB_ICONEXCLAMATION; break;
            case MB_YESNO:
            case MB_YESNOCANCEL: type |= MB_ICONQUESTION; break;
            default: break;
        }
    }
    CWnd* main = AfxGetMainWnd();
    const HWND owner = main && ::IsWindow(main->m_hWnd) ? main->m_hWnd : nullptr;
    // While this lives, the message filter leaves this thread's messages alone.
    mfc::detail::MessageBoxScope scope;
    return ::MessageBox(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    CString text;
    text.LoadString(textId);
    // A help id of -1 stands for none given, and the text's id takes its place.
    return AfxMessageBox(text, type, helpId == static_cast<UINT>(-1) ? textId : helpId);
}
