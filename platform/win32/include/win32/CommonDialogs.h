#pragma once
// The common file dialogs and the folder browser. What the "user" picks comes from the
// ModalHost (win32/ModalHost.h): headless, the next scripted answer
// (win32test::AnswerFileDialog / AnswerFolder); without one the dialog is cancelled and
// recorded as unanswered. Every call is recorded with its filter, title, default name
// and flags.

#include "win32/Messages.h"
#include "win32/Types.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_ENABLEHOOK 0x00000020
#define OFN_ENABLETEMPLATE 0x00000040
#define OFN_NOVALIDATE 0x00000100
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_EXTENSIONDIFFERENT 0x00000400
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_SHAREAWARE 0x00004000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_NOTESTFILECREATE 0x00010000
#define OFN_NONETWORKBUTTON 0x00020000
#define OFN_NOLONGNAMES 0x00040000
#define OFN_EXPLORER 0x00080000
#define OFN_NODEREFERENCELINKS 0x00100000
#define OFN_LONGNAMES 0x00200000
#define OFN_ENABLESIZING 0x00800000
#define OFN_DONTADDTORECENT 0x02000000
#define OFN_FORCESHOWHIDDEN 0x10000000

#define FNERR_BUFFERTOOSMALL 0x3003

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;  // pairs of "description\0pattern\0", ending with "\0"
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1-based
    LPSTR lpstrFile;     // in: the default name; out: the chosen path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;  // out: the file name alone
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;     // out: where the file name starts in lpstrFile
    WORD nFileExtension;  // out: where the extension starts (0 if none)
    LPCSTR lpstrDefExt;   // appended (with '.') to a chosen name without extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using LPOPENFILENAME = OPENFILENAME*;
using OPENFILENAMEA = OPENFILENAME;

// TRUE with the path in lpstrFile; FALSE on cancel (CommDlgExtendedError 0) or when
// lpstrFile is too small (FNERR_BUFFERTOOSMALL).
BOOL GetOpenFileName(LPOPENFILENAME ofn);
BOOL GetSaveFileName(LPOPENFILENAME ofn);
DWORD CommDlgExtendedError();

// The folder browser. An item list is the chosen folder's path in memory from
// CoTaskMemAlloc; free it with CoTaskMemFree (or ILFree).
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

#define BIF_RETURNONLYFSDIRS 0x00000001
#define BIF_DONTGOBELOWDOMAIN 0x00000002
#define BIF_STATUSTEXT 0x00000004
#define BIF_RETURNFSANCESTORS 0x00000008
#define BIF_EDITBOX 0x00000010
#define BIF_VALIDATE 0x00000020
#define BIF_NEWDIALOGSTYLE 0x00000040
#define BIF_USENEWUI (BIF_NEWDIALOGSTYLE | BIF_EDITBOX)
#define BIF_NONEWFOLDERBUTTON 0x00000200

// Callback notifications (uMsg)
#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_VALIDATEFAILED 3
// Messages to the dialog
#define BFFM_SETSTATUSTEXT (WM_USER + 100)  // lParam: text
#define BFFM_ENABLEOK (WM_USER + 101)       // lParam: nonzero enables
#define BFFM_SETSELECTION (WM_USER + 102)   // wParam TRUE: lParam a path, FALSE: an item list

struct BROWSEINFO {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot;
    LPSTR pszDisplayName;  // out: the folder's own name (MAX_PATH)
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
using LPBROWSEINFO = BROWSEINFO*;
using BROWSEINFOA = BROWSEINFO;

// With a callback (lpfn) the browser is a real modal dialog of the layer, answered as
// any dialog is (win32/ModalHost.h): a "SysTreeView32" tree of the machine's drives and
// their folders, a title, a status line (BIF_STATUSTEXT), an edit box (BIF_EDITBOX),
// OK and Cancel. The callback gets BFFM_INITIALIZED, BFFM_SELCHANGED (lParam: the
// selection's item list, valid during the call) and, with BIF_VALIDATE, BFFM_VALIDATEFAILED
// (lParam: the typed text; nonzero keeps the dialog open); the dialog takes the BFFM_SET*
// and BFFM_ENABLEOK messages. A drive that is not ready shows without folders. Without
// a callback the host answers it as a path (ModalHost::RunFolderDialog).
PIDLIST_ABSOLUTE SHBrowseForFolder(LPBROWSEINFO info);  // null on cancel
// The item list of an existing file or folder (made a full path first); null if none.
PIDLIST_ABSOLUTE ILCreateFromPath(LPCSTR path);
BOOL SHGetPathFromIDList(PCIDLIST_ABSOLUTE pidl, LPSTR path);  // path: MAX_PATH chars
void ILFree(PIDLIST_ABSOLUTE pidl);
LPVOID CoTaskMemAlloc(SIZE_T size);
void CoTaskMemFree(LPVOID p);
