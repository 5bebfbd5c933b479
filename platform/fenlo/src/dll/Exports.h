#pragma once
// Shared helpers of the exported functions: the C boundary stays thin, each
// entry point one call into these.

#include <array>
#include <functional>
#include <string_view>

#include "Handles.h"
#include "LibraryErrors.h"
#include "fenlo/Controller.h"

#define FENLO_EXPORT extern "C" __attribute__((visibility("default")))

namespace fenlo::dll {

// f on the handle's controller, with the line held.
int WithController(VXID handle, const std::function<int(sim::Controller&)>& f);
// f on the handle's link and controller (for calls that read replies or wait).
int WithLink(VXID handle, const std::function<int(Link&, sim::Controller&)>& f);

// Parameter access by keyword: all four axes, one axis (1-4), or the controller.
int SetAxes(VXID handle, std::string_view keyword, const std::array<double, 4>& values);
int GetAxes(VXID handle, std::string_view keyword, double* x, double* y, double* z, double* a);
int GetAxesInt(VXID handle, std::string_view keyword, int* x, int* y, int* z, int* a);
int SetAxis(VXID handle, std::string_view keyword, int axis, double value, int index = 0);
int GetAxis(VXID handle, std::string_view keyword, int axis, double* value, int index = 0);
int SetValue(VXID handle, std::string_view keyword, double value);
int GetValue(VXID handle, std::string_view keyword, double* value);
int GetValueInt(VXID handle, std::string_view keyword, int* value);

// Copies text into a caller's buffer of capacity bytes (NUL included).
void CopyText(std::string_view text, char* buffer, int capacity);

}  // namespace fenlo::dll
