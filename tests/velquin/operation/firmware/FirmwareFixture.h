#pragma once
// Velquin in service mode with simulated controllers, connected, the Firmware
// Update page shown; generated HEX files in the working directory. Time-outs pass
// at once (auto-advancing clock).

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <cstring>
#include <vector>

#include "HexText.h"
#include "fenlo/Bench.h"
#include "velquin/app/PageObjects.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/connect/ConnectPageIds.h"
#include "velquin/operation/firmware/FirmwareModule.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/page/TreeSlots.h"
#include "velquin/support/VelquinFixture.h"
#include "win32/MessageBox.h"
#include "win32/TestDriver.h"

namespace firmware_test {

inline constexpr const char* kAborted = "Error: Update aborted, please retry!";
inline constexpr const char* kOpenError = "Errors occured while opening firmware file!";

// A firmware file: its text and the bytes it programs.
struct HexFile {
    std::string text;
    fenlo::sim::FirmwareMemory memory;
};

// Data records of 16 bytes from address 0 that begin with the version text, then
// an extended address record and more data above 64 KiB, then the end record.
inline HexFile MakeFirmware(const char* version, int bytes = 200) {
    HexFile file;
    std::string data = std::string("FENLO Version ") + version + " ";
    while (static_cast<int>(data.size()) < bytes) data += static_cast<char>(data.size() * 7);
    const auto records = [&](std::uint32_t base, const std::string& bytes) {
        for (std::size_t at = 0; at < bytes.size(); at += 16) {
            std::string hex;
            char digits[3];
            for (std::size_t i = at; i < bytes.size() && i < at + 16; ++i) {
                std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(bytes[i]));
                hex += digits;
                file.memory[base + static_cast<std::uint32_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
            }
            file.text += Record(static_cast<int>(at), hex) + "\r\n";
        }
    };
    records(0, data);
    file.text += Record(0, "0001", 4) + "\r\n";
    records(0x10000, "upper bytes of the image");
    file.text += ":00000001FF\r\n";
    return file;
}

class FirmwareFixture : public VelquinFixture {
protected:
    void BeforeStart() override {
        ForgetChosenFiles();
        Clock.SetAutoAdvance(true);
        fenlo::sim::Bench::Instance().Reset();
        win32::SetSerialPorts(win32::ParseSerialPortSetting(PortSetting()));
        Prepare();
        WriteWorkFile("Service.ser", "");
    }
    void TearDown() override {
        VelquinFixture::TearDown();
        fenlo::sim::Bench::Instance().Reset();
        fenlo::sim::Bench::Instance().SetLibraryVersion("1.095");
    }

    // The chosen files as a new process finds them: the tests' starts share one.
    static void ForgetChosenFiles() {
        FirmwareFileName.clear();
        FirmwarePath.clear();
        FirmwareImage.clear();
        IniFileName.clear();
        IniPath.clear();
        PortScan.Clear();
    }

    virtual std::string PortSetting() const { return "COM1"; }
    virtual void Prepare() { controller = fenlo::sim::Bench::Instance().Put(1, Config()); }
    virtual fenlo::sim::ControllerConfig Config() const {
        fenlo::sim::ControllerConfig config;
        config.model = "FENLO-PCIE";
        config.firmware = 1.6;
        return config;
    }

    void Connect() {
        ConnectOnConnectPage();
        SelectSlot(kFirmwareUpdateSlot);
    }
    HWND Box(int id) const { return PageControl(FirmwareUpdatePage, id); }
    bool Checked(int id) const { return SendMessage(Box(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string Status() const { return win32test::Text(Box(IDC_FW_STATUS)); }
    std::string Line(int line) const { return win32test::Text(Box(MultiUpdateLineId(line))); }

    // Writes the file into the working directory; its full path.
    std::string WriteFirmware(const std::string& name, const std::string& text) {
        WriteWorkFile(name, text);
        return (WorkDir() / name).string();
    }
    // Chooses the file with "Select Firmware File", which loads it and starts the
    // update, and waits until the update and the reconnect are over.
    void ChooseFirmware(const std::string& path) {
        win32test::AnswerFileDialog(path);
        win32test::Click(Box(IDC_FW_SELECT_FILE));
        AwaitWorker();
    }
    // Chooses the file and returns once the update runs. The clock stops the moment
    // the worker shows "Update running...", so the download waits at its first record
    // until the caller lets the clock run again.
    void StartUpdateWithTheClockStill(const std::string& path) {
        StartUpdateWithTheClockStill([&](const std::function<bool()>& running) {
            win32test::AnswerFileDialog(path);
            win32test::Click(Box(IDC_FW_SELECT_FILE));
            win32test::PumpUntil(running);
        });
    }
    // The same with the update started by start, which serves the program until
    // running() holds: the status may move on before a check sees it, so running()
    // tells whether the text has come.
    void StartUpdateWithTheClockStill(const std::function<void(const std::function<bool()>& running)>& start) {
        const HWND status = Box(IDC_FW_STATUS);
        stopClockOn = &Clock;
        sawRunning = false;
        statusProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&StopClockWhenRunning)));
        start([] { return sawRunning; });
        SetWindowLongPtr(status, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(statusProc));
    }
    // Chooses the file and runs midway on this thread at the first progress the worker
    // reports with records taken. The worker waits for that message to be handled, so
    // midway runs while the download is under way however fast either thread runs.
    void UpdateWithActionMidway(const std::string& path, std::function<void()> midway) {
        UpdateWithActionMidway(std::move(midway), [&] { ChooseFirmware(path); });
    }
    // The same with the update started by start (which waits for its end).
    void UpdateWithActionMidway(std::function<void()> midway, const std::function<void()>& start) {
        const HWND progress = Box(IDC_FW_PROGRESS);
        midwayAction = std::move(midway);
        progressProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(progress, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RunMidwayAction)));
        start();
        SetWindowLongPtr(progress, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(progressProc));
        EXPECT_FALSE(midwayAction) << "the download never showed progress";
    }

    std::shared_ptr<fenlo::sim::Controller> controller;

private:
    static LRESULT CALLBACK StopClockWhenRunning(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_SETTEXT && InSendMessage() &&
            std::strcmp(reinterpret_cast<const char*>(lp), "Update running...") == 0) {
            stopClockOn->SetAutoAdvance(false);
            sawRunning = true;
        }
        return CallWindowProc(statusProc, hwnd, msg, wp, lp);
    }
    static LRESULT CALLBACK RunMidwayAction(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == PBM_SETPOS && wp > 0 && InSendMessage() && midwayAction &&
            win32test::Text(GetDlgItem(GetParent(hwnd), IDC_FW_STATUS)) == "Update running...")
            std::exchange(midwayAction, nullptr)();
        return CallWindowProc(progressProc, hwnd, msg, wp, lp);
    }
    static inline std::function<void()> midwayAction;
    static inline WNDPROC progressProc = nullptr;
    static inline win32::VirtualClock* stopClockOn = nullptr;
    static inline WNDPROC statusProc = nullptr;
    static inline bool sawRunning = false;
};

}  // namespace firmware_test
