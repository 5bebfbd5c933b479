#pragma once
// The ETS pages of a connected controller with stage memories in ETS slots 0 and
// 2, in service mode, after a bus scan: the tree shows both slots.

#include "velquin/page/TreeSlots.h"
#include "velquin/support/SetupPageFixture.h"

#include "fenlo/EtsBus.h"
#include "velquin/settings/EtsSettings.h"
#include "velquin/settings/EtsTransfer.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/StartupSettings.h"
#include "velquin/setup/etscorrection/EtsCorrectionPageIds.h"
#include "velquin/setup/etsoption/EtsOptionPageIds.h"
#include "velquin/setup/ets/EtsPageIds.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace setup_test {

class EtsPagesFixture : public SetupPageFixture {
protected:
    EtsPagesFixture() { serviceMode = true; }
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        config.features |= 0x80000;
        return config;
    }
    void SetUp() override {
        VelquinFixture::SetUp();
        Ets([](fenlo::sim::EtsBus& bus) {
            for (int slot : {0, 2}) {
                bus.Insert(slot, 3, 117.25);
                bus.Store(slot, "configstagesn", 0, "1234567" + std::to_string(slot));
            }
            bus.SetBusyTime(20'000);
        });
        ConnectController();
        ASSERT_EQ(ScanEtsBus(1, 1), 1);
        controller->ClearCommandLog();
        dir = std::filesystem::temp_directory_path() /
              ("etspages-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SetupPageFixture::TearDown();
    }

    // Restarted without the service marker, the bus scanned again.
    void RestartOutsideServiceMode() {
        RestartInServiceMode(false);
        ASSERT_EQ(ScanEtsBus(1, 1), 1);
    }

    void Ets(const std::function<void(fenlo::sim::EtsBus&)>& f) { controller->WithEts(f); }
    void ShowEts(int slot) { SelectSlot(kFirstEtsSlot + slot); }
    HWND Ctl(int id) const { return Item(EtsPage, id); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static std::string FileText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> Received(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : controller->CommandLog())
            if (line.starts_with(prefix)) lines.push_back(line);
        return lines;
    }

    // Sets a check box of the ETS page as a user's click would.
    void CheckItemOf(int id, bool checked) {
        if (IsChecked(Ctl(id)) != checked) Click(Ctl(id));
    }
    // A right click on the page with the cursor over the control (disabled ones too).
    void RightClickOn(int id) {
        RECT rect{};
        GetWindowRect(Ctl(id), &rect);
        POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        win32test::MoveCursor(at);
        ScreenToClient(EtsPage.m_hWnd, &at);
        // Posted, so that it passes the message loop's filters as a user's click does.
        PostMessage(EtsPage.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        win32test::Pump();
    }

    std::filesystem::path dir;
};

}  // namespace setup_test
