#pragma once
// The Position List page shown on a connected program with a four-axis simulated
// controller; virtual time jumps to every deadline, so the worker's waiting moves
// end at once. Tables come from position list files in the working directory.

#include <string>
#include <vector>

#include "velquin/page/TreeSlots.h"
#include "velquin/operation/positionlist/PositionListPage.h"
#include "velquin/operation/positionlist/PositionListPageIds.h"
#include "velquin/settings/PageSettings.h"
#include "velquin/support/MoveLogText.h"
#include "velquin/support/OperationFixture.h"
#include "win32/ControlDriver.h"

namespace positionlist_test {

class PositionListFixture : public operation_test::OperationFixture {
protected:
    void SetUp() override {
        OperationFixture::SetUp();
        Connect();
        Clock.SetAutoAdvance(true);
        PositionListSettings.Pause = 0;
        SelectSlot(kPositionListSlot);
    }

    // The table from a file's text.
    void Load(const std::string& text) {
        WriteWorkFile("list.fpl", text);
        ASSERT_EQ(PositionListPage.ReadPositionListFile((WorkDir() / "list.fpl").string()), 1);
    }
    HWND List() const { return PageControl(PositionListPage, IDC_PL_LIST); }
    HWND Box(int id) const { return PageControl(PositionListPage, id); }
    bool Checked(int id) const { return ::SendMessage(Box(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::vector<std::vector<std::string>> Rows() const { return win32test::ListViewRows(List()); }

    // Applies the settings to the page's controls and clicks Start.
    void Start() {
        PositionListPage.UpdateControls();
        controller->ClearMoveLog();
        win32test::Click(Box(IDC_PL_START));
    }
    void WaitForEnd() {
        CFenloThread* worker = WorkerThread.load();
        ASSERT_TRUE(win32test::PumpUntil(
            [&] { return worker->PendingCommands() == 0 && worker->Idle && !Checked(IDC_PL_START); }));
    }
    void Run() {
        Start();
        WaitForEnd();
    }

    std::vector<std::string> Moves() const { return MoveLogText(*controller); }
};

}  // namespace positionlist_test
