#pragma once
// A file built into the program itself, such as a helper program carried as a
// resource. At global scope, CARRY_FILE(symbol, path) embeds the file's bytes when the
// program is built; CARRIED_BYTES(symbol) gives a view of them, which lives as long as
// the program. The build names the path and rebuilds the source when the file changes
// (fenlo_carry_program, cmake/CarriedPrograms.cmake).

#include <cstddef>
#include <string_view>

// clang-format off
#define CARRY_FILE(symbol, path)                  \
    __asm__(".section .rodata\n"                  \
            ".global " #symbol "_begin\n"         \
            ".global " #symbol "_end\n"           \
            ".balign 16\n"                        \
            #symbol "_begin:\n"                   \
            ".incbin \"" path "\"\n"              \
            #symbol "_end:\n"                     \
            ".previous\n");                       \
    extern "C" const char symbol##_begin[];       \
    extern "C" const char symbol##_end[]
// clang-format on

#define CARRIED_BYTES(symbol) std::string_view(symbol##_begin, static_cast<std::size_t>(symbol##_end - symbol##_begin))
