// The missing-requirement form on the test machine: the offer it settles on with its
// texts, buttons and shield; the download helper's start; the run of a component's
// installer programs; the web page; the endings. A scripted user looks at the form
// when it is shown and presses one of its buttons (or closes it).
#include "installer/ui/MissingRequirementForm.h"

#include <gtest/gtest.h>

#include "Await.h"
#include "InstallRunFixture.h"
#include "TestImages.h"
#include "installer/common/DownloadHelper.h"
#include "installer/common/RegistryHelpers.h"
#include "installer/common/RunHelperFolder.h"
#include "installer/common/StartCheckValues.h"
#include "installer/common/WebAddress.h"
#include "installer/run/MissingRequirement.h"
#include "installer/run/RequirementSupply.h"
#include "forms/Units.h"
#include "present/Fonts.h"
#include "present/Png.h"
#include "present/Renderer.h"
#include "win32/Inspect.h"
#include "win32/Shell.h"

namespace {

using runtest::kSetup;

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int WindowHeight(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

// GetClientRect puts the left and top at zero, so the bottom edge alone is the height, while
// WindowHeight has to subtract because its rectangle is in screen coordinates.
int ClientHeight(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return r.bottom;
}

// Nothing leaves the form without pressing a button, which stands for the user closing it.
enum class Press { Nothing, DownloadInstall, Webpage, Cancel };

// What the user saw of the form.
struct FormView {
    // RunDialog fills these fields by position, so adding, removing or moving one needs the same
    // change in the list it pushes.
    std::string caption, heading, line1, line2, line3;
    bool line3Shown = false, webpageShown = false, installShown = false, shield = false;
    std::string installText, cancelText;
    int height = 0;        // pixels, with the frame
    int clientHeight = 0;  // pixels
};

// Looks at the missing-requirement form and presses a button; every other form
// (the notices) goes to the fixture's recorder.
class ScriptedUser : public win32::ModalHost {
public:
    // The recorder is held by reference and must outlive this host. The fixture's recorder_ does,
    // since it belongs to the base class.
    explicit ScriptedUser(installertest::FormRecorder& notices) : notices_(notices) {}
    Press press = Press::Nothing;
    // One entry is added per showing of the form and nothing here clears them, so the last entry
    // is the latest view.
    std::vector<FormView> seen;
    std::function<void()> onShow;  // runs before the press (a picture ...)

    std::optional<int> RunMessageBox(const win32::MessageBoxRequest& r) override { return notices_.RunMessageBox(r); }
    // The window handle tells the form from a notice. The whole view is recorded before a button
    // is pressed, because a press can end with the form unloaded and its controls gone. A notice
    // that a button handler raises comes back into this method with another handle and goes to the
    // recorder.
    bool RunDialog(const win32::DialogRequest& request) override {
        auto& form = installer::frmMissingRequirement1();
        if (request.dialog != form.hWnd()) return notices_.RunDialog(request);
        seen.push_back({form.Caption(), form.Label2.Caption(), form.lblLine1.Caption(), form.lblLine2.Caption(),
                        form.lblLine3.Caption(), form.lblLine3.Visible(), form.cmdDownloadWebpage.Visible(),
                        form.cmdDownloadInstall.Visible(), win32::ButtonHasShield(form.cmdDownloadInstall.hWnd()),
                        form.cmdDownloadInstall.Caption(), form.cmdCancel.Caption(), WindowHeight(form.hWnd()),
                        ClientHeight(form.hWnd())});
        // The hook runs while the form is still up and before the press, the one moment at which
        // its window can be drawn or measured.
        if (onShow) onShow();
        if (press == Press::DownloadInstall) form.cmdDownloadInstall.Press();
        if (press == Press::Webpage) form.cmdDownloadWebpage.Press();
        if (press == Press::Cancel) form.cmdCancel.Press();
        return true;
    }
    std::optional<UINT> RunPopupMenu(const win32::PopupMenuRequest& r) override { return notices_.RunPopupMenu(r); }
    std::optional<win32::PathAnswer> RunFileDialog(const win32::FileDialogRequest& r) override {
        return notices_.RunFileDialog(r);
    }
    std::optional<win32::PathAnswer> RunFolderDialog(const win32::FolderDialogRequest& r) override {
        return notices_.RunFolderDialog(r);
    }

private:
    installertest::FormRecorder& notices_;
};

// Puts the real form behind installer::ShowMissingRequirement and a scripted user in front of it,
// on a machine where one custom component is missing. Tests adjust the offer in installer::Install
// and then call Offer.
class MissingRequirementFormTest : public runtest::InstallRunFixture {
protected:
    // The base class is built first, so recorder_ exists when user_ takes its reference.
    MissingRequirementFormTest() : user_(recorder_) {
        // Replaces the plain recorder as modal host, so that the form's dialog reaches the script.
        // Notices still reach the recorder through user_.
        win32::SetModalHost(&user_);
        installer::SetMissingRequirementForm(&installer::ShowMissingRequirementForm);
        installer::Globals.LanguageBase = 100;
        installer::Setup.NAME = "Velquin";
        installer::StartChecks.UacSessionClass = 2;  // UAC does not restrict this administrator
        installer::StartChecks.ProgramFilesFolder = "C:\\Program Files";
        // The program that run offers name as inst.exe. It lies in the setup folder, where bare
        // program names in RequirementRunFile are looked up.
        machine_.InstallProgram(INSTALL_COMPONENT_PROGRAM, kSetup + "\\inst.exe");
        // Puts the components folder in place but not tool.dll, so the component counts as missing
        // until a test's helper or program creates that file.
        machine_.WriteFile("C:\\Components\\readme.txt", "");
        // The missing component, met by C:\Components\tool.dll.
        installer::CustomPrerequisite p;
        p.Name = "Tool";
        p.FILE = {"C:\\Components\\tool.dll"};
        installer::Setup.CustomPrerequisites = {p};
        // The count is kept apart from the list and has to agree with it.
        installer::Setup.CustomPrerequisiteCount = 1;
        auto& offer = installer::Install;
        offer.RequirementProgram = "Tool";
        offer.RequirementNumber = 1;
        offer.RequirementIUFile = "https://own.example/links.dat";
        offer.RequirementIUName = "tool";
        offer.RequirementWebpage = "https://own.example/tool.html";
    }
    // Takes the form and the scripted host out of the global hooks while user_ still exists. The
    // members are destroyed after this body, so a host left in place would be a dangling pointer.
    ~MissingRequirementFormTest() override {
        installer::SetMissingRequirementForm(nullptr);
        installer::frmMissingRequirement1().Unload();
        win32::SetModalHost(&recorder_);
    }

    // Without this call there is no helper at the expected path, and a download offer falls back
    // to the web page.
    void GiveHelper() const { machine_.InstallProgram(DOWNLOAD_HELPER_PROGRAM, installer::DownloadHelperPath()); }
    static void Connect(win32::Connection connection) {
        win32::EditSystemProfile([&](win32::SystemProfile& p) { p.connection = connection; });
    }
    // Asks for an offer, scripts the answer and runs the check. As the cases use them, 1 chooses
    // between page and download, 2 is the web page, 3 the download and 4 the run of installer
    // programs. The code can change RequirementDownload to the offer it settles on. The result is
    // the exit code the installation ended with, or nullopt when it may go on.
    std::optional<int> Offer(std::int16_t offer, Press press) {
        installer::Install.RequirementDownload = offer;
        user_.press = press;
        return Run(installer::ShowMissingRequirement);
    }
    // Needs at least one showing of the form, since back() on an empty vector is undefined. The
    // layout test asserts the count first.
    const FormView& Seen() const { return user_.seen.back(); }

    ScriptedUser user_;
};

// The text is compared whole, so the two spaces between the sentences and the join of the two
// literals count.
constexpr const char* kLine77 =
    "You can easily download and install this component by clicking the button below.  It will then automatically "
    "be downloaded and installed.";

// One row gives the requested offer and the state of the machine, then what the form should have
// made of them.
struct LayoutCase {
    const char* name;
    std::int16_t offer;
    bool helper;
    win32::Connection connection;
    bool admin;
    bool longerWait;
    int windowsMajor;
    // Expected:
    std::int16_t settled;
    bool shield;
    bool shortened;  // without the third line
};

class LayoutCases : public MissingRequirementFormTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutCases, ShowTheOfferItSettlesOn) {
    const LayoutCase& c = GetParam();
    // Only the value 5 changes the system profile. The rows with 6 rely on the version the fixture
    // starts with.
    if (c.windowsMajor == 5) {
        win32::EditSystemProfile(
            [](win32::SystemProfile& p) { p.version = win32::OsVersion{5, 1, 2600, 2, "Service Pack 3", 3}; });
        Reload();
    }
    if (c.helper) GiveHelper();
    Connect(c.connection);
    installer::StartChecks.RunningAsAdmin = c.admin;
    installer::Install.RequirementLongerWait = c.longerWait;
    installer::Install.RequirementRunFile = "inst.exe tool";
    EXPECT_EQ(Offer(c.offer, Press::Nothing), 17) << "closed by the user";
    ASSERT_EQ(user_.seen.size(), 1u);
    const FormView& v = Seen();
    EXPECT_EQ(installer::Install.RequirementDownload, c.settled);
    EXPECT_EQ(v.caption, "Missing Requirement");
    EXPECT_EQ(v.heading, "Velquin - Information");
    EXPECT_EQ(v.line1, "To install this program your computer must have Tool");
    EXPECT_EQ(v.webpageShown, c.settled == 2);
    EXPECT_EQ(v.installShown, c.settled != 2);
    EXPECT_EQ(v.shield, c.shield);
    // The two branches measure different things. Without the third line the code sets the outer
    // height, so the window with its frame is compared: 4385 twips at 15 to the pixel is 292.
    // Otherwise the designed client area is untouched and is compared without the frame.
    if (c.shortened)
        EXPECT_EQ(v.height, forms::TwipsToPixels(4385)) << "the outer height set at run time";
    else
        EXPECT_EQ(v.clientHeight, forms::TwipsToPixels(4365)) << "as designed";
    if (c.settled == 2) {
        EXPECT_TRUE(Holds(v.line2, "You will be taken to a download webpage")) << v.line2;
        EXPECT_EQ(v.line3, "This installation program will end once the web page opens.");
        EXPECT_EQ(v.cancelText, "Cancel Install");
    }
    if (c.settled == 3) {
        EXPECT_EQ(v.line2, kLine77);
        EXPECT_EQ(v.line3Shown, c.longerWait);
        // The text is checked as well as the visibility, so a hidden third line must also be
        // empty.
        EXPECT_EQ(v.line3, c.longerWait ? "This component takes several minutes to download and install." : "");
        // The ampersand is doubled because a single one in a button caption would mark the next
        // character as the access key.
        EXPECT_EQ(v.installText, "Download && Install");
    }
    if (c.settled == 4) {
        EXPECT_EQ(v.line2, "To start installation of this missing component, click the button below.");
        EXPECT_FALSE(v.line3Shown);
        EXPECT_EQ(v.installText, "Start Install");
        EXPECT_EQ(v.cancelText, "Cancel");
    }
}

using win32::Connection;

// Neighbouring rows differ in few inputs, so a failure points at its cause: the first two differ
// in the connection, and the last two in the Windows version. Page offers keep the third line and
// the full height, a download keeps them only with the longer wait, and a run offer loses them.
INSTANTIATE_TEST_SUITE_P(
    Offers, LayoutCases,
    ::testing::Values(
        LayoutCase{"AutomaticOverAModemIsThePage", 1, true, Connection::Modem, true, false, 6, 2, false, false},
        LayoutCase{"AutomaticOverALanIsTheDownload", 1, true, Connection::Lan, true, false, 6, 3, false, true},
        LayoutCase{"DownloadWithoutTheHelperIsThePage", 3, false, Connection::Lan, true, false, 6, 2, false, false},
        LayoutCase{"DownloadOfflineIsThePage", 3, true, Connection::Offline, true, false, 6, 2, false, false},
        LayoutCase{"ALongDownloadSaysSo", 3, true, Connection::Lan, true, true, 6, 3, false, false},
        LayoutCase{"AStandardUsersDownloadHasTheShield", 3, true, Connection::Lan, false, false, 6, 3, true, true},
        LayoutCase{"RunOffer", 4, false, Connection::Offline, true, false, 6, 4, false, true},
        LayoutCase{"AStandardUsersRunHasTheShield", 4, false, Connection::Lan, false, false, 6, 4, true, true},
        LayoutCase{"NoShieldOnWindows5", 4, false, Connection::Lan, false, false, 5, 4, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither the connection nor the administrator flag is set here, so the fixture's defaults decide
// that the download is offered and that no elevation prompt appears.
TEST_F(MissingRequirementFormTest, AnAdministratorsHelperGetsItsArgumentsOnItsCommandLine) {
    GiveHelper();
    EXPECT_EQ(Offer(3, Press::DownloadInstall), std::nullopt) << "the component is there now";
    // The helper notes one argument per line. Supplying "tool" puts tool.dll in place, which is
    // why the check passes afterwards.
    EXPECT_EQ(machine_.ReadFile("C:\\helper.txt"), "/URL:https://own.example/links.dat\n/DL:tool\n");
    EXPECT_FALSE(Exists(installer::HandOverFilePath()));
    EXPECT_TRUE(win32::ElevationPrompts().empty());
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "Required component download and installation was SUCCESSFUL!"));
    EXPECT_FALSE(installer::frmMissingRequirement1().Loaded());
}

TEST_F(MissingRequirementFormTest, AStandardUsersHelperRunsElevatedWithTheHandOverFile) {
    GiveHelper();
    installer::StartChecks.RunningAsAdmin = false;
    // The name carries a second switch inside it. Put after "/DL:" it becomes "/DL:tool
    // /DL:MSI31", so the helper is asked for two components.
    installer::Install.RequirementIUName = "tool /DL:MSI31";
    EXPECT_EQ(Offer(3, Press::DownloadInstall), std::nullopt);
    // The elevated helper gets only /DEV on its command line. The address and the names travel in
    // the hand-over file, whose line ends with CR LF.
    EXPECT_EQ(machine_.ReadFile("C:\\helper.txt"),
              "/DEV\nhand-over: /URL:https://own.example/links.dat /RMODE /DL:tool /DL:MSI31\r\n");
    EXPECT_TRUE(Exists("C:\\Components\\MSI31.dll")) << "both names reached the helper";
    ASSERT_EQ(win32::ElevationPrompts().size(), 1u);
    EXPECT_TRUE(Holds(win32::ElevationPrompts()[0], "QormIU.exe"));
    const std::string folder = installer::RunHelperFolder();
    EXPECT_NE(folder, installer::Folders.TempFolder) << "not the shared temp folder";
    EXPECT_EQ(installer::HandOverFilePath(), folder + "\\qormiuinterproc.dat");
}

TEST_F(MissingRequirementFormTest, AHelperThatCannotStartEndsWith17AtThePage) {
    // A file at the helper's path is enough for the download to be offered. That it is no program
    // shows only when the button tries to start it.
    machine_.WriteFile(installer::DownloadHelperPath(), "not a program");
    EXPECT_EQ(Offer(3, Press::DownloadInstall), 17);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0],
              "Error: Could not run the downloader.  You must manually download and install this component.");
    EXPECT_TRUE(Holds(Log(), "A required component, Tool, does not exist on the machine and was not installed."));
}

TEST_F(MissingRequirementFormTest, ADownloadThatDidNotSupplyEndsWith18) {
    GiveHelper();
    // The helper starts and runs, but what it supplies is not tool.dll. That gives 18, where a
    // helper that could not start gives 17.
    installer::Install.RequirementIUName = "other";
    EXPECT_EQ(Offer(3, Press::DownloadInstall), 18);
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_TRUE(Holds(Notices()[0], "ERROR: For some reason, the download and installation did not succeed"));
    EXPECT_TRUE(Holds(Log(), "A required component, Tool, does not exist"));
}

TEST_F(MissingRequirementFormTest, ARunThatSuppliesClosesTheFormWithoutAMessage) {
    // Two commands separated by <RUN>, with spaces around the mark. Each program notes its first
    // argument, giving "first" and "second", and the second creates the file named by its next
    // argument, which meets the requirement.
    installer::Install.RequirementRunFile = "inst.exe first <RUN> inst.exe second C:\\Components\\tool.dll";
    EXPECT_EQ(Offer(4, Press::DownloadInstall), std::nullopt);
    EXPECT_EQ(machine_.ReadFile("C:\\ran.txt"), "first\nsecond\n");
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(installer::frmMissingRequirement1().Loaded());
}

TEST_F(MissingRequirementFormTest, RunEndings) {
    struct Case {
        const char* name;
        std::string runFile;
        int code;
        std::string notice;
    };
    // The first row has no spaces around <RUN> and ends with a program that does not exist, giving
    // 19. In the second row the program runs but leaves tool.dll missing, giving 18.
    const Case cases[] = {
        {"LastProgramDoesNotStart", "inst.exe first<RUN>missing.exe", 19,
         "Error: The installation program C:\\Setup\\missing.exe could not be started. The component was not "
         "installed and thus this program can not be installed."},
        {"StillMissing", "inst.exe first", 18,
         "ERROR: For some reason, the installation did not succeed or there is some other problem.  Installation "
         "will now end."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds share one machine and one set of globals, so the notices and the exit code
        // of the round before have to be cleared.
        ForgetNotices();
        installer::Globals.ExitCode = 0;
        installer::Install.RequirementRunFile = c.runFile;
        EXPECT_EQ(Offer(4, Press::DownloadInstall), c.code);
        ASSERT_EQ(Notices().size(), 1u);
        EXPECT_EQ(Notices()[0], c.notice);
        EXPECT_TRUE(Holds(Log(), "A required component, Tool, does not exist"));
        EXPECT_FALSE(installer::frmMissingRequirement1().Loaded());
    }
}

TEST_F(MissingRequirementFormTest, TheWebPageOpensInTheBrowserAndEndsWith17) {
    machine_.InstallProgram(INSTALL_COMPONENT_PROGRAM, "C:\\Browser\\browse.exe");
    // The browser is found through the registry in two steps: .html leads to htmlfile, and its
    // open command names the program. DefaultBrowser should then hold the quoted path without the
    // quotes or the "%1" argument.
    installer::CreateRegistryKey(".html", HKEY_CLASSES_ROOT);
    installer::SetRegistryValue(HKEY_CLASSES_ROOT, ".html", "", "htmlfile", 0, REG_SZ);
    installer::CreateRegistryKey("htmlfile\\shell\\open\\command", HKEY_CLASSES_ROOT);
    installer::SetRegistryValue(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "",
                                "\"C:\\Browser\\browse.exe\" \"%1\"", 0, REG_SZ);
    installer::Install.RequirementWebpage64 = "https://own.example/tool64.html";
    EXPECT_EQ(Offer(2, Press::Webpage), 17);
    EXPECT_EQ(installer::DefaultBrowser, "C:\\Browser\\browse.exe");
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Holds(Log(),
                      "A required component, Tool, does not exist on the machine and was not installed. "
                      "Therefore program installation cannot proceed and will now end."));
}

TEST_F(MissingRequirementFormTest, AFlashComponentsPageOpensInInternetExplorerKeepingTheCode) {
    // The path lies under the ProgramFilesFolder set by the fixture. No .html association is
    // registered here, so the component's name has to lead to this browser.
    machine_.InstallProgram(INSTALL_COMPONENT_PROGRAM, "C:\\Program Files\\Internet Explorer\\IExplore.exe");
    installer::Install.RequirementProgram = "Adobe Flash Player";
    // A code set before the page opens has to survive, whereas with no code set the same button
    // ends with 17.
    installer::Globals.ExitCode = 18;
    EXPECT_EQ(Offer(2, Press::Webpage), 18);
    // The browser is not waited for: wait for its note.
    fenlo_test::Await("the browser's note", [&] { return !machine_.ReadFile("C:\\ran.txt").empty(); });
    EXPECT_EQ(machine_.ReadFile("C:\\ran.txt"), "https://own.example/tool.html\n");
}

// Cancel overwrites a code that is already there, while closing the form fills in 17 only when
// there is none.
TEST_F(MissingRequirementFormTest, CancelAndCloseEndWith17) {
    EXPECT_EQ(Offer(2, Press::Cancel), 17);
    installer::Globals.ExitCode = 18;
    EXPECT_EQ(Offer(2, Press::Cancel), 17) << "cancel sets 17";
    installer::Globals.ExitCode = 18;
    EXPECT_EQ(Offer(2, Press::Nothing), 18) << "a close keeps a code already set";
    EXPECT_TRUE(Holds(Log(), "A required component, Tool, does not exist"));
    EXPECT_FALSE(installer::frmMissingRequirement1().Loaded());
}

TEST_F(MissingRequirementFormTest, RendersTheDownloadOfferWithItsShield) {
    ASSERT_TRUE(present::InstallRealFonts());
    GiveHelper();
    installer::StartChecks.RunningAsAdmin = false;
    win32::Canvas canvas;
    RECT client{};
    // The picture has to be taken inside the hook, because the form is gone by the time Offer
    // returns. The captured locals outlive that call.
    user_.onShow = [&] {
        const HWND hwnd = installer::frmMissingRequirement1().hWnd();
        // Has a pending paint carried out at once, so the window is up to date before it is
        // rendered.
        UpdateWindow(hwnd);
        canvas = present::RenderWindow(hwnd);
        GetClientRect(hwnd, &client);
    };
    EXPECT_EQ(Offer(3, Press::Nothing), 17);
    EXPECT_TRUE(present::SavePng(canvas, fenlo_test::ImagePath("missing_requirement.png")));
    EXPECT_EQ(canvas.Height(), 292);  // 4385 twips: the form's outer height, as set when the third line goes
    EXPECT_EQ(client.right, 469);     // 7035 twips as designed
    // Only pixels of exactly this colour count. Smoothed letter edges have other values, so the
    // check is a lower bound and not an exact number.
    int darkRed = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) darkRed += canvas.Pixel(x, y) == RGB(128, 0, 0);
    EXPECT_GT(darkRed, 200) << "the heading and the first line";
    present::UninstallRealFonts();
}

}  // namespace
