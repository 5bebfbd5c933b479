/*
 * Computes where a simulated axis stands at a given time from one stored move, without stepping.
 * MoveTo and Run fix the start, end, speed and end time, and StagePosition evaluates the trapezoid
 * between them. Stage positions run from 0 to travel_; origin_ shifts them to the caller's
 * coordinates.
 */
#include "fenlo/Axis.h"

#include <algorithm>
#include <cmath>

namespace fenlo::sim {
namespace {

constexpr double kSwitchBand = 1e-6;  // how close to a switch counts as on it

// Distance covered after t seconds of a trapezoid move over distance d.
double Covered(double d, double v, double a, double t) {
    // With d = 10, v = 5, a = 10 the ramp takes 0.5 s and covers 1.25, leaving 1.5 s of cruise.
    // When d is too short to reach v, the square root wins and the cruise is zero.
    const double t_acc = std::min(v / a, std::sqrt(d / a));
    const double v_top = a * t_acc;
    const double d_acc = 0.5 * a * t_acc * t_acc;
    const double t_cruise = (d - 2 * d_acc) / v_top;
    if (t <= t_acc) return 0.5 * a * t * t;
    if (t <= t_acc + t_cruise) return d_acc + v_top * (t - t_acc);
    const double t_dec = std::min(t - t_acc - t_cruise, t_acc);
    return std::min(d, d_acc + v_top * t_cruise + v_top * t_dec - 0.5 * a * t_dec * t_dec);
}

double Duration(double d, double v, double a) {
    const double t_acc = std::min(v / a, std::sqrt(d / a));
    const double v_top = a * t_acc;
    return 2 * t_acc + (d - v_top * t_acc) / v_top;
}

}  // namespace

Axis::Axis(double travel) : travel_(travel), origin_(travel / 2), from_(travel / 2), to_(travel / 2) {}

double Axis::StagePosition(std::int64_t now_us) const {
    if (now_us >= end_us_ || speed_ <= 0) return to_;
    if (now_us <= start_us_) return from_;
    const double d = std::abs(to_ - from_);
    const double done = Covered(d, speed_, accel_, (now_us - start_us_) / 1e6);
    return from_ + (to_ > from_ ? done : -done);
}

double Axis::Position(std::int64_t now_us) const { return StagePosition(now_us) - origin_; }

double Axis::Velocity(std::int64_t now_us) const {
    if (!Moving(now_us)) return 0.0;
    const double dt = 0.001;
    const std::int64_t later = now_us + 1000;
    return (StagePosition(later) - StagePosition(now_us)) / dt;
}

// Renames the current place without moving: at stage position 50, setting 10 makes origin_ 40.
void Axis::SetPosition(std::int64_t now_us, double position) {
    Stop(now_us);
    origin_ = StagePosition(now_us) - position;
}

void Axis::MoveTo(std::int64_t now_us, double target, double speed, double accel) {
    const double here = StagePosition(now_us);
    from_ = here;
    // A target beyond the travel is silently shortened to its end.
    to_ = std::clamp(target + origin_, 0.0, travel_);
    start_us_ = now_us;
    speed_ = std::max(speed, 1e-6);
    accel_ = std::max(accel, 1e-6);
    const double d = std::abs(to_ - from_);
    // Without the zero-distance case Duration would divide 0 by 0.
    end_us_ = d <= 0 ? now_us : now_us + std::llround(Duration(d, speed_, accel_) * 1e6);
}

void Axis::Run(std::int64_t now_us, double speed, double accel) {
    if (speed == 0) {
        Stop(now_us);
        return;
    }
    MoveTo(now_us, (speed > 0 ? travel_ : 0.0) - origin_, std::abs(speed), accel);
}

void Axis::Stop(std::int64_t now_us) {
    // Read first, because the fields changed below determine it.
    const double here = StagePosition(now_us);
    from_ = to_ = here;
    speed_ = 0.0;
    end_us_ = std::min(end_us_, now_us);
}

bool Axis::AtLowerSwitch(std::int64_t now_us) const { return StagePosition(now_us) <= kSwitchBand; }

bool Axis::AtUpperSwitch(std::int64_t now_us) const { return StagePosition(now_us) >= travel_ - kSwitchBand; }

}  // namespace fenlo::sim
