// The wizard's appearance steps and the taskbar's progress that are built later, one
// per line.
#include "installer/ui/Wizard1.h"
#include "installer/ui/Wizard1Pending.h"

namespace installer {

// clang-format off
void Wizard1Form::ApplyLargerLayouts() {}
void Wizard1Form::StartImageResize() {}
void Wizard1Form::MakeSureLocLabelFits() {}
forms::Picture Wizard1Form::Wizard2Image() { return {}; }
forms::Picture Wizard1Form::PictureFile(const std::string&) { return {}; }
void Wizard1Form::DrawStyledButtons() {}
void Wizard1Form::ClearNextHover() {}
void CreateTaskbarList() {}
void SetTaskbarProgress(long, long) {}
void ClearTaskbarProgress() {}
// clang-format on

}  // namespace installer
