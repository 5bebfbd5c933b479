#include "win32/UserInput.h"

#include "controls/ComboBox.h"
#include "core/InputState.h"

namespace win32 {

void ReportKeyState(int vk, bool down) { core::SetKeyDown(vk, down); }

void PickOpenComboItem(HWND combo, int index) { detail::ComboBoxUserPick(combo, index); }

void CancelOpenComboList(HWND combo) { detail::ComboBoxUserCancel(combo); }

}  // namespace win32
