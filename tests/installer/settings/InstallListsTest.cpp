/*
 * Checks what the two parse passes make of the sections that list work for the installer: files,
 * links, registry entries, programs, prerequisites and the miscellaneous items. A test builds its
 * lines with Definition or reads the full sample, sends them through ParseBothPasses and compares
 * the records and counts left in the global Setup. Tests that parse several definitions empty
 * Setup before each one. Refused definitions end with exit code 2 and a notice. Macros such as
 * <PROGRAMFOLDER> stay in the records, because the steps that replace them are not run here.
 */
#include <gtest/gtest.h>

#include "DefinitionBuilder.h"
#include "DefinitionFiles.h"
#include "installer/settings/SettingsText.h"

namespace {

using installertest::Definition;

class InstallListsTest : public installertest::ParseFixture {};

std::string FullSetup() {
    return fenlo_test::ReadFileBytes(std::filesystem::path(INSTALLER_TEST_DATA) / "FullSetup.dat");
}

// Goes through one large definition from the first list to the last. Counts that guard an index
// are asserted, so that a short list stops the test before anything is read past its end.
TEST_F(InstallListsTest, FullSetupDefinitionGivesEveryRecordAndList) {
    ASSERT_EQ(ParseBothPasses(installer::SplitLines(FullSetup())), std::nullopt);
    EXPECT_TRUE(Notices().empty());

    ASSERT_EQ(installer::Setup.CustomPrerequisiteCount, 2);
    const auto& usb = installer::Setup.CustomPrerequisites[0];
    EXPECT_EQ(usb.Name, "Fenlo USB Driver");
    EXPECT_EQ(usb.FILE, std::vector<std::string>{"<SYSTEMFOLDER>\\drivers\\fenlousb.sys>=3.1"});  // XP line gated
    EXPECT_EQ(usb.REQUIRES, std::vector<std::string>{"VC Runtime"});
    EXPECT_EQ(usb.RUNCHECKEXE, std::vector<std::string>{"<WINDOWSFOLDER>\\fenlocheck.exe /usb"});
    // The four registry lists belong together: the same index in each of them describes one item.
    // The first item asks for a STRING value Version with a condition. The second names no value,
    // so its name is NoValueMarker and its type and condition are empty, which keeps the lists
    // equally long.
    EXPECT_EQ(usb.RegistryKey, std::vector<std::string>(2, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Usb"));
    EXPECT_EQ(usb.RegistryValueName, (std::vector<std::string>{"Version", installer::NoValueMarker}));
    EXPECT_EQ(usb.RegistryValueType, (std::vector<std::string>{"STRING", ""}));
    EXPECT_EQ(usb.RegistryCondition, (std::vector<std::string>{">=3.1", ""}));
    EXPECT_EQ(usb.MODETOUSE, 1);
    EXPECT_EQ(usb.ACTIONTOTAKE, 3);
    EXPECT_EQ(usb.RUNFILE, "drivers\\usbsetup.exe /q");
    const auto& runtime = installer::Setup.CustomPrerequisites[1];
    EXPECT_EQ(runtime.Name, "VC Runtime");
    EXPECT_EQ(runtime.IUNAME, "vcredist");
    EXPECT_EQ(runtime.IUFILE, "vcredist_x86.exe");
    // The lines of a message are joined with a break between them and none at the end. The
    // disclaimer text further down does end with a break.
    EXPECT_EQ(installer::Setup.MSGONSTARTUP, "Welcome to Velquin 2.2.\r\nClose Velquin before you go on.");

    // Six copy lines and the entry held for the uninstaller, which comes first and shifts the
    // others by one.
    ASSERT_EQ(installer::Setup.InstallFileCount, 7);
    EXPECT_EQ(installer::Setup.UninstallerEntryReserved, 1);
    struct File {
        std::string source, target;
        int error, overwrite, reg;
    };
    // Relative sources are completed with D:\Setup, the InitCurrentDir of the fixture. The last
    // column is 0 without registration, 1 for <NOREG>, 2 for <REG32> and 3 for <REG64>, as the
    // copy line cases below show.
    const File files[] = {
        {"", "", 1, 0, 0},  // held for the uninstaller
        {"D:\\Setup\\bin\\*.*", "<PROGRAMFOLDER>\\*.*", 1, 1, 0},
        {"D:\\Setup\\bin\\Fenlo_DLL.dll", "<PROGRAMFOLDER>\\Fenlo_DLL.dll", 0, 1, 1},
        {"D:\\Setup\\ocx\\FenloGrid.ocx", "<SYSTEMFOLDER32BIT>\\FenloGrid.ocx", 0, 2, 2},
        {"D:\\Setup\\ocx\\FenloScope.ocx", "<SYSTEMFOLDER64BIT>\\FenloScope.ocx", 0, 2, 3},
        {"D:\\Setup\\samples\\*.*<RECURSIVE>", "<&H2E>\\Velquin Samples\\*.*", 0, 2, 0},
        {"D:\\Setup\\docs\\Manual.pdf", "<PROGRAMFOLDER>\\Docs", 0, 2, 0},  // the updater line is dropped
    };
    for (std::size_t i = 0; i < std::size(files); ++i) {
        // The trace counts from 1, so that the uninstaller's place is reported as entry 1.
        SCOPED_TRACE(i + 1);
        const auto& item = installer::Setup.InstallFiles[i];
        EXPECT_EQ(item.Source, files[i].source);
        EXPECT_EQ(item.Target, files[i].target);
        EXPECT_EQ(item.ErrorMode, files[i].error);
        EXPECT_EQ(item.OverwriteMode, files[i].overwrite);
        EXPECT_EQ(item.RegisterMode, files[i].reg);
    }

    ASSERT_EQ(installer::Setup.UpgradeFileCount, 2);
    EXPECT_EQ(installer::Setup.UpgradeFiles[0].FromPath, "<PROGRAMFOLDER>\\Velquin.ini");
    EXPECT_EQ(installer::Setup.UpgradeFiles[0].ToPath, "<PROGRAMFOLDER>\\Settings\\Velquin.ini");
    EXPECT_EQ(installer::Setup.UpgradeFiles[1].ToPath, "<PROGRAMFOLDER>\\Settings\\Profiles");

    ASSERT_EQ(installer::Setup.LinkCount, 3);
    const auto& program = installer::Setup.Links[0];
    EXPECT_EQ(program.Target, "<PROGRAMFOLDER>\\Velquin.exe");
    EXPECT_EQ(program.Location, "<&H17>\\Fenlo");
    EXPECT_EQ(program.LinkName, "Velquin");
    EXPECT_EQ(program.Arguments, "/nosplash");
    EXPECT_EQ(program.IconFile, "<PROGRAMFOLDER>\\Velquin.exe");
    // Icon index and window state are kept as text, not as numbers.
    EXPECT_EQ(program.IconIndex, "2");
    EXPECT_EQ(program.WindowState, "3");
    EXPECT_FALSE(program.NoUac);
    EXPECT_EQ(installer::Setup.Links[1].IconFile, "<PROGRAMFOLDER>\\Docs\\Manual.pdf");
    EXPECT_EQ(installer::Setup.Links[1].IconIndex, "0");
    EXPECT_TRUE(installer::Setup.Links[1].NoUac);
    EXPECT_EQ(installer::Setup.Links[2].IconFile, "");  // a web address has no icon of its own
    EXPECT_EQ(installer::Setup.Links[2].WindowState, "7");

    EXPECT_EQ(installer::Setup.CreateKeys, std::vector<std::string>{"HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin"});
    EXPECT_EQ(installer::Setup.DeleteKeys, std::vector<std::string>{"HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin 1.x"});
    ASSERT_EQ(installer::Setup.DeleteValueCount, 1);
    EXPECT_EQ(installer::Setup.DeleteValues[0].ValueName, "OldPath");
    ASSERT_EQ(installer::Setup.SetKeyValueCount, 3);
    EXPECT_EQ(installer::Setup.SetKeyValues[0].ValueName, "InstallDir");
    EXPECT_EQ(installer::Setup.SetKeyValues[0].Data, "<PROGRAMFOLDER>");
    // The marker says that there is no condition; it is not the same as an empty text.
    EXPECT_EQ(installer::Setup.SetKeyValues[0].Condition, installer::NoValueMarker);
    // An empty name is the default value of the key, as the registry itself has it.
    EXPECT_EQ(installer::Setup.SetKeyValues[1].ValueName, "");
    EXPECT_EQ(installer::Setup.SetKeyValues[1].ValueType, "STRING");
    EXPECT_EQ(installer::Setup.SetKeyValues[1].Condition, "NOTEXIST");
    const auto& port = installer::Setup.SetKeyValues[2];
    EXPECT_EQ(port.Key, "HKEY_CURRENT_USER\\Software\\Fenlo\\Velquin");
    EXPECT_EQ(port.Data, "1");
    EXPECT_EQ(port.ValueType, "DWORD");
    EXPECT_EQ(port.Condition, "<PROGRAMFOLDER>\\Velquin.exe");
    EXPECT_EQ(port.UsingFile, "<PROGRAMFOLDER>\\ports.txt");
    // This number belongs to UsingFile and not to the place of the statement in the definition.
    EXPECT_EQ(port.LineNumber, 3);

    EXPECT_EQ(installer::Setup.UninstallFiles,
              (std::vector<std::string>{"<PROGRAMFOLDER>\\Logs\\*.log", "<SYSTEMFOLDER64BIT>\\FenloScope.ocx"}));
    // Unlike the install statements, these are kept whole, with their keyword and the <VALUE> tag,
    // and are not split into fields.
    EXPECT_EQ(installer::Setup.UninstallRegistryLines,
              (std::vector<std::string>{"DELETEKEY:HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Velquin",
                                        "DELETEVALUE:HKEY_CURRENT_USER\\Software\\Fenlo<VALUE>LastUser"}));
    ASSERT_EQ(installer::Setup.RunProgramCount, 2);
    EXPECT_EQ(installer::Setup.RunPrograms[0].CommandLine, "<PROGRAMFOLDER>\\Velquin.exe /register");
    EXPECT_TRUE(installer::Setup.RunPrograms[0].Wait);
    EXPECT_EQ(installer::Setup.RunPrograms[1].CommandLine, "<PROGRAMFOLDER>\\Docs\\Readme.txt");
    EXPECT_FALSE(installer::Setup.RunPrograms[1].Wait);
    EXPECT_EQ(installer::Setup.UninstallRunPrograms,
              std::vector<std::string>{"<PROGRAMFOLDER>\\Velquin.exe /unregister"});

    ASSERT_EQ(installer::Setup.FileTypeCount, 1);
    EXPECT_EQ(installer::Setup.FileTypes[0].Extension, ".vqs");
    EXPECT_EQ(installer::Setup.FileTypes[0].Icon, "<PROGRAMFOLDER>\\vqs.ico");
    ASSERT_EQ(installer::Setup.AccountRightCount, 1);
    EXPECT_EQ(installer::Setup.AccountRights[0].Right, "SeCreateGlobalPrivilege");
    EXPECT_TRUE(installer::Setup.AccountRights[0].NoUninstall);
    ASSERT_EQ(installer::Setup.TaskItemCount, 1);
    // Each line of the task has its break in front, so the text starts with one. The line that
    // opens the item is not part of it.
    EXPECT_EQ(installer::Setup.TaskItems[0].Text,
              "\r\nAPPLIESTO:ALL\r\nPROGRAM:<PROGRAMFOLDER>\\Velquin.exe /cleanlogs");
    ASSERT_EQ(installer::Setup.AclItemCount, 1);
    EXPECT_EQ(installer::Setup.AclItems[0].ACLOBJECT, "<PROGRAMFOLDER>\\Data");
    EXPECT_EQ(installer::Setup.AclItems[0].ACLAPPLIESTO, "Users");
    // Each line brings its own break here, the last one included.
    EXPECT_EQ(installer::Setup.DisclaimerText, "Velquin drives motorised stages. Keep clear of moving parts.\r\n");
    EXPECT_EQ(installer::Setup.PUBLISHER, "Fenlo Motion GmbH");
}

// One copy line each, without uninstall support so that it is entry 1.
TEST_F(InstallListsTest, CopyLineTargets) {
    struct Case {
        const char* line;
        const char* source;
        const char* target;
        int registerMode;
    };
    // Shows how a target is completed. A wildcard source going to a folder gets \*.* added, with
    // or without a backslash at the folder's end. A single file going to the bare program folder
    // gets its own name added, but a target such as <PROGRAMFOLDER>\Tools stays as written. One
    // leading backslash of the source is dropped before D:\Setup is put in front. The registration
    // tags work in either case, need no blanks around <TO>, and are taken off the target.
    const Case cases[] = {
        {"files\\*.* <TO> <PROGRAMFOLDER>", "D:\\Setup\\files\\*.*", "<PROGRAMFOLDER>\\*.*", 0},
        {"files\\*.* <TO> <PROGRAMFOLDER>\\", "D:\\Setup\\files\\*.*", "<PROGRAMFOLDER>\\*.*", 0},
        {"app.exe <TO> <PROGRAMFOLDER>", "D:\\Setup\\app.exe", "<PROGRAMFOLDER>\\app.exe", 0},
        {"app.exe <TO> <PROGRAMFOLDER>\\Tools", "D:\\Setup\\app.exe", "<PROGRAMFOLDER>\\Tools", 0},
        {"files\\*.txt <TO> <PROGRAMFOLDER>\\Docs\\*.txt", "D:\\Setup\\files\\*.txt", "<PROGRAMFOLDER>\\Docs\\*.txt",
         0},
        {"\\data\\*.*<RECURSIVE> <TO> <PROGRAMFOLDER>\\Data", "D:\\Setup\\data\\*.*<RECURSIVE>",
         "<PROGRAMFOLDER>\\Data\\*.*", 0},
        {"x.dll<TO><PROGRAMFOLDER>\\x.dll<noreg>", "D:\\Setup\\x.dll", "<PROGRAMFOLDER>\\x.dll", 1},
        {"x.dll<TO><PROGRAMFOLDER>\\x.dll<REG32>", "D:\\Setup\\x.dll", "<PROGRAMFOLDER>\\x.dll", 2},
        {"x.dll<TO><PROGRAMFOLDER>\\x.dll<REG64>", "D:\\Setup\\x.dll", "<PROGRAMFOLDER>\\x.dll", 3},
        {"x.dll<TO>C:\\Fenlo\\x.dll", "D:\\Setup\\x.dll", "C:\\Fenlo\\x.dll", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Setup is shared by the cases, and each must start from an empty one for the count and
        // index 0 to be its own.
        installer::Setup = {};
        ASSERT_EQ(ParseBothPasses(
                      Definition({{"PROGRAMINFO", {"NAME:Velquin", "UNINSTALLSUPPORT:0"}}, {"INSTALL", {c.line}}})),
                  std::nullopt);
        // UNINSTALLSUPPORT:0 gives up the uninstaller's place; otherwise there would be two
        // entries and the copy line would be the second.
        ASSERT_EQ(installer::Setup.InstallFileCount, 1);
        EXPECT_EQ(installer::Setup.UninstallerEntryReserved, 0);
        EXPECT_EQ(installer::Setup.InstallFiles[0].Source, c.source);
        EXPECT_EQ(installer::Setup.InstallFiles[0].Target, c.target);
        EXPECT_EQ(installer::Setup.InstallFiles[0].RegisterMode, c.registerMode);
    }
}

// A mode line acts on the copy lines after it until another one changes it. It does not reach
// back, so the OVERWRITE:1 at the end changes nothing.
TEST_F(InstallListsTest, ErrorAndOverwriteModesCarryToTheLinesBelow) {
    ASSERT_EQ(ParseBothPasses(Definition({{"INSTALL",
                                           {"a.exe<TO><PROGRAMFOLDER>", "ERRORGENERATE:0", "OVERWRITE:3",
                                            "b.exe<TO><PROGRAMFOLDER>", "c.exe<TO><PROGRAMFOLDER>", "OVERWRITE:1"}}})),
              std::nullopt);
    ASSERT_EQ(installer::Setup.InstallFileCount, 4);
    // The first pair is the uninstaller's entry and the second is a.exe, both with the starting
    // modes 1 and 0. b.exe and c.exe share 0 and 3.
    const std::pair<int, int> modes[] = {{1, 0}, {1, 0}, {0, 3}, {0, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(installer::Setup.InstallFiles[i].ErrorMode, modes[i].first) << i;
        EXPECT_EQ(installer::Setup.InstallFiles[i].OverwriteMode, modes[i].second) << i;
    }
}

TEST_F(InstallListsTest, LinkLines) {
    struct Case {
        const char* line;
        // The expected fields, in order: target, location, name, arguments, icon file, icon index,
        // window state and, where given, the NoUac flag.
        installer::LinkItem link;
    };
    // Without <ICON> the target is its own icon with index 0, except for a web address, which gets
    // neither. An icon such as "C:\V\v.exe, 4" is split at the comma into file and index; without
    // a number the index is 0. MAXIMIZED gives 3 and Min gives 7, while an empty or unknown state
    // gives 5. Blanks around the arguments are removed.
    const Case cases[] = {
        {"C:\\V\\v.exe<LOCATION>C:\\Menu<NAME>Velquin",
         {"C:\\V\\v.exe", "C:\\Menu", "Velquin", "", "C:\\V\\v.exe", "0", "5"}},
        {"www.fenlo.example<LOCATION>C:\\Menu<NAME>Home", {"www.fenlo.example", "C:\\Menu", "Home", "", "", "", "5"}},
        {"v.exe<LOCATION>M<NAME>V<ICON>C:\\V\\v.exe, 4", {"v.exe", "M", "V", "", "C:\\V\\v.exe", "4", "5"}},
        {"v.exe<LOCATION>M<NAME>V<ICON><PROGRAMFOLDER>\\v.ico<WINDOWSTATE>MAXIMIZED",
         {"v.exe", "M", "V", "", "<PROGRAMFOLDER>\\v.ico", "0", "3"}},
        {"v.exe<LOCATION>M<NAME>V<ICON>C:\\v.ico<NOUAC>", {"v.exe", "M", "V", "", "C:\\v.ico", "0", "5", true}},
        {"v.exe<LOCATION>M<NAME>V<ARGUMENTS> -a -b <WINDOWSTATE>Min", {"v.exe", "M", "V", "-a -b", "v.exe", "0", "7"}},
        {"v.exe<LOCATION>M<NAME>V<WINDOWSTATE>", {"v.exe", "M", "V", "", "v.exe", "0", "5"}},
        {"v.exe<LOCATION>M<NAME>V<WINDOWSTATE>hidden", {"v.exe", "M", "V", "", "v.exe", "0", "5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        installer::Setup = {};
        ASSERT_EQ(ParseBothPasses(Definition({{"LINKS", {c.line}}})), std::nullopt);
        ASSERT_EQ(installer::Setup.LinkCount, 1);
        const auto& link = installer::Setup.Links[0];
        EXPECT_EQ(link.Target, c.link.Target);
        EXPECT_EQ(link.Location, c.link.Location);
        EXPECT_EQ(link.LinkName, c.link.LinkName);
        EXPECT_EQ(link.Arguments, c.link.Arguments);
        EXPECT_EQ(link.IconFile, c.link.IconFile);
        EXPECT_EQ(link.IconIndex, c.link.IconIndex);
        EXPECT_EQ(link.WindowState, c.link.WindowState);
        EXPECT_EQ(link.NoUac, c.link.NoUac);
    }
}

// A blank line, tags in the wrong order and a missing <NAME> each make no link, and none of them
// ends the installer. The order counts: <LOCATION> has to stand before <NAME>.
TEST_F(InstallListsTest, LinesThatMakeNoLink) {
    ASSERT_EQ(ParseBothPasses(Definition({{"LINKS", {"", "v.exe<NAME>V<LOCATION>M", "v.exe<LOCATION>M"}}})),
              std::nullopt);
    EXPECT_EQ(installer::Setup.LinkCount, 0);
}

// Statements that do not fit are left out one at a time and the parse goes on. Valid and
// incomplete lines are mixed to show that the entries after a skipped one still arrive and move
// up.
TEST_F(InstallListsTest, RegistryStatements) {
    ASSERT_EQ(
        ParseBothPasses(Definition({{"REGISTRY",
                                     {
                                         "SETKEYVALUE:HKEY_CURRENT_USER\\K<VALUE>A<TO>x",
                                         "SETKEYVALUE:HKEY_CURRENT_USER\\K<VALUE>B",  // no <TO>: reported, skipped
                                         "SETKEYVALUE:HKEY_CURRENT_USER\\K<VALUE>C<TO>1<IF>=0<TYPE>DWORD",
                                         "SETKEYVALUE:HKEY_CURRENT_USER\\K<VALUE>D<TO>d<USING>f.txt",
                                         "DELETEVALUE:HKEY_CURRENT_USER\\K",  // no <VALUE>: nothing
                                         "DELETEVALUE:HKEY_CURRENT_USER\\K<VALUE>(DEFAULT)",
                                         " deletekey: HKEY_CURRENT_USER\\Old  CREATEKEY: HKEY_CURRENT_USER\\New ",
                                     }}})),
        std::nullopt);
    const std::string incomplete =
        "Install Error: One of the registry statements does not have a <VALUE> statement or does not have a <TO> "
        "statement. Both of these are required. If you want to set the value data of a value to nothing, then leave "
        "the text after the <TO> statement blank. Installation will now continue.";
    // One notice in all: the SETKEYVALUE without <TO> is reported, but the DELETEVALUE without
    // <VALUE> is dropped silently.
    EXPECT_EQ(Notices(), std::vector<std::string>{incomplete});
    // Four statements were given. The one for B was skipped, so C is at index 1 and D at index 2.
    ASSERT_EQ(installer::Setup.SetKeyValueCount, 3);
    EXPECT_EQ(installer::Setup.SetKeyValues[0].ValueName, "A");
    EXPECT_EQ(installer::Setup.SetKeyValues[0].SourceLine, "SETKEYVALUE:HKEY_CURRENT_USER\\K<VALUE>A<TO>x");
    EXPECT_EQ(installer::Setup.SetKeyValues[1].ValueName, "C");
    EXPECT_EQ(installer::Setup.SetKeyValues[1].Data, "1");
    EXPECT_EQ(installer::Setup.SetKeyValues[1].ValueType, "STRING");  // <TYPE> after <IF> is not a type
    // The condition ends where the next tag begins, so the text is not "=0<TYPE>DWORD".
    EXPECT_EQ(installer::Setup.SetKeyValues[1].Condition, "=0");
    EXPECT_EQ(installer::Setup.SetKeyValues[2].Data, "d");
    EXPECT_EQ(installer::Setup.SetKeyValues[2].UsingFile, "f.txt");
    // The <USING> tag for D names a file but no line in it, and the number is then 1.
    EXPECT_EQ(installer::Setup.SetKeyValues[2].LineNumber, 1);
    ASSERT_EQ(installer::Setup.DeleteValueCount, 1);
    // The written name (DEFAULT) is turned into the empty name, which stands for the key's default
    // value.
    EXPECT_EQ(installer::Setup.DeleteValues[0].ValueName, "");
    // Each keyword is looked for in the whole line, and its value runs to the line's end. One line
    // with two statements therefore gives both, but the first takes the text of the second into
    // its key.
    EXPECT_EQ(installer::Setup.DeleteKeys,
              std::vector<std::string>{"HKEY_CURRENT_USER\\Old  CREATEKEY: HKEY_CURRENT_USER\\New"});
    EXPECT_EQ(installer::Setup.CreateKeys, std::vector<std::string>{"HKEY_CURRENT_USER\\New"});
}

TEST_F(InstallListsTest, UninstallAndRunLists) {
    ASSERT_EQ(ParseBothPasses(Definition({
                  {"UNINSTALLREGISTRY", {"DELETEKEY:HKEY_CURRENT_USER\\CREATEKEY:X", "nothing here"}},
                  {"UNINSTALLFILES", {"", "  <PROGRAMFOLDER>\\a.log  "}},
                  {"RUNPROGRAMS", {"\\\\server\\share\\x.exe", "\\setup\\y.exe /s", "  z.exe <nowait>", ""}},
                  {"UNINSTALLRUNPROGRAMS", {"", " u.exe /x "}},
              })),
              std::nullopt);
    // The same search again: CREATEKEY: inside the key path counts as a statement of its own, so
    // one line gives two entries. The line with neither keyword gives none.
    EXPECT_EQ(installer::Setup.UninstallRegistryLines,
              (std::vector<std::string>{"DELETEKEY:HKEY_CURRENT_USER\\CREATEKEY:X", "CREATEKEY:X"}));
    EXPECT_EQ(installer::Setup.UninstallFiles, std::vector<std::string>{"<PROGRAMFOLDER>\\a.log"});
    // The blank line is not counted. A network path keeps its two leading backslashes, whereas a
    // single one is dropped, so \setup\y.exe becomes setup\y.exe.
    ASSERT_EQ(installer::Setup.RunProgramCount, 3);
    EXPECT_EQ(installer::Setup.RunPrograms[0].CommandLine, "\\\\server\\share\\x.exe");
    EXPECT_EQ(installer::Setup.RunPrograms[1].CommandLine, "setup\\y.exe /s");
    EXPECT_EQ(installer::Setup.RunPrograms[2].CommandLine, "z.exe");
    // <nowait> turns waiting off in either case and is cut from the command line together with the
    // blanks around it.
    EXPECT_FALSE(installer::Setup.RunPrograms[2].Wait);
    EXPECT_EQ(installer::Setup.UninstallRunPrograms, std::vector<std::string>{"u.exe /x"});
}

// Each definition breaks one rule, and both the exit code and the last message are checked, so
// that a refusal for another reason does not pass.
TEST_F(InstallListsTest, RefusedDefinitionsEndWithTheirMessageAndExitCode2) {
    // Spelled differently from the c:\windows\SYSTEM32 of the first case, so the test also needs
    // the folder to be compared without regard to case.
    installer::Folders.SystemFolder = "C:\\Windows\\system32";
    const std::string wildcard =
        "Qormset.dat error: You cannot use multi-file copy lines (i.e. *.*) with files going into the System folder.  "
        "You must list any System files one by one.";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string notice;
    };
    // A wildcard is refused when the target lies in a system folder, named by path or by macro;
    // one in the source is enough, even if the target names a single file. For the general message
    // at least one real copy line must be left: the updater line is dropped and the uninstaller's
    // entry does not count, so neither can take its place.
    const Case cases[] = {
        {"wildcard into the system folder", Definition({{"INSTALL", {"f\\*.* <TO> c:\\windows\\SYSTEM32"}}}), wildcard},
        {"wildcard in the source, 64-bit system macro in the target",
         Definition({{"INSTALL", {"f\\*.dll <TO> <SystemFolder64Bit>\\x.dll"}}}), wildcard},
        {"wildcard upgrade into the 32-bit system folder",
         Definition({{"UPGRADEFILES", {"<PROGRAMFOLDER>\\*.* <TO> <SYSTEMFOLDER32BIT>"}}}), wildcard},
        {"recursive uninstall line", Definition({{"UNINSTALLFILES", {"<PROGRAMFOLDER>\\*.*<RECURSIVE>"}}}),
         "Qormset.dat error: You cannot use <RECURSIVE> in the <UNINSTALLFILES> section."},
        {"no copy line", Definition({{"INSTALL", {"OVERWRITE:1"}}}), installertest::kGeneralFault},
        {"only the updater", Definition({{"INSTALL", {"QormInternetUpdater.exe <TO> <PROGRAMFOLDER>"}}}),
         installertest::kGeneralFault},
        {"only the updater, no uninstaller",
         Definition({{"PROGRAMINFO", {"NAME:V", "UNINSTALLSUPPORT:0"}},
                     {"INSTALL", {"QormInternetUpdater.exe <TO> <PROGRAMFOLDER>"}}}),
         installertest::kGeneralFault},
        {"ERRORGENERATE out of range", Definition({{"INSTALL", {"ERRORGENERATE:99999", "a<TO>b"}}}),
         installertest::kGeneralFault},
        {"the upgrader in RUNPROGRAMS", Definition({{"RUNPROGRAMS", {"<PROGRAMFOLDER>\\qormupgrader.exe /x"}}}),
         "Qormset.dat ERROR: It appears that you have the upgrader program running in the <RUNPROGRAMS> section.  "
         "Starting with version 3.0 of Qorm Setup, the upgrader program is NO LONGER USED! See the help file. Qorm "
         "Setup will now end."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetNotices();
        installer::Setup = {};
        EXPECT_EQ(ParseBothPasses(c.lines), 2);
        // back() must not be called on an empty list, so a missing notice has to stop the test
        // here.
        ASSERT_FALSE(Notices().empty());
        // Compares just the last notice; earlier ones do not make a case fail.
        EXPECT_EQ(Notices().back(), c.notice);
    }
}

// Every list holds its capacity; one entry more ends the installer with the general
// message.
TEST_F(InstallListsTest, CapacityPlusOneIsRefused) {
    using installertest::Repeat;
    using installertest::RepeatBlock;
    // The definition is a function because it is built for two sizes, and the count is one because
    // it has to be read after the parse.
    struct Case {
        const char* what;
        int capacity;
        std::function<std::vector<std::string>(int entries)> definition;
        std::function<int()> count;
    };
    // The inner function outlives this call, so it keeps its own copy of the line. The name is
    // just a pointer, which holds because the names passed in are string literals.
    const auto section = [](const char* name, std::string line) {
        return [name, line](int n) { return Definition({{name, Repeat(line, n)}}); };
    };
    // Repeats a whole block, because some of these items take an opening and a closing line.
    const auto misc = [](std::vector<std::string> block) {
        return [block](int n) { return Definition({{"MISCELLANEOUS", RepeatBlock(block, n)}}); };
    };
    // Puts all entries into one prerequisite, since this limit holds for each prerequisite and not
    // for the section.
    const auto custom = [](std::string line) {
        return [line](int n) {
            std::vector<std::string> block = {"CUSTOMPREREQUISITE:c"};
            const auto entries = Repeat(line, n);
            block.insert(block.end(), entries.begin(), entries.end());
            block.push_back("/CUSTOMPREREQUISITE");
            return Definition({{"PREREQUISITES", block}});
        };
    };
    // Most counts are converted with int{}, which compiles only if no value can be lost; the
    // vector sizes are wider and need a cast. For the install files both the capacity and the
    // count leave out the uninstaller's entry, so both speak of copy lines.
    const Case cases[] = {
        // With uninstall support entry 1 is the uninstaller's, so one copy line less fits.
        {"install files", installer::kMaxInstallFiles - 1, section("INSTALL", "a.exe<TO><PROGRAMFOLDER>"),
         [] { return installer::Setup.InstallFileCount - 1; }},
        {"upgrade files", installer::kMaxUpgradeFiles, section("UPGRADEFILES", "a<TO>b"),
         [] { return int{installer::Setup.UpgradeFileCount}; }},
        {"links", installer::kMaxLinks, section("LINKS", "a.exe<LOCATION>M<NAME>A"),
         [] { return int{installer::Setup.LinkCount}; }},
        {"created keys", installer::kMaxRegistryItems, section("REGISTRY", "CREATEKEY:HKEY_CURRENT_USER\\A"),
         [] { return int{installer::Setup.CreateKeyCount}; }},
        {"deleted keys", installer::kMaxRegistryItems, section("REGISTRY", "DELETEKEY:HKEY_CURRENT_USER\\A"),
         [] { return int{installer::Setup.DeleteKeyCount}; }},
        {"deleted values", installer::kMaxRegistryItems,
         section("REGISTRY", "DELETEVALUE:HKEY_CURRENT_USER\\A<VALUE>v"),
         [] { return int{installer::Setup.DeleteValueCount}; }},
        {"set values", installer::kMaxRegistryItems,
         section("REGISTRY", "SETKEYVALUE:HKEY_CURRENT_USER\\A<VALUE>v<TO>1"),
         [] { return int{installer::Setup.SetKeyValueCount}; }},
        {"uninstall files", installer::kMaxUninstallFiles, section("UNINSTALLFILES", "<PROGRAMFOLDER>\\a.log"),
         [] { return int{installer::Setup.UninstallFileCount}; }},
        {"uninstall registry lines", installer::kMaxUninstallRegistryLines,
         section("UNINSTALLREGISTRY", "DELETEKEY:HKEY_CURRENT_USER\\A"),
         [] { return int{installer::Setup.UninstallRegistryCount}; }},
        {"run programs", installer::kMaxRunPrograms, section("RUNPROGRAMS", "a.exe"),
         [] { return int{installer::Setup.RunProgramCount}; }},
        {"uninstall run programs", installer::kMaxRunPrograms, section("UNINSTALLRUNPROGRAMS", "a.exe"),
         [] { return int{installer::Setup.UninstallRunProgramCount}; }},
        {"file types", installer::kMaxFileTypes, misc({"FILETYPEASSOCIATE:a<WITH>b.exe"}),
         [] { return int{installer::Setup.FileTypeCount}; }},
        {"account rights", installer::kMaxAccountRights, misc({"MODIFYRIGHTS:Users<TYPE>ADD<RIGHT>SeX"}),
         [] { return int{installer::Setup.AccountRightCount}; }},
        {"task items", installer::kMaxTaskItems, misc({"TASKSCHEDULERITEM:t", "/TASKSCHEDULERITEM"}),
         [] { return int{installer::Setup.TaskItemCount}; }},
        {"permission items", installer::kMaxAclItems, misc({"ACLITEM:a", "/ACLITEM"}),
         [] { return int{installer::Setup.AclItemCount}; }},
        {"check programs of a prerequisite", installer::kMaxCustomEntries, custom("RUNCHECKEXE:c.exe"),
         [] { return static_cast<int>(installer::Setup.CustomPrerequisites[0].RUNCHECKEXE.size()); }},
        {"requirements of a prerequisite", installer::kMaxCustomEntries, custom("REQUIRES:x"),
         [] { return static_cast<int>(installer::Setup.CustomPrerequisites[0].REQUIRES.size()); }},
        {"registry items of a prerequisite", installer::kMaxCustomEntries, custom("REGISTRY:HKEY_CURRENT_USER\\A"),
         [] { return static_cast<int>(installer::Setup.CustomPrerequisites[0].RegistryKey.size()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetNotices();
        installer::Setup = {};
        ASSERT_EQ(ParseBothPasses(c.definition(c.capacity)), std::nullopt);
        EXPECT_EQ(c.count(), c.capacity);
        // Without this the second parse would start on a Setup that is already full, and the
        // refusal would say nothing about the one extra entry.
        installer::Setup = {};
        EXPECT_EQ(ParseBothPasses(c.definition(c.capacity + 1)), 2);
        // Notices were last cleared before the first parse, so exactly one message also proves
        // that the full list was accepted without any.
        EXPECT_EQ(Notices(), std::vector<std::string>{installertest::kGeneralFault});
    }
}

}  // namespace
