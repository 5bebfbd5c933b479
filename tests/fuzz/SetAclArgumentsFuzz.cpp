// libFuzzer target: the permissions helper's command-line reader. Input: the argument
// words, separated by NUL bytes. Checks: no crash; a refusal carries "parameters
// incorrect" (3) or "permissions invalid" (7); accepted options name an object and
// read back unchanged from the arguments that write them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "uninstaller/setacl/SetAclOptions.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "setacl arguments: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    const auto read = setacl::ReadArguments(words);
    if (const auto* error = std::get_if<setacl::ArgumentError>(&read)) {
        Check(
            error->code == setacl::ExitCode::ParametersIncorrect || error->code == setacl::ExitCode::PermissionsInvalid,
            "unexpected refusal code");
        return 0;
    }
    const auto& options = std::get<setacl::Options>(read);
    Check(!options.objectName.empty(), "no object");
    const auto again = setacl::ReadArguments(setacl::ArgumentsOf(options));
    Check(std::holds_alternative<setacl::Options>(again), "written arguments refused");
    Check(std::get<setacl::Options>(again) == options, "round trip changed the options");
    return 0;
}
