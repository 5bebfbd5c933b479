#pragma once
// The program keeps its texts as Windows-1252 bytes (tables, settings, controller
// replies); the screen and the file names of Linux speak UTF-8. The window layer's
// code-page conversion is the one place where the two meet.

#include "win32/CodePage1252.h"

using win32::Cp1252ToUtf8;
using win32::Utf8ToCp1252;
