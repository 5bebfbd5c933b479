/*
 * Writes numbers to windows and reads them back; reading goes through one length-limited text
 * fetch before ParseNumber.
 */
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
    return ParseNumber(GetDlgItemShortText(dialog, id, kNumberTextLength));
}

std::string GetDlgItemShortText(const CWnd& dialog, int id, int maxChars) {
    if (!dialog.m_hWnd || maxChars <= 0) return {};
    // GetDlgItemText counts the terminating null in its size: 31 characters need 32 places.
    std::string text(static_cast<std::size_t>(maxChars) + 1, '\0');
    const int length = ::GetDlgItemText(dialog.m_hWnd, id, text.data(), maxChars + 1);
    // Drops the unused null padding; a missing control copies 0 characters and gives an empty
    // text.
    text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return text;
}
