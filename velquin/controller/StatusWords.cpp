/*
 * Packs per-axis replies into bit words and picks an image number for one axis out of such a word.
 * The packing and the picking share the bit layout, so a moved bit must change on both sides.
 */
#include "velquin/controller/StatusWords.h"

// Values 1, 0, -1 with n = 3 give 0x1, 0x20000 and 0x400000, together 0x420001; other values set
// no bit.
int AxisReportBits(const int (&values)[4], int n) {
    int word = 0;
    for (int axis = 0; axis < n && axis < 4; ++axis) {
        if (values[axis] == 1) word |= 0x1 << axis;
        if (values[axis] == 0) word |= 0x10000 << axis;
        if (values[axis] == -1) word |= 0x100000 << axis;
    }
    return word;
}

int LimitWordFromStatusLimit(const char* reply) {
    int word = 0;
    for (int axis = 0; axis < 4; ++axis) {
        if (reply[axis] == 'A') word |= 0x1 << (4 * axis);
        if (reply[4 + axis] == 'D') word |= 0x2 << (4 * axis);
    }
    return word;
}

int EncoderStateWord(int mask, const int (&referenced)[4], const int (&failing)[4]) {
    int word = 0;
    for (int axis = 0; axis < 4; ++axis) {
        const int bit = 1 << axis;
        if (!(mask & bit)) continue;
        // A masked axis gets exactly one of the two bits; the error bit comes on top.
        word |= referenced[axis] ? bit << 4 : bit;
        if (failing[axis]) word |= bit << 8;
    }
    return word;
}

int AxisStateBitmap(int axisState, int axis) {
    // Error 29 outranks everything else, then amplifiers off hides the axis bits.
    if (axisState & kAxisStateError29) return 247;
    if (!(axisState & kAxisStateAmplifiersOn)) return kAxisMarkOffBitmap;
    const auto has = [axisState](int bit) { return (axisState >> bit) & 1; };
    if (has(axis)) return has(12 + axis) ? 269 : has(8 + axis) ? 308 : 245;
    return has(16 + axis) ? 310 : has(20 + axis) ? 246 : kAxisMarkOffBitmap;
}

int LimitBarBitmap(int limitWord, int axis) {
    const int n = (limitWord >> (4 * axis)) & 15;
    switch (n & 3) {
        case 1: return (n & 4) ? 330 : 301;
        // The correction flag makes no difference here, only where the first limit is set.
        case 2: return 302;
        case 3: return (n & 4) ? 331 : 303;
        default: return kLimitBarClearBitmap;
    }
}

int EncoderMarkerBitmap(int encoderState, int axis) {
    const auto has = [encoderState](int bit) { return (encoderState >> bit) & 1; };
    // The pairs with the error bit must come first, as the plain tests below would match them too.
    if (has(axis) && has(8 + axis)) return 334;
    if (has(4 + axis) && has(8 + axis)) return 333;
    if (has(axis)) return 306;
    if (has(4 + axis)) return 305;
    return kEncoderMarkerEmptyBitmap;
}
