/*
 * Sends the read queries of a settings run, checks the replies and counts what goes wrong. The row
 * groups call the Ask methods; the integer and real variants end in one template that queries,
 * scans and hands the values over only when their number is right. Failures from there and from
 * library results meet in Fail, which writes the error line and raises the count. A failure does
 * not stop the pass: the caller gets false and decides.
 */
#include "velquin/settings/ReadPass.h"

#include "velquin/settings/ErrorProtocol.h"
#include "velquin/settings/TransferExchange.h"

void ReadPass::Fail(int axis, const std::string& text) {
    AddErrorLine(list, axis, text.c_str());
    ++errors;
}

bool ReadPass::Check(int result, const char* text, int axis) {
    if (result == 0) return true;
    Fail(axis, text);
    return false;
}

namespace {

template <class T, class Scan>
bool Ask(ReadPass& pass, const std::string& command, int length, int timeoutMs, int conversions, int count, T* values,
         int axis, const char* readError, const char* countError, Scan scan) {
    // Returns false after at most one error line; a null text suppresses the line and with it the
    // count in errors.
    std::string reply;
    if (Query(command, length, timeoutMs, reply) != 0) {
        if (readError) pass.Fail(axis, readError);
        return false;
    }
    // Scanning goes into this buffer first, so a refused reply never leaves values half filled. It
    // limits conversions to four; asking for more conversions than count is how surplus numbers
    // are noticed.
    T scanned[4] = {};
    if (scan(reply, conversions, scanned) != count) {
        if (countError) pass.Fail(axis, countError);
        return false;
    }
    for (int i = 0; i < count; ++i) values[i] = scanned[i];
    return true;
}

}  // namespace

bool ReadPass::AskInts(const std::string& command, int length, int timeoutMs, int conversions, int count, int* values,
                       int axis, const char* readError, const char* countError) {
    return Ask(*this, command, length, timeoutMs, conversions, count, values, axis, readError, countError, ScanInts);
}

bool ReadPass::AskReals(const std::string& command, int length, int timeoutMs, int conversions, int count,
                        double* values, int axis, const char* readError, const char* countError) {
    return Ask(*this, command, length, timeoutMs, conversions, count, values, axis, readError, countError, ScanReals);
}

bool ReadPass::AskInts(const std::string& command, int length, int timeoutMs, int conversions, int count, int* values,
                       int axis, const std::string& label) {
    // The joined texts are temporaries that live until the call has returned, so passing their
    // c_str() is valid.
    return AskInts(command, length, timeoutMs, conversions, count, values, axis, (label + " read error").c_str(),
                   (label + " number of arguments").c_str());
}

bool ReadPass::AskReals(const std::string& command, int length, int timeoutMs, int conversions, int count,
                        double* values, int axis, const std::string& label) {
    return AskReals(command, length, timeoutMs, conversions, count, values, axis, (label + " read error").c_str(),
                    (label + " number of arguments").c_str());
}

bool ReadPass::AskInt(const std::string& command, int length, int timeoutMs, int& value, int axis,
                      const std::string& label) {
    // Two conversions for one value: "5" is taken, "5 6" is refused.
    return AskInts(command, length, timeoutMs, 2, 1, &value, axis, label);
}
