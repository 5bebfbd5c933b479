// The ETS transfer's three query forms: exactly so many numbers, or a bit field.
#include <cstdio>

#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/TransferExchange.h"

namespace {

constexpr int kReplyLength = 128;
constexpr int kBitFieldReplyLength = 32;
constexpr int kTimeoutMs = 150;
constexpr int kBitCount = 16;

}  // namespace

// The scan asks for up to four numbers whatever count is, so that surplus ones show: with count 1
// the reply "5 7" scans as 2 and fails. The array therefore needs room for four even when one is
// wanted.
int QueryIntegers(int count, const std::string& command, int values[4]) {
    for (int i = 0; i < 4; ++i) values[i] = 0;
    std::string reply;
    if (Query(command, kReplyLength, kTimeoutMs, reply) != 0) return 0;
    return ScanInts(reply, 4, values) == count ? 1 : 0;
}

int QueryReals(int count, const std::string& command, double values[4]) {
    for (int i = 0; i < 4; ++i) values[i] = 0.0;
    std::string reply;
    if (Query(command, kReplyLength, kTimeoutMs, reply) != 0) return 0;
    return ScanReals(reply, 4, values) == count ? 1 : 0;
}

int QueryBitField(const std::string& command, int& value) {
    value = 0;
    std::string reply;
    if (Query(command, kBitFieldReplyLength, kTimeoutMs, reply) != 0) return 0;
    char word[kBitFieldReplyLength + 1] = "";
    int extra = 0;
    // The width 32 fits the buffer with its terminator. A number after the word makes the result
    // 2, so "0101 3" is refused and value stays 0.
    if (std::sscanf(reply.c_str(), "%32s %d", word, &extra) != 1) return 0;
    const std::optional<int> bits = ParseBitString(word, kBitCount);
    if (!bits) return 0;
    value = *bits;
    return 1;
}
