#pragma once
// From a display's key to the virtual key a Windows program sees. Letters, digits,
// the editing and function keys map to their VK_ codes, and the message loop's
// TranslateMessage makes the characters; any other character (umlauts, the
// layout's punctuation) comes as VK_PROCESSKEY plus the Windows-1252 character, so
// that what the user types arrives whatever the keyboard layout.

#include <string>

#include "win32/Types.h"

namespace present {

inline constexpr UINT kVkProcessKey = 0xE5;

struct KeyStroke {
    UINT vk = 0;     // 0: a key the programs never see
    char typed = 0;  // a character to deliver as WM_CHAR after the key (with kVkProcessKey)
};

// keysym as X reports it; text the key's text as XLookupString gives it, maybe
// empty: Latin-1, or UTF-8 under a UTF-8 locale.
KeyStroke MapKey(unsigned long keysym, const std::string& text);

}  // namespace present
