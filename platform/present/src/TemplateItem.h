#pragma once
// A control of a dialog template that the presenter builds (message boxes, file
// choosers): visible child, position and size in dialog units.

#include <string>

#include "win32/Resources.h"

namespace present {

win32::DialogItemTemplate TemplateItem(const std::string& cls, const std::string& text, int id, DWORD style, int x, int y,
                                       int cx, int cy);

}  // namespace present
