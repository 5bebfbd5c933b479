/*
 * Gives controls a face that suits the Windows look and reads it back to see whether the machine
 * really has it, with fallbacks when it hasn't. Language fonts are a second pass over the result:
 * ApplyCjkFont starts from the target's present font, so ApplyUninstallerFont goes first.
 */
#include "uninstaller/forms/UninstallerFonts.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "installer/common/DisplayStates.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/LanguageFont.h"
#include "installer/common/VbText.h"
#include "uninstaller/definition/UninstallDefinition.h"
#include "uninstaller/state/UninstallerState.h"
#include "win32/Gdi.h"

namespace uninstaller {

namespace {

constexpr int kDefaultCharset = 1;

enum class Look { Xp, Vista, Seven };

Look WindowsLook() {
    const auto& os = installer::OsInfo;
    Look look = Look::Xp;
    // Without ClearType even a new Windows keeps the Xp look. With it, 6.0 is Vista, and 6.1 or
    // 10.0 is Seven.
    if (os.OsMajorVersion >= 6 && installer::DisplayStates.ClearTypeOn)
        look = os.OsMajorVersion == 6 && os.OsMinorVersion == 0 ? Look::Vista : Look::Seven;
    // The diagnostic switches override the real look; when several are set, the last one tested
    // wins.
    if (Definition.Diag("FONTXP")) look = Look::Xp;
    if (Definition.Diag("FONTVISTA")) look = Look::Vista;
    if (Definition.Diag("FONT7")) look = Look::Seven;
    return look;
}

struct FaceChoice {
    std::string face;
    std::string fallback;
};

FaceChoice ChooseFace(bool boldFace, const std::string& face) {
    // A face named by the caller bypasses the look; its fallback is Arial, or MS Sans Serif when
    // Arial itself was asked for.
    if (!face.empty()) return {face, installer::UCase(face) == "ARIAL" ? "MS SANS SERIF" : "ARIAL"};
    switch (WindowsLook()) {
        case Look::Xp: return {"ARIAL", "MS SANS SERIF"};
        case Look::Vista: return {"Segoe UI", "ARIAL"};
        case Look::Seven:
            return boldFace ? FaceChoice{"Segoe UI Semibold", "Segoe UI"} : FaceChoice{"Segoe UI", "ARIAL"};
    }
    return {"ARIAL", "MS SANS SERIF"};
}

// The face Windows made the font in (its substitute when the machine lacks the face).
std::string FaceReadBack(const forms::Font& font) {
    LOGFONTA logFont{};
    // At most 31 characters fit before the closing zero, which the zeroed structure supplies
    // because copy writes none.
    const std::size_t length = std::min(font.Name.size(), sizeof logFont.lfFaceName - 1);
    font.Name.copy(logFont.lfFaceName, length);
    logFont.lfCharSet = static_cast<BYTE>(font.Charset);
    const HFONT made = CreateFontIndirect(&logFont);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, made);
    char face[LF_FACESIZE] = {};
    GetTextFace(dc, sizeof face, face);
    // The font must be out of the context before it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(made);
    return face;
}

bool SetFace(forms::Control& control, const std::string& face) {
    forms::Font font = control.GetFont();
    font.Name = face;
    return control.SetFont(font);
}

bool ReadsBack(const forms::Control& control, const std::string& face) {
    return installer::UCase(FaceReadBack(control.GetFont())) == installer::UCase(face);
}

template <class Target>
bool ApplyLanguage(Target& target, float size) {
    return target.SetFont(installer::LanguageFontFor(State.LanguageBase, target.GetFont(), size));
}

}  // namespace

void ApplyUninstallerFont(forms::Control& control, float size, bool boldFace, const std::string& face) {
    const FaceChoice choice = ChooseFace(boldFace, face);
    forms::Font font = control.GetFont();
    // Clears the charset a language font may have left from an earlier load.
    font.Charset = kDefaultCharset;
    font.Name = choice.face;
    // A size of 0 keeps the control's present size.
    if (size != 0) font.Size = size;
    control.SetFont(font);
    if (ReadsBack(control, choice.face)) return;
    SetFace(control, choice.fallback);
    // Semibold can fall back twice: to Segoe UI, then to Arial if that is missing too. Other
    // fallbacks are not checked.
    if (installer::UCase(choice.fallback) == "SEGOE UI" && !ReadsBack(control, "SEGOE UI")) SetFace(control, "ARIAL");
}

bool ApplyCjkFont(forms::Control& control, float size) { return ApplyLanguage(control, size); }
bool ApplyCjkFont(forms::Form& form, float size) { return ApplyLanguage(form, size); }

// Both ends count: 800 and 1200 are in, 100 is not.
bool UsesCjkFonts() { return State.LanguageBase >= 800 && State.LanguageBase <= 1200; }

}  // namespace uninstaller
