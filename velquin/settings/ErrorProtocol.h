#pragma once
// The error protocol of a settings transfer: a hidden, modeless, top-level list
// window (template 228, list box 1377) that a transfer creates at its start and
// fills while it runs. At its end the transfer either shows it, captioned with
// its title and the error count, or throws it away.
//
// Life cycle: Open -> AddErrorLine / CheckControllerError / AddLine -> Close.
// A shown list belongs to the user: its close box (or Esc) destroys the window and
// the object deletes itself. UI thread only.

#include <string>
#include <vector>

#include "mfc/Afx.h"
#include "win32/Resources.h"

inline constexpr int IDD_ERROR_PROTOCOL = 228;
inline constexpr int IDC_ERROR_LIST = 1377;
inline constexpr int kErrorLineLength = 128;  // a line's buffer, terminator included

win32::DialogTemplate ErrorProtocolTemplate();

class CErrorProtocol : public CDialog {
public:
    // A new hidden list owned by owner (may be null); null when the window cannot
    // be made, and the transfer then goes on without one.
    static CErrorProtocol* Open(CWnd* owner);
    // The transfer's end: with count > 0 and ShowErrorProtocol set the list is
    // shown as "<title>: <count> error[s]", else destroyed. list may be null.
    static void Close(CErrorProtocol* list, int count, const char* title);

    void AddLine(const std::string& line);  // cut to kErrorLineLength - 1 characters
    [[nodiscard]] std::vector<std::string> Lines() const;

protected:
    void OnCancel() override;       // the close box: the window goes, and with it the object
    void PostNcDestroy() override;  // deletes this

private:
    CErrorProtocol() : CDialog(IDD_ERROR_PROTOCOL) {}
};

// "Axis X: <text>" for axis 0..3, the text alone for any other axis. Returns 1,
// or 0 without a list.
int AddErrorLine(CErrorProtocol* list, int axis, const char* text);

// Asks the library for its last error (which clears it). Returns the controller's
// code when there is one, else the library's result (0: no error). With a list, an
// error adds "Error <name>: <library text>" or "<name>: Error <code> (<text>)".
int CheckControllerError(CErrorProtocol* list, const char* name);

// Adds the line CheckControllerError adds for a library result and controller
// code (at least one non-zero).
void AddControllerError(CErrorProtocol* list, int result, int code, const char* name);
