// The texts of the message, success and install forms in the twelve languages.
#include "installer/common/StringTableData.h"

namespace installer {

namespace {

// Fills the first of the twelve language slots and leaves the other eleven null, so an entry with
// translations must be written out in full instead.
#define ENGLISH_ONLY(text) \
    { text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr }

// Each number must agree with its UI_TEXT_ constant in FormTextIds.h, as nothing here ties the two
// together. The entries are not in ascending order (24 follows 33), so a search cannot rely on
// sorting, and some constants, such as 20 and 66, have no entry in this table.
const TableText kFormTexts[] = {
    {16, ENGLISH_ONLY("Create Folder?")},
    {17,
     ENGLISH_ONLY("The folder you selected does not exist.  Would you like to create this folder and install to it?")},
    {18, ENGLISH_ONLY("Yes")},
    {19, ENGLISH_ONLY("No")},
    {23, ENGLISH_ONLY("OK")},
    {30, ENGLISH_ONLY("Install Successful")},
    {31, ENGLISH_ONLY("has been successfully installed on your computer!")},
    {32, ENGLISH_ONLY("Open the program when you click OK")},
    {33, ENGLISH_ONLY("OK")},
    {24, ENGLISH_ONLY("Don't remove Installation LOG file")},
    {41, ENGLISH_ONLY("Do not restart now - I will restart later")},
    {47, ENGLISH_ONLY("Your computer must be restarted in order for this program to work correctly. When you click "
                      "OK, your computer will restart. Please save any open documents before clicking OK.")},
    {53, ENGLISH_ONLY("This program is not compatible with your version of Windows and cannot be installed.")},
    {63, ENGLISH_ONLY("Open the README file when you click OK")},
    {67, ENGLISH_ONLY("Display resolution")},
    {83, ENGLISH_ONLY("In order to patch this program, it is important that one or more of your open programs be "
                      "closed.")},
    {84, ENGLISH_ONLY("It is recommended that you allow this setup program to close them for you, but if you need to "
                      "save anything in any open program, please do so now before clicking \"Yes.\"")},
    {85, ENGLISH_ONLY("Do you want this setup program to close them for you automatically before proceeding?")},
};

#undef ENGLISH_ONLY

}  // namespace

// The span views the static table without copying it, so it stays valid for the whole run. Readers
// must expect null in the slots of the other languages.
std::span<const TableText> FormTableTexts() { return kFormTexts; }

}  // namespace installer
