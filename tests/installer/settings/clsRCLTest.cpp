/*
 * Pins down the clsRCL cipher from single strings up to whole files. RCL2 converts text from an
 * input form to bytes, runs the cipher over them and writes the result in an output form; the same
 * call with the forms swapped restores the text. Line and file methods build on this, storing each
 * line as Base64 below a marker line. Conversions that cannot be done give an empty optional,
 * which differs from an optional holding an empty string.
 */
#include "installer/settings/clsRCL.h"

#include <gtest/gtest.h>

#include "TestFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "installer/settings/SettingsText.h"

namespace {

using installer::clsRCL;
using installer::kFormBase64;
using installer::kFormHex;
using installer::kFormPlain;

const std::string kKey = "plinvarotsumek";

// The defaults for key, seed and data give the same result as EncipherLine, as the known answer
// test shows, so tests can mix both and vary one argument at a time.
std::optional<std::string> Rcl(const clsRCL& c, std::string_view text, int in, int out, std::string_view key = kKey,
                               std::uint8_t seed = 3, std::uint8_t data = 2, bool remove = true) {
    return c.RCL2(text, key, seed, data, in, out, remove);
}

// Round trips would still pass if the generator changed in both directions alike, but existing
// enciphered files would no longer open. Fixed outputs catch that: 12 characters give 16 in Base64
// and 24 hex digits, and both stand for the same bytes, starting with 0x50 0xDB.
TEST(clsRCL, KnownAnswerPinsTheGeneratorAndConstants) {
    const clsRCL c;
    EXPECT_EQ(Rcl(c, "NAME:Velquin", kFormPlain, kFormBase64), "UNuHhS8niIeJi7qA");
    EXPECT_EQ(Rcl(c, "NAME:Velquin", kFormPlain, kFormHex), "50DB87852F278887898BBA80");
    EXPECT_EQ(c.EncipherLine("NAME:Velquin"), "UNuHhS8niIeJi7qA");
}

TEST(clsRCL, RoundTripThroughEveryTextForm) {
    const clsRCL c;
    // Windows-1252 text with bytes above 127 and a NUL inside.
    const std::string plain = std::string(
                                  "Gr\xFC\xDF"
                                  "e, caf\xE9 \x80 ") +
                              '\0' + "<INSTALL> 100%";
    struct Case {
        int via;
        const char* name;
    };
    for (const Case& k : {Case{kFormHex, "hex"}, Case{kFormBase64, "Base64"}, Case{kFormPlain, "plain"}}) {
        SCOPED_TRACE(k.name);
        const auto enciphered = Rcl(c, plain, kFormPlain, k.via);
        ASSERT_TRUE(enciphered);
        EXPECT_NE(*enciphered, plain);
        // Nothing tells RCL2 to decipher: applying it again with equal key, seed and data undoes
        // the first pass.
        EXPECT_EQ(Rcl(c, *enciphered, k.via, kFormPlain), plain);
    }
    // Across forms: what goes in as hex may come back as Base64 of the same bytes.
    const auto hex = Rcl(c, plain, kFormPlain, kFormHex);
    // This second pass deciphers, so the Base64 holds the plain bytes and DeodeB alone brings the
    // text back.
    const auto base64 = Rcl(c, *hex, kFormHex, kFormBase64);
    ASSERT_TRUE(base64);
    const auto bytes = c.DeodeB(*base64, false);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), plain);
}

// Base64 rounds up to whole groups of three bytes, so 4 bytes take 4 * ((4 + 2) / 3) = 8
// characters, while hex takes two digits a byte.
TEST(clsRCL, OutputLengthsFollowTheForm) {
    const clsRCL c;
    for (std::size_t n : {1u, 2u, 3u, 4u, 5u, 6u, 100u}) {
        const std::string plain(n, 'x');
        EXPECT_EQ(Rcl(c, plain, kFormPlain, kFormBase64)->size(), 4 * ((n + 2) / 3)) << n;
        EXPECT_EQ(Rcl(c, plain, kFormPlain, kFormHex)->size(), 2 * n) << n;
    }
}

// Empty text returns an empty string before the forms matter, even for the unknown form 9. A seed
// or data of 0 acts as 1. An unknown output form gives an empty string, whereas an unknown input
// form fails.
TEST(clsRCL, ArgumentEquivalences) {
    const clsRCL c;
    EXPECT_EQ(Rcl(c, "", kFormPlain, kFormBase64), "");
    EXPECT_EQ(Rcl(c, "", 9, 9), "");
    EXPECT_EQ(Rcl(c, "abc", kFormPlain, kFormHex, ""), Rcl(c, "abc", kFormPlain, kFormHex, std::string(1, '\0')));
    EXPECT_EQ(Rcl(c, "abc", kFormPlain, kFormHex, kKey, 0, 2), Rcl(c, "abc", kFormPlain, kFormHex, kKey, 1, 2));
    EXPECT_EQ(Rcl(c, "abc", kFormPlain, kFormHex, kKey, 3, 0), Rcl(c, "abc", kFormPlain, kFormHex, kKey, 3, 1));
    EXPECT_EQ(Rcl(c, "abc", kFormPlain, 7), "");
}

// The cipher has no check of its own: a key differing in the case of one letter, or another seed
// or data, yields 13 wrong bytes and no error. Callers have to recognise bad text themselves.
TEST(clsRCL, WrongKeyOrCountsGiveOtherBytesWithoutFailure) {
    const clsRCL c;
    const auto enciphered = *Rcl(c, "KEEPLOGFILE:1", kFormPlain, kFormBase64);
    for (auto wrong : {Rcl(c, enciphered, kFormBase64, kFormPlain, "plinvarotsumeK"),
                       Rcl(c, enciphered, kFormBase64, kFormPlain, kKey, 4, 2),
                       Rcl(c, enciphered, kFormBase64, kFormPlain, kKey, 3, 3)}) {
        ASSERT_TRUE(wrong);
        EXPECT_NE(*wrong, "KEEPLOGFILE:1");
        EXPECT_EQ(wrong->size(), 13u);
    }
}

TEST(clsRCL, OneCipherGivesWhatFreshOnesGiveForEveryKeyCountAndLength) {
    // Texts of one length under other keys and counts, in turns: each answer must be
    // the one a cipher that has seen nothing before gives.
    struct Case {
        std::string text;
        std::string key;
        std::uint8_t seed;
        std::uint8_t data;
    };
    // Neighbouring rows change little at a time, such as only the text, the key, the seed or the
    // length. The last row repeats the first after all the others have run.
    const Case cases[] = {
        {"NAME:Velquin", kKey, 3, 2},
        {"KEEPLOG:1234", kKey, 3, 2},
        {"NAME:Velquin", "plinvarotsumeK", 3, 2},
        {"NAME:Velquin", kKey, 4, 2},
        {"NAME:Velquin", kKey, 3, 3},
        {"NAME:Velquin", "", 3, 2},
        {"NAME:Velquin", std::string(1, '\0'), 3, 2},
        {"NAME:Velqui", kKey, 3, 2},
        {"NAME:Velquin", kKey, 0, 0},
        {"NAME:Velquin", kKey, 3, 2},
    };
    // One instance serves all rows, so anything it kept from an earlier call and reused for the
    // wrong key, seed, data or length would show as a difference from the fresh instance.
    const clsRCL shared;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text + " / " + k.key + " / " + std::to_string(k.seed) + " / " + std::to_string(k.data));
        const auto expected = Rcl(clsRCL(), k.text, kFormPlain, kFormHex, k.key, k.seed, k.data);
        EXPECT_EQ(Rcl(shared, k.text, kFormPlain, kFormHex, k.key, k.seed, k.data), expected);
        EXPECT_EQ(Rcl(shared, *expected, kFormHex, kFormPlain, k.key, k.seed, k.data), k.text);
    }
}

TEST(clsRCL, InputsThatDoNotDecodeFail) {
    const clsRCL c;
    struct Case {
        std::string text;
        int form;
        bool remove;
    };
    // With remove set, characters outside the form are dropped before decoding. "50 DB" keeps its
    // blank without it and so counts five characters, and "zz" has nothing left with it. Padding
    // counts only at the end and for at most two characters.
    const Case cases[] = {
        {"UNuHhS8niIeJi7q", kFormBase64, true},  // 15 characters
        {"UNu", kFormBase64, false},
        {"UN==hS8n", kFormBase64, false},  // padding inside
        {"UNuH=S8n", kFormBase64, true},
        {"U===", kFormBase64, true},
        {"UNu!hS8n", kFormBase64, false},  // a character outside the alphabet
        {"====", kFormBase64, true},       // no bytes
        {"50DB8", kFormHex, true},         // odd number of digits
        {"50 DB", kFormHex, false},        // odd once the blank counts
        {"zz", kFormHex, true},            // no digits left
        {"abc", 4, true},                  // unknown input form
    };
    for (const auto& k : cases) EXPECT_FALSE(Rcl(c, k.text, k.form, kFormPlain, kKey, 3, 2, k.remove)) << k.text;
}

// Relies on remove being true by default in Rcl; blanks, tabs, line ends and dashes between the
// digits then do no harm.
TEST(clsRCL, RemovingInvalidCharactersAcceptsSpreadOutInput) {
    const clsRCL c;
    EXPECT_EQ(Rcl(c, " UNuH hS8n\r\niIeJ\ti7qA ", kFormBase64, kFormPlain), "NAME:Velquin");
    EXPECT_EQ(Rcl(c, "50-DB-87-85-2F-27-88-87-89-8B-BA-80", kFormHex, kFormPlain), "NAME:Velquin");
}

// The last vector covers bytes above 127 and the end of the alphabet: FF FE FD splits into the
// six-bit values 63, 63, 59 and 61, which are written as "//79".
TEST(clsRCL, Base64MatchesTheStandardVectors) {
    const clsRCL c;
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE\xFD", "//79"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(c.EnodeB({plain.begin(), plain.end()}), encoded);
        const auto decoded = c.DeodeB(encoded, false);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
    }
}

TEST(clsRCL, DecFullArrToArrDeciphersFromLineTwo) {
    const clsRCL c;
    std::vector<std::string> lines{"",
                                   c.Settings().EncipheredFileMarker,
                                   *c.EncipherLine("<PROGRAMINFO>"),
                                   "",
                                   "not Base64!",
                                   *c.EncipherLine("</PROGRAMINFO>")};
    // A first argument of 0 means the text is not enciphered, and nothing may change, not even the
    // marker line.
    auto untouched = lines;
    c.DecFullArrToArr(0, untouched, 5);
    EXPECT_EQ(untouched, lines);

    c.DecFullArrToArr(1, lines, 5);
    EXPECT_EQ(lines, (std::vector<std::string>{"", "", "<PROGRAMINFO>", "", "not Base64!", "</PROGRAMINFO>"}));

    std::vector<std::string> single{"", "anything"};
    c.DecFullArrToArr(1, single, 1);
    EXPECT_EQ(single[1], "");
}

class CipherFile : public ::testing::Test {
protected:
    void Write(const std::string& text) { fenlo_test::WriteFileBytes(file_, text); }
    std::string Read() { return fenlo_test::ReadFileBytes(file_); }

    // Must stay above file_, whose initializer uses it: members are initialized in the order of
    // their declaration.
    fenlo_test::TemporaryFolder dir_{"clsrcl"};
    std::filesystem::path file_ = dir_ / "Qormset.dat";
};

TEST_F(CipherFile, EncFullFileAndDecFullFileRestoreTheFile) {
    const clsRCL c;
    const std::string plain = "<PROGRAMINFO>\r\nNAME:Velquin\r\n\r\n</PROGRAMINFO>\r\n";
    Write(plain);
    ASSERT_TRUE(c.EncFullFile(file_));
    const auto enciphered = installer::SplitLines(Read());
    // Four plain lines and the marker in front of them.
    ASSERT_EQ(enciphered.size(), 5u);
    EXPECT_EQ(enciphered[0], c.Settings().EncipheredFileMarker);
    // Equal to the known answer for this text alone, so each line is enciphered from a fresh start
    // and not as a continuation of the line before.
    EXPECT_EQ(enciphered[2], "UNuHhS8niIeJi7qA");
    EXPECT_EQ(enciphered[3], "");  // empty lines stay empty
    ASSERT_TRUE(c.DecFullFile(file_));
    // Deciphering also has to take the marker line away and write CR LF line ends again.
    EXPECT_EQ(Read(), plain);
}

// The limit of 8000 lines applies to the enciphered file, marker included, so a plain file may
// have 7999 at most.
TEST_F(CipherFile, RefusesFilesTheInstallerCouldNotLoad) {
    const clsRCL c;
    std::string text;
    for (int i = 0; i < 7999; ++i) text += "x\r\n";
    Write(text);
    ASSERT_TRUE(c.EncFullFile(file_));  // 7999 lines and the marker: exactly the limit
    EXPECT_EQ(installer::SplitLines(Read()).size(), 8000u);

    // 8000 plain lines would make 8001 with the marker. The refusal has to come before anything is
    // written, or the file would be damaged.
    Write(text + "x\r\n");
    EXPECT_FALSE(c.EncFullFile(file_));
    EXPECT_EQ(Read(), text + "x\r\n");  // left as it was
    EXPECT_FALSE(c.EncFullFile(dir_ / "missing.dat"));
}

}  // namespace
