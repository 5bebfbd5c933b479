#pragma once
// Writes hand-made DEFLATE streams: bits from the least significant end, Huffman
// codes from their most significant bit, as RFC 1951 orders them.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace installer::ui::test {

class BitWriter {
public:
    void Bits(std::uint32_t value, int n) {
        for (int i = 0; i < n; ++i) Bit((value >> i) & 1);
    }
    void Code(std::uint32_t code, int n) {
        for (int i = n - 1; i >= 0; --i) Bit((code >> i) & 1);
    }
    // A symbol of the fixed literal/length code.
    void FixedSymbol(int symbol) {
        if (symbol < 144)
            Code(0x30 + symbol, 8);
        else if (symbol < 256)
            Code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            Code(symbol - 256, 7);
        else
            Code(0xC0 + symbol - 280, 8);
    }
    // A match in the fixed code: length 3 to 258, distance 1 to 32768.
    void FixedMatch(std::uint32_t length, std::uint32_t distance) {
        static constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
        int symbol = 28;
        while (kLengthBase[symbol] > length) --symbol;
        const int lengthExtra = symbol < 8 || symbol == 28 ? 0 : (symbol - 4) / 4;
        FixedSymbol(257 + symbol);
        Bits(length - kLengthBase[symbol], lengthExtra);
        // Distance codes come in pairs of one size, from 4 on: code 2k+4 and
        // 2k+5 have k+1 extra bits.
        std::uint32_t code = 0, base = 1;
        int extra = 0;
        for (std::uint32_t next = 1; next <= distance; ++code) {
            base = next;
            extra = code < 4 ? 0 : static_cast<int>(code - 2) / 2;
            next = base + (1u << extra);
        }
        Code(code - 1, 5);
        Bits(distance - base, extra);
    }
    void AlignToByte() {
        while (used_ != 0) Bit(0);
    }
    void Byte(std::uint8_t b) {
        AlignToByte();
        bytes_.push_back(b);
    }
    void ByteList(std::initializer_list<std::uint8_t> bytes) {
        for (std::uint8_t b : bytes) Byte(b);
    }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    void Bit(std::uint32_t b) {
        if (used_ == 0) bytes_.push_back(0);
        bytes_.back() |= static_cast<std::uint8_t>(b << used_);
        used_ = (used_ + 1) % 8;
    }
    std::vector<std::uint8_t> bytes_;
    int used_ = 0;
};

// A zlib stream whose dynamic block's code lengths begin with a repeat (16): the
// inflater's tree error.
inline std::vector<std::uint8_t> ZlibStreamWithTreeError() {
    BitWriter w;
    w.ByteList({0x78, 0x9C});
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(0, 10);  // HLIT, HDIST
    w.Bits(15, 4);  // HCLEN: all 19 follow; symbols 0 and 16 get one bit each
    for (int s : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15})
        w.Bits(s == 16 || s == 0 ? 1 : 0, 3);
    w.Code(1, 1);
    w.Bits(0, 2);
    return w.Bytes();
}

}  // namespace installer::ui::test
