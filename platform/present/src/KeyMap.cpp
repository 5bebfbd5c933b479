/*
 * Turns an X keysym, and the text that came with it, into a KeyStroke. Letters, digits and
 * function keys are computed from their place in a keysym range, other named keys are looked up in
 * a table, and only a key that neither step knows is judged by its text. A key with a code of its
 * own therefore carries no character.
 */
#include "KeyMap.h"

#include <X11/keysym.h>

#include "win32/CodePage1252.h"
#include "win32/Messages.h"

namespace present {

namespace {

struct Named {
    unsigned long keysym;
    UINT vk;
};

// Shift+Tab usually arrives from X as XK_ISO_Left_Tab, so it needs a row of its own to stay a Tab.
// Left and right modifiers share one code.
constexpr Named kNamed[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},
    {XK_Insert, VK_INSERT},
    {XK_KP_Insert, VK_INSERT},
    {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},
    {XK_End, VK_END},
    {XK_KP_End, VK_END},
    {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_KP_Next, VK_NEXT},
    {XK_Left, VK_LEFT},
    {XK_KP_Left, VK_LEFT},
    {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},
    {XK_Up, VK_UP},
    {XK_KP_Up, VK_UP},
    {XK_Down, VK_DOWN},
    {XK_KP_Down, VK_DOWN},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_Meta_R, VK_MENU},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Pause, VK_PAUSE},
    {XK_Menu, VK_APPS},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Divide, VK_DIVIDE},
};

}  // namespace

KeyStroke MapKey(unsigned long keysym, const std::string& text) {
    // Both cases give the capital's code, since that is the virtual key of a letter: XK_c is XK_a
    // + 2, so it becomes 'C'.
    if (keysym >= XK_a && keysym <= XK_z) return KeyStroke{static_cast<UINT>('A' + (keysym - XK_a)), 0};
    if (keysym >= XK_A && keysym <= XK_Z) return KeyStroke{static_cast<UINT>('A' + (keysym - XK_A)), 0};
    if (keysym >= XK_0 && keysym <= XK_9) return KeyStroke{static_cast<UINT>('0' + (keysym - XK_0)), 0};
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return KeyStroke{static_cast<UINT>(VK_NUMPAD0 + (keysym - XK_KP_0)), 0};
    if (keysym >= XK_F1 && keysym <= XK_F24) return KeyStroke{static_cast<UINT>(VK_F1 + (keysym - XK_F1)), 0};
    for (const Named& n : kNamed)
        if (n.keysym == keysym) return KeyStroke{n.vk, 0};
    // One byte is ASCII or Latin-1, which is Windows-1252 from 0xA0 up; more bytes are
    // one character in UTF-8, as a UTF-8 locale has the display report it (the euro
    // sign and the typographic quotes then reach 1252's 0x80 to 0x9F).
    if (text.size() == 1) {
        const auto c = static_cast<unsigned char>(text[0]);
        // Control bytes and 0x7F to 0x9F match nothing here: 0xE4 is delivered, 0x1B is not.
        if ((c >= 0x20 && c < 0x7F) || c >= 0xA0) return KeyStroke{kVkProcessKey, static_cast<char>(c)};
    } else if (const std::string typed = win32::Utf8ToCp1252(text); typed.size() == 1 && typed != "?") {
        // The test is on the code point, not the byte: the euro sign is byte 0x80 but U+20AC, so
        // it passes here where a byte test would refuse it.
        if (win32::Cp1252CodePoint(static_cast<unsigned char>(typed[0])) >= 0xA0)
            return KeyStroke{kVkProcessKey, typed[0]};
    }
    return KeyStroke{};
}

}  // namespace present
