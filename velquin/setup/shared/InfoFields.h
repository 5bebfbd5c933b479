#pragma once
// The Info page's controller fields: the Info read fills them, and a failed read of
// the controller information (the hand-input device's too) blanks them.

class CFenloThread;

// The twelve fields the worker fills from the controller.
inline constexpr int kInfoControllerFieldIds[] = {1003, 1010, 1004, 1005, 1011, 1012,
                                                  1006, 1008, 1007, 1009, 1013, 1015};

// "-" into the twelve fields, while the thread goes on and the controller is connected.
void ClearInfoFields(const CFenloThread& worker);
