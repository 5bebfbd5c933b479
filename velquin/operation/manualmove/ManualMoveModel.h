#pragma once
// What the Manual Move page decides, as plain functions of the settings and the
// controller's state: which axes it offers, how a target move is sent, which
// limit-switch marks show and what a typed target means. The page reads its
// controls, asks these and applies the answers.

#include "velquin/controller/ControllerState.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

using AxisValues = std::array<double, kAxisCount>;

enum class MoveKind { Absolute, Relative };
enum class JoystickMode { Continuous, Steps };

// What decides which axes the page offers.
struct AxisOfferConditions {
    int AxisCount = kAxisCount;
    int ConfigZOnly = 0;
    JoystickMode Mode = JoystickMode::Continuous;
    int CurJoyKeys = 0;
    int AnyKey = 0;
    std::array<int, kAxisCount> Ena{};
    std::array<int, kAxisCount> Active{};
    std::array<int, kAxisCount> JoystickDir{};
};

// The conditions of the program now (ManualMoveSettings, AxisSettingsTable,
// ControllerState) for the joystick mode shown.
AxisOfferConditions CurrentAxisOfferConditions(JoystickMode mode);

struct AxisOffer {
    std::array<bool, kAxisCount> Usable{};        // the axis's arrows show their normal image
    std::array<bool, kAxisCount> EditsEnabled{};  // its target and joystick edits
    bool Diagonals = false;                       // the four X/Y diagonal arrows
};

AxisOffer OfferAxes(const AxisOfferConditions& conditions);

// Bit n for axis n when it exists and its box is checked; enabled or not.
int CheckedAxisMask(int axisCount, const std::array<bool, kAxisCount>& checked);

// How a target move for an axis mask is sent: X+Y, X+Y+Z and all four go out as one
// combined move of that many axes, every other mask as one single-axis call per
// axis in X..A order (none for mask 0).
struct MovePlan {
    int CombinedAxisCount = 0;  // 0: single-axis calls
    std::vector<int> SingleAxes;
};

MovePlan PlanMoves(int mask);

// A typed target: empty means 0.0; one number, optionally signed, with a decimal
// point or comma and an exponent, white space around it allowed. Anything else
// (letters, a second number, "inf", "nan") is no target: nullopt.
std::optional<double> ParseTarget(std::string_view text);

// The limit-switch bits the pad shows: bits 0..3 the lower, 8..11 the upper switch
// of X..A; those of a Z or A the controller lacks are cleared.
int VisibleSwitchBits(int bits, int axisCount);
