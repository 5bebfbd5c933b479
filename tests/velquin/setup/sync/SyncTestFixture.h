#pragma once
// Velquin started and connected to a simulated controller on COM1, with the
// Load/Save/Transmit page shown. Time-outs pass at once (auto-advancing clock).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "velquin/page/TreeSlots.h"
#include "fenlo/Bench.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/FenloThread.h"
#include "velquin/app/PageObjects.h"
#include "velquin/setup/sync/SyncPageIds.h"
#include "velquin/support/SetupPageFixture.h"
#include "win32/Canvas.h"
#include "win32/Gdi.h"
#include "win32/Resources.h"
#include "win32/SerialPorts.h"
#include "win32/TestDriver.h"

namespace sync_test {

class SyncTest : public setup_test::SetupPageFixture {
protected:
    void SetUp() override {
        SetupPageFixture::SetUp();
        ShowPage();
    }
    // Restarted (as the base's) with service mode on or off, the page shown again.
    void RestartInServiceMode(bool on) {
        SetupPageFixture::RestartInServiceMode(on);
        ShowPage();
    }
    void ShowPage() {
        SelectSlot(kSyncSlot);
        controller->ClearCommandLog();
    }

    HWND Box(int id) const { return PageControl(SyncPage, id); }
    bool Checked(int id) const { return SendMessage(Box(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Click(int id) {
        win32test::Click(Box(id));
        win32test::Pump();
    }
    std::string Status() const { return win32test::Text(Box(IDC_SYNC_STATUS)); }

    bool ReceivedLine(const std::string& line) const { return std::ranges::count(controller->CommandLog(), line) > 0; }

    std::string Path(const std::string& name) const { return (WorkDir() / name).string(); }
};

}  // namespace sync_test
