#pragma once
// What a file dropped on the main window is, by its extension: the text from the
// last '.' of the whole path, compared without regard to case. The path itself is
// opened as given (Linux paths are case-sensitive).

#include <string_view>

enum class DroppedFileKind {
    Ignored,       // no '.' after the first character, an extension of more than
                   // four characters after the '.', or an unknown one
    SetupIni,      // ".INI"
    VexorSetup,    // ".VX"
    PositionList,  // ".FPL"
};

DroppedFileKind ClassifyDroppedFile(std::string_view path);
