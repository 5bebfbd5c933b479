#include "velquin/page/DialogNumbers.h"

#include "velquin/texts/NumberHelpers.h"

namespace {

constexpr int kNumberTextLength = 31;  // what GetDlgItemDouble reads of a control
constexpr int kKeepZeros = -1;         // FormatNumber: no trimming

}  // namespace

void SetDoubleText(CWnd* window, double value, int decimals, int stripZeros) {
    if (!window || !window->m_hWnd) return;
    window->SetWindowText(FormatNumber(value, decimals, stripZeros ? 0 : kKeepZeros).c_str());
}

double GetDlgItemDouble(const CWnd& dialog, int id) {
    char text[kNumberTextLength + 1] = {};
    if (!dialog.m_hWnd) return 0.0;
    ::GetDlgItemText(dialog.m_hWnd, id, text, sizeof text);
    return ParseNumber(text);
}
