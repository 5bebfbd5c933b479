/*
 * Sends ?det once and derives both results from that reply, a failed exchange counting as 0.
 */
#include "velquin/settings/ReadAxisCount.h"

#include "velquin/controller/FeatureReplies.h"
#include "velquin/settings/TransferExchange.h"

int ReadAxisCount(int* flags) {
    std::string reply;
    const int value = Query("?det\r", 32, 500, reply) == 0 ? DetFromReply(reply) : 0;
    if (flags) *flags = value;
    return AxisCountFromDet(value);
}
