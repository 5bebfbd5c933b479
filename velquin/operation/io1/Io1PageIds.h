#pragma once
// The I/O 1 page's dialog template id, its controls and the template's maker.

#include "win32/Resources.h"

inline constexpr int IDD_IO1_PAGE = 151;

inline constexpr int kIo1InputCount = 24;  // LEDs and names on the page
inline constexpr int kIo1OutputCount = 8;
inline constexpr int kIo1AuxCount = 4;

// Inputs 0..23: LED pictures and name texts.
inline constexpr int kInputLedIds[kIo1InputCount] = {1223, 1226, 1228, 1230, 1232, 1234, 1236, 1238,
                                                     1240, 1242, 1244, 1246, 1248, 1250, 1252, 1254,
                                                     1263, 1265, 1267, 1269, 1271, 1299, 1301, 1303};
inline constexpr int kInputNameIds[kIo1InputCount] = {1224, 1227, 1229, 1231, 1233, 1235, 1237, 1239,
                                                      1241, 1243, 1245, 1247, 1249, 1251, 1253, 1255,
                                                      1264, 1266, 1268, 1270, 1298, 1300, 1302, 1304};
// Outputs 0..7: check boxes labelled with their names.
inline constexpr int kOutputIds[kIo1OutputCount] = {1225, 1256, 1257, 1258, 1259, 1260, 1261, 1262};
// AUX channels 0..3: input LEDs, their number texts, output boxes.
inline constexpr int kAuxLedIds[kIo1AuxCount] = {1272, 1273, 1291, 1292};
inline constexpr int kAuxTextIds[kIo1AuxCount] = {1558, 1648, 1649, 1650};
inline constexpr int kAuxOutputIds[kIo1AuxCount] = {1293, 1294, 1295, 1297};

inline constexpr int IDC_IO_RELAY = 1306;              // "Relay" of the multi-I/O card
inline constexpr int IDC_IO_POLL_DIGITAL = 1274;       // check box
inline constexpr int IDC_IO_READ_DIGITAL = 1275;       // button
inline constexpr int IDC_IO_SET_OUTPUTS = 1296;        // "Set digital outputs"
inline constexpr int IDC_IO_READ_BACK = 1305;          // "Read back outputs"
inline constexpr int IDC_IO_EDIT_LABELS = 1288;        // "Edit Labels"
inline constexpr int IDC_IO_POLL_AUX = 1289;           // check box
inline constexpr int IDC_IO_READ_AUX = 1290;           // button
inline constexpr int IDC_IO_ANALOG_OUT0 = 1277;        // edit, percent
inline constexpr int IDC_IO_ANALOG_OUT1 = 1283;        // edit, percent
inline constexpr int IDC_IO_SLIDER0 = 1276;            // trackbar 0..1000
inline constexpr int IDC_IO_SLIDER1 = 1282;            // trackbar 0..1000
inline constexpr int IDC_IO_LOG0 = 1662;               // "Logarithmic" of slider 0
inline constexpr int IDC_IO_LOG1 = 1663;               // "Logarithmic" of slider 1
inline constexpr int IDC_IO_SET_ANALOG = 1280;         // "Set Output"
inline constexpr int IDC_IO_SET_PRESETS = 1307;        // "Set as Preset Value"
inline constexpr int IDC_IO_READ_ANALOG_OUT = 1310;    // "Read Output"
inline constexpr int IDC_IO_READ_PRESETS = 1311;       // "Read Preset"
inline constexpr int IDC_IO_ANALOG_IN = 1287;          // the analog input's value
inline constexpr int IDC_IO_ANALOG_BAR = 1279;         // progress bar 0..1023
inline constexpr int IDC_IO_POLL_ANALOG = 1281;        // check box
inline constexpr int IDC_IO_READ_ANALOG = 1285;        // button
inline constexpr int IDC_IO_ANALOG_OUT0_LABEL = 1278;  // "Analog out 0:"
inline constexpr int IDC_IO_ANALOG_OUT1_LABEL = 1284;  // "Analog out 1:"
inline constexpr int IDC_IO_ANALOG_IN_LABEL = 1286;    // "Analog in 0:"
inline constexpr int IDC_IO_INPUT_GROUP = 1220;        // "Digital Inputs"
inline constexpr int IDC_IO_OUTPUT_GROUP = 1221;       // "Digital Outputs"
inline constexpr int IDC_IO_AUX_GROUP = 1517;          // "AUX I/O"

// The LED pictures.
inline constexpr int IDB_LED_OFF = 183;
inline constexpr int IDB_LED_ON = 184;

win32::DialogTemplate Io1PageTemplate();
