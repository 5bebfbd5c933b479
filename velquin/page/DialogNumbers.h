#pragma once
// Numbers in controls: the window-bound half of the number helpers (NumberHelpers.h
// holds the text conversions).

#include "mfc/Afx.h"

#include <string>

// Sets the window's text to the value with |decimals| decimals; with stripZeros
// non-zero, trailing '0's after the point go, and then a trailing '.'.
// A null window is left alone.
void SetDoubleText(CWnd* window, double value, int decimals, int stripZeros);

// The number in control id of the dialog (its first 31 characters, a decimal comma
// accepted); 0.0 for an empty or non-numeric text or a missing control.
double GetDlgItemDouble(const CWnd& dialog, int id);

// The control's text, at most maxChars characters of it (number fields read 31);
// empty for a missing control.
std::string GetDlgItemShortText(const CWnd& dialog, int id, int maxChars = 31);
