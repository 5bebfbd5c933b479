/*
 * Sends the settings transfer's commands over the shared controller link and converts between
 * values and command text. Query and SendCommand fetch the link anew for each call and report
 * kEntryNotBound when there is none, so callers need no check of their own. The scan, trim and bit
 * helpers work on strings alone.
 */
#include "velquin/settings/TransferExchange.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "velquin/controller/ControllerLink.h"
#include "mfc/Afx.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/texts/TextTables.h"
#include "velquin/settings/ProgramSettings.h"

std::string Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The first vsnprintf only measures and uses up args, so the second one needs its own copy.
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A negative length, which is a formatting error, is treated as empty text.
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

int Query(const std::string& command, int replyLength, int timeoutMs, std::string& reply) {
    CControllerLink* link = Link.load();
    if (!link) return kEntryNotBound;
    LinkReply answer = link->Exchange(command, replyLength, std::chrono::milliseconds(timeoutMs));
    reply = std::move(answer.text);
    return answer.result;
}

int SendCommand(const std::string& command, int timeoutMs) {
    CControllerLink* link = Link.load();
    return link ? link->Exchange(command, kNoReply, std::chrono::milliseconds(timeoutMs)).result : kEntryNotBound;
}

// Scanning stops at the first mismatch, so "12 abc" with two conversions returns 1 and leaves v[1]
// untouched.
int ScanInts(const std::string& reply, int conversions, int* v) {
    const char* s = reply.c_str();
    switch (conversions) {
        case 1: return std::sscanf(s, "%d", &v[0]);
        case 2: return std::sscanf(s, "%d %d", &v[0], &v[1]);
        case 3: return std::sscanf(s, "%d %d %d", &v[0], &v[1], &v[2]);
        default: return std::sscanf(s, "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]);
    }
}

int ScanReals(const std::string& reply, int conversions, double* v) {
    const char* s = reply.c_str();
    switch (conversions) {
        case 1: return std::sscanf(s, "%lf", &v[0]);
        case 2: return std::sscanf(s, "%lf %lf", &v[0], &v[1]);
        case 3: return std::sscanf(s, "%lf %lf %lf", &v[0], &v[1], &v[2]);
        default: return std::sscanf(s, "%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]);
    }
}

// "2.5000000000" becomes "2.5" and "3.0000000000" becomes "3". The text must have a decimal point:
// "100" would become "1".
std::string TrimZeros(std::string text) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The lowest bit comes first: value 5 with length 4 gives "1010".
std::string BitString(int value, int length) {
    std::string bits(static_cast<std::size_t>(length), '0');
    // Bit 31, the sign, is left out; positions from 31 on stay '0'.
    for (int k = 0; k < length && k < 31; ++k)
        if (value >> k & 1) bits[static_cast<std::size_t>(k)] = '1';
    return bits;
}

std::optional<int> ParseBitString(const std::string& text, int length) {
    if (static_cast<int>(text.size()) < length) return std::nullopt;
    int value = 0;
    for (int k = 0; k < length; ++k) {
        const char c = text[static_cast<std::size_t>(k)];
        if (c != '0' && c != '1') return std::nullopt;
        // Characters from position 31 on must still be '0' or '1' but add nothing to the value.
        if (c == '1' && k < 31) value |= 1 << k;
    }
    return value;
}

int SaveInController(int replyLength) {
    std::string reply;
    const int result = Query("!save\r", replyLength, 4000, reply);
    if (CWnd* field = StatusField.load()) field->SetWindowText(reply.c_str());
    return result;
}

const char* UiText(const char* const* table, int count, int entry) {
    const int language = ProgramSettings.Language;
    const int row = language >= 0 && language < kLanguageCount ? language : kLanguageEnglish;
    // The table holds one language after another: with count 10, language 1 and entry 3 this is
    // index 13.
    return table[row * count + entry];
}
