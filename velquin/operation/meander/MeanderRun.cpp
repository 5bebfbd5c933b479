// The worker's meander run: scans the grid of the Meander page's settings line by
// line, as often as the page asks, with the page's step gate before each move.

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/operation/meander/MeanderRun.h"

#include "velquin/operation/meander/MeanderGeometry.h"
#include "velquin/operation/meander/MeanderPage.h"
#include "velquin/operation/meander/MeanderPageIds.h"
#include "velquin/operation/shared/RunStepper.h"
#include "velquin/operation/shared/SharedField.h"
#include "velquin/settings/PageSettings.h"
#include "win32/MessageBox.h"

namespace {

constexpr double kEncposQueryVersion = 1.326;  // "?encpos -1" from this firmware on
constexpr double kMinLenZ = 1e-7;
// Where a failed move was, for the user: lines count from 1.
constexpr const char* kBackToStart = "The move back to the start position";
constexpr const char* kNextLayer = "The move to the next Z layer";

std::string LineName(int line) { return "Line " + std::to_string(line + 1); }

using Position = std::array<double, 4>;

class MeanderRun {
public:
    MeanderRun(CFenloThread& worker, CControllerLink& link, HWND page)
        : m_worker(worker),
          m_link(link),
          m_page(page),
          m_settings(MeanderSettings),
          m_step(worker, link, {page, IDC_ME_START, IDC_ME_HALT, IDC_ME_CANCEL}, RunOptions::Of(MeanderSettings)) {}

    void Run() {
        KeepJoystick();
        m_link.DiscardReplies();
        if (const std::optional<Position> start = ReadStartPosition(); start && ConfigureIo()) {
            m_start = *start;
            Passes();
        }
        EndMeanderRun();
    }

private:
    [[nodiscard]] bool ShowsPositions() const { return ReadShared(m_settings.UpdateStatusPos) != 0; }
    [[nodiscard]] bool ReturnsToStart() const { return ReadShared(m_settings.MoveBackToStartPos) != 0; }
    [[nodiscard]] HWND Owner() const { return ::GetParent(m_page); }

    // The joystick only serves the user beside the run: the run goes on whatever
    // these calls answer, and a failed read counts as a joystick that was off.
    void KeepJoystick() {
        int mode = 0;
        static_cast<void>(m_link.GetJoystick(&m_joystickOn, &mode, &m_joystickA, &m_joystickB));
        if (m_settings.EnaJoy && !m_joystickOn) static_cast<void>(m_link.SetJoystickOn(1, 0));
        if (!m_settings.EnaJoy && m_joystickOn) static_cast<void>(m_link.SetJoystickOff());
    }

    // The start position in motor positions. The controller shows motor positions
    // only while it is read; whatever fails after the switch, the encoder mode the
    // axes had is set again.
    std::optional<Position> ReadStartPosition() {
        char restore[64] = "";
        if (ControllerState.FirmwareVersion >= kEncposQueryVersion) {
            const LinkReply reply = m_link.Exchange("?encpos -1\r", 31, std::chrono::milliseconds(500));
            if (!reply.Ok()) return std::nullopt;
            int flags[4] = {0, 0, 0, 0};
            const int n = std::sscanf(reply.text.c_str(), "%d %d %d %d", &flags[0], &flags[1], &flags[2], &flags[3]);
            if (n < 1) return std::nullopt;
            for (int i = 0; i < n; ++i)
                if (flags[i] != 0 && flags[i] != 1) return std::nullopt;
            std::snprintf(restore, sizeof restore, "!encpos %d %d %d %d\r", flags[0], flags[1], flags[2], flags[3]);
        } else {
            int flag = 0;
            if (m_link.GetEncoderPosition(&flag) != 0) return std::nullopt;
            std::snprintf(restore, sizeof restore, "!encpos %d\r", flag);
        }
        Position start{};
        const bool read = m_link.Exchange("!encpos 0\r", kNoReply, std::chrono::milliseconds(50)).Ok() &&
                          m_link.GetPos(&start[0], &start[1], &start[2], &start[3]) == 0;
        const bool restored = m_link.Exchange(restore, kNoReply, std::chrono::milliseconds(50)).Ok();
        if (!read || !restored) return std::nullopt;
        return start;
    }

    // The I/O mode's set-up; false ends the run.
    bool ConfigureIo() {
        if (!m_settings.AttachIO) return true;
        if (m_settings.OptionInput == 2 && !m_settings.EnaJoy) {
            MessageBox(Owner(), "Joystick Enabled option must be set when using the Meander HDI Key mode!",
                       "Meander Config Error", MB_OK | MB_ICONERROR);
            return false;
        }
        if (m_settings.OptionOutput == 1) {
            int configured = 0;
            const LinkReply reply = m_link.Exchange("?configtrigger\r", 31, std::chrono::milliseconds(250));
            if (reply.Ok() && std::sscanf(reply.text.c_str(), "%d", &configured) == 1 && configured == 1) {
                // No reply comes to these; a trigger that is not on shows at the device it drives.
                if (ControllerState.ControllerType != 1)
                    static_cast<void>(m_link.Exchange("!trigm 102\r", kNoReply, std::chrono::milliseconds(150)));
                static_cast<void>(m_link.SetTrigger(1));
            } else {
                MessageBox(Owner(), "Warning: Fenlo Trigger function not enabled!", "Meander Warning",
                           MB_OK | MB_ICONWARNING);
            }
        }
        return true;
    }

    void Passes() {
        int layers = GeometryOf(m_settings, ControllerState.AxisCount).layers;
        for (;;) {
            const MeanderGeometry g = GeometryOf(m_settings, ControllerState.AxisCount);
            if (!(m_settings.Unidir ? UnidirectionalPass(g) : StandardPass(g))) return;
            if (!m_step.MayMove()) return;
            if (ReturnsToStart() && !m_step.Moved(m_link.MoveEx(m_start[0], m_start[1], 0, 0, 0, 1, 2), kBackToStart))
                return;
            if (layers > 0) {
                --layers;
                if (!m_step.MayMove() || !m_step.Moved(m_link.MoveRelSingleAxis(3, g.lenZ, 1), kNextLayer)) return;
            }
            if (layers == 0 && ReturnsToStart()) {
                if (ReadShared(m_settings.EndlessLoop)) layers = g.layers;
                if (std::fabs(g.lenZ) > kMinLenZ && m_step.MayMove() &&
                    !m_step.Moved(m_link.MoveAbsSingleAxis(3, m_start[2], 1), kBackToStart))
                    return;
            }
            if (ShowsPositions()) m_step.ShowPositions();
            const bool more = ReadShared(m_settings.EndlessLoop) || layers > 0;
            if (!ReturnsToStart() || !more || !m_step.Alive() || !m_step.StartChecked() || m_step.CancelChecked())
                return;
        }
    }

    // The distance of the line's short moves: one not taken would send them the old
    // distance, so it fails the line as a failed move does.
    [[nodiscard]] bool SetFastDistance(const MeanderGeometry& g, double distance, int line) {
        Position d{};
        d[g.fastAxis] = distance;
        return m_step.Moved(m_link.SetDistance(d[0], d[1], d[2], d[3]), LineName(line));
    }

    // Back and forth: false when the gate ended the run.
    bool StandardPass(const MeanderGeometry& g) {
        double direction = 1.0;
        for (int line = 0; line <= g.slowCount; ++line) {
            if (m_settings.MCmd && !SetFastDistance(g, direction * g.fastLen, line)) return false;
            for (int i = 0; i < g.fastCount; ++i) {
                if (!m_step.WaitForStep()) return false;
                const int result = m_settings.MCmd ? m_link.MoveRelShort()
                                                   : m_link.MoveRelSingleAxis(g.fastAxis + 1, direction * g.fastLen, 1);
                if (!m_step.Moved(result, LineName(line))) return false;
                m_step.AfterMove(ShowsPositions());
            }
            if (line < g.slowCount) {
                if (!m_step.WaitForStep()) return false;
                if (!m_step.Moved(m_link.MoveRelSingleAxis(g.slowAxis + 1, g.slowLen, 1), LineName(line + 1)))
                    return false;
                m_step.AfterMove(ShowsPositions());
            }
            direction = -direction;
        }
        return true;
    }

    [[nodiscard]] int MoveTo(const MeanderGeometry& g, double fast, double slow) {
        Position p = m_start;
        p[g.fastAxis] = fast;
        p[g.slowAxis] = slow;
        return m_link.MoveEx(p[0], p[1], p[2], p[3], 0, 1, 2);
    }

    // Every line in the same direction, each approached from Position B before
    // its start: false when the gate ended the run.
    bool UnidirectionalPass(const MeanderGeometry& g) {
        const double fastStart = m_start[g.fastAxis];
        const double slowStart = m_start[g.slowAxis];
        for (int line = 0; line <= g.slowCount; ++line) {
            if (m_settings.MCmd && !SetFastDistance(g, g.fastLen, line)) return false;
            for (int i = 1; i <= g.fastCount; ++i) {
                if (!m_step.WaitForStep()) return false;
                const int result = m_settings.MCmd ? m_link.MoveRelShort()
                                                   : MoveTo(g, fastStart + i * g.fastLen, slowStart + line * g.slowLen);
                if (!m_step.Moved(result, LineName(line))) return false;
                m_step.AfterMove(ShowsPositions());
            }
            if (line < g.slowCount) {
                if (!m_step.WaitForStep()) return false;
                const double posB = ReadShared(m_settings.PosB);
                if (!m_step.Moved(MoveTo(g, fastStart - posB, slowStart + (line + 1) * g.slowLen), LineName(line + 1)))
                    return false;
                m_step.RunPause(ReadShared(m_settings.Pause));
                m_step.SignalAndShow(ShowsPositions());
                if (!m_step.MayMove() ||
                    !m_step.Moved(m_link.MoveRelSingleAxis(g.fastAxis + 1, posB, 1), LineName(line + 1)))
                    return false;
                if (ShowsPositions()) m_step.ShowPositions();
                m_step.PauseIfPauseMode();
            }
        }
        return true;
    }

    void EndMeanderRun() {
        if (Link.load()) {
            // The run is over either way; the status poll shows what the controller does.
            if (m_joystickOn) static_cast<void>(m_link.SetJoystickOn(m_joystickA, m_joystickB));
            if (m_settings.MCmd) static_cast<void>(m_link.SetAutoStatus(1));
            m_link.DiscardReplies();
        }
        if (!m_worker.ExitRequest && ::IsWindow(m_page)) ::SendMessage(m_page, UM_END_RUN, 0, 0);
        m_step.ReportFailedMove("Meander Error");
    }

    CFenloThread& m_worker;
    CControllerLink& m_link;
    HWND m_page;
    MeanderSettingsRecord& m_settings;
    RunStepper m_step;
    Position m_start{};
    int m_joystickOn = 0;
    int m_joystickA = 0;
    int m_joystickB = 0;
};

}  // namespace

void RunMeander(CFenloThread& worker, WPARAM, LPARAM) {
    CControllerLink* link = Link.load();
    if (worker.ExitRequest || !link || !MeanderPage.m_hWnd) return;
    MeanderRun(worker, *link, MeanderPage.m_hWnd).Run();
}
