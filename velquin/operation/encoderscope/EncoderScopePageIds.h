#pragma once
// Control ids of the encoder signal page (template 231) and its amplitude window
// (template 232), by channel 0, 1, 2 (the X, Y and Z encoders).

#include "win32/Resources.h"

// The page's dialog template.
inline constexpr int IDD_ENCODER_SCOPE_PAGE = 231;
win32::DialogTemplate EncoderScopePageTemplate();

inline constexpr int kEncoderChannels = 3;

// One channel's controls.
struct EncoderChannelIds {
    int plot;     // hidden group box: the Lissajous plot's area
    int title;    // "Encoder [n] = kind"
    int hwCount;  // value statics, right-aligned
    int amplitude;
    int sine;
    int cosine;
    int sineOffset;
    int cosineOffset;
    int cosineGain;
    int noise;
    int ref;  // status statics
    int nas;
    int err;
    int noiseBox;  // push-like check boxes
    int fastOscBox;
    int ampBox;
    int jogBackBox;     // "<"
    int jogStopBox;     // "STOP"
    int jogForwardBox;  // ">"
};
inline constexpr EncoderChannelIds kEncoderChannelIds[kEncoderChannels] = {
    {1393, 1424, 1395, 1404, 1405, 1406, 1407, 1408, 1409, 1410, 1396, 1412, 1413, 1394, 1399, 1441, 1400, 1401, 1402},
    {1397, 1425, 1448, 1449, 1450, 1451, 1452, 1453, 1454, 1455, 1414, 1415, 1416, 1442, 1411, 1457, 1444, 1445, 1446},
    {1398, 1426, 1464, 1465, 1466, 1467, 1468, 1469, 1470, 1471, 1417, 1418, 1419, 1458, 1420, 1473, 1460, 1461, 1462},
};

// The amplitude window.
inline constexpr int IDD_ENCODER_AMPLITUDE = 232;
inline constexpr int IDI_ENCODER_AMPLITUDE = 233;
inline constexpr int IDC_AMP_BAR = 1398;   // vertical progress bar 0..120
inline constexpr int IDC_AMP_TEXT = 1399;  // "nn%"
inline constexpr int IDC_AMP_PLOT = 1400;  // hidden group box: the history plot's area
win32::DialogTemplate EncoderAmplitudeTemplate();
// Registers the amplitude window's template and icon.
void RegisterEncoderScopeResources();
