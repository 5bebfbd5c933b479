#pragma once
// What the setup INI reader needs of the user interface. The main dialog installs
// the hooks; without them the reader runs unattended (tests, start-up before the
// windows exist).

#include <functional>

// The "COM Port Change" question, asked when a file names another port than the
// one of the open connection.
inline constexpr const char* kComPortChangeCaption = "COM Port Change";
inline constexpr const char* kComPortChangeText =
    "The selected INI file has a different COM port selection.\n\nDo you want to keep the currently connected Port?";

struct SetupIniHooks {
    // Shows the question (Yes/No, exclamation icon, owned by the main window);
    // true for Yes = keep the current port. Unset: the current port is kept, so that
    // an unattended read never changes the port of an open connection.
    std::function<bool()> keepConnectedPort;
    // After a read that held [Connect] keys: the Connect page shows the new port and
    // baud rate (its ApplyLanguage), when its window exists.
    std::function<void()> connectSettingsRead;
};

// Installs the hooks (UI thread, before the first read that may ask).
void SetSetupIniHooks(SetupIniHooks hooks);
const SetupIniHooks& GetSetupIniHooks();
