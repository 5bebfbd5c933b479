// The worker's firmware downloads, started by the Firmware Update page: the
// controller into its boot loader, the image line by line, the restart, the
// report, the assigned INI file, and the same on every compatible port.
//
// Runs on the worker with Busy set. The page is reached through its window role
// and its controls are written through sent messages; boxes are the worker's own (owned by the main window), and the
// Connect and Load/Save/Transmit pages are reached through their hooks.
#include "velquin/operation/firmware/FirmwareDownload.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "velquin/controller/BusyScope.h"
#include "velquin/controller/ControllerLink.h"
#include "velquin/controller/ControllerState.h"
#include "velquin/controller/PortName.h"
#include "velquin/controller/WindowRoles.h"
#include "velquin/operation/firmware/FirmwareModule.h"
#include "velquin/operation/firmware/FirmwareUpdateHooks.h"
#include "velquin/operation/firmware/FirmwareUpdatePageIds.h"
#include "velquin/operation/firmware/MultiUpdateLines.h"
#include "velquin/settings/ProgramSettings.h"
#include "velquin/settings/SetupIni.h"
#include "velquin/settings/TransferExchange.h"
#include "velquin/settings/TransferHooks.h"
#include "velquin/texts/TextTables.h"
#include "win32/Timers.h"

namespace {

// FirmwareTexts entries.
enum DownloadText {
    kOldLibraryText = 24,
    kPreparingText = 25,
    kRunningText = 27,
    kResetText = 28,
    kRebootText = 29,
    kWaitingText = 30,
    kCompletedHeader = 31,
    kNoReplyText = 32,
    kCompletedText = 33,
    kAbortedText = 34,
    kStoringIniText = 35,
};

constexpr int kNormalLink = 1;
constexpr int kBootLoaderLink = 5;
constexpr int kBootLoaderBaud = 115200;

// Library versions that download correctly: from 1.079 on, except 1.080 up to 1.088.
constexpr double kOldestLibrary = 1.079;
constexpr double kFaultyLibrariesFrom = 1.08;
constexpr double kFaultyLibrariesTo = 1.089;

// The exchanges' reply lengths in characters, their time-outs and the pauses
// between them in ms.
constexpr int kGreetingReplyLength = 63;  // the boot loader's greeting, "?err"
constexpr int kReportReplyLength = 127;   // "version", "?pitch"
constexpr int kRecordReplyLength = 255;   // a record's answer
constexpr int kReadyReplyLength = 511;    // the boot loader's "send"
constexpr int kCommandTimeoutMs = 100;
constexpr int kRecordTimeoutMs = 10;  // a record goes out; its answer is read apart
constexpr int kReadTimeoutMs = 250;
constexpr int kGreetingTimeoutMs = 150;
constexpr int kReportVersionTimeoutMs = 3000;
constexpr int kCommandSetTimeoutMs = 150;  // "!ipreter 2"
constexpr int kNativeSetTimeoutMs = 250;   // "1 setipreter"
constexpr DWORD kSettleMs = 100;
constexpr DWORD kOldLibraryShownMs = 500;
constexpr DWORD kResetPauseMs = 250;
constexpr DWORD kRebootPauseMs = 400;
constexpr DWORD kSecondWaitPauseMs = 1000;
constexpr DWORD kCommandSetPauseMs = 50;
constexpr DWORD kVersionSettleMs = 150;
constexpr DWORD kVersionRetryPauseMs = 2000;
constexpr DWORD kAnswerWaitMs = 10000;  // for a record's answer, and for the controller after a restart
constexpr int kSendReads = 50;
constexpr DWORD kProgressEveryMs = 100;
constexpr std::size_t kMinVersionReply = 17;
constexpr std::size_t kMinLoaderReply = 2;

// A download's end.
enum class DownloadResult { Complete, Failed };
// One record's exchange with the boot loader: taken ("ok"), the last one ("done":
// the controller restarted and the link is open again), or failed.
enum class RecordResult { Taken, Restarted, Failed };

const char* Text(int entry) { return UiText(FirmwareTexts, kFirmwareTextsCount, entry); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string UpToCr(const std::string& text) { return text.substr(0, text.find('\r')); }

std::string ComPort() { return PortName(ComPortNumber(ProgramSettings.ComName)); }

// The Firmware Update page's window; null when it is gone.
HWND PageWindow() { return RoleWindow(WindowRole::FirmwareUpdate); }

void ShowMultiUpdateLine(int slot, const std::string& text) {
    if (const HWND page = PageWindow()) ::SetDlgItemText(page, MultiUpdateLineId(slot), text.c_str());
}

// The library's version from its version text: nothing when it names none.
std::optional<double> LibraryVersion(CControllerLink& link) {
    constexpr int kVersionTextLength = 511;  // characters
    constexpr std::string_view kVersionMark = "DLL Version";
    char text[kVersionTextLength + 1] = "";
    if (link.GetDLLVersionString(text, kVersionTextLength) != 0) return std::nullopt;
    const char* at = std::strstr(text, kVersionMark.data());
    if (!at) return std::nullopt;
    const char* number = at + kVersionMark.size();
    char* end = nullptr;
    const double version = std::strtod(number, &end);
    if (end == number) return std::nullopt;
    return version;
}

// One download on the open link, with the page's status text and progress bar.
class Download {
public:
    Download(CFenloThread& worker, CControllerLink& link) : m_worker(worker), m_link(link) {}

    // The worker's exit or abort request, or the page gone (then the worker ends).
    bool Stopped() {
        if (!PageWindow()) m_worker.ExitRequest = 1;
        return m_worker.ExitRequest || m_worker.AbortRequest;
    }
    void Status(const char* text) {
        if (const HWND page = PageWindow()) ::SetDlgItemText(page, IDC_FW_STATUS, text);
    }
    void Progress(int position) {
        if (const HWND page = PageWindow()) ::SendDlgItemMessage(page, IDC_FW_PROGRESS, PBM_SETPOS, position, 0);
    }

    DownloadResult DownloadFirmware(int resetUserData);
    RecordResult SendFirmwareLine(std::string_view line);
    // Whether the controller (or its boot loader) answered within kAnswerWaitMs.
    bool WaitForController(int bootLoader);

private:
    int ProgressUpper() {
        const HWND page = PageWindow();
        return page ? static_cast<int>(::SendDlgItemMessage(page, IDC_FW_PROGRESS, PBM_GETRANGE, FALSE, 0)) : 0;
    }
    RecordResult Restart(const std::string& reply);

    CFenloThread& m_worker;
    CControllerLink& m_link;
};

DownloadResult Download::DownloadFirmware(int resetUserData) {
    if (Stopped()) return DownloadResult::Failed;
    if (const auto version = LibraryVersion(m_link);
        version && (*version < kOldestLibrary || (*version >= kFaultyLibrariesFrom && *version < kFaultyLibrariesTo))) {
        Status(Text(kOldLibraryText));
        ::Sleep(kOldLibraryShownMs);
        return DownloadResult::Failed;
    }
    Status(Text(kPreparingText));
    if (FirmwareImage.empty()) return DownloadResult::Failed;
    if (!ControllerState.BootLoaderMode) {
        static_cast<void>(SendCommand("\r", kCommandTimeoutMs));  // only wakes the line; the next command is checked
        ::Sleep(kSettleMs);
        m_link.DiscardReplies();
        const bool reset = ControllerState.FirmwareVersion > kResetUserDataFirmware && resetUserData == 1;
        if (SendCommand(reset ? "!firmwareupdate -1\r" : "!firmwareupdate\r", kCommandTimeoutMs) != 0)
            return DownloadResult::Failed;
    }
    // A link that did not open fails the next exchange, which ends the download.
    static_cast<void>(
        m_link.ConnectSimple(kBootLoaderLink, ComPort().c_str(), kBootLoaderBaud, ProgramSettings.ShowProt));
    // Once the loader answered, the program knows the controller is there, so that
    // a retry after a failure finds it there, and erased from "send" on.
    if (WaitForController(1)) ControllerState.BootLoaderMode = 1;
    if (SendCommand("\x01", kCommandTimeoutMs) != 0) return DownloadResult::Failed;
    bool ready = false;
    std::string reply;
    for (int read = 0; read < kSendReads && !ready; ++read) {
        if (Stopped()) return DownloadResult::Failed;
        ready = Query("", kReadyReplyLength, kReadTimeoutMs, reply) == 0 && Contains(reply, "send");
    }
    if (!ready) return DownloadResult::Failed;
    ControllerState.BootLoaderMode = 1;

    Status(Text(kRunningText));
    int sent = 0;
    DWORD shown = ::GetTickCount();
    const std::string_view image = FirmwareImage;
    for (std::size_t at = 0; at < image.size();) {
        const std::size_t cr = image.find('\r', at);
        const std::string_view line = image.substr(at, cr == std::string_view::npos ? cr : cr + 1 - at);
        at = cr == std::string_view::npos ? image.size() : cr + 1;
        if (line == std::string_view("\r")) continue;
        const RecordResult result = SendFirmwareLine(line);
        if (result != RecordResult::Taken)
            return result == RecordResult::Restarted ? DownloadResult::Complete : DownloadResult::Failed;
        ++sent;
        if (::GetTickCount() - shown >= kProgressEveryMs) {
            Progress(sent);
            shown = ::GetTickCount();
        }
    }
    // Every line was taken and no "done" came: a last wait, then the download failed.
    return SendFirmwareLine({}) == RecordResult::Restarted ? DownloadResult::Complete : DownloadResult::Failed;
}

RecordResult Download::SendFirmwareLine(std::string_view line) {
    if (Stopped()) return RecordResult::Failed;
    if (!line.empty())
        static_cast<void>(SendCommand(std::string(line), kRecordTimeoutMs));  // the loader's answer tells
    const DWORD sentAt = ::GetTickCount();
    std::string reply;
    // Read at least once: an answer already there counts however late this thread looks.
    do {
        static_cast<void>(Query("", kRecordReplyLength, kReadTimeoutMs, reply));  // an empty reply is read again
    } while (reply.size() < kMinLoaderReply && ::GetTickCount() - sentAt < kAnswerWaitMs && !Stopped());
    if (reply.size() >= kMinLoaderReply && Contains(reply, "ok")) return RecordResult::Taken;
    if (Contains(reply, "done")) return Restart(reply);
    return RecordResult::Failed;  // a line is never sent twice
}

RecordResult Download::Restart(const std::string& reply) {
    const std::string port = ComPort();
    ControllerState.BootLoaderMode = 0;  // the image is whole: the application starts, even if slowly
    // As above: the restart's exchanges tell whether the link opened.
    static_cast<void>(
        m_link.ConnectSimple(kBootLoaderLink, port.c_str(), ProgramSettings.BaudRate, ProgramSettings.ShowProt));
    Status(Text(kResetText));
    ::Sleep(kResetPauseMs);
    m_link.DiscardReplies();
    Status(Text(kRebootText));
    if (!Contains(reply, "booting")) {
        static_cast<void>(SendCommand("R", kCommandTimeoutMs));  // the wait below tells whether it restarted
        ::Sleep(kRebootPauseMs);
    }
    if (!WaitForController(0)) {
        ::Sleep(kSecondWaitPauseMs);
        m_link.DiscardReplies();
        Status(Text(kWaitingText));
        if (!WaitForController(0)) return RecordResult::Failed;
    }
    if (m_link.ConnectSimple(kNormalLink, port.c_str(), ProgramSettings.BaudRate, ProgramSettings.ShowProt) != 0)
        return RecordResult::Failed;
    if (ControllerState.OrvisWasActive) {
        // Back to the command set it had at the connect; no reply comes to it.
        static_cast<void>(SendCommand("\r!ipreter 2\r", kCommandSetTimeoutMs));
        ::Sleep(kCommandSetPauseMs);
    }
    return RecordResult::Restarted;
}

bool Download::WaitForController(int bootLoader) {
    Progress(0);
    const double step = ProgressUpper() / static_cast<double>(kAnswerWaitMs);  // the wait fills the bar
    ::Sleep(kSettleMs);
    const DWORD start = ::GetTickCount();
    bool answered = false;
    bool orvisQuery = ControllerState.OrvisWasActive != 0;
    bool answeredOrvis = false;
    std::string reply;
    do {  // asked at least once, as a record's answer is read at least once
        if (m_worker.AbortRequest || m_worker.ExitRequest) return false;
        if (bootLoader) {
            const auto greets = [&] {
                return Query("\x1b", kGreetingReplyLength, kGreetingTimeoutMs, reply) == 0 && Contains(reply, "oader");
            };
            answered = greets() && greets();
        } else {
            answered = Query(orvisQuery ? "ge\r\n" : "?err\r", kGreetingReplyLength, kReadTimeoutMs, reply) == 0 &&
                       !reply.empty();
            answeredOrvis = answered && orvisQuery;
            if (ControllerState.OrvisWasActive) orvisQuery = !orvisQuery;
        }
        Progress(static_cast<int>((::GetTickCount() - start) * step));
    } while (!answered && ::GetTickCount() - start < kAnswerWaitMs);
    if (answeredOrvis)  // the native command set; no reply comes to it
        static_cast<void>(SendCommand("1 setipreter\r\n", kNativeSetTimeoutMs));
    ::Sleep(kSettleMs);
    m_link.DiscardReplies();
    Progress(0);
    return answered;
}

void ShowProgressBar(bool shown) {
    if (const HWND page = PageWindow()) {
        ::SendDlgItemMessage(page, IDC_FW_PROGRESS, PBM_SETPOS, 0, 0);
        ::ShowWindow(::GetDlgItem(page, IDC_FW_PROGRESS), shown ? SW_SHOW : SW_HIDE);
    }
}

}  // namespace

void LockFirmwarePage(CFenloThread& worker, int lock) {
    const HWND page = RoleWindow(WindowRole::FirmwareUpdate);
    if (!page) {
        worker.ExitRequest = 1;
        return;
    }
    ::PostMessage(page, UM_LOCK_FIRMWARE_PAGE, lock, 0);
}

// --- The end of a run: the page usable again ------------------------------------------

namespace {

void ReleasePage(CFenloThread& worker) {
    LockFirmwarePage(worker, 0);
    ShowProgressBar(false);
    if (const HWND page = PageWindow()) {
        ::EnableWindow(::GetDlgItem(page, IDC_FW_UPDATE), TRUE);
        ::CheckDlgButton(page, IDC_FW_UPDATE, BST_UNCHECKED);
    }
}

// One controller's update; 0 done, 1..5 what failed.
int UpdateFirmware(CFenloThread& worker, int assignIni, int resetUserData) {
    CControllerLink* link = Link.load();
    if (!link) return 1;
    const HWND owner = CFenloThread::MainWindow();
    const bool single = PortScan.compatibleCount == 0;
    Download download(worker, *link);
    LockFirmwarePage(worker, 1);
    ShowProgressBar(true);

    const bool downloaded = download.DownloadFirmware(resetUserData) == DownloadResult::Complete;
    if (!downloaded || download.Stopped()) {
        if (worker.ExitRequest) return 0;  // the program is closing
        download.Status(Text(kAbortedText));
        if (!single) return 1;
        ::MessageBox(owner, Text(kAbortedText), "Firmware Update", MB_OK | MB_ICONERROR);
        ReleasePage(worker);
        return 1;
    }

    download.Status(Text(kWaitingText));
    std::string report = std::string(ProgramSettings.ComName) + " " + Text(kCompletedHeader);
    std::string reply;
    const auto clearLine = [&] {
        if (SendCommand("\r", kCommandTimeoutMs) == 0) {
            ::Sleep(kVersionSettleMs);
            link->DiscardReplies();
        }
    };
    clearLine();
    if (Query("version\r", kReportReplyLength, kReportVersionTimeoutMs, reply) != 0) {
        ::Sleep(kVersionRetryPauseMs);
        clearLine();
        static_cast<void>(
            Query("\rversion\r", kReportReplyLength, kReportVersionTimeoutMs, reply));  // an empty reply is reported
    }
    const bool versionRead = reply.size() >= kMinVersionReply;
    report += versionRead ? UpToCr(reply) : Text(kNoReplyText);
    IdentifyForTransfer();

    UINT icon = MB_ICONINFORMATION;
    int iniResult = 0;
    if (assignIni == 1) {
        if (download.Stopped()) return worker.ExitRequest ? 0 : 1;
        download.Status(Text(kStoringIniText));
        const FirmwareUpdateHooks& hooks = GetFirmwareUpdateHooks();
        const bool protocolShown = hooks.errorProtocolShown && hooks.errorProtocolShown();
        if (hooks.showErrorProtocol) hooks.showErrorProtocol(true);
        if (ReadSetupIni(SetupFileFormat::Velquin, IniPath, ProgramSections::Skip))
            iniResult = hooks.saveController ? std::max(hooks.saveController(), -1) : -1;
        else
            iniResult = -2;
        if (!versionRead) {
            report += "\n\nError: Could not read Firmware Version.\n\nINI File Data might not be completely set!";
            icon = MB_ICONWARNING;
        }
        if (iniResult == 0)
            report += "\n\nINI File programmed successfully.";
        else if (iniResult == -2)
            report += "\n\nError reading INI File!\n\nINI File not programmed.";
        else if (iniResult == -1)
            report += "\n\nError while storing INI parameters in controller!\n\nINI File not programmed.";
        else
            report += Format("\n\n%d INI parameters were not accepted by the controller.", iniResult);
        report += "\n\nPitch: ";
        report +=
            Query("?pitch\r", kReportReplyLength, kReadTimeoutMs, reply) == 0 ? UpToCr(reply) : "Could not be read.";
        if (iniResult != 0)
            icon = MB_ICONWARNING;
        else if (hooks.showErrorProtocol)
            hooks.showErrorProtocol(protocolShown);
    }
    report += Format("\n\nBaudrate: %li", static_cast<long>(ProgramSettings.BaudRate));
    if (download.Stopped()) return worker.ExitRequest ? 0 : 1;
    download.Status(Text(kCompletedText));

    if (single) {
        ::MessageBox(owner, report.c_str(), icon == MB_ICONWARNING ? "Firmware Update Warnings" : "Firmware Update",
                     MB_OK | icon);
        if (const auto& reconnect = GetFirmwareUpdateHooks().reconnect) reconnect(assignIni == 1 ? 0 : 1);
        ReleasePage(worker);
    }
    if (iniResult == -2) return 2;
    if (iniResult == -1) return 3;
    if (iniResult > 0) return 4;
    return versionRead ? 0 : 5;
}

}  // namespace

void RunFirmwareUpdate(CFenloThread& worker, WPARAM programIni, LPARAM resetUserData) {
    const BusyScope busy;
    UpdateFirmware(worker, static_cast<int>(programIni), static_cast<int>(resetUserData));
}

void RunMultiFirmwareUpdate(CFenloThread& worker, WPARAM programIni, LPARAM resetUser) {
    const BusyScope busy;
    const int assignIni = static_cast<int>(programIni);
    const int resetUserData = static_cast<int>(resetUser);
    CControllerLink* link = Link.load();
    if (!link) return;
    const int bootLoaderMode = ControllerState.BootLoaderMode;
    const int language = ProgramSettings.Language;
    for (int slot = 0; slot < kScannedPortSlots && !worker.ExitRequest; ++slot) {
        const PortScanSlot& found = PortScan.slots[slot];
        if (!found.compatible) continue;
        ControllerState.BootLoaderMode = bootLoaderMode;
        std::snprintf(ProgramSettings.ComName, sizeof ProgramSettings.ComName, "COM%d", found.port);
        const std::string port = ProgramSettings.ComName;
        std::string line;
        if (link->ConnectSimple(bootLoaderMode ? kBootLoaderLink : kNormalLink, PortName(found.port).c_str(),
                                bootLoaderMode ? kBootLoaderBaud : ProgramSettings.BaudRate,
                                ProgramSettings.ShowProt) != 0) {
            line = port + ": CONNECTING FAILED!";
        } else {
            ShowMultiUpdateLine(slot, port + ": UPDATE RUNNING...");
            ControllerState.FirmwareVersion = found.version;
            const int result = UpdateFirmware(worker, assignIni, resetUserData);
            line = UpdateResultLine(port, UpdateResultWord(result, ControllerState.FirmwareVersion),
                                    ControllerState.ControllerType, ControllerState.FirmwareVersion, language);
        }
        ShowMultiUpdateLine(slot, line);
    }
    if (worker.ExitRequest) return;
    ::MessageBox(CFenloThread::MainWindow(), "Multi Update Completed.", "Multi Firmware Update",
                 MB_OK | MB_ICONINFORMATION);
    if (!PageWindow()) {
        worker.ExitRequest = 1;
        return;
    }
    std::snprintf(ProgramSettings.ComName, sizeof ProgramSettings.ComName, "%s", PortScan.savedPort.c_str());
    const FirmwareUpdateHooks& hooks = GetFirmwareUpdateHooks();
    if (hooks.selectPort) hooks.selectPort(PortScan.savedPort);
    if (hooks.reconnect) hooks.reconnect(assignIni == 0 ? 1 : 0);
    ReleasePage(worker);
}
