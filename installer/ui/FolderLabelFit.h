#pragma once
// The wizard's folder label shortened to about its limit: the longest folder names in
// the path lose their ends to "...", the rest of the path stays readable.

#include <cstddef>
#include <string>

namespace installer::ui {

// Characters the folder label shows in each layout (0, 2, 3).
std::size_t FolderLabelLimit(int layout);

// The path with up to three of its folder names cut: the first longer than 30
// characters by up to 26, the first other one longer than 20 by up to 16, the first
// other one longer than 10 by up to 6, until the excess over the limit is used up.
// A cut of k leaves the name k - 1 characters shorter and "..." in their place, so the
// result may still be longer than the limit.
std::string ShortenFolderText(const std::string& path, std::size_t limit);

}  // namespace installer::ui
