// libFuzzer target: the settings cipher's text forms. Input: a first byte choosing
// the forms and flags, then any text. Checks: Base64 and hexadecimal texts that
// decode give bytes that encode and decode to themselves, a Base64 text without
// removed characters gives three bytes for every four characters (blanks at either
// end aside) less its padding;
// the input's bytes enciphered into the hexadecimal or Base64 form and deciphered
// from it come back whole, and a line enciphered and deciphered with the
// installer's settings is the line again.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer/common/VbText.h"
#include "installer/settings/clsRCL.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "cipher text: %s\n", what);
        std::abort();
    }
}

const installer::clsRCL& Cipher() {
    static const installer::clsRCL cipher;
    return cipher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t choice = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool removeInvalid = choice & 1;
    const installer::clsRCL& cipher = Cipher();

    if (const auto bytes = cipher.DeodeB(text, removeInvalid)) {
        Check(cipher.DeodeB(cipher.EnodeB(*bytes), false) == *bytes, "decoded Base64 does not encode back");
        if (!removeInvalid) {
            const std::string trimmed = installer::Trim(text);
            const std::size_t padding = trimmed.ends_with("==") ? 2 : trimmed.ends_with("=") ? 1 : 0;
            Check(bytes->size() == trimmed.size() / 4 * 3 - padding, "Base64 decoded into the wrong number of bytes");
        }
    }
    const std::vector<std::uint8_t> raw(text.begin(), text.end());
    Check(cipher.DeodeB(cipher.EnodeB(raw), false) == raw, "bytes do not come back from Base64");

    // Hexadecimal in, plain out: whatever decodes enciphers back to the same bytes.
    const std::string password = "pw" + std::to_string(choice >> 4);
    const std::uint8_t seedPasses = 1 + (choice >> 1) % 3;
    const std::uint8_t dataPasses = 1 + (choice >> 3) % 2;
    if (const auto plain = cipher.RCL2(text, password, seedPasses, dataPasses, installer::kFormHex,
                                       installer::kFormPlain, removeInvalid)) {
        const auto hex =
            cipher.RCL2(*plain, password, seedPasses, dataPasses, installer::kFormPlain, installer::kFormHex, false);
        Check(hex.has_value(), "a deciphered text does not encipher");
        const auto again =
            cipher.RCL2(*hex, password, seedPasses, dataPasses, installer::kFormHex, installer::kFormPlain, false);
        Check(again == plain, "a hexadecimal round trip changed the text");
    }

    if (text.empty()) return 0;
    for (const std::int32_t form : {installer::kFormHex, installer::kFormBase64}) {
        const auto coded =
            cipher.RCL2(text, password, seedPasses, dataPasses, installer::kFormPlain, form, removeInvalid);
        Check(coded.has_value(), "a text does not encipher");
        const auto back = cipher.RCL2(*coded, password, seedPasses, dataPasses, form, installer::kFormPlain, false);
        Check(back == text, "deciphering did not give the text back");
    }
    const auto line = cipher.EncipherLine(text);
    Check(line.has_value() && cipher.DecipherLine(*line) == text, "a definition line did not come back");
    (void)cipher.DecipherLine(text);
    return 0;
}
