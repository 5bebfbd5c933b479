#pragma once
// A numbered run-time error as the installer's modules raise it to their caller: the
// file copy step and the uninstaller decide per record whether it ends the run or is
// passed over. Numbers follow the run-time's (53 file not found, 58 file already exists,
// 70 permission denied, 75 path/file access error, 76 path not found) and the
// installer's own (250, 255).

#include <string>

namespace installer {

struct VbError {
    VbError() = default;
    VbError(long number, std::string description, std::string source = {})
        : Number(number), Description(std::move(description)), Source(std::move(source)) {}
    long Number = 0;
    std::string Description;
    std::string Source;  // the raising part ("Brimtal2.ctlProgressBar"); empty: the program
};

// The run-time error for a failed file operation with the system's error code.
VbError FileError(unsigned long systemError);

// The run-time's error for a copy to a name found free that met a file made there since.
constexpr long kFileAlreadyExists = 58;
VbError FileExistsError();

// Inside a catch block: what the error being handled says ("Error 53: File not found",
// an exception's own text), for the line that reports an error passed over.
std::string CaughtErrorText();

}  // namespace installer
