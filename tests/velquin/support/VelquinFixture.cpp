/*
 * Runs Velquin's main dialog modeless on the test's own thread, so a test can click a control,
 * pump messages and look at the result. SetUp prepares the folder, ports and run state before
 * BeforeStart, which may change them, and Start then creates the dialog. Work that a click hands
 * to the worker thread is waited for in AwaitWorker; without it a check could run before the reply
 * is there. Closing ends in FinishClose, which takes the dialog down and then checks that windows,
 * link and worker are gone.
 */
#include "velquin/support/VelquinFixture.h"

#include "fenlo/Bench.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/app/MainApp.h"
#include "velquin/app/PageObjects.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/app/ProgramResources.h"
#include "velquin/resources/VelquinResources.h"
#include "velquin/settings/StartupSettings.h"
#include "win32/Canvas.h"
#include "win32/ControlDriver.h"
#include "win32/Resources.h"
#include "win32/TestDriver.h"

#include <cstdlib>
#include <memory>

// The application object of every test program that uses the fixture.
CMainApp theApp;

namespace {

BOOL CALLBACK CountWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int TopLevelWindowsOfThisThread() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

}  // namespace

void VelquinFixture::SetUp() {
    // Kept so that TearDown can leave the temporary folder, which is destroyed only later with the
    // fixture's members.
    m_previousDir = std::filesystem::current_path();
    std::filesystem::current_path(m_workFolder.Path());

    setenv("LC_ALL", "C", 1);  // English whatever the machine's locale
    win32::SetSerialPorts({{1, win32::SimulatedControllerSpec{}}});
    ResetProgramState();
    RegisterVelquinResources();

    BeforeStart();
    Start();
}

void VelquinFixture::TearDown() {
    // A test that failed with time held would leave the worker waiting for it forever.
    Clock.SetAutoAdvance(true);
    if (Running()) Close();
    win32test::ResetThread();
    win32test::ResetModals();
    win32::ResetSerialPorts();
    std::filesystem::current_path(m_previousDir);
}

// Ends the global's lifetime and builds it anew at the same address, so pointers to it stay
// usable. Start does not call this: a program closed and started again within a test goes on with
// the ControllerState its close left.
void VelquinFixture::ResetProgramState() {
    std::destroy_at(&ControllerState);
    std::construct_at(&ControllerState);
}

void VelquinFixture::Start() {
    ASSERT_FALSE(Running());
    m_main = std::make_unique<CMainDlg>();
    // Set before Create, so code that asks for the application's main window during start-up finds
    // this dialog.
    theApp.m_pMainWnd = m_main.get();
    ASSERT_TRUE(m_main->Create(IDD_MAIN));
    m_main->ShowWindow(SW_SHOW);
    win32test::Pump();
}

void VelquinFixture::Close() {
    ASSERT_TRUE(Running());
    win32test::Click(Control(IDC_CLOSE));
    FinishClose();
}

// Needs the dialog already ended, by Close or by the test's own way of closing. Ending does not
// destroy a modeless dialog's window, so that is done here.
void VelquinFixture::FinishClose() {
    ASSERT_TRUE(Running());
    EXPECT_TRUE(win32::IsDialogEnded(MainWindow())) << "Close did not end the dialog";
    m_main->DestroyWindow();
    win32test::Pump();
    // The program's loop ends on the quit that the main window's end posts; taken
    // here, a restart's pumping does not stop on it.
    MSG quit{};
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "Close did not end the message loop";
    theApp.m_pMainWnd = nullptr;
    m_main.reset();

    EXPECT_EQ(TopLevelWindowsOfThisThread(), 0) << "a window outlived the program";
    EXPECT_EQ(Link.load(), nullptr);
    EXPECT_EQ(WorkerThread.load(), nullptr);
    EXPECT_EQ(BusyWindow.load(), nullptr);
    EXPECT_EQ(StatusField.load(), nullptr);
    for (const CPage* page : AllPages()) EXPECT_EQ(page->m_hWnd, nullptr);
}

void VelquinFixture::SetServiceMarker(bool on) const {
    if (on)
        WriteWorkFile(kServiceMarkerFileName, "");
    else
        std::filesystem::remove(WorkDir() / kServiceMarkerFileName);
}

void VelquinFixture::ConnectOnConnectPage() {
    if (ShownPage() != &ConnectPage) SelectSlot(kConnectSlot);
    win32test::Click(PageControl(ConnectPage, IDC_CONNECT_BOX));
    AwaitWorker();
    ASSERT_EQ(ControllerState.Connected.load(), 1) << "the Connect page did not connect";
}

void VelquinFixture::DisconnectOnConnectPage() {
    SelectSlot(kConnectSlot);
    win32test::Click(PageControl(ConnectPage, IDC_DISCONNECT_BOX));
    AwaitWorker();
    ASSERT_EQ(ControllerState.Connected.load(), 0) << "the Connect page did not disconnect";
}

void VelquinFixture::DisconnectAndWorkOffline() {
    ASSERT_NO_FATAL_FAILURE(DisconnectOnConnectPage());
    win32test::Click(PageControl(ConnectPage, IDC_CONNECT_LAMP));
    win32test::Pump();
    ASSERT_TRUE(IsWindowEnabled(Tree())) << "the lamp did not enter offline mode";
}

// The ASSERT in ConnectOnConnectPage leaves only that function, so the connection is checked again
// here before the controller is returned. prepare runs before connecting, so the connection meets
// the controller as prepared; the log is cleared last to drop the connection's own commands.
std::shared_ptr<fenlo::sim::Controller> VelquinFixture::SwapController(
    const fenlo::sim::ControllerConfig& config, const std::function<void(fenlo::sim::Controller&)>& prepare) {
    DisconnectOnConnectPage();
    auto controller = fenlo::sim::Bench::Instance().Put(1, config);
    if (prepare) prepare(*controller);
    ConnectOnConnectPage();
    if (ControllerState.Connected.load() != 1) return nullptr;
    controller->ClearCommandLog();
    return controller;
}

fenlo::sim::ControllerConfig VelquinFixture::OfModel(const std::string& model, double firmware,
                                                     const std::string& versionExtra) {
    fenlo::sim::ControllerConfig config = fenlo::sim::ConfigFromSpec({.model = model, .firmware = firmware});
    config.version_extra = versionExtra;
    return config;
}

// The first pump delivers waiting messages, so their handlers can give the worker its commands.
// The wait then ends when there is no worker, or when it is idle with nothing pending; the last
// pump handles the replies it posted.
void VelquinFixture::AwaitWorker() {
    win32test::Pump();
    ASSERT_TRUE(win32test::PumpUntil([] {
        const CFenloThread* worker = WorkerThread.load();
        return !worker || (worker->Idle && worker->PendingCommands() == 0);
    }));
    win32test::Pump();
}

HWND VelquinFixture::Control(int id) const { return win32test::Control(MainWindow(), id); }

HWND VelquinFixture::Tree() const { return Control(IDC_PAGE_TREE); }

std::vector<int> VelquinFixture::TreeSlots() const {
    // Depth-first through the tree, as it is shown.
    std::vector<int> slots;
    const CTreeCtrl& tree = m_main->m_PageTree;
    // The lambda takes itself as a parameter because it has no name to call itself by. An item's
    // children come before its next sibling: A with child B, then C, gives A, B, C.
    auto visit = [&](auto&& self, HTREEITEM item) -> void {
        for (; item; item = tree.GetNextSiblingItem(item)) {
            slots.push_back(m_main->FindTreeSlot(item));
            self(self, tree.GetChildItem(item));
        }
    };
    visit(visit, tree.GetRootItem());
    return slots;
}

void VelquinFixture::SelectSlot(int slot) {
    ASSERT_NE(TreeItem(slot), nullptr) << "slot " << slot << " is not in the tree";
    win32test::SelectTreeItem(Tree(), TreeItem(slot));
    win32test::Pump();
}

CPage* VelquinFixture::ShownPage() const {
    CPage* shown = nullptr;
    for (CPage* page : AllPages()) {
        if (!page->m_hWnd || !page->IsWindowVisible()) continue;
        EXPECT_EQ(shown, nullptr) << "two pages are shown";
        shown = page;
    }
    return shown;
}

HWND VelquinFixture::PageControl(const CPage& page, int id) { return win32test::Control(page.m_hWnd, id); }

// Pixels are compared because the control's bitmap handle does not tell which resource it came
// from. No image, or an id without a bitmap, gives false.
bool VelquinFixture::ShowsBitmap(HWND control, int bitmapId) {
    const auto image = reinterpret_cast<HBITMAP>(SendMessage(control, STM_GETIMAGE, IMAGE_BITMAP, 0));
    const win32::Canvas* canvas = image ? win32::BitmapCanvas(image) : nullptr;
    const auto resource = win32::FindBitmap(bitmapId);
    return canvas && resource && canvas->Pixels() == resource->pixels;
}

std::string VelquinFixture::ReadWorkFile(const std::string& name) const {
    return fenlo_test::ReadFileBytes(m_workFolder / name);
}

void VelquinFixture::WriteWorkFile(const std::string& name, const std::string& text) const {
    fenlo_test::WriteFileBytes(m_workFolder / name, text);
}

// m_seenMessages is the index of the first unread record: with 5 seen and 7 recorded, records 5
// and 6 are returned. Working on one copy keeps a box that another thread shows meanwhile for the
// next call.
std::vector<win32::MessageBoxRequest> VelquinFixture::NewMessages() {
    const std::vector<win32::MessageBoxRecord> all = win32test::MessageBoxes();
    std::vector<win32::MessageBoxRequest> fresh;
    for (std::size_t i = m_seenMessages; i < all.size(); ++i) fresh.push_back(all[i].request);
    m_seenMessages = all.size();
    return fresh;
}
