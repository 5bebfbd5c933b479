#pragma once
// Driving the headless layer from tests, as a user would: find controls, click, type,
// press keys and hot keys, drop files, move the cursor, pump the queue, advance the
// virtual clock, answer modal things by script, and dump a window tree.
//
// All functions act on the calling thread's queue; scripts and logs are process-wide
// (a message box shown by a worker thread takes the next scripted answer too).
// Control-specific driving (combo, list, tree, trackbar) is in win32/ControlDriver.h.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "win32/ModalHost.h"
#include "win32/Types.h"

namespace win32test {

// ---- Finding and reading -------------------------------------------------------------
// The child of dlg with that id (any depth); throws std::runtime_error with the dump
// of dlg when there is none.
HWND Control(HWND dlg, int id);
std::string Text(HWND hwnd);  // the window text (WM_GETTEXT)
// The window tree as text, one line per window, indented per level: class, id, text,
// style flags, visible/enabled, rectangle (parent client coordinates) and the
// control's own description.
std::string Dump(HWND hwnd);
// The same text written to the file a piece at a time, never held whole: a headless
// program prints a tree of thousands of windows at every start.
void DumpTo(std::FILE* file, HWND hwnd);

// ---- Acting --------------------------------------------------------------------------
// A user's click on a button: BM_CLICK (auto check boxes and radios change state,
// BN_CLICKED goes to the parent). Other windows get WM_LBUTTONDOWN/UP at their centre.
// Disabled or hidden windows ignore it.
void Click(HWND hwnd);
void RightClick(HWND hwnd, POINT client);
// Replaces an edit's text as typing does: the new text arrives through the control
// (select all, then EM_REPLACESEL), so EN_UPDATE and EN_CHANGE reach the parent.
void TypeText(HWND hwnd, const std::string& text);
// Posts WM_KEYDOWN (WM_SYSKEYDOWN with MOD_ALT) and its key-up to hwnd with the
// modifier keys held, and pumps, so the thread's message loop (filters, dialog
// navigation, TranslateMessage) sees the key as it would a real one.
void PressKey(HWND hwnd, UINT vk, UINT modifiers = 0);
// Posts WM_HOTKEY for a registered hot key and pumps; false if none is registered.
bool PressHotKey(UINT vk, UINT modifiers = 0);
// Sends WM_DROPFILES to hwnd (it must accept files) with the paths and the client point.
void DropFiles(HWND hwnd, const std::vector<std::string>& paths, POINT client = {0, 0});
// Moves the mouse: the window under it gets WM_SETCURSOR, then WM_MOUSEMOVE.
void MoveCursor(POINT screen);
void SetKeyDown(int vk, bool down);  // for GetKeyState/GetAsyncKeyState

// ---- Time and the queue ----------------------------------------------------------------
// Processes everything pending on the calling thread (sent, posted, paint, due timers)
// through the layer's message loop; never blocks.
void Pump();
// Pumps, blocking while nothing happens, until cond() holds. Returns false if WM_QUIT
// came first. cond must not block.
bool PumpUntil(const std::function<bool()>& cond);
// Moves the virtual clock forward by ms, stopping at every due timer of the calling
// thread in order and pumping there, so timers fire in order with the right counts.
// Requires an installed win32::VirtualClock.
void Advance(std::int64_t ms);

// ---- Modal scripts ---------------------------------------------------------------------
// Each modal thing shown takes the first entry of its own queue.
void AnswerMessageBox(int result);
// The box stays open (its loop serving messages) until cond() holds, then answers.
void AnswerMessageBoxWhen(int result, std::function<bool()> cond);
// Runs action(dialog) inside the dialog's modal loop; with until, runs it again after
// each wake-up until until() holds or the dialog ended. A dialog still open afterwards
// is closed as by Esc.
void RunDialog(std::function<void(HWND)> action, std::function<bool()> until = {});
void AnswerFileDialog(const std::string& path);
void CancelFileDialog();
void AnswerFolder(const std::string& path);
void CancelFolder();
void AnswerPopupMenu(UINT commandId);  // 0: dismissed
// Forgets unused answers and the logs below.
void ResetModals();
// How many scripted answers are still unused.
std::size_t PendingAnswers();

std::vector<win32::MessageBoxRecord> MessageBoxes();
std::vector<win32::DialogRecord> Dialogs();
std::vector<win32::FileDialogRecord> FileDialogs();
std::vector<win32::FolderDialogRecord> FolderDialogs();
std::vector<win32::PopupMenuRecord> PopupMenus();
std::vector<UINT> Beeps();  // MessageBeep types

// Destroys every window of the calling thread, kills its timers, empties its queue and
// forgets hot keys and key state: a clean start for the next test.
void ResetThread();

}  // namespace win32test
