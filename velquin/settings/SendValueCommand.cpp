/*
 * Turns a number into command text: 2.5 with 6 decimals goes out as 2.5 plus a carriage return.
 */
#include "velquin/settings/SendValueCommand.h"

#include "velquin/settings/TransferExchange.h"

int SendValueCommand(double value, const char* command, int decimals) {
    return SendCommand(TrimZeros(Format("%s %.*f", command, decimals, value)) + "\r", 150);
}
