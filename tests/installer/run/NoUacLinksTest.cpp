// Links without an elevation prompt: which helper tasks the run makes for the marked
// links, how it points those links at the intermediary, and that every failure leaves
// the links as configured.
#include "installer/run/NoUacLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "InstallRunFixture.h"
#include "installer/run/InstallRunHelpers.h"
#include "installer/run/ScheduledTaskSteps.h"
#include "win32/SystemProfile.h"
#include "win32/TaskScheduler.h"

// Named: the test programs compile their sources together.
namespace nouac_links_test {

using runtest::Holds;

// The expected values below are built from these paths. The fixture writes a file only at kExe,
// while kIntermediary must come into being through the code under test.
const std::string kExe = runtest::kProgram + "\\Velquin.exe";
const std::string kIntermediary = runtest::kProgram + "\\QormIntermediary.exe";
const std::string kUninstaller = runtest::kProgram + "\\Uninstall-Velquin.exe";
// The 3 in this name has to agree with the UninstallDataNumber the fixture sets. The uninstaller's
// link is expected to carry that number as "/Z:3", while its task carries this full path.
const std::string kDataFile = runtest::kProgram + "\\Qormun3.dat";

// The defaults describe one marked desktop link to kExe, so a case names only the fields that
// differ. The defaults also make two links count as alike unless name or arguments are overridden.
struct Link {
    std::string target = kExe;
    std::string name = "Velquin";
    std::string arguments = {};
    bool noUac = true;
    std::string location = "Desktop";
};

// What a case expects of one registered task. A task without arguments may lack the "Arguments"
// property altogether, and the comparison treats that as "".
struct Task {
    std::string name;
    std::string program;
    std::string arguments;  // "" when none
};

// The two link fields that pointing a link at the intermediary rewrites. Comparing just this pair
// lets a test check changed and untouched links in the same way.
struct Pointed {
    std::string target;
    std::string arguments;
};

class NoUacLinksTest : public runtest::InstallRunFixture {
protected:
    // Stands in for what earlier parts of a run would have settled: names, uninstaller, definition
    // file and an open log. The registered resource is what gets extracted as the intermediary, so
    // a test that forgets it makes the extraction fail.
    NoUacLinksTest() {
        machine_.WriteFile(kExe, "program");
        installer::Setup.NAME = "Velquin";
        installer::RunState.UninstallerPath = kUninstaller;
        installer::RunState.UninstallDataFile = kDataFile;
        installer::RunState.UninstallDataNumber = "3";
        installer::RegisterOwnResource(installer::INTERMEDIARY_RESOURCE, installer::INTERMEDIARY_RESOURCE_TYPE,
                                       "intermediary");
        installer::OpenInstallLog({"Velquin", runtest::kSetup, runtest::kProgram});
    }
    // The resource registration and the log live in the installer's global state, so they are
    // undone here to keep one test from leaking into the next. After a test that called LogText
    // this closes the log a second time.
    ~NoUacLinksTest() override {
        installer::CloseInstallLog();
        installer::ForgetOwnResources();
    }

    // Appends to the global link list in the order given. Links() reads it back in that order, so
    // expectations can be compared by position.
    static void AddLinks(const std::vector<Link>& links) {
        for (const Link& link : links) {
            installer::LinkItem item;
            item.Target = link.target;
            item.Location = link.location;
            item.LinkName = link.name;
            item.Arguments = link.arguments;
            item.IconFile = link.target;
            item.IconIndex = "0";
            item.WindowState = "5";
            item.NoUac = link.noUac;
            installer::Setup.Links.push_back(item);
        }
    }
    // The run's three steps around the task walk.
    static void RunSteps() {
        // The order matters. The first step queues helper tasks for the marked links, the second
        // registers them, and the third redirects only links whose task was really created, so it
        // needs the outcome of the second.
        installer::BuildNoUacHelperTasks();
        installer::ProcessScheduledTasks();
        installer::PointNoUacLinks();
    }
    static std::vector<Pointed> Links() {
        std::vector<Pointed> links;
        for (const auto& link : installer::Setup.Links) links.push_back({link.Target, link.Arguments});
        return links;
    }
    // The expected result wherever links must stay as they were: the same targets and arguments,
    // unresolved and in the same order.
    static std::vector<Pointed> Configured(const std::vector<Link>& links) {
        std::vector<Pointed> configured;
        for (const Link& link : links) configured.push_back({link.target, link.arguments});
        return configured;
    }
    static std::vector<std::string> Tasks() {
        std::vector<std::string> names;
        // With no helper task made the folder may not exist. The check turns that into an empty
        // list, so tests that expect no tasks don't trip over a failing GetTasks.
        if (win32::TaskFolderExists("\\Velquin")) {
            EXPECT_EQ(win32::GetTasks("\\Velquin", true, &names), S_OK);
        }
        return names;
    }
    std::string LogText() {
        // The log is closed before it is read, so this belongs after the steps under test. Keep
        // the returned text when several lines have to be checked.
        installer::CloseInstallLog();
        return Log();
    }
};

// This and PrintTo must stay in the namespace of Pointed, where argument-dependent lookup finds
// them when gtest compares and prints whole vectors.
bool operator==(const Pointed& a, const Pointed& b) { return a.target == b.target && a.arguments == b.arguments; }
void PrintTo(const Pointed& p, std::ostream* out) { *out << p.target << " | " << p.arguments; }

// Builds the arguments of a redirected link. For task "Velquin - 2" and rest "-b" that is
// "/R:Velquin - 2,\Velquin /A:", then kExe, then " -b". An empty rest leaves no trailing space.
std::string ThroughTask(const std::string& task, const std::string& rest) {
    return "/R:" + task + ",\\Velquin /A:" + kExe + (rest.empty() ? "" : " " + rest);
}

struct DecisionCase {
    const char* name;
    std::vector<Link> links;
    std::vector<Task> tasks;       // in the task folder "\Velquin", by name
    std::vector<Pointed> pointed;  // the link records afterwards, in order
};

std::vector<Link> Repeated(const Link& link, int count) { return std::vector<Link>(count, link); }

std::vector<Pointed> RepeatedPointed(const Pointed& pointed, int count) { return std::vector<Pointed>(count, pointed); }

// Takes the first list by value, so it can be extended and returned without touching the caller's.
std::vector<Pointed> Concat(std::vector<Pointed> a, const std::vector<Pointed>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Links with the same name and arguments share a task; other arguments under that name get a
// counter. The name is compared without regard to case, which is why "velquin" with "-c" becomes
// "velquin - 3" after "Velquin" and "Velquin - 2". One task serves at most 51 links: of 52 alike
// links, the last goes to "Velquin - 2". An argument of "$(ARG0)" stays in the task, and the link
// passes on nothing after the program.
const DecisionCase kDecisionCases[] = {
    {"AlikeLinksInTwoPlacesShareOneTask",
     {Link{}, Link{.name = "VELQUIN", .location = "ProgramsALL"}},
     {{"Velquin", kExe, ""}},
     {{kIntermediary, ThroughTask("Velquin", "")}, {kIntermediary, ThroughTask("Velquin", "")}}},
    {"OneNameWithOtherArgumentsGetsACounter",
     {Link{.arguments = "-a"}, Link{.arguments = "-b"}, Link{.name = "velquin", .arguments = "-c"}},
     {{"Velquin", kExe, "-a"}, {"Velquin - 2", kExe, "-b"}, {"velquin - 3", kExe, "-c"}},
     {{kIntermediary, ThroughTask("Velquin", "-a")},
      {kIntermediary, ThroughTask("Velquin - 2", "-b")},
      {kIntermediary, ThroughTask("velquin - 3", "-c")}}},
    {"Arg0StaysInTheTaskAndLeavesTheLink",
     {Link{.arguments = "$(ARG0)"}},
     {{"Velquin", kExe, "$(ARG0)"}},
     {{kIntermediary, ThroughTask("Velquin", "")}}},
    {"TheUninstallersLinkNamesItsDefinitionFilesNumber",
     {Link{.target = "<UNINSTALLPROGRAM>", .name = "Uninstall Velquin"}},
     {{"Uninstall Velquin", kUninstaller, kDataFile}},
     {{kIntermediary, "/U:Uninstall Velquin,\\Velquin /Z:3"}}},
    {"UnmarkedLinksKeepTheirTargets",
     {Link{.noUac = false}, Link{.name = "Tool"}},
     {{"Tool", kExe, ""}},
     {{kExe, ""}, {kIntermediary, ThroughTask("Tool", "")}}},
    {"FiftyTwoAlikeLinksNeedASecondTask",
     Repeated(Link{}, 52),
     {{"Velquin", kExe, ""}, {"Velquin - 2", kExe, ""}},
     Concat(RepeatedPointed({kIntermediary, ThroughTask("Velquin", "")}, 51),
            {{kIntermediary, ThroughTask("Velquin - 2", "")}})},
};

class NoUacDecisionTest : public NoUacLinksTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(NoUacDecisionTest, TasksAndLinksAreAsTheMarkedLinksSay) {
    const DecisionCase& c = GetParam();
    AddLinks(c.links);
    RunSteps();
    EXPECT_EQ(Links(), c.pointed);
    // The equal count rules out surplus tasks, and the lookups by name below rule out missing
    // ones. It is an ASSERT because the details mean little once the count is wrong.
    ASSERT_EQ(Tasks().size(), c.tasks.size());
    for (const Task& expected : c.tasks) {
        const auto task = win32::GetTask("\\Velquin", expected.name);
        ASSERT_TRUE(task) << expected.name;
        // Must hold before the first action is indexed.
        ASSERT_EQ(task->definition.actions.size(), 1u);
        const auto& action = task->definition.actions[0].properties;
        EXPECT_EQ(action.at("Path"), expected.program);
        EXPECT_EQ(action.contains("Arguments") ? action.at("Arguments") : "", expected.arguments);
        const auto& properties = task->definition.properties;
        // Run level 1 is the Task Scheduler's highest level, which is what lets the program start
        // elevated without a prompt.
        EXPECT_EQ(properties.at("Principal.RunLevel"), "1");
        EXPECT_EQ(properties.at("Settings.Hidden"), "-1");
        EXPECT_EQ(properties.at("RegistrationInfo.Author"), "Velquin Setup");
        // Only the fixed beginning and end of the description are pinned; the part between them is
        // left free.
        const std::string description = properties.at("RegistrationInfo.Description");
        EXPECT_TRUE(description.starts_with("Helper task used to start ")) << description;
        EXPECT_TRUE(
            description.ends_with(".  It is only run on demand and is required for proper operation - do not delete."))
            << description;
        EXPECT_EQ(task->logonType, TASK_LOGON_INTERACTIVE_TOKEN);
    }
    // The links now point at this file, so they would be dead if it had not been extracted.
    EXPECT_TRUE(Exists(kIntermediary));
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - END modifying <NOUAC> links to point to QormIntermediary.exe (to run created tasks)"));
    EXPECT_FALSE(Holds(log, "Warning")) << log;
}

INSTANTIATE_TEST_SUITE_P(MarkedLinks, NoUacDecisionTest, ::testing::ValuesIn(kDecisionCases),
                         [](const ::testing::TestParamInfo<DecisionCase>& info) {
                             return std::string(info.param.name);
                         });

// Where the run may not make helper tasks at all, nothing of this shows.
struct WithoutTasksCase {
    const char* name;
    // Runs in the test body, after the fixture's constructor, so it can override the state set up
    // there.
    std::function<void()> arrange;
};

// Each entry breaks a single condition, the first two through the simulated system and the others
// through the installer's own state. That shows each one is enough by itself to switch the feature
// off.
const WithoutTasksCase kWithoutTasksCases[] = {
    {"WindowsXP", [] { win32::EditSystemProfile([](win32::SystemProfile& p) { p.version->major = 5; }); }},
    {"NoScheduler",
     [] { win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["Schedule.Service"] = 1058; }); }},
    {"NotAnAdministrator", [] { installer::StartChecks.RunningAsAdmin = false; }},
    {"ImpersonatingTheLoggedOnUser", [] { installer::Globals.ImpersonationInstall = true; }},
};

class NoUacWithoutTasksTest : public NoUacLinksTest, public ::testing::WithParamInterface<WithoutTasksCase> {};

TEST_P(NoUacWithoutTasksTest, LeavesTheLinksAsConfigured) {
    GetParam().arrange();
    Reload();
    const std::vector<Link> links = {Link{}, Link{.name = "Tool", .arguments = "-t"}};
    AddLinks(links);
    RunSteps();
    EXPECT_EQ(Links(), Configured(links));
    // Nothing was even queued, so the feature is skipped at its first step and not abandoned
    // halfway. The log stays free of "<NOUAC>" too, unlike in the failure tests below.
    EXPECT_TRUE(installer::Setup.TaskItems.empty());
    EXPECT_TRUE(Tasks().empty());
    EXPECT_FALSE(Exists(kIntermediary));
    EXPECT_FALSE(Holds(LogText(), "<NOUAC>"));
}

INSTANTIATE_TEST_SUITE_P(Conditions, NoUacWithoutTasksTest, ::testing::ValuesIn(kWithoutTasksCases),
                         [](const ::testing::TestParamInfo<WithoutTasksCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(NoUacLinksTest, ALinkWhoseTaskWasNotCreatedKeepsItsTargetAndSaysSo) {
    const std::vector<Link> links = {Link{}, Link{.location = "ProgramsALL"}};
    AddLinks(links);
    // Both links share one task, so a single failed registration has to hold back two links.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["RegisterTaskDefinition"] = 5; });
    RunSteps();
    EXPECT_EQ(Links(), Configured(links));
    const std::string log = LogText();
    const std::string warning =
        " - Warning: Because a successful task scheduler task could not be created for Velquin, the link/shortcut "
        "created will be the original one specified (i.e. the <NOUAC> tag has no effect).";
    const std::size_t first = log.find(warning);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching from one past the first hit finds a second copy of the warning, since each link
    // gets its own line even though the task is shared.
    EXPECT_NE(log.find(warning, first + 1), std::string::npos) << "one line for each of its links";
    EXPECT_TRUE(Holds(log, " - END modifying <NOUAC> links"));
}

TEST_F(NoUacLinksTest, APartlyCreatedTaskLeavesItsLinksAlone) {
    const std::vector<Link> links = {Link{}};
    AddLinks(links);
    // Here a single setting of the task fails, not its registration. That already counts as not
    // created, so the link must not be pointed at such a task.
    win32::EditSystemProfile([](win32::SystemProfile& p) { p.failingCalls["TaskProperty:Settings.Hidden"] = 5; });
    RunSteps();
    EXPECT_EQ(Links(), Configured(links));
    EXPECT_TRUE(Holds(LogText(), "could not be created for Velquin"));
}

TEST_F(NoUacLinksTest, WithoutTheIntermediaryNoLinkChanges) {
    // Takes back the constructor's registration, so there is nothing to extract.
    installer::ForgetOwnResources();
    const std::vector<Link> links = {Link{}, Link{.name = "Tool"}};
    AddLinks(links);
    RunSteps();
    EXPECT_EQ(Links(), Configured(links));
    EXPECT_FALSE(Exists(kIntermediary));
    const std::string log = LogText();
    EXPECT_TRUE(Holds(log, " - BEGIN modifying <NOUAC> links to point to QormIntermediary.exe (to run created tasks)"));
    EXPECT_TRUE(Holds(log, " - ERROR: Extracting QormIntermediary program to program folder."));
    // A failed extraction ends the step early: BEGIN and the error are logged but END is not. A
    // failed task, by contrast, costs only its own links and the step still reaches END.
    EXPECT_FALSE(Holds(log, " - END modifying <NOUAC> links"));
}

TEST_F(NoUacLinksTest, BeyondThirtyTaskNamesALinkKeepsItsTargetAndSaysSo) {
    std::vector<Link> links;
    // Names from "Tool 1" to "Tool 31" are all different, so no two links can share a task and
    // each one asks for its own.
    for (int i = 1; i <= 31; ++i) links.push_back(Link{.name = "Tool " + std::to_string(i)});
    AddLinks(links);
    RunSteps();
    EXPECT_EQ(Tasks().size(), 30u);
    const auto pointed = Links();
    // Index 29 is "Tool 30", the last link within the limit of 30 names, and index 30 is "Tool
    // 31", the first beyond it. The extra parentheses keep the macro from splitting the braces at
    // their comma.
    EXPECT_EQ(pointed[29], (Pointed{kIntermediary, ThroughTask("Tool 30", "")}));
    EXPECT_EQ(pointed[30], (Pointed{kExe, ""}));
    EXPECT_TRUE(Holds(LogText(), "could not be created for Tool 31, the link/shortcut created will be the original"));
}

}  // namespace nouac_links_test
