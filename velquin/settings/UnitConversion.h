#pragma once
// Velocities and accelerations between the controller's terms and the program's,
// by the axis's display unit code (3 degrees, 4 revolutions, 9 never converted),
// gear and pitch.

// Vel, CalVel1/2, RmVel1/2, JoyVel.
double VelocityFromController(double v, int unitCode, double gear, double pitch);
double VelocityToController(double v, int unitCode, double gear, double pitch);
// Accel, StopAccel.
double AccelFromController(double v, int unitCode, double gear, double pitch);
double AccelToController(double v, int unitCode, double gear, double pitch);
// SecVel.
double SecVelFromController(double v, int unitCode);
double SecVelToController(double v, int unitCode);
