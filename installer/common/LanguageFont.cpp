/*
 * Picks a font's character set, face and size from a table keyed by language base and puts it on a
 * form or control. Both ApplyLanguageFont overloads go through the Apply template, which reads the
 * target's font, has LanguageFontFor change a copy and sets the result. Globals.LanguageBase is
 * read for each target and may be changed by a failed one, so the order in which targets are
 * treated matters.
 */
#include "installer/common/LanguageFont.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "installer/common/InstallerGlobals.h"

namespace installer {

namespace {

constexpr int kDefaultCharset = 1;

struct LanguageFace {
    int base;
    int charset;
    const char* face;  // null: the character set alone
};

// Face names as the fonts of those Windows versions call themselves.
constexpr LanguageFace kFaces[] = {
    {800, 128, "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},  // MS P Gothic
    {900, 129, "\xEA\xB5\xB4\xEB\xA6\xBC"},                                                               // Gulim
    {1000, 136, "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94"},                                      // PMingLiU
    {1100, 134, "\xE5\xAE\x8B\xE4\xBD\x93"},                                                              // SimSun
    {1200, 204, nullptr},
};

}  // namespace

forms::Font LanguageFontFor(int languageBase, forms::Font font, float size) {
    for (const LanguageFace& entry : kFaces) {
        if (entry.base != languageBase) continue;
        font.Charset = entry.charset;
        if (entry.face) {
            font.Name = entry.face;
            // The size changes only together with a face: base 800 with size 9 gives charset 128
            // at 9, while base 1200 with size 9 gives charset 204 and keeps the old size.
            if (size != 0) font.Size = size;
        }
        return font;
    }
    font.Charset = kDefaultCharset;
    return font;
}

namespace {

template <class Target>
void Apply(Target& target, std::int16_t size) {
    const forms::Font current = target.GetFont();
    if (target.SetFont(LanguageFontFor(Globals.LanguageBase, current, size))) return;
    if (!Globals.WelcomeLabelText.empty() && target.Caption() == Globals.WelcomeLabelText) {
        forms::Font fallback = current;
        fallback.Charset = kDefaultCharset;
        target.SetFont(fallback);
        // Base 100 has no row in kFaces, so later calls get the default character set.
        Globals.LanguageBase = 100;
    }
}

}  // namespace

void ApplyLanguageFont(forms::Control& control, std::int16_t size) { Apply(control, size); }
void ApplyLanguageFont(forms::Form& form, std::int16_t size) { Apply(form, size); }

}  // namespace installer
