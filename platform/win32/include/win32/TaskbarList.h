#pragma once
// The shell's taskbar list: a window's taskbar button shows a progress (the
// ITaskbarList3 interface of Windows 7). CoCreateInstance makes the list as an
// in-process server; it answers IID_ITaskbarList3 from Windows 6.1 on and
// E_NOINTERFACE before (earlier lists show no progress). Each window keeps its
// completed and total values and its state until the state goes back to
// TBPF_NOPROGRESS or the window goes; every change marks the window for the screen,
// which shows the progress in the window's title.
//
// Not part of Win32: TaskbarProgressOf, what a screen shows of a window's button.

#include <optional>

#include "win32/OlePictures.h"  // IUnknown, GUID

#define CLSCTX_INPROC_SERVER 0x1
#define REGDB_E_CLASSNOTREG (static_cast<HRESULT>(0x80040154L))
#define CLASS_E_NOAGGREGATION (static_cast<HRESULT>(0x80040110L))

// {56FDF344-FD6D-11d0-958A-006097C9A090}
inline constexpr GUID CLSID_TaskbarList = {
    0x56FDF344, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};
// {EA1AFB91-9E28-4B86-90E9-9E9F8A5EEFAF}
inline constexpr IID IID_ITaskbarList3 = {0xEA1AFB91, 0x9E28, 0x4B86, {0x90, 0xE9, 0x9E, 0x9F, 0x8A, 0x5E, 0xEF, 0xAF}};

enum TBPFLAG {
    TBPF_NOPROGRESS = 0,
    TBPF_INDETERMINATE = 0x1,
    TBPF_NORMAL = 0x2,
    TBPF_ERROR = 0x4,
    TBPF_PAUSED = 0x8,
};

class ITaskbarList3 : public IUnknown {
public:
    // completed of total (completed above total counts as total); a button without
    // progress turns TBPF_NORMAL. E_INVALIDARG for a handle that is no window.
    virtual HRESULT SetProgressValue(HWND hwnd, ULONGLONG completed, ULONGLONG total) = 0;
    // TBPF_NOPROGRESS takes the progress away. E_INVALIDARG for a handle that is no
    // window or a state that is none of the flags.
    virtual HRESULT SetProgressState(HWND hwnd, TBPFLAG state) = 0;

protected:
    ~ITaskbarList3() = default;
};

// The taskbar list (CLSID_TaskbarList) is the one class this machine's shell serves;
// outer must be null and context hold CLSCTX_INPROC_SERVER.
HRESULT CoCreateInstance(const GUID& clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

namespace win32 {

struct TaskbarProgress {
    ULONGLONG completed = 0;
    ULONGLONG total = 0;
    TBPFLAG state = TBPF_NOPROGRESS;
};

// What the window's taskbar button shows; empty when it shows no progress.
std::optional<TaskbarProgress> TaskbarProgressOf(HWND hwnd);

}  // namespace win32
