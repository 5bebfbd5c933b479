// The wizard's progress displays: the themed bar with its percentage, or the
// owner-drawn bar in picProgress(0) that runs back and forth; the taskbar button
// follows either.
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "forms/DoEvents.h"
#include "installer/common/InstallerGlobals.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/SetupSettings.h"
#include "installer/ui/FormLooks.h"
#include "installer/ui/Wizard1.h"
#include "win32/SystemMetrics.h"

namespace installer {

namespace {

// Shows the install's progress in one of two bars. CreateProgressBars has to run before
// UpdateProgBar, which moves the bar in use by one step a call and copies its value to the taskbar
// button where the system can show it. The themed bar fills up and stops; the owner-drawn bar
// turns at its ends, with its signed step kept as text in Tag.
constexpr long kThemedStep = 5;
constexpr long kButtonFace = static_cast<long>(0x8000000F);  // system colours
constexpr long kHighlight = static_cast<long>(0x8000000D);

// Windows 6.1, which is Windows 7, is the first with progress on taskbar buttons.
bool TaskbarShowsProgress() {
    const auto& os = OsInfo;
    return Setup.SHOWTASKPROGRESSBAR && (os.OsMajorVersion > 6 || (os.OsMajorVersion == 6 && os.OsMinorVersion >= 1));
}

}  // namespace

void Wizard1Form::CreateProgressBars() {
    themedBar_ = std::make_unique<ui::ctlProgressBar>(NewProgressBar.hWnd());
    themedBar_->SetAppearance(1);
    themedBar_->SetScrolling(1);
    if (!Setup.SHOWPROGRESSBAR || UsesThemedBar()) return;
    ownerDrawnBar_ = std::make_unique<ui::cProgressBar>();
    ui::cProgressBar& bar = *ownerDrawnBar_;
    bar.SetDrawObject(&picProgress0);
    bar.SetMin(0);
    bar.SetMax(100);
    bar.Tag = "5";
    bar.SetShowText(true);
    bar.SetXpStyle(true);
    bar.SetBackColor(kButtonFace);
    bar.SetBarColor(kHighlight);
}

void Wizard1Form::UpdateProgBar() {
    if (UsesThemedBar()) {
        ui::ctlProgressBar& bar = *themedBar_;
        // With a maximum of 100, a value of 95 still moves to 100; from there the bar stays put.
        if (bar.Max() >= bar.Value() + kThemedStep) {
            bar.SetValue(bar.Value() + kThemedStep);
            lblNewProgPercent.SetCaption(std::to_string(bar.Value()) + "%");
            if (taskbar_ && TaskbarShowsProgress()) taskbar_->SetProgressValue(hWnd(), bar.Value(), bar.Max());
        }
    } else if (ownerDrawnBar_) {
        ui::cProgressBar& bar = *ownerDrawnBar_;
        long step = std::atol(bar.Tag.c_str());
        bar.SetValue(bar.Value() + step);
        bar.SetText(std::to_string(std::lround(bar.Percent())) + "%");
        // At 100 the step becomes -5, so the next call shows 95; at 0 it becomes 5 again.
        if (bar.Value() >= bar.Max()) step = -std::labs(step);
        if (bar.Value() <= 0) step = std::labs(step);
        bar.Tag = std::to_string(step);
        if (taskbar_ && TaskbarShowsProgress()) taskbar_->SetProgressValue(hWnd(), bar.Value(), bar.Max());
    }
    forms::DoEvents();
}

// With true, only the taskbar state is cleared and the bars keep their value, so a full bar stays
// in view at the end. State 0 means no progress.
void Wizard1Form::ResetProgBar(bool resetatend) {
    if (!resetatend) {
        if (themedBar_) themedBar_->SetValue(0);
        lblNewProgPercent.SetCaption("0%");
        if (ownerDrawnBar_) {
            ownerDrawnBar_->SetValue(0);
            ownerDrawnBar_->SetText("0%");
        }
    }
    if (taskbar_ && TaskbarShowsProgress()) taskbar_->SetProgressState(hWnd(), 0);
}

std::string Wizard1Form::InstallingTitle() const {
    const std::string wait = UiText(UI_TEXT_PLEASE_WAIT);
    // The wait text loses its first two characters; a text of two or fewer leaves the second line
    // empty.
    return UiText(UI_TEXT_INSTALLING) + " " + Setup.NAME + "\r\n" + (wait.size() > 2 ? wait.substr(2) : std::string());
}

// Calls belong in pairs: true saves which bars were visible and hides them, false shows just those
// again. Outside English both calls do nothing.
void Wizard1Form::ShowRestorePointTitle(bool making) {
    if (ui::LanguageBaseInUse() != 100) return;
    forms::Control* bars[] = {&picProgress0, &NewProgressBar, &lblNewProgPercent};
    if (making) {
        lblMainTitle.SetCaption("Please wait...\r\nCreating a restore point.");
        for (std::size_t i = 0; i < std::size(bars); ++i) {
            barsShownBeforeRestorePoint_[i] = bars[i]->Visible();
            bars[i]->SetVisible(false);
        }
    } else {
        lblMainTitle.SetCaption(InstallingTitle());
        for (std::size_t i = 0; i < std::size(bars); ++i)
            if (barsShownBeforeRestorePoint_[i]) bars[i]->SetVisible(true);
    }
    forms::DoEvents();
}

}  // namespace installer
