#pragma once
// How the Axes page shows velocities and accelerations (UI-free).

// The velocity as shown: rounded to 3 decimals from 0.1 up, 4 from 0.01, 5 from
// 0.001, 6 from 0.0001; smaller and negative values unrounded.
double RoundVelocityForDisplay(double velocity);

// Decimals and minimum decimals of FormatNumber.
struct AccelFormat {
    int decimals;
    int minDecimals;
};
// Acceleration: below 0.1 four decimals (at least two), from 1000 none, else two.
AccelFormat AccelDisplayFormat(double accel);
// Emergency stop: below 0.1 four decimals, from 1000 none, else two; never trimmed.
AccelFormat StopAccelDisplayFormat(double stopAccel);
