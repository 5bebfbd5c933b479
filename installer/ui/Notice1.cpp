#include "installer/ui/Notice1.h"

#include "forms/Controls.h"
#include "forms/Form.h"
#include "installer/common/UiTexts.h"
#include "installer/common/InstallFormState.h"

namespace installer::Notice1 {

namespace {

class Notice1Form : public forms::Form {
public:
    Notice1Form()
        : Form("Notice", 260, 104),
          message_(AddLabel("", 8, 8, 244, 68)),
          ok_(AddButton("OK", 105, 82, 50, 14, true)) {}

protected:
    void Form_Load() override {
        SetCaption(Install.TheCaptionFrmCapt.empty() ? UiText(UI_TEXT_NOTICE) : Install.TheCaptionFrmCapt);
        Install.TheCaptionFrmCapt.clear();
        message_.SetCaption(Install.TheCaptionLine);
    }
    void OnClick(forms::CommandButton&) override { Unload(); }

private:
    forms::Label& message_;
    forms::CommandButton& ok_;
};

}  // namespace

void Show() {
    static Notice1Form form;
    form.Show(forms::ShowMode::Modal);
}

void ShowText(const std::string& text) {
    Install.TheCaptionLine = text;
    Show();
}

}  // namespace installer::Notice1
