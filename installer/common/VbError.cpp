/*
 * Maps system error codes to numbered run-time errors, and the exception being handled to one line
 * of text.
 */
#include "installer/common/VbError.h"

#include <exception>

#include "win32/FileSystem.h"

namespace installer {

VbError FileError(unsigned long systemError) {
    switch (systemError) {
        case ERROR_FILE_NOT_FOUND: return {53, "File not found"};
        case ERROR_PATH_NOT_FOUND: return {76, "Path not found"};
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return {70, "Permission denied"};
        default: return {75, "Path/File access error"};
    }
}

VbError FileExistsError() { return {kFileAlreadyExists, "File already exists"}; }

std::string CaughtErrorText() {
    try {
        // Throwing without an operand brings back the exception being handled, so its type selects
        // the text; outside a catch block it would end the program.
        throw;
    } catch (const VbError& error) {
        return "Error " + std::to_string(error.Number) + ": " + error.Description;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an error of unknown kind";
    }
}

}  // namespace installer
