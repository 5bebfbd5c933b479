#pragma once
// A controller profile on COM1 of the simulated bench, connected and identified
// as the Connect page does it, with virtual time and default settings records.
// The error protocol lists that a test leaves on screen are found by caption.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fenlo/Bench.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/connect/ConnectionSteps.h"
#include "velquin/settings/ErrorProtocol.h"
#include "velquin/app/ProgramResources.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SettingsDefaults.h"
#include "velquin/settings/TransferHooks.h"
#include "win32/Clock.h"
#include "win32/SerialPorts.h"
#include "win32/TestDriver.h"
#include "win32/Window.h"

namespace transfer_test {

struct Profile {
    const char* name;
    std::string model;  // "" : an old controller that answers only "?ver"
    double firmware;
    int type;      // the ControllerType the program's identification gives it
    int features;  // "?det" feature bits
    bool io1Card;  // what the identification finds, from the model, firmware and features
    bool multiIoCard;
    int encoderKind;
    bool slideLoader = false;  // "?configse" answers 1
};

// Old type-1 controller; a mid-range firmware; a recent one with both I/O cards.
inline const Profile kOldTypeOne{"OldTypeOne", "", 1.0, 1, 0x2800, false, false, 1};
inline const Profile kMidFirmware{"MidFirmware", "FENLO-PCI", 1.45, 0x10, 0x2800, false, false, 2};
inline const Profile kRecentWithCards{"RecentWithCards", "FENLO-PCIE", 1.6, 0x100, 0x32800, true, true, 1};

class TransferFixture : public ::testing::Test {
protected:
    // Resources first: fixtures open windows in their members' initialisers.
    TransferFixture() { RegisterVelquinResources(); }
    void SetUp() override { Connect(kRecentWithCards); }
    void TearDown() override {
        Disconnect();
        win32test::ResetThread();
        win32test::ResetModals();
        SetTransferHooks({});
    }

    // The program as it starts with the profile's controller on COM1: default
    // settings, the controller link loaded but not connected.
    void StartNotConnected(const Profile& profile = kRecentWithCards) {
        Disconnect();
        SetDefaults();
        ProgramSettings.ShowErrorProtocol = 1;
        fenlo::sim::ControllerConfig config;
        config.model = profile.model;
        config.firmware = profile.firmware;
        config.features = profile.features;
        config.encoder_kind = profile.encoderKind;
        config.slide_loader = profile.slideLoader;
        controller = fenlo::sim::Bench::Instance().Put(1, config);
        link = std::make_unique<CControllerLink>();
        Link = link.get();
    }

    // Connected as the Connect page connects: the link opened, then the program's
    // identification and feature steps. The command log starts empty.
    void Connect(const Profile& profile) {
        StartNotConnected(profile);
        ASSERT_EQ(link->ConnectSimple(1, "COM1", 57600, 0), 0);
        ASSERT_EQ(IdentifyConnectedController(*link, {}).result, 0) << profile.name;
        LearnFeaturesAndConnect(*link, false);
        ASSERT_EQ(ControllerState.ControllerType.load(), profile.type) << profile.name;
        ASSERT_EQ(ControllerState.FirmwareVersion.load(), profile.firmware) << profile.name;
        ASSERT_EQ(ControllerState.Io1Card.load(), profile.io1Card ? 1 : 0) << profile.name;
        ASSERT_EQ(ControllerState.MultiIoCard.load(), profile.multiIoCard ? 1 : 0) << profile.name;
        controller->ClearCommandLog();
    }

    // The controller gone; the record back at its start values.
    void Disconnect() {
        Link = nullptr;
        link.reset();
        controller.reset();
        std::destroy_at(&ControllerState);
        std::construct_at(&ControllerState);
        fenlo::sim::Bench::Instance().Reset();
        win32::ResetSerialPorts();
    }

    // The lines of the error protocol shown with a caption beginning with title;
    // empty when none is shown.
    static std::vector<std::string> ShownProtocol(const std::string& title, std::string* caption = nullptr) {
        std::vector<std::string> lines;
        struct Search {
            const std::string* title;
            HWND found = nullptr;
        } search{&title};
        EnumWindows(
            [](HWND hwnd, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                if (IsWindowVisible(hwnd) && win32test::Text(hwnd).rfind(*s->title, 0) == 0) {
                    s->found = hwnd;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found) return lines;
        if (caption) *caption = win32test::Text(search.found);
        auto* list = static_cast<CErrorProtocol*>(CWnd::FromHandlePermanent(search.found));
        return list ? list->Lines() : lines;
    }

    // Every line the controller received, oldest first.
    std::vector<std::string> Received() const { return controller->CommandLog(); }
    bool ReceivedLine(const std::string& line) const {
        for (const std::string& l : Received())
            if (l == line) return true;
        return false;
    }

    win32::VirtualClock clock;
    std::shared_ptr<fenlo::sim::Controller> controller;
    std::unique_ptr<CControllerLink> link;
};

}  // namespace transfer_test
