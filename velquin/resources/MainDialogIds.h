#pragma once
// Control ids of the main dialog (template 102) and its small windows.

// --- Main dialog ---------------------------------------------------------------------
inline constexpr int IDC_PAGE_TREE = 1000;         // tree view of the pages
inline constexpr int IDC_STOP = 1030;              // STOP, image bitmap 168
inline constexpr int IDC_CLOSE = 1032;             // "Close"
inline constexpr int IDC_HELP_BUTTON = 57670;      // "Help (F1)", never shown
inline constexpr int IDC_JOYSTICK = 1392;          // joystick box, push-like bitmap check box
inline constexpr int IDC_ENCODER = 1078;           // "Encoder" box, push-like
inline constexpr int IDC_CONNECT_TEXT = 1062;      // "Not connected."
inline constexpr int IDC_INFO_LINE = 1063;         // the controller's identification
inline constexpr int IDC_LAMP = 1072;              // connection lamp
inline constexpr int IDC_POSITION_X = 1057;        // positions of X, Y, Z, A: 1057 to 1060
inline constexpr int IDC_STATUS = 1061;            // status field "---"
inline constexpr int IDC_POSITION_LABEL = 1512;    // "Position"
inline constexpr int IDC_STATUS_LABEL = 1081;      // "Status"
inline constexpr int IDC_AXIS_STATE_LABEL = 1510;  // "Axis State"

inline constexpr int kPositionIds[4] = {1057, 1058, 1059, 1060};
inline constexpr int kAxisStateIds[4] = {1511, 1513, 1514, 1515};
inline constexpr int kLimitBarIds[4] = {1516, 1519, 1520, 1521};
inline constexpr int kEncoderMarkerIds[4] = {1759, 1760, 1761, 1762};

// --- About box, splash and busy window ---------------------------------------------------
inline constexpr int IDC_ABOUT_TEXT = 1754;  // "Velquin 1.62"
inline constexpr int IDC_BUSY_TEXT = 1502;   // "Busy..."
