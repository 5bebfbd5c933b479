// The uninstaller's fonts: the face of the Windows look, its fallbacks on a machine
// that lacks the face, and the Far-East and Cyrillic language fonts.
#include <gtest/gtest.h>

#include "FormsFixture.h"
#include "installer/ui/FormLooks.h"
#include "uninstaller/forms/UninstallerFonts.h"
#include "win32/SystemProfile.h"

namespace {

using namespace uninstalltest;

// A bare form with one label, to which the font functions can be applied without the uninstaller's
// own forms.
class FontProbeForm : public forms::Form {
public:
    // The base is constructed before the label member, so AddLabel already works on a complete
    // Form. It returns a reference, and the member names the form's label, not a copy.
    FontProbeForm() : Form("Fonts", 3000, 1500, forms::Units::Twips), label(AddLabel("Text", 120, 120, 2000, 300)) {}
    forms::Label& label;
};

struct FaceCase {
    const char* name;
    int osMajor, osMinor;
    bool clearType;
    const char* diag;
    bool boldFace;
    const char* face;  // given to ApplyUninstallerFont
    // Faces the machine pretends not to have. One row writes "segoe ui" in small letters and still
    // expects it to be missing, so case must not matter.
    std::set<std::string> missing;
    const char* shown;
};

class FaceChoice : public FormsFixture, public ::testing::WithParamInterface<FaceCase> {};

// The order of fallback is Segoe UI Semibold, Segoe UI, ARIAL, MS SANS SERIF. A face given by the
// caller skips the Segoe steps: without Tahoma the label gets ARIAL, even on Windows 7.
TEST_P(FaceChoice, FollowsTheLookAndFallsBack) {
    const FaceCase& c = GetParam();
    installer::OsInfo.OsMajorVersion = c.osMajor;
    installer::OsInfo.OsMinorVersion = c.osMinor;
    installer::DisplayStates.ClearTypeOn = c.clearType;
    uninstaller::Definition.UNINSTDIAG = c.diag;
    win32::EditSystemProfile([&](win32::SystemProfile& p) { p.missingFontFaces = c.missing; });
    FontProbeForm form;
    // Begins with "Arial" at 9.75. The comparison below is case-sensitive, so the expected "ARIAL"
    // and size 10 show that the font was really replaced.
    form.label.SetFont(installer::ui::Arial(9.75f));
    uninstaller::ApplyUninstallerFont(form.label, 10, c.boldFace, c.face);
    EXPECT_EQ(form.label.GetFont().Name, c.shown);
    EXPECT_EQ(form.label.GetFont().Size, 10);
    // 1 is DEFAULT_CHARSET, which leaves the script to the system.
    EXPECT_EQ(form.label.GetFont().Charset, 1);
}

// Segoe UI needs Windows 6 or later with ClearType, unless UNINSTDIAG asks for a look: "FONT7" and
// "FONTVISTA" give it even on 5.1 with ClearType off, and "FONTXP" takes it away on 6.1. The bold
// face is Semibold in the Windows 7 look and plain Segoe UI in the Vista one.
const FaceCase kFaceCases[] = {
    {"Xp", 5, 1, true, "", false, "", {}, "ARIAL"},
    {"VistaWithoutClearType", 6, 0, false, "", true, "", {}, "ARIAL"},
    {"Vista", 6, 0, true, "", true, "", {}, "Segoe UI"},
    {"Seven", 6, 1, true, "", false, "", {}, "Segoe UI"},
    {"SevenBold", 6, 1, true, "", true, "", {}, "Segoe UI Semibold"},
    {"SevenFontXp", 6, 1, true, "FONTXP", true, "", {}, "ARIAL"},
    {"XpFont7Bold", 5, 1, false, "FONT7", true, "", {}, "Segoe UI Semibold"},
    {"XpFontVista", 5, 1, false, "FONTVISTA", true, "", {}, "Segoe UI"},
    {"FaceGiven", 6, 1, true, "", false, "Tahoma", {}, "Tahoma"},
    {"SemiboldMissing", 6, 1, true, "", true, "", {"Segoe UI Semibold"}, "Segoe UI"},
    {"SegoeMissingForBold", 6, 1, true, "", true, "", {"Segoe UI Semibold", "segoe ui"}, "ARIAL"},
    {"SegoeMissing", 6, 0, true, "", false, "", {"Segoe UI"}, "ARIAL"},
    {"GivenFaceMissing", 6, 1, true, "", false, "Tahoma", {"Tahoma"}, "ARIAL"},
    {"ArialMissing", 5, 1, true, "", false, "", {"Arial"}, "MS SANS SERIF"},
};

INSTANTIATE_TEST_SUITE_P(Looks, FaceChoice, ::testing::ValuesIn(kFaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LanguageFontCase {
    const char* name;
    int base;
    int charset;
    const char* face;  // UTF-8
    // The exact comparison is sound because 12 and 9.75 have exact float values.
    float size;
};

class LanguageFonts : public FormsFixture, public ::testing::WithParamInterface<LanguageFontCase> {};

// Size 12 is requested each time, but only the four Far-East languages take it together with a new
// face. Russian changes just the charset to 204, and German keeps face and size with charset 1;
// the function returns true for them as well.
TEST_P(LanguageFonts, TakeTheLanguagesCharsetAndFace) {
    uninstaller::State.LanguageBase = GetParam().base;
    FontProbeForm form;
    form.label.SetFont(installer::ui::Arial(9.75f));
    EXPECT_TRUE(uninstaller::ApplyCjkFont(form.label, 12));
    EXPECT_EQ(form.label.GetFont().Charset, GetParam().charset);
    EXPECT_EQ(form.label.GetFont().Name, GetParam().face);
    EXPECT_EQ(form.label.GetFont().Size, GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, LanguageFonts,
    ::testing::Values(
        LanguageFontCase{"Japanese", 800, 128,
                         "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", 12},
        LanguageFontCase{"Korean", 900, 129, "\xEA\xB5\xB4\xEB\xA6\xBC", 12},
        LanguageFontCase{"ChineseTraditional", 1000, 136, "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", 12},
        LanguageFontCase{"ChineseSimplified", 1100, 134, "\xE5\xAE\x8B\xE4\xBD\x93", 12},
        LanguageFontCase{"RussianKeepsFaceAndSize", 1200, 204, "Arial", 9.75f},
        LanguageFontCase{"German", 400, 1, "Arial", 9.75f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
