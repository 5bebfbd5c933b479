// The Firmware Update page used by hand (clicks through the presenter's input
// layer, HEX files on disk) against the simulated boot loader: a damaged file is
// refused before the controller's program is touched, and an update that broke
// off is taken up again from the page, as its box asks.

#include <algorithm>

#include "FirmwareFixture.h"
#include "velquin/support/Hands.h"

namespace firmware_test {
namespace {

class FirmwareByHand : public velquin_by_hand::WithHands<FirmwareFixture> {
protected:
    // "Select Firmware File" clicked, the file chosen in the chooser, and whatever
    // the choice started run to its end.
    void ChooseByHand(const std::string& path) {
        win32test::AnswerFileDialog(path);
        ClickOn(Box(IDC_FW_SELECT_FILE));
        AwaitWorker();
    }
    bool UpdateCommandSent() const {
        return std::ranges::any_of(controller->CommandLog(),
                                   [](const std::string& line) { return line.starts_with("!firmwareupdate"); });
    }
};

// ---- Damaged files ------------------------------------------------------------------

struct DamageCase {
    const char* name;
    std::string (*damage)(const std::string& file);
};

std::string Replaced(std::string text, const std::string& part, const std::string& by) {
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.replace(at, part.size(), by);
}

const DamageCase kDamages[] = {
    {"CutBeforeItsEndRecord", [](const std::string& f) { return Replaced(f, ":00000001FF\r\n", ""); }},
    {"CutWithinARecord", [](const std::string& f) { return f.substr(0, f.find("\r\n", f.size() / 2) - 7); }},
    {"AWindowsCommentLine",
     [](const std::string& f) {
         return Replaced(f, "\r\n",
                         "\r\n; Gr\xF6\xDF"
                         "e der Datei\r\n");
     }},
    // 1 MiB up, where a PCI Express controller has no application memory.
    {"AnExtendedAddressPastTheImage",
     [](const std::string& f) { return Replaced(f, Record(0, "0001", 4), Record(0, "0010", 4)); }},
    {"ABadChecksum",
     [](const std::string& f) {
         const std::size_t line = f.find("\r\n:10") + 2;  // the second record
         std::string damaged = f;
         damaged[line + 12] = damaged[line + 12] == '0' ? '1' : '0';
         return damaged;
     }},
};

class DamagedFile : public FirmwareByHand, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsRefusedBeforeTheControllerIsTouched) {
    Connect();
    const fenlo::sim::FirmwareMemory application = controller->ProgrammedMemory();
    const std::string path = WriteFirmware("PCIe_App.hex", GetParam().damage(MakeFirmware("1.61").text));
    controller->ClearCommandLog();
    NewMessages();

    ChooseByHand(path);

    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, kOpenError);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_FALSE(UpdateCommandSent());
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_EQ(controller->ProgrammedMemory(), application) << "the controller's program was touched";
    EXPECT_FALSE(IsWindowEnabled(Box(IDC_FW_UPDATE)));
    EXPECT_EQ(ControllerState.Connected.load(), 1);
    EXPECT_TRUE(IsWindowEnabled(Box(IDC_FW_SELECT_FILE))) << "another file can be chosen";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFile, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- An update that broke off ---------------------------------------------------------

enum class Retry {
    ReDetectThenSelectFile,  // as the box says: the page's buttons again
    Update,                  // "Update!" once more, the image still loaded
};

struct BreakCase {
    const char* name;
    bool silentLine;  // the line goes silent midway; else the loader refuses the third record
    Retry retry;
};

class BrokenOffUpdate : public FirmwareByHand, public testing::WithParamInterface<BreakCase> {};

TEST_P(BrokenOffUpdate, IsRetriedFromThePage) {
    const BreakCase& c = GetParam();
    Connect();
    const HexFile file = MakeFirmware("1.61", 2000);
    const std::string path = WriteFirmware("PCIe_App.hex", file.text);
    NewMessages();
    if (c.silentLine) {
        UpdateWithActionMidway([&] { controller->SetSilent(true); }, [&] { ChooseByHand(path); });
        controller->SetSilent(false);
    } else {
        controller->SetBootLoaderFaults({.error_at_record = 3});
        ChooseByHand(path);
        controller->SetBootLoaderFaults({});
    }
    auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    ASSERT_EQ(messages[0].text, kAborted);
    ASSERT_TRUE(controller->InBootLoader()) << "the program erased, only the loader left";

    if (c.retry == Retry::ReDetectThenSelectFile) {
        ClickOn(Box(IDC_FW_REDETECT));
        EXPECT_EQ(win32test::Text(Box(IDC_FW_MODEL)), "FENLO PCI-E / VQ-E");
        ASSERT_TRUE(IsWindowEnabled(Box(IDC_FW_SELECT_FILE)));
        ChooseByHand(path);
    } else {
        ASSERT_TRUE(IsWindowEnabled(Box(IDC_FW_UPDATE)));
        ClickOn(Box(IDC_FW_UPDATE));
        AwaitWorker();
    }

    messages = NewMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().caption, "Firmware Update") << messages.front().text;
    EXPECT_EQ(controller->ProgrammedMemory(), file.memory);
    EXPECT_FALSE(controller->InBootLoader());
    EXPECT_EQ(ControllerState.Connected.load(), 1);
    EXPECT_EQ(ControllerState.BootLoaderMode.load(), 0);
    EXPECT_DOUBLE_EQ(ControllerState.FirmwareVersion.load(), 1.61);
}

INSTANTIATE_TEST_SUITE_P(Breaks, BrokenOffUpdate,
                         testing::Values(BreakCase{"RefusedRecordThenSelectFile", false, Retry::ReDetectThenSelectFile},
                                         BreakCase{"SilentLineThenSelectFile", true, Retry::ReDetectThenSelectFile},
                                         BreakCase{"SilentLineThenUpdate", true, Retry::Update}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace firmware_test
