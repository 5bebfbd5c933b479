#pragma once
// One simulated axis: a stage between two limit switches, moving in time.
//
// Mechanics are kept in stage coordinates (0 at the lower, calibration switch,
// travel at the upper, range switch); the controller's position is the stage
// coordinate minus an origin that calibration or a position setting moves.
// Moves follow a trapezoid profile; the position at any time is interpolated,
// and busy means "the move's end lies in the future".

#include <cstdint>

namespace fenlo::sim {

class Axis {
public:
    explicit Axis(double travel = 100.0);

    [[nodiscard]] double Position(std::int64_t now_us) const;  // controller coordinate
    [[nodiscard]] double StagePosition(std::int64_t now_us) const;
    [[nodiscard]] double Velocity(std::int64_t now_us) const;  // units/s, signed
    void SetPosition(std::int64_t now_us, double position);

    // Starts a move to target (controller coordinate) at speed units/s with
    // accel units/s². The stage stops at a switch on the way.
    void MoveTo(std::int64_t now_us, double target, double speed, double accel);
    // Runs at speed (signed, units/s) until stopped or at a switch.
    void Run(std::int64_t now_us, double speed, double accel);
    void Stop(std::int64_t now_us);

    [[nodiscard]] bool Moving(std::int64_t now_us) const { return now_us < end_us_; }
    [[nodiscard]] std::int64_t EndTime() const { return end_us_; }
    [[nodiscard]] bool AtLowerSwitch(std::int64_t now_us) const;
    [[nodiscard]] bool AtUpperSwitch(std::int64_t now_us) const;
    [[nodiscard]] double Travel() const { return travel_; }

private:
    double travel_;
    double origin_ = 0.0;  // stage coordinate of position 0
    // The current move, in stage coordinates.
    double from_ = 0.0;
    double to_ = 0.0;
    double speed_ = 0.0;  // the profile's top speed, > 0 while a move runs
    double accel_ = 1.0;
    std::int64_t start_us_ = 0;
    std::int64_t end_us_ = 0;
};

}  // namespace fenlo::sim
