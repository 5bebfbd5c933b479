#pragma once
// What a shell command writes, for tests that start programs as a user's shell does.

#include <stdio.h>

#include <memory>
#include <string>

namespace fenlo_test {

// The command's standard output (add " 2>&1" for its errors too), read to its end.
inline std::string CommandOutput(const std::string& command) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string said;
    char buffer[4096];
    for (std::size_t got = 0; pipe && (got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        said.append(buffer, got);
    return said;
}

}  // namespace fenlo_test
