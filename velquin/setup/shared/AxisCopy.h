#pragma once
// Copying one axis' set-up to other axes, and the "Copy Axis" menu of the Axes
// and Limit switches pages.

#include "mfc/Afx.h"

struct AxisSettings;

// Commands of the copy menu; 32798 is every right-click menu's "Cancel".
inline constexpr UINT ID_COPY_TO_ALL = 32793;
inline constexpr UINT ID_COPY_TO_X = 32794;  // .. 32797 A
inline constexpr UINT ID_COPY_TO_A = 32797;
inline constexpr UINT ID_MENU_CANCEL = 32798;

// Asks whether the CAL<->RM switch assignment may be copied too: in service mode a
// Yes/No question (true on Yes), else a note that only service mode copies it
// (false). German texts when the language is German, else English. owner: the
// page asking.
bool ConfirmSwitchDirectionCopy(HWND owner);

// Copies the source record over record target (0..3) or over all four (-1).
// LimitSwDirection of a target stays as it was unless a difference was found (for
// all axes: among the first AxisCount records) and the user approved its copy.
void CopyAxisSetup(const AxisSettings& source, int target, HWND owner);

// The copy menu at the cursor, owned by page: "Copy to all axes", the axes that
// AxisCount offers (ownAxis greyed) and "Copy to nothing / Cancel". The chosen
// command reaches the page as WM_COMMAND.
void ShowCopyAxisMenu(CWnd& page, int ownAxis);

// The target of a copy command: -1 all axes, 0..3 one axis.
int CopyTargetOfCommand(UINT command);
