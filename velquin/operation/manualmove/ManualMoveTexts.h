#pragma once
// The Manual Move page's and its dialogs' entries of ManualMoveTexts, by role, and
// their lookup in the current language.

#include "velquin/operation/shared/AxisUnits.h"

#include <string>
#include <string_view>

enum ManualMoveText : int {
    kMmTextPositioningGroup = 0,  // entries 0..14 label the page's controls in order
    kMmTextSetZero = 14,
    kMmTextJoystickGroup = 15,
    kMmTextAnyKeyActive = 16,
    kMmTextContinuous = 17,
    kMmTextSteps = 18,
    kMmTextCalSequence = 19,
    kMmTextRmSequence = 20,
    kMmTextOk = 21,
    kMmTextCancel = 22,
    kMmTextHomePosition = 25,
    kMmTextVelocityWarningCaption = 26,
    kMmTextVelocityTooHigh = 27,
    kMmTextReduceQuestion = 28,
    kMmTextMeasuringResult = 29,
    kMmTextSavePitchQuestion = 30,
    kMmTextPitchAborted = 31,
    kMmTextExtModeUnavailable = 32,
    kMmTextUseSpecialVelAccel = 33,
};

// The entry in the current language, as the window shows it.
std::string ManualMoveTextOf(ManualMoveText entry);

// The refusal of a target field that holds no number, in the current language: which
// axis's field, what it holds, and that nothing was moved or set. Its caption is the
// page's name.
std::string TargetNotANumberText(char axis, std::string_view typed);
std::string TargetRefusalCaption();
