// The fonts of the Far-East and Cyrillic languages on forms and controls.
#include "installer/common/LanguageFont.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "forms/Controls.h"
#include "forms/Form.h"

namespace {

// Checks how a language base and a wanted size change the font of a control or a form. The tests
// set the base in the installer's globals, apply the font to this small form or its label, and
// read the font back. The table covers fonts that can be made; the fallback test asks for a size
// that cannot, once on an ordinary label and once on the one whose text is the welcome text.
class SampleForm : public forms::Form {
public:
    SampleForm() : Form("Sample", 100, 40), label(AddLabel("Welcome", 2, 2, 90, 10)) {}
    forms::Label& label;
};

struct FontCase {
    const char* name;
    int languageBase;
    std::int16_t size;
    const char* face;  // expected
    float points;
    int charset;
};

class LanguageFontTest : public runtest::RunFixture, public ::testing::WithParamInterface<FontCase> {};

TEST_P(LanguageFontTest, CharsetAndForTheEastAsianLanguagesFaceAndSize) {
    const FontCase& c = GetParam();
    installer::Globals.LanguageBase = c.languageBase;
    SampleForm form;
    forms::Font start = form.label.GetFont();
    // The start values differ from the sizes asked for, so a kept size can be told from a new one,
    // and bold must survive the change.
    start.Size = 10;
    start.Bold = true;
    ASSERT_TRUE(form.label.SetFont(start));
    installer::ApplyLanguageFont(form.label, c.size);
    const forms::Font& font = form.label.GetFont();
    EXPECT_EQ(font.Name, c.face);
    EXPECT_EQ(font.Size, c.points);
    EXPECT_EQ(font.Charset, c.charset);
    EXPECT_TRUE(font.Bold);
}

// Size 0 keeps the 10 points, as for Korean, while Japanese with 12 becomes 12. Russian and French
// also ask for 12 but stay at 10, because there the charset alone changes.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageFontTest,
    ::testing::Values(
        FontCase{"JapaneseSized", 800, 12,
                 "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF", 12, 128},
        FontCase{"KoreanSizeKept", 900, 0, "\xEA\xB5\xB4\xEB\xA6\xBC", 10, 129},
        FontCase{"ChineseTraditional", 1000, 14, "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94", 14, 136},
        FontCase{"ChineseSimplified", 1100, 0, "\xE5\xAE\x8B\xE4\xBD\x93", 10, 134},
        FontCase{"RussianCharsetOnly", 1200, 12, "MS Sans Serif", 10, 204},
        FontCase{"FrenchCharsetOnly", 200, 12, "MS Sans Serif", 10, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class LanguageFontFallbackTest : public runtest::RunFixture {};

TEST_F(LanguageFontFallbackTest, AFontThatCannotBeMadeOnTheWelcomeLabelMeansEnglish) {
    installer::Globals.LanguageBase = 800;
    SampleForm form;
    form.Load();
    // 16-bit sizes beyond what a font can have fail.
    installer::ApplyLanguageFont(form.label, 30000);
    EXPECT_EQ(installer::Globals.LanguageBase, 800) << "not the welcome label: nothing changes";
    // A failed change must leave the font whole, with no new charset or face already set.
    EXPECT_EQ(form.label.GetFont(), forms::Font{});

    // Now the label's text equals the welcome text, so the same failing size switches the base
    // from 800 to 100 and the charset to 1.
    installer::Globals.WelcomeLabelText = "Welcome";
    installer::ApplyLanguageFont(form.label, 30000);
    EXPECT_EQ(installer::Globals.LanguageBase, 100);
    EXPECT_EQ(form.label.GetFont().Charset, 1);
    EXPECT_EQ(form.label.GetFont().Name, "MS Sans Serif");

    // The form itself takes the language's font too.
    installer::Globals.LanguageBase = 1100;
    installer::ApplyLanguageFont(form, 0);
    EXPECT_EQ(form.GetFont().Charset, 134);
    form.Unload();
}

}  // namespace
