/*
 * Checks typed fields before their values are used and tells the user which one is not a number.
 * FieldsHoldNumbers walks the ids, takes each field's name from the label before it and hands both
 * to FieldHoldsNumber, which shows the message and moves the focus.
 */
#include "velquin/setup/shared/NumberFields.h"

#include <cstdio>
#include <cstring>

#include "velquin/settings/ProgramSettings.h"

namespace {

constexpr int kTextLength = 63;

// Windows-1252, by Language.
constexpr const char* kRefusals[] = {
    "\"%s\" in the field %s is not a number.\n\nThe value was not taken and nothing was sent.",
    ("\"%s\" im Feld %s ist keine Zahl.\n\nDer Wert wurde nicht \xFC"
     "bernommen, nichts wurde gesendet."),  // split: \xFC would take the "be"
    "\"%s\" dans le champ %s n'est pas un nombre.\n\nLa valeur n'a pas \xE9t\xE9 prise, rien n'a \xE9t\xE9 envoy\xE9.",
};

// A longer class name is cut to 15 characters, which still cannot equal "Static".
bool IsStatic(HWND window) {
    char name[16] = {};
    ::GetClassName(window, name, sizeof name);
    return std::strcmp(name, "Static") == 0;
}

// The label's text: the nearest static control before the field, without its ':'.
std::string FieldName(HWND field) {
    // Walks back through the sibling order, which in a dialog follows the template, so a label
    // must be listed before its field. "Pitch: " yields "Pitch".
    HWND label = ::GetWindow(field, GW_HWNDPREV);
    while (label && !IsStatic(label)) label = ::GetWindow(label, GW_HWNDPREV);
    char text[kTextLength + 1] = {};
    if (label) ::GetWindowText(label, text, sizeof text);
    std::string name(text);
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return name;
}

}  // namespace

bool FieldHoldsNumber(CWnd& page, int id, const std::string& name) {
    const std::string text = ItemText(page, id, kTextLength);
    if (IsNumberText(text)) return true;
    const int language = ProgramSettings.Language;
    // A language outside the table falls back to the English text at index 0.
    const char* format = kRefusals[language >= kLanguageEnglish && language <= kLanguageFrench ? language : 0];
    const std::string quoted = "\"" + name + "\"";
    // The first call only measures. The second writes into a string of that length, its terminator
    // landing on the string's own, hence size() + 1.
    const int length = std::snprintf(nullptr, 0, format, text.c_str(), quoted.c_str());
    std::string message(static_cast<std::size_t>(length), '\0');
    std::snprintf(message.data(), message.size() + 1, format, text.c_str(), quoted.c_str());
    page.MessageBox(message.c_str(), "Velquin", MB_OK | MB_ICONWARNING);
    if (CWnd* field = page.GetDlgItem(id)) {
        field->SetFocus();
        // The range 0 to -1 selects the whole text, so typing replaces it.
        field->SendMessage(EM_SETSEL, 0, -1);
    }
    return false;
}

bool FieldsHoldNumbers(CWnd& page, std::span<const int> ids, const std::string& which) {
    for (int id : ids) {
        CWnd* field = page.GetDlgItem(id);
        std::string name = field ? FieldName(field->m_hWnd) : std::string();
        // A label "Pitch" with which "X" is shown as "Pitch (X)".
        if (!which.empty()) name += " (" + which + ")";
        // Stops at the first refusal, so the user gets one box at a time.
        if (!FieldHoldsNumber(page, id, name)) return false;
    }
    return true;
}
