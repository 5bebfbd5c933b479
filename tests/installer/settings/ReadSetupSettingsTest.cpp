/*
 * Checks how a setup definition becomes the fields of installer::Setup. Definition and Section put
 * the lines together, and Parse loads them, lets FindSections mark the sections and then runs
 * ReadSetupSettings once or twice. The first pass, with false, reads the start-up settings; the
 * second, with true, adds others such as task items, access rights and the disclaimer. Setup is a
 * global that Parse does not clear, so several of the table tests empty it before each row.
 * Definitions with faults must show their message and end the installer with exit code 2.
 */
#include "installer/settings/ReadSetupSettings.h"

#include <gtest/gtest.h>

#include "DefinitionFiles.h"
#include "InstallerFixture.h"
#include "installer/common/UiTexts.h"
#include "installer/settings/DefinitionErrors.h"
#include "installer/settings/LoadSetupFile.h"

namespace {

const std::string kGeneral =
    "Setup Error: The Setup definition file is missing some of the values it needs. Setup aborted.";

class ReadSetupSettingsTest : public installertest::InstallerFixture {
protected:
    ReadSetupSettingsTest() {
        // These values describe a 64-bit workstation with Windows 7, and results below depend on
        // them. They decide which IFCONDITION gates close, whether RUNFILE64 counts and which
        // wizard variant is chosen when GUITYPE is missing. Tests that need another system change
        // the fields themselves.
        installer::OsInfo.OsMajorVersion = 6;
        installer::OsInfo.OsMinorVersion = 1;
        installer::OsInfo.OsPlatformId = 2;
        installer::OsInfo.OsProductType = 1;
        installer::OsInfo.Is64BitWindows = true;
    }

    // A definition with PROGRAMINFO and INSTALL around the given sections' lines.
    static std::vector<std::string> Definition(const std::vector<std::string>& programInfo,
                                               const std::vector<std::string>& more = {}) {
        // The order matters because some tests change a line by its number, counted from 1. With a
        // single programInfo line, that line is number 2, the INSTALL section takes 4 to 6 and the
        // first line of more is number 7.
        std::vector<std::string> lines = {"<PROGRAMINFO>"};
        lines.insert(lines.end(), programInfo.begin(), programInfo.end());
        lines.insert(lines.end(), {"</PROGRAMINFO>", "<INSTALL>", "a.exe<TO><PROGRAMFOLDER>", "</INSTALL>"});
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    }
    static std::vector<std::string> Section(const std::string& name, const std::vector<std::string>& body) {
        std::vector<std::string> lines = {"<" + name + ">"};
        lines.insert(lines.end(), body.begin(), body.end());
        lines.push_back("</" + name + ">");
        return lines;
    }

    // Finds the sections and runs the first pass, and the second when asked; the exit
    // code when the installer ended.
    std::optional<int> Parse(const std::vector<std::string>& lines, bool secondPass = false) {
        // The order is needed: FindSections works on the loaded lines, and both passes use the
        // sections it found. When the first pass ends the installer, the second is not reached.
        SetLines(lines);
        return Run([&] {
            installer::FindSections();
            installer::ReadSetupSettings(false);
            if (secondPass) installer::ReadSetupSettings(true);
        });
    }
};

TEST_F(ReadSetupSettingsTest, RealisticDefinitionBothPasses) {
    SetLines(installer::SplitLines(installertest::SampleDefinition()));
    installer::Install.InitCurrentDir = "D:\\Setup";
    ASSERT_EQ(Run([] {
                  installer::FindSections();
                  installer::ReadSetupSettings(false);
              }),
              std::nullopt);
    // First pass: start-up settings only.
    EXPECT_EQ(installer::Setup.NAME, "Velquin");
    // A version that is not empty is stored with a leading blank, so 2.1 becomes " 2.1";
    // LineAndValueRules shows that an empty one stays empty.
    EXPECT_EQ(installer::Setup.VERSION, " 2.1");
    EXPECT_EQ(installer::Setup.TYPE, "ApplicationWithUpgradeSupport");
    EXPECT_EQ(installer::Setup.InstallType, "ApplicationWithUpgradeSupport");
    EXPECT_EQ(installer::Setup.INITIALFOLDER, "Velquin");
    EXPECT_EQ(installer::Setup.INITIALBASEPATH, "C:\\Fenlo");
    EXPECT_EQ(installer::Setup.UPGRADEFOLDERMODE, 2);
    ASSERT_EQ(installer::Setup.UpgradeCandidateCount, 3);
    EXPECT_EQ(installer::Setup.UpgradeCandidates[0].ProgramName, "Velquin 2.0");
    EXPECT_EQ(installer::Setup.UpgradeCandidates[1].ProgramName, "Velquin 1.9");
    EXPECT_EQ(installer::Setup.UpgradeCandidates[1].RunProgram, "old\\Remove19.exe /quiet");
    EXPECT_EQ(installer::Setup.UpgradeCandidates[2].ProgramName, "Velquin 2.1 Beta");
    EXPECT_EQ(installer::Setup.NOINSTALLOS, "95,98,ME");  // PREREQUISITES wins over PROGRAMINFO
    EXPECT_EQ(installer::Setup.RAM, "256M");
    EXPECT_EQ(installer::Setup.HD, "50MB");
    EXPECT_EQ(installer::Setup.CPU, "800M");
    EXPECT_EQ(installer::Setup.VIDEORESWIDTH, 1024);
    EXPECT_EQ(installer::Setup.VIDEORESHEIGHT, 768);
    EXPECT_EQ(installer::Setup.VIDEOBIT, 24);  // read after the custom block
    EXPECT_EQ(installer::Setup.ADMINBYNONADMINBACKUP, 2);
    ASSERT_EQ(installer::Setup.CustomPrerequisiteCount, 1);
    const auto& driver = installer::Setup.CustomPrerequisites[0];
    EXPECT_EQ(driver.Name, "Fenlo USB Driver");
    EXPECT_EQ(driver.FILE, std::vector<std::string>{"<SYSTEMFOLDER>\\fenlousb.sys>=1.2"});  // XP line gated off
    // The registry vectors run in parallel: element i of key, value name, type and condition
    // describes the same entry. An empty value name is the key's default value, while
    // NoValueMarker records that a part was not given at all.
    ASSERT_EQ(driver.RegistryKey.size(), 2u);
    EXPECT_EQ(driver.RegistryKey[0], "HKEY_LOCAL_MACHINE\\SOFTWARE\\Fenlo\\Driver");
    EXPECT_EQ(driver.RegistryValueName[0], "Version");
    EXPECT_EQ(driver.RegistryValueType[0], "STRING");
    EXPECT_EQ(driver.RegistryCondition[0], ">=5.0");
    EXPECT_EQ(driver.RegistryValueName[1], "");
    EXPECT_EQ(driver.RegistryCondition[1], installer::NoValueMarker);
    EXPECT_EQ(driver.NOINSTALLOS, "95");
    EXPECT_EQ(driver.ACTIONTOTAKE, 2);
    EXPECT_EQ(driver.RUNFILE, "drivers\\setup64.exe");
    EXPECT_EQ(driver.SYSFOLDERMODE, 1);
    EXPECT_EQ(installer::Setup.GUITYPE, "CLASSIC");
    EXPECT_EQ(installer::Setup.USELANGUAGE, 1);
    EXPECT_FALSE(installer::Setup.AnimationOff);
    EXPECT_FALSE(installer::Setup.DESKTOPCHECKVALUE);
    EXPECT_TRUE(installer::Setup.STARTMENUCHECKVISIBLE);
    EXPECT_EQ(installer::Setup.WIZARDLEFTIMAGE, "D:\\Setup\\IMAGES\\LEFT.PNG");
    EXPECT_EQ(installer::Setup.MSGONSTARTUP, "Welcome to Velquin.\r\nPlease close all programs.");
    EXPECT_EQ(installer::Setup.MSGONSUCCESSEND, "Velquin is ready.");
    EXPECT_TRUE(installer::Setup.AUDIOPLAY);
    EXPECT_FALSE(installer::Setup.KEEPLOGFILE);  // second pass only
    EXPECT_EQ(installer::Setup.UninstallerFileName, "");
    EXPECT_EQ(installer::Setup.TaskItemCount, 0);

    ASSERT_EQ(Run([] { installer::ReadSetupSettings(true); }), std::nullopt);
    EXPECT_EQ(installer::Setup.UninstallerFileName, "Uninstall-Velquin.exe");
    EXPECT_TRUE(installer::Setup.KEEPLOGFILE);
    EXPECT_EQ(installer::Setup.OPENPROGRAM, "<PROGRAMFOLDER>\\Velquin.exe");
    EXPECT_FALSE(installer::Setup.OpenProgramChecked);
    EXPECT_EQ(installer::Setup.OPENREADME, "<PROGRAMFOLDER>\\Readme.txt");
    EXPECT_TRUE(installer::Setup.OpenReadmeChecked);
    EXPECT_EQ(installer::Setup.AUTOKEEPEXTRAFILES, 1);
    ASSERT_EQ(installer::Setup.TaskItemCount, 1);
    EXPECT_EQ(installer::Setup.TaskItems[0].Name, "Velquin update check");
    EXPECT_EQ(installer::Setup.TaskItems[0].APPLIESTO, 1);
    // Each body line is added behind a line break, so the text begins with one. The raw lines are
    // kept here although APPLIESTO has also been turned into a number.
    EXPECT_EQ(installer::Setup.TaskItems[0].Text, "\r\nAPPLIESTO:ADMIN\r\nPROGRAM:<PROGRAMFOLDER>\\Velquin.exe");
    ASSERT_EQ(installer::Setup.AclItemCount, 1);
    EXPECT_EQ(installer::Setup.AclItems[0].ACLOBJECT, "<PROGRAMFOLDER>\\Data");
    EXPECT_EQ(installer::Setup.AclItems[0].ACLPERMISSION, "change");
    EXPECT_EQ(installer::Setup.DISCLAIMERTYPE, 1);
    EXPECT_EQ(installer::Setup.DisclaimerFiles[4], "lizenz.txt");
    EXPECT_EQ(installer::Setup.DisclaimerText, "Use at your own risk.\r\n\r\nNo warranty.\r\n");
    EXPECT_EQ(installer::Setup.PUBLISHER, "Fenlo Motion GmbH");
    EXPECT_EQ(installer::Setup.PUBLISHERURL, "https://www.fenlo-motion.example/");
    EXPECT_EQ(installer::Setup.SUPPORTURL, "");  // the template's placeholder address
    EXPECT_EQ(installer::Setup.GUITYPE, "CLASSIC");
    EXPECT_TRUE(Notices().empty());
}

TEST_F(ReadSetupSettingsTest, EncipheredDefinitionParsesLikeThePlainOne) {
    // LoadSetupFile takes the place of SetLines here: it reads the enciphered file, after which
    // the sections and passes are the same as for plain text. The checked values include a text of
    // several lines, where a lost line break would show.
    machine_.WriteFile("C:\\Qormset.dat", installertest::Encipher(installertest::SampleDefinition()));
    machine_.WriteFile("C:\\bp-qormsetflag.dat", "");
    ASSERT_EQ(Run([] {
                  installer::LoadSetupFile();
                  installer::FindSections();
                  installer::ReadSetupSettings(false);
                  installer::ReadSetupSettings(true);
              }),
              std::nullopt);
    EXPECT_EQ(installer::Setup.NAME, "Velquin");
    EXPECT_EQ(installer::Setup.UpgradeCandidates[1].RunProgram, "old\\Remove19.exe /quiet");
    EXPECT_EQ(installer::Setup.DisclaimerText, "Use at your own risk.\r\n\r\nNo warranty.\r\n");
}

// One line in one section, first pass, then a check of the setting it fills.
struct ValueCase {
    const char* section;
    std::vector<std::string> lines;
    std::function<void()> check;
    const char* switches = "";
};

// A key counts only at the start of a line, so MY NAME: and IUNAME: do not replace Keep. It also
// counts only in its own section, as DISABLELANGUAGE under PREREQUISITES shows. The PROGRAMINFO
// rows add a second section of that name behind the one from Definition, and the later NAME wins
// over x.
TEST_F(ReadSetupSettingsTest, LineAndValueRules) {
    // Whole numbers are read leniently: 12abc gives 12, blanks are skipped so 1 0 gives 10, &H10
    // is hexadecimal and gives 16, and abc gives 0. Halves go to the even neighbour, which turns
    // 2.5 into 2 and 3.5 into 4. NOLIMITOS is on for 0.5 and -1 but off for YES. Unknown words can
    // fall back to a default, as TYPE:SERVICE becomes Application. A blank matters for
    // USELANGUAGE, where " german" is not recognised and gives 0.
    const ValueCase cases[] = {
        {"PROGRAMINFO",
         {"NAME:Keep", "MY NAME:Other", "IUNAME:Other"},
         [] { EXPECT_EQ(installer::Setup.NAME, "Keep"); }},
        {"PROGRAMINFO", {"VERSION:1.2"}, [] { EXPECT_EQ(installer::Setup.VERSION, " 1.2"); }},
        {"PROGRAMINFO", {"VERSION:"}, [] { EXPECT_EQ(installer::Setup.VERSION, ""); }},
        {"PROGRAMINFO", {"TYPE:APPWITHUPGRADE"}, [] { EXPECT_EQ(installer::Setup.TYPE, "UpgradeOnly"); }, "/UO"},
        {"PROGRAMINFO", {"TYPE:patch"}, [] { EXPECT_EQ(installer::Setup.TYPE, "Patch"); }},
        {"PROGRAMINFO", {"TYPE:SERVICE"}, [] { EXPECT_EQ(installer::Setup.TYPE, "Application"); }},
        {"PROGRAMINFO", {"UPGRADEFOLDERMODE:7"}, [] { EXPECT_EQ(installer::Setup.UPGRADEFOLDERMODE, 1); }},
        {"PROGRAMINFO", {"INSTALLAS64BIT:1"}, [] { EXPECT_TRUE(installer::Setup.PROCESSREGISTRYAS64BIT); }},
        {"PREREQUISITES", {"CPUCOUNT:12abc"}, [] { EXPECT_EQ(installer::Setup.CPUCOUNT, 12); }},
        {"PREREQUISITES", {"CPUCOUNT:1 0"}, [] { EXPECT_EQ(installer::Setup.CPUCOUNT, 10); }},
        {"PREREQUISITES", {"CPUCOUNT:&H10"}, [] { EXPECT_EQ(installer::Setup.CPUCOUNT, 16); }},
        {"PREREQUISITES", {"CPUCOUNT:2.5"}, [] { EXPECT_EQ(installer::Setup.CPUCOUNT, 2); }},
        {"PREREQUISITES", {"CPUCOUNT:3.5"}, [] { EXPECT_EQ(installer::Setup.CPUCOUNT, 4); }},
        {"PREREQUISITES", {"CPUCOUNT:abc"}, [] { EXPECT_EQ(installer::Setup.CPUCOUNT, 0); }},
        {"PREREQUISITES", {"NOLIMITOS:YES"}, [] { EXPECT_FALSE(installer::Setup.NOLIMITOS); }},
        {"PREREQUISITES", {"NOLIMITOS:0.5"}, [] { EXPECT_TRUE(installer::Setup.NOLIMITOS); }},
        {"PREREQUISITES", {"NOLIMITOS:-1"}, [] { EXPECT_TRUE(installer::Setup.NOLIMITOS); }},
        {"PREREQUISITES", {"HD:500MB"}, [] { EXPECT_EQ(installer::Setup.HD, "500MB"); }},
        {"PREREQUISITES", {"VIDEORES:1024x768"}, [] { EXPECT_EQ(installer::Setup.VIDEORESHEIGHT, 768); }},
        {"PREREQUISITES", {"ADMINBYNONADMINBACKUP:0"}, [] { EXPECT_EQ(installer::Setup.ADMINBYNONADMINBACKUP, 0); }},
        {"GUI", {"USELANGUAGE:german"}, [] { EXPECT_EQ(installer::Setup.USELANGUAGE, 4); }},
        {"GUI", {"USELANGUAGE: german"}, [] { EXPECT_EQ(installer::Setup.USELANGUAGE, 0); }},
        {"GUI", {"USELANGUAGE:CHOOSE"}, [] { EXPECT_EQ(installer::Setup.USELANGUAGE, 999); }},
        {"GUI",
         {"GUITYPE:WIZARD5"},
         [] {
             // WIZARD5 is stored as WIZARD3 with a flag beside it, so code that needs to tell them
             // apart has to look at both fields. The plain word wizard becomes WIZARD1.
             EXPECT_EQ(installer::Setup.GUITYPE, "WIZARD3");
             EXPECT_TRUE(installer::Setup.Wizard5Variant);
         }},
        {"GUI", {"GUITYPE:wizard"}, [] { EXPECT_EQ(installer::Setup.GUITYPE, "WIZARD1"); }},
        {"GUI", {"SHOWANIMATION:1"}, [] { EXPECT_FALSE(installer::Setup.AnimationOff); }},
        {"GUI", {"SHOWANIMATION:2"}, [] { EXPECT_TRUE(installer::Setup.AnimationOff); }},
        {"GUI", {"SHOWANIMATION:0"}, [] { EXPECT_TRUE(installer::Setup.AnimationOff); }},
        {"GUI", {"SHOWABOUTBUTTON:1"}, [] { EXPECT_FALSE(installer::Setup.SHOWABOUTBUTTON); }},  // second pass only
        {"GUI",
         {"MSGONSTARTUP:Hello", "World", "/ENDMSGONSTARTUP"},
         [] { EXPECT_EQ(installer::Setup.MSGONSTARTUP, "Hello\r\nWorld"); }},
        {"GUI",
         {"MSGONFOLDERCHANGE:One line only"},
         [] { EXPECT_EQ(installer::Setup.MSGONFOLDERCHANGE, "One line only"); }},
        {"PREREQUISITES",
         {"DISABLELANGUAGE:x"},
         [] { EXPECT_EQ(installer::Setup.DISABLELANGUAGE, ""); }},  // wrong section
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Without the reset a row could pass on a value left by an earlier one: NOLIMITOS:-1 would
        // find the flag already set by NOLIMITOS:0.5. The switches are replaced for each row too,
        // so /UO reaches only the row that names it.
        installer::Setup = {};
        installer::Globals.CommandSwitches = c.switches;
        ASSERT_EQ(Parse(Definition({"NAME:x"}, Section(c.section, c.lines))), std::nullopt);
        c.check();
    }
}

TEST_F(ReadSetupSettingsTest, SecondPassValueRules) {
    // Tags at the end of a value are cut off before it is stored: <UNCHECKED> also clears the
    // matching flag, and <RANDOM> goes together with the digit behind it. ALWAYSREGISTER:5 does
    // not switch the setting on again after a 0. The names My Company and somebody leave PUBLISHER
    // empty. Blanks around the number in AUTOKEEPEXTRAFILES are accepted.
    const ValueCase cases[] = {
        {"MISCELLANEOUS",
         {"OPENPROGRAM:app.exe<UNCHECKED>"},
         [] {
             EXPECT_EQ(installer::Setup.OPENPROGRAM, "app.exe");
             EXPECT_FALSE(installer::Setup.OpenProgramChecked);
         }},
        {"MISCELLANEOUS",
         {"OPENURLINSTALL:https://a.example/<RANDOM>1"},
         [] { EXPECT_EQ(installer::Setup.OPENURLINSTALL, "https://a.example/"); }},
        {"MISCELLANEOUS",
         {"OPENURLINSTALL:https://a.example/<RANDOM>0"},
         [] { EXPECT_EQ(installer::Setup.OPENURLINSTALL, "https://a.example/"); }},
        {"MISCELLANEOUS",
         {"ALWAYSREGISTER:0", "ALWAYSREGISTER:5"},
         [] { EXPECT_FALSE(installer::Setup.ALWAYSREGISTER); }},
        {"MISCELLANEOUS", {"AUTOKEEPEXTRAFILES: 3 "}, [] { EXPECT_EQ(installer::Setup.AUTOKEEPEXTRAFILES, 3); }},
        {"MISCELLANEOUS", {"INSTALLIU:0"}, [] { EXPECT_FALSE(installer::Setup.INSTALLIU); }},
        {"PUBLISHERINFO", {"PUBLISHER:My Company"}, [] { EXPECT_EQ(installer::Setup.PUBLISHER, ""); }},
        {"PUBLISHERINFO", {"PUBLISHER:somebody"}, [] { EXPECT_EQ(installer::Setup.PUBLISHER, ""); }},
        {"DISCLAIMER",
         {"First", "", "Second"},
         [] {
             // Each line is closed with a line break and empty lines are kept, so three lines give
             // three breaks. Plain text goes with type -1.
             EXPECT_EQ(installer::Setup.DisclaimerText, "First\r\n\r\nSecond\r\n");
             EXPECT_EQ(installer::Setup.DISCLAIMERTYPE, -1);
         }},
        {"DISCLAIMER",
         {"KLINGON<USE>k.txt", "default<USE>d.txt"},
         [] {
             // A default<USE> line fills slot 29. Lines that hold <USE> name a file and add
             // nothing to the text.
             EXPECT_EQ(installer::Setup.DisclaimerFiles[29], "d.txt");
             EXPECT_EQ(installer::Setup.DisclaimerText, "");
         }},
        {"GUI", {"SHOWABOUTBUTTON:1"}, [] { EXPECT_TRUE(installer::Setup.SHOWABOUTBUTTON); }},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.lines.front());
        installer::Setup = {};
        SetLines(Definition({"NAME:x"}, Section(c.section, c.lines)));
        ASSERT_EQ(Run([] {
                      installer::FindSections();
                      installer::ReadSetupSettings(false);
                      installer::ReadSetupSettings(true);
                  }),
                  std::nullopt);
        c.check();
    }
}

// GUITYPE is missing from these definitions, so the reader chooses by Windows version. The type is
// WIZARD3 for every row and only the variant flags differ: 6.1 and 6.2 set Wizard4Variant, 6.0 and
// 10.0 set Wizard6Variant, and 5.1 and 0.0 set neither.
TEST_F(ReadSetupSettingsTest, AutomaticInterfaceByWindowsVersion) {
    struct Case {
        int major;
        int minor;
        bool wizard4;
        bool wizard6;
    };
    for (const Case& c : {Case{5, 1, false, false}, Case{6, 0, false, true}, Case{6, 1, true, false},
                          Case{6, 2, true, false}, Case{10, 0, false, true}, Case{0, 0, false, false}}) {
        SCOPED_TRACE(c.major * 100 + c.minor);
        installer::Setup = {};
        installer::OsInfo.OsMajorVersion = c.major;
        installer::OsInfo.OsMinorVersion = c.minor;
        ASSERT_EQ(Parse(Definition({"NAME:x"})), std::nullopt);
        EXPECT_EQ(installer::Setup.GUITYPE, "WIZARD3");
        EXPECT_EQ(installer::Setup.Wizard4Variant, c.wizard4);
        EXPECT_EQ(installer::Setup.Wizard6Variant, c.wizard6);
    }
}

// The section is written without </GUI>, so all of it is left out, and both settings show what
// they hold when nothing was read: the check value on and the interface chosen from the Windows
// version.
TEST_F(ReadSetupSettingsTest, SectionWithoutItsEndIsNotRead) {
    ASSERT_EQ(Parse(Definition({"NAME:x"}, {"<GUI>", "DESKTOPCHECKVALUE:0", "GUITYPE:CLASSIC"})), std::nullopt);
    EXPECT_TRUE(installer::Setup.DESKTOPCHECKVALUE);
    EXPECT_EQ(installer::Setup.GUITYPE, "WIZARD3");
}

TEST_F(ReadSetupSettingsTest, KeptAndResetSettingsBetweenPasses) {
    SetLines(Definition({"NAME:First", "TYPE:PATCH", "UNINSTALLSUPPORT:1"}, Section("GUI", {"USELANGUAGE:GERMAN"})));
    ASSERT_EQ(Run([] {
                  installer::FindSections();
                  installer::ReadSetupSettings(false);
              }),
              std::nullopt);
    // Path macros rewrite lines between the passes; removed keys show what is kept.
    installer::Setup.SettingsLines[2] = "";
    installer::Setup.SettingsLines[3] = "";
    installer::Setup.SettingsLines[10] = "";
    ASSERT_EQ(Run([] { installer::ReadSetupSettings(true); }), std::nullopt);
    EXPECT_EQ(installer::Setup.NAME, "First");        // kept
    EXPECT_EQ(installer::Setup.TYPE, "Application");  // reset at each pass
    EXPECT_EQ(installer::Setup.USELANGUAGE, 0);       // reset at each pass
}

TEST_F(ReadSetupSettingsTest, OnlyTheFirstPassChoosesTheInterface) {
    SetLines(Definition({"NAME:x"}, Section("GUI", {"GUITYPE:WIZARD2"})));
    ASSERT_EQ(Run([] {
                  installer::FindSections();
                  installer::ReadSetupSettings(false);
              }),
              std::nullopt);
    // The GUITYPE line is number 8: the PROGRAMINFO section takes 1 to 3, INSTALL 4 to 6, and
    // <GUI> is 7. It is replaced with a valid type, so the interface would change if the second
    // pass acted on the line.
    installer::Setup.SettingsLines[8] = "GUITYPE:CLASSIC";
    ASSERT_EQ(Run([] { installer::ReadSetupSettings(true); }), std::nullopt);
    EXPECT_EQ(installer::Setup.GUITYPE, "WIZARD2");
    EXPECT_TRUE(installer::Setup.AnimationOff);
}

// With the flag set, VERSION holds the product name: its outer blanks are trimmed, it replaces Old
// in NAME, and VERSION is left empty. The flag is the last of the four lines, so the exchange has
// to work for values that stand before it.
TEST_F(ReadSetupSettingsTest, Patch5xFormatTakesTheNameFromTheVersion) {
    ASSERT_EQ(Parse(Definition({"NAME:Old", "VERSION:  Velquin Patch ", "TYPE:PATCH", "PATCH5XFORMATFLAG:1"})),
              std::nullopt);
    EXPECT_EQ(installer::Setup.NAME, "Velquin Patch");
    EXPECT_EQ(installer::Setup.VERSION, "");
}

TEST_F(ReadSetupSettingsTest, SilentModeFromTheSwitches) {
    // The mode is 0 without a switch, 1 for passive and 2 for the silent switches, which match in
    // either case. The more silent one wins, so /QUIET /PASSIVE gives 2.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"/passive", 1}, {"/SILENT", 2}, {"/VERYSILENT", 2}, {"/QUIET /PASSIVE", 2}};
    for (const auto& [switches, mode] : cases) {
        installer::Globals.SilentMode = 0;
        installer::Globals.CommandSwitches = switches;
        ASSERT_EQ(Parse(Definition({"NAME:x"})), std::nullopt);
        EXPECT_EQ(installer::Globals.SilentMode, mode) << switches;
    }
}

TEST_F(ReadSetupSettingsTest, NoUninstallSupportWarnsOutsideAPatchAndGoesOn) {
    // Records what the reader does with the timer. It starts as running so that both steps can be
    // seen, the stop before the message and the restart after it.
    struct StubFade : installer::FadeTimerControl {
        bool IsRunning() const override { return running; }
        void SetRunning(bool on) override {
            running = on;
            // The end state equals the start state, so the count is what tells a stop and restart
            // from a timer that was not touched.
            ++changes;
        }
        bool running = true;
        int changes = 0;
    } fade;
    installer::Globals.FadeTimer = &fade;
    // KEEPLOGFILE stands in a later section and is read in the second pass, so its value shows
    // that reading went on after the message.
    ASSERT_EQ(Parse(Definition({"NAME:x", "UNINSTALLSUPPORT:0"}, Section("MISCELLANEOUS", {"KEEPLOGFILE:1"})), true),
              std::nullopt);
    EXPECT_EQ(Notices(), std::vector<std::string>{installer::UiText(installer::UI_TEXT_NO_UNINSTALLER)});
    EXPECT_TRUE(installer::Setup.KEEPLOGFILE);
    EXPECT_EQ(installer::Setup.UninstallerFileName, "");
    EXPECT_TRUE(fade.running);
    EXPECT_EQ(fade.changes, 2);  // stopped for the message, started again

    ForgetNotices();
    ASSERT_EQ(Parse(Definition({"NAME:x", "UNINSTALLSUPPORT:0", "TYPE:PATCH"}), true), std::nullopt);
    EXPECT_TRUE(Notices().empty());
    // The global points at a local of this test, so it has to be taken back before fade goes out
    // of scope.
    installer::Globals.FadeTimer = nullptr;
}

std::vector<std::string> Repeat(const std::string& line, int count) { return std::vector<std::string>(count, line); }

// The closing line stands bodyLines + 1 lines below the opening one, which is how the tests count
// a block's length: 100 body lines put the end 101 lines below. The filler X is not a key, so it
// sets nothing.
std::vector<std::string> Block(const std::string& open, int bodyLines, const std::string& close) {
    std::vector<std::string> lines = {open};
    const auto body = Repeat("X", bodyLines);
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(close);
    return lines;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ReadSetupSettingsTest, FaultyDefinitionsEndWithTheirMessageAndExitCode2) {
    enum Kind { Notice, ErrorBox };
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        Kind kind;
        std::string text;
        // Set for faults that the first pass lets through, among them a missing NAME and the
        // faulty lines in the MISCELLANEOUS section.
        bool secondPass = false;
    };
    const std::string units =
        " setting must specify B,K,M, or G (for bytes, kilobytes, megabytes, gigabytes) after number";
    const std::string unsupported =
        " is no longer supported in Qorm Setup. Its functionality is implemented elsewhere. Please read the Version "
        "Changes section of Qorm Setup Help for v6.0.";
    const std::string noCustomEnd =
        "QORMSET.DAT ERROR: You are missing a closing /CUSTOMPREREQUISITE line in the <PREREQUISITES> section.";
    const std::string noTaskEnd =
        "QORMSET.DAT ERROR: You are missing a closing /TASKSCHEDULERITEM line in the <MISCELLANEOUS> section.";
    const std::string noAclEnd =
        "QORMSET.DAT ERROR: You are missing a closing /ACLITEM line in the <MISCELLANEOUS> section.";
    std::vector<std::string> upgrades = Repeat("UPGRADETHIS:Old", 151);
    upgrades.push_back("NAME:x");
    std::vector<std::string> customs;
    for (int i = 0; i < 31; ++i) customs = Concat(customs, {"CUSTOMPREREQUISITE:c", "/CUSTOMPREREQUISITE"});
    std::vector<std::string> files = {"CUSTOMPREREQUISITE:c"};
    files = Concat(Concat(files, Repeat("FILE:a.dll", 21)), {"/CUSTOMPREREQUISITE"});

    // A block can run to the last line without finding its closing line, or the closing line can
    // stand too far below; both give the same message. HD, RAM and CPU need a unit letter behind
    // the number, and VIDEORES needs two numbers with an X between them.
    const Case cases[] = {
        {"number out of range", Definition({"NAME:x", "UNINSTALLSUPPORT:40000"}), Notice, kGeneral},
        {"too many upgrade candidates", Definition(upgrades), Notice, kGeneral},
        {"HD without unit", Definition({"NAME:x"}, Section("PREREQUISITES", {"HD:500"})), ErrorBox, "HD:" + units},
        {"RAM without unit", Definition({"NAME:x"}, Section("PREREQUISITES", {"RAM:512"})), ErrorBox, "RAM:" + units},
        {"CPU without unit", Definition({"NAME:x"}, Section("PREREQUISITES", {"CPU:800"})), ErrorBox,
         "CPU: setting must specify M or G (for megahertz or gigahertz) after number"},
        {"VIDEORES without X", Definition({"NAME:x"}, Section("PREREQUISITES", {"VIDEORES:1024"})), ErrorBox,
         "VIDEORES: setting must be in format like 800x600, etc."},
        {"DOTNETVERSION", Definition({"NAME:x"}, Section("PREREQUISITES", {"DOTNETVERSION:2.0"})), ErrorBox,
         "DOTNETVERSION" + unsupported},
        {"IEVERSION", Definition({"NAME:x"}, Section("PREREQUISITES", {"IEVERSION:6"})), ErrorBox,
         "IEVERSION" + unsupported},
        {"FLASHOCXVERSION", Definition({"NAME:x"}, Section("PREREQUISITES", {"FLASHOCXVERSION:9"})), ErrorBox,
         "FLASHOCXVERSION" + unsupported},
        {"ADMINBYNONADMINBACKUP 1", Definition({"NAME:x"}, Section("PREREQUISITES", {"ADMINBYNONADMINBACKUP:1"})),
         ErrorBox,
         "QormSet.dat error: The ADMINBYNONADMINBACKUP setting can only be a 0, 2, or 3. See help for further info."},
        {"unknown GUITYPE", Definition({"NAME:x"}, Section("GUI", {"GUITYPE:FANCY"})), Notice, kGeneral},
        {"custom block running past the last line",
         Definition({"NAME:x"}, Section("PREREQUISITES", {"CUSTOMPREREQUISITE:c", "FILE:a"})), ErrorBox, noCustomEnd},
        {"custom block closed 101 lines below",
         Definition({"NAME:x"}, Section("PREREQUISITES", Block("CUSTOMPREREQUISITE:c", 100, "/CUSTOMPREREQUISITE"))),
         ErrorBox, noCustomEnd},
        {"31 custom prerequisites", Definition({"NAME:x"}, Section("PREREQUISITES", customs)), Notice, kGeneral},
        {"21 FILE entries", Definition({"NAME:x"}, Section("PREREQUISITES", files)), Notice, kGeneral},
        {"empty NAME", Definition({"VERSION:1"}), Notice,
         "Qormset.dat error: You are missing the required NAME statement in the <PROGRAMINFO> section.", true},
        {"AUTOKEEPEXTRAFILES empty", Definition({"NAME:x"}, Section("MISCELLANEOUS", {"AUTOKEEPEXTRAFILES:"})), Notice,
         kGeneral, true},
        {"AUTOKEEPEXTRAFILES not a number", Definition({"NAME:x"}, Section("MISCELLANEOUS", {"AUTOKEEPEXTRAFILES:1x"})),
         Notice, kGeneral, true},
        {"task block closed 81 lines below",
         Definition({"NAME:x"}, Section("MISCELLANEOUS", Block("TASKSCHEDULERITEM:t", 80, "/TASKSCHEDULERITEM"))),
         ErrorBox, noTaskEnd, true},
        {"task block running past the last line",
         Concat(Definition({"NAME:x"}), {"<MISCELLANEOUS>", "TASKSCHEDULERITEM:t", "</MISCELLANEOUS>"}), ErrorBox,
         noTaskEnd, true},
        {"ACL block closed 16 lines below",
         Definition({"NAME:x"}, Section("MISCELLANEOUS", Block("ACLITEM:a", 15, "/ACLITEM"))), ErrorBox, noAclEnd,
         true},
        {"ACL items without uninstall support",
         Definition({"NAME:x", "UNINSTALLSUPPORT:0"}, Section("MISCELLANEOUS", {"ACLITEM:a", "/ACLITEM"})), ErrorBox,
         "QORMSET.DAT ERROR: You must enable Uninstall Support in order to use ACLITEM (Security Permissions).", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetNotices();
        installer::Setup = {};
        EXPECT_EQ(Parse(c.lines, c.secondPass), 2);
        const auto shown = c.kind == Notice ? Notices() : ErrorBoxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), c.text);
    }
}

// Pins the accepted side of the limits that the faulty rows exceed by one. A closing line is found
// up to 100 lines below CUSTOMPREREQUISITE, 80 below TASKSCHEDULERITEM and 15 below ACLITEM, which
// is one more than the body counts 99, 79 and 14 used here.
TEST_F(ReadSetupSettingsTest, BlocksAtTheirLongestAreAccepted) {
    const auto lines = Definition(
        {"NAME:x"}, Concat(Section("PREREQUISITES", Block("CUSTOMPREREQUISITE:c", 99, "/CUSTOMPREREQUISITE")),
                           Section("MISCELLANEOUS", Concat(Block("TASKSCHEDULERITEM:t", 79, "/TASKSCHEDULERITEM"),
                                                           Block("ACLITEM:a", 14, "/ACLITEM")))));
    ASSERT_EQ(Parse(lines, true), std::nullopt);
    EXPECT_EQ(installer::Setup.CustomPrerequisiteCount, 1);
    EXPECT_EQ(installer::Setup.TaskItemCount, 1);
    EXPECT_EQ(installer::Setup.AclItemCount, 1);
}

TEST_F(ReadSetupSettingsTest, CustomPrerequisiteBlocks) {
    installer::OsInfo.Is64BitWindows = false;
    // Keys between CUSTOMPREREQUISITE and its end belong to the block: NOINSTALLOS:98 goes to the
    // block while ME stays in Setup. After the closing line ordinary keys count again, so
    // CPUCOUNT:4 is read.
    const auto lines =
        Definition({"NAME:x"}, Section("PREREQUISITES", {
                                                            "NOINSTALLOS:ME",
                                                            "CUSTOMPREREQUISITE:Runtime",
                                                            "IFCONDITION:OS-XP, OS-2000",  // not Windows 7: gate closes
                                                            "FILE:xp.dll",
                                                            "IFCONDITION:OS-7",  // stays closed
                                                            "FILE:still-closed.dll",
                                                            "/IFCONDITION",
                                                            "FILE:all.dll",
                                                            "IFCONDITION:",  // nothing after the key
                                                            "FILE:open.dll",
                                                            "NOTE FILE:not-at-start.dll",
                                                            "IUFILE:helper.exe",
                                                            "RUNFILE64:x64.exe",
                                                            "RUNFILE:x86.exe",
                                                            "NOINSTALLOS:98",
                                                            "REGISTRY:HKLM\\Key<IF>=1",
                                                            "REGISTRY:HKLM\\Key<VALUE>(Default)",
                                                            "/CUSTOMPREREQUISITE",
                                                            "CPUCOUNT:4",
                                                        }));
    ASSERT_EQ(Parse(lines), std::nullopt);
    ASSERT_EQ(installer::Setup.CustomPrerequisiteCount, 1);
    const auto& c = installer::Setup.CustomPrerequisites[0];
    // The XP and 2000 gate closes on version 6.1, and the OS-7 line inside it does not open it
    // again. /IFCONDITION does, which lets all.dll in; an IFCONDITION with nothing behind it
    // leaves the gate open for open.dll. The NOTE line is skipped because FILE: is not at its
    // start, and IUFILE has a field of its own.
    EXPECT_EQ(c.FILE, (std::vector<std::string>{"all.dll", "open.dll"}));
    EXPECT_EQ(c.IUFILE, "helper.exe");
    EXPECT_EQ(c.RUNFILE, "x86.exe");  // RUNFILE64 counts on 64-bit Windows only
    EXPECT_EQ(c.NOINSTALLOS, "98");
    EXPECT_EQ(installer::Setup.NOINSTALLOS, "ME");
    ASSERT_EQ(c.RegistryKey.size(), 2u);
    // Without a <VALUE> part the line is not split, so <IF>=1 stays in the key text, the value
    // name is recorded as not given and the type is empty.
    EXPECT_EQ(c.RegistryKey[0], "HKLM\\Key<IF>=1");
    EXPECT_EQ(c.RegistryValueName[0], installer::NoValueMarker);
    EXPECT_EQ(c.RegistryValueType[0], "");
    // (Default) is turned into an empty name, and an entry with <VALUE> but no type is taken as
    // STRING.
    EXPECT_EQ(c.RegistryValueName[1], "");
    EXPECT_EQ(c.RegistryValueType[1], "STRING");
    EXPECT_EQ(c.RegistryCondition[1], installer::NoValueMarker);
    EXPECT_EQ(installer::Setup.CPUCOUNT, 4);
}

TEST_F(ReadSetupSettingsTest, ABlockClosingOnTheLastContentLineEndsTheSection) {
    // The section's only content line opens a block whose end lies behind </PREREQUISITES>. The
    // block is still accepted, but reading does not return to the section: neither CPUCOUNT:3
    // inside the block nor CPUCOUNT:5 behind it is taken, so the count stays 0.
    const auto lines = Definition({"NAME:x"}, {"<PREREQUISITES>", "CUSTOMPREREQUISITE:c", "</PREREQUISITES>",
                                               "CPUCOUNT:3", "/CUSTOMPREREQUISITE", "CPUCOUNT:5"});
    ASSERT_EQ(Parse(lines), std::nullopt);
    EXPECT_EQ(installer::Setup.CustomPrerequisiteCount, 1);
    EXPECT_EQ(installer::Setup.CustomPrerequisites[0].Name, "c");
    EXPECT_EQ(installer::Setup.CPUCOUNT, 0);
}

TEST_F(ReadSetupSettingsTest, TaskBlockCodes) {
    struct Case {
        const char* line;
        int appliesTo;
        int nonAdminWhere;
    };
    // The codes are 1 for administrators, 2 for other users and 0 otherwise. Text behind ADMIN
    // does no harm in APPLIESTO:ADMIN 1, but NADOWHERE:NOT ADMIN does not count as ADMIN. Other
    // users are written NON-ADMIN for one key and NONADMIN for the other.
    const Case cases[] = {
        {"APPLIESTO:ADMIN", 1, 0},    {"APPLIESTO:NON-ADMIN", 2, 0}, {"APPLIESTO:ALL", 0, 0},
        {"APPLIESTO:ADMIN 1", 1, 0},  {"NADOWHERE:ADMIN", 0, 1},     {"NADOWHERE:NOT ADMIN", 0, 0},
        {"NADOWHERE:NONADMIN", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        installer::Setup = {};
        ASSERT_EQ(Parse(Definition({"NAME:x"},
                                   Section("MISCELLANEOUS", {"TASKSCHEDULERITEM:", c.line, "/TASKSCHEDULERITEM"})),
                        true),
                  std::nullopt);
        ASSERT_EQ(installer::Setup.TaskItemCount, 1);
        EXPECT_EQ(installer::Setup.TaskItems[0].APPLIESTO, c.appliesTo);
        EXPECT_EQ(installer::Setup.TaskItems[0].NADOWHERE, c.nonAdminWhere);
        EXPECT_EQ(installer::Setup.TaskItems[0].Text, std::string("\r\n") + c.line);
    }
}

}  // namespace

namespace {

TEST_F(ReadSetupSettingsTest, FileTypeAndAccountRightItems) {
    ASSERT_EQ(
        Parse(Definition({"NAME:x"}, Section("MISCELLANEOUS",
                                             {
                                                 "FILETYPEASSOCIATE:txt<WITH>notepad.exe",
                                                 "FILETYPEASSOCIATE: .vqs <WITH> Velquin.exe <ICON> vqs.ico",
                                                 "FILETYPEASSOCIATE:abc",
                                                 "MODIFYRIGHTS:Users<TYPE>ADD<RIGHT>SeServiceLogonRight<NOUNINSTALL>",
                                                 "MODIFYRIGHTS: Guests <type> remove <right> SeDenyLogon ",
                                             })),
              true),
        std::nullopt);
    // Three associations were given, but abc has no <WITH> part; it is skipped and does not end
    // the run.
    ASSERT_EQ(installer::Setup.FileTypeCount, 2);
    EXPECT_EQ(installer::Setup.FileTypes[0].Extension, ".txt");
    // With no <ICON> part the program itself is taken as the icon source.
    EXPECT_EQ(installer::Setup.FileTypes[0].Icon, "notepad.exe");
    EXPECT_EQ(installer::Setup.FileTypes[1].Extension, ".vqs");
    EXPECT_EQ(installer::Setup.FileTypes[1].Program, "Velquin.exe");
    EXPECT_EQ(installer::Setup.FileTypes[1].Icon, "vqs.ico");
    ASSERT_EQ(installer::Setup.AccountRightCount, 2);
    EXPECT_EQ(installer::Setup.AccountRights[0].Account, "Users");
    EXPECT_TRUE(installer::Setup.AccountRights[0].Add);
    EXPECT_TRUE(installer::Setup.AccountRights[0].NoUninstall);
    EXPECT_EQ(installer::Setup.AccountRights[0].Right, "SeServiceLogonRight");
    // Blanks around the parts are trimmed and the tags match in either case, so <type> remove
    // <right> is read like the upper-case form.
    EXPECT_EQ(installer::Setup.AccountRights[1].Account, "Guests");
    EXPECT_FALSE(installer::Setup.AccountRights[1].Add);
    EXPECT_FALSE(installer::Setup.AccountRights[1].NoUninstall);
    EXPECT_EQ(installer::Setup.AccountRights[1].Right, "SeDenyLogon");
}

TEST_F(ReadSetupSettingsTest, RefusedAccountRightLines) {
    // The parts have to come as account, <TYPE>, <RIGHT>. Swapping the last two is reported like a
    // missing <RIGHT>, and that message names both causes.
    const std::pair<const char*, const char*> cases[] = {
        {"MODIFYRIGHTS:Users<RIGHT>SeX",
         "Qormset.dat ERROR: You are missing a <TYPE> setting in a MODIFYRIGHTS statement."},
        {"MODIFYRIGHTS:Users<RIGHT>SeX<TYPE>ADD",
         "Qormset.dat ERROR: You are missing a <RIGHT> setting in a MODIFYRIGHTS statement, or the <RIGHT> setting is "
         "incorrectly before the <TYPE> setting."},
        {"MODIFYRIGHTS:Users<TYPE>GRANT<RIGHT>SeX",
         "Qormset.dat ERROR: A <RIGHT> setting in a MODIFYRIGHTS statement contains an invalid value."},
    };
    for (const auto& [line, message] : cases) {
        // Also empties the message boxes that are counted below; without it the second row would
        // find two.
        ForgetNotices();
        EXPECT_EQ(Parse(Definition({"NAME:x"}, Section("MISCELLANEOUS", {line})), true), 2) << line;
        const auto boxes = win32test::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].request.text, message);
        EXPECT_EQ(boxes[0].request.caption, installer::kInstallerTitle);
    }
}

}  // namespace
