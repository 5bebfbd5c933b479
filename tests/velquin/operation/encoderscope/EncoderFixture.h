#pragma once
// The encoder signal page shown on a connected simulated controller, with what the
// worker posts to the page recorded.

#include "velquin/page/TreeSlots.h"
#include "velquin/support/OperationFixture.h"

#include "velquin/app/PageObjects.h"
#include "velquin/operation/encoderscope/EncoderScopePage.h"
#include "velquin/operation/encoderscope/EncoderScopePageIds.h"
#include "velquin/settings/PageSettings.h"
#include "win32/TestDriver.h"
#include "velquin/operation/encoderscope/EncoderReads.h"

#include <algorithm>
#include <string>
#include <vector>

namespace operation_test {

struct PostedValue {
    UINT message;
    WPARAM channel;
    LPARAM value;
};

class EncoderFixture : public OperationFixture {
protected:
    // The start's PCI Express controller, firmware 1.6, with three axes unless a test
    // says otherwise.
    explicit EncoderFixture(int axes = 3) : config(fenlo::sim::ConfigFromSpec({.axis_count = axes})) {}
    void SetUp() override {
        OperationFixture::SetUp();
        UseController(config);
        Connect();
        SelectSlot(kEncoderScopeSlot);
        ASSERT_EQ(ShownPage(), &EncoderScopePage);
        Posted().clear();
        PageProc() = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(EncoderScopePage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingProc)));
    }
    void TearDown() override {
        SetWindowLongPtr(EncoderScopePage.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PageProc()));
        OperationFixture::TearDown();
    }

    // Runs one worker command to its end; only the worker's own sleeps let time pass.
    void RunCommand(UINT code, WPARAM wParam = 0, LPARAM lParam = 0) {
        CFenloThread* worker = WorkerThread.load();
        worker->PostCommand(code, wParam, lParam);
        ASSERT_TRUE(win32test::PumpUntil([&] { return worker->PendingCommands() == 0 && worker->Idle; }));
        win32test::Pump();
    }

    const fenlo::sim::ControllerConfig config;

    static std::vector<PostedValue>& Posted() {
        static std::vector<PostedValue> posted;
        return posted;
    }
    static int Count(UINT message) {
        return static_cast<int>(std::count_if(Posted().begin(), Posted().end(),
                                              [&](const PostedValue& p) { return p.message == message; }));
    }

    HWND Box(int id) const { return PageControl(EncoderScopePage, id); }
    bool Checked(int id) const { return IsDlgButtonChecked(EncoderScopePage.m_hWnd, id) == BST_CHECKED; }
    std::string Text(int id) const { return win32test::Text(Box(id)); }
    const EncoderChannelIds& Ids(int channel) const { return kEncoderChannelIds[channel]; }

    // The lines the controller received since the last call.
    std::vector<std::string> NewCommands() {
        std::vector<std::string> log = controller->CommandLog();
        controller->ClearCommandLog();
        return log;
    }

private:
    static WNDPROC& PageProc() {
        static WNDPROC proc = nullptr;
        return proc;
    }
    static LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg >= UM_ENC_REF_STATUS && msg <= UM_ENC_OSCILLATION) Posted().push_back({msg, wParam, lParam});
        return CallWindowProc(PageProc(), hwnd, msg, wParam, lParam);
    }
};

}  // namespace operation_test
