#pragma once
// Sends "<command> <value>" with that many decimals, trailing zeros and then a
// trailing point removed, without reply (150 ms). Callers pass 6 to 16 decimals
// (with 0 an integer would lose its own zeros). Returns the library's result.
int SendValueCommand(double value, const char* command, int decimals);
