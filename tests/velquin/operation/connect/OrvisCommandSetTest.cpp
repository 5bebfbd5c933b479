// A controller that runs its Orvis command set: the user is asked to switch it to
// the native set, and at disconnect it is switched back and stored that way.

#include "ConnectTestFixture.h"

#include "velquin/controller/ControllerState.h"
#include "velquin/texts/TextTables.h"

namespace connect_test {
namespace {

constexpr const char* kCaption = "ORVIS INTERPRETER";

class OrvisController : public ConnectTest {
protected:
    fenlo::sim::ControllerConfig Config() const override {
        fenlo::sim::ControllerConfig config;
        config.orvis_active = true;
        return config;
    }

    // Connects with the user's Yes to the switch; the page reconnects by itself.
    void ConnectSwitchingOver() {
        win32test::AnswerMessageBox(IDYES);
        win32test::AnswerMessageBox(IDOK);
        ClickConnect();
        const auto messages = NewMessages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text.rfind(Text(16), 0), 0u) << messages[1].text;
        EXPECT_EQ(messages[1].caption, kCaption);
        EXPECT_EQ(messages[1].type, static_cast<UINT>(MB_OK | MB_ICONWARNING));
        ASSERT_EQ(ControllerState.Connected, 1);
        controller->ClearCommandLog();
        SelectSlot(60);
    }

    static std::string Text(int entry) { return ConnectTexts[entry]; }
};

TEST_F(OrvisController, TheUserIsAskedAndNoIsTheDefault) {
    ClickConnect();  // nobody answers: the default button

    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Text(15));
    EXPECT_EQ(messages[0].caption, kCaption);
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_EQ(win32test::MessageBoxes().back().result, IDNO);
    EXPECT_EQ(ControllerState.Connected, 0);
    EXPECT_EQ(ControllerState.OrvisWasActive, 0);
    EXPECT_FALSE(ReceivedLine("1 setipreter"));
    win32test::Pump();
    EXPECT_EQ(ControllerState.Connected, 0) << "no reconnect after No";
}

TEST_F(OrvisController, YesSwitchesOverAndReconnects) {
    ConnectSwitchingOver();
    EXPECT_EQ(ControllerState.OrvisWasActive, 1);
    EXPECT_EQ(ControllerState.ControllerType, 0x100);
    EXPECT_EQ(MainText(), "COM1: 57600 Baud");
}

TEST_F(OrvisController, DisconnectSwitchesBackAndStoresIt) {
    ConnectSwitchingOver();
    win32test::AnswerMessageBox(IDOK);
    ClickDisconnect();

    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, Text(17));
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONINFORMATION));
    EXPECT_EQ(messages[1].text, Text(18));
    EXPECT_EQ(messages[1].caption, kCaption);
    EXPECT_EQ(messages[1].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(ControllerState.Connected, 0);
    EXPECT_EQ(ControllerState.OrvisWasActive, 0);
    EXPECT_TRUE(ReceivedLine("!ipreter 2"));
    EXPECT_TRUE(ReceivedLine("save"));

    // The controller answers in its Orvis set again.
    ClickConnect();
    ASSERT_EQ(NewMessages().size(), 1u);
    EXPECT_EQ(win32test::MessageBoxes().back().request.text, Text(15));
}

// Power cycled meanwhile: it answers only in its Orvis set, and is stored so.
TEST_F(OrvisController, AControllerAlreadyBackInItsOrvisSetIsStoredAsWell) {
    ConnectSwitchingOver();
    controller->Receive("\r!ipreter 2\r");
    controller->ClearCommandLog();
    win32test::AnswerMessageBox(IDOK);
    ClickDisconnect();

    const auto messages = NewMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, Text(18));
    EXPECT_TRUE(ReceivedLine("ge"));
    EXPECT_TRUE(ReceivedLine("save"));
    EXPECT_FALSE(ReceivedLine("!ipreter 2"));
}

TEST_F(OrvisController, ASwitchBackCancelledOrUnansweredIsReportedAndDisconnectsAnyway) {
    struct Case {
        const char* name;
        int answer;
        bool silent;
    };
    for (const Case c : {Case{"cancelled", IDCANCEL, false}, Case{"no answer", IDOK, true}}) {
        SCOPED_TRACE(c.name);
        ConnectSwitchingOver();
        controller->SetSilent(c.silent);
        win32test::AnswerMessageBox(c.answer);
        ClickDisconnect();

        const auto messages = NewMessages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1].text, Text(19));
        EXPECT_EQ(messages[1].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(ControllerState.Connected, 0);
        EXPECT_FALSE(IsWindowEnabled(Tree()));
        EXPECT_FALSE(ReceivedLine("save"));
        controller->SetSilent(false);
        EXPECT_EQ(ReceivedLine("!ipreter 2"), false);

        // Still in the native set: the next connection needs no question.
        ClickConnect();
        EXPECT_TRUE(NewMessages().empty());
        EXPECT_EQ(ControllerState.Connected, 1);
        SelectSlot(60);
        ClickDisconnect();
        // Make the controller Orvis again for the next case.
        controller->Receive("\r!ipreter 2\r");
    }
}

}  // namespace
}  // namespace connect_test
