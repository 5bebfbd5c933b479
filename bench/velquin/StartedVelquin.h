#pragma once
// Velquin started headless for a benchmark, in a temporary working folder of its own
// (the program writes its settings file there when it ends), on a virtual clock:
// time-outs and pauses pass at once, and no timer fires on its own. The benchmark
// program defines theApp.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "velquin/app/MainApp.h"
#include "velquin/app/MainDlg.h"
#include "velquin/app/ProgramResources.h"
#include "velquin/resources/MainDialogIds.h"
#include "velquin/resources/VelquinResources.h"
#include "win32/Clock.h"
#include "win32/ControlDriver.h"
#include "win32/SerialPorts.h"
#include "win32/TestDriver.h"

extern CMainApp theApp;

class StartedVelquin {
public:
    // beforeStart runs in the working folder before the first window.
    explicit StartedVelquin(std::vector<win32::SerialPortSpec> ports, const std::function<void()>& beforeStart = {}) {
        m_previousDir = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "velquin-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_workDir = pattern;
        std::filesystem::current_path(m_workDir);
        win32::SetSerialPorts(std::move(ports));
        if (beforeStart) beforeStart();
        RegisterVelquinResources();
        m_main = std::make_unique<CMainDlg>();
        theApp.m_pMainWnd = m_main.get();
        if (!m_main->Create(IDD_MAIN)) return;
        m_main->ShowWindow(SW_SHOW);
        win32test::Pump();
    }
    ~StartedVelquin() {
        if (Started()) {
            win32test::Click(win32test::Control(m_main->m_hWnd, IDC_CLOSE));
            m_main->DestroyWindow();
            win32test::Pump();
        }
        theApp.m_pMainWnd = nullptr;
        m_main.reset();
        win32::ResetSerialPorts();
        if (m_workDir.empty()) return;
        std::filesystem::current_path(m_previousDir);
        std::error_code ignored;
        std::filesystem::remove_all(m_workDir, ignored);
    }
    StartedVelquin(const StartedVelquin&) = delete;
    StartedVelquin& operator=(const StartedVelquin&) = delete;

    bool Started() const { return m_main && m_main->m_hWnd; }
    HWND MainWindow() const { return m_main->m_hWnd; }
    // Shows the page of a tree slot as a click on its item does.
    void Show(int slot) {
        win32test::SelectTreeItem(m_main->m_PageTree.m_hWnd, m_main->TreeItems[slot]);
        win32test::Pump();
    }
    // Writes a file into the working folder; its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = m_workDir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

private:
    win32::VirtualClock m_clock;
    std::filesystem::path m_previousDir;
    std::filesystem::path m_workDir;
    std::unique_ptr<CMainDlg> m_main;
};
