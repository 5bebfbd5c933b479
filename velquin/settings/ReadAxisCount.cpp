#include "velquin/settings/ReadAxisCount.h"

#include "velquin/texts/NumberHelpers.h"
#include "velquin/settings/TransferExchange.h"

int ReadAxisCount(int* flags) {
    std::string reply;
    const int value = Query("?det\r", 32, 500, reply) == 0 ? ParseInteger(reply) : 0;
    if (flags) *flags = value;
    const int count = value >> 4 & 0xF;
    return count > 4 ? 0 : count;
}
