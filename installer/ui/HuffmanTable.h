#pragma once
// A canonical Huffman code (RFC 1951) as a lookup table: a primary table indexed
// by the next kPrimaryBits bits of the stream, and small second-level tables for
// the longer codes. Every index of a complete code set is filled, so a lookup
// never misses.
//
// Entry layout (32 bits), shaped so that the decoder drops a symbol and its
// extra bits with one shift:
//   bits 0-4   bits to drop at this level: code length plus the extra bits
//              that follow the symbol (for a link: the primary bits)
//   bits 8-11  code length at this level alone (for a link: its table's bits)
//   bits 12-15 EntryKind
//   bits 16-31 value: literal byte, length or distance base, code-length
//              symbol, or the link's offset into the table

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace installer::ui {

// A literal is told by one bit and the rare kinds by another, so the decoder
// tells each apart from the common ones with one test. Lengths and distances
// leave bits 12-13 clear: the entry shifted right by 8 has their code length
// in the six bits a shift reads, so the decoder needs no mask.
enum class EntryKind : std::uint8_t {
    Length = 0,    // value is the match length base
    Literal = 1,   // value is the byte
    Symbol = 2,    // code-length alphabet: value is the symbol
    Distance = 4,  // value is the distance base
    EndOfBlock = 8,
    Invalid = 10,  // a symbol that may be coded but never used (286, 287)
    Link = 12,     // second-level table at value, code length field gives its bits
};

constexpr std::uint32_t kEntryLiteralKind = 0x1000;
constexpr std::uint32_t kEntryRareKind = 0x8000;

// A leaf: what Build stores for a symbol, before its code length is added.
constexpr std::uint32_t MakeEntry(EntryKind kind, std::uint32_t value, std::uint32_t extraBits) {
    return (value << 16) | (static_cast<std::uint32_t>(kind) << 12) | extraBits;
}
constexpr std::uint32_t EntryDropBits(std::uint32_t e) { return e & 0x1F; }
constexpr std::uint32_t EntryCodeLength(std::uint32_t e) { return (e >> 8) & 0xF; }
constexpr std::uint32_t EntryExtra(std::uint32_t e) { return EntryDropBits(e) - EntryCodeLength(e); }
constexpr EntryKind EntryKindOf(std::uint32_t e) { return static_cast<EntryKind>((e >> 12) & 0xF); }
constexpr std::uint32_t EntryValue(std::uint32_t e) { return e >> 16; }
// Entries of a literal/length table only.
constexpr bool IsLiteralEntry(std::uint32_t e) { return (e & kEntryLiteralKind) != 0; }
// End of block, an unused symbol or a link.
constexpr bool IsRareEntry(std::uint32_t e) { return (e & kEntryRareKind) != 0; }

constexpr int kMaxCodeLength = 15;

class HuffmanTable {
public:
    // primaryBits: 1 to 15. The primary table has that many bits whatever the
    // longest code, so that a decoder may mask with a constant.
    explicit HuffmanTable(int primaryBits);

    // Builds the table from one code length per symbol; leaves[s] is the entry
    // of symbol s without its length. The code space must be filled exactly.
    // Returns 0, -1 for an over-subscribed set, or the remaining code space (> 0)
    // for an incomplete one (a set without any code leaves 1).
    [[nodiscard]] std::int32_t Build(std::span<const std::uint8_t> lengths, std::span<const std::uint32_t> leaves);

    [[nodiscard]] int PrimaryBits() const { return bits_; }
    [[nodiscard]] std::uint32_t PrimaryMask() const { return (1u << bits_) - 1; }
    [[nodiscard]] const std::uint32_t* Entries() const { return entries_.data(); }

private:
    int bits_;
    std::vector<std::uint32_t> entries_;
    // Work space of Build, kept to spare an allocation per block.
    std::vector<std::uint16_t> sorted_;
};

// The low n bits of code in reverse order: the order in which they arrive.
std::uint32_t ReverseBits(std::uint32_t code, int n);

}  // namespace installer::ui
