#pragma once
// The inflater's fast loop over the symbols of one coded block: while enough
// input and output room remain that no symbol can reach either end, it decodes
// without any bounds check, several literals per refill of the bit buffer.

#include "HuffmanTable.h"
#include "InflateCursor.h"

namespace installer::ui {

// Primary table bits of the tables the fast loop is given: at most these.
constexpr int kLengthPrimaryBits = 11;
constexpr int kDistancePrimaryBits = 8;

enum class FastEnd {
    NearAnEnd,     // input or output room ran low: the careful loop goes on
    EndOfBlock,    // the block's end symbol was read
    BadReference,  // length symbol 286/287, or a distance before the output's start
};

// Decodes from cursor and leaves it after the last symbol taken whole.
FastEnd InflateFast(InflateCursor& cursor, const HuffmanTable& lengths, const HuffmanTable& distances);

}  // namespace installer::ui
