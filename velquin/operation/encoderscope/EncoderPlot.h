#pragma once
// Where the encoder signal page plots a sine/cosine pair, apart from the window:
// the plot square, the full scale, the point's place and its quality band.
//
// A point is y = -sine, x = cosine; with corrected values the offsets come off and
// the cosine gain is applied, so that a good encoder draws a centred circle between
// half and 0.85 of full scale.

#include "win32/Types.h"

inline constexpr int kEncoderSignalFullScale = 31500;  // raw counts

// The square the channel's plot fills, in page window coordinates.
struct PlotSquare {
    int left = 0, top = 0, right = 0, bottom = 0;
    int cx = 0, cy = 0;  // centre
    int hw = 0, hh = 0;  // half width and height
};
// From the screen rectangles of the plot's group box, its title and the page window:
// the square starts below the title and is as large as the box allows.
PlotSquare PlotSquareOf(RECT group, const RECT& title, const RECT& page);

// 31500, or with corrected values 31500 less the larger offset; at least 1, so that
// offsets of full scale or more still give a plot.
int FullScale(bool corrected, int sineOffset, int cosineOffset);

// How a channel's values are plotted.
struct SignalCorrection {
    bool corrected = false;  // OscData: offsets off, cosine gain on
    int sineOffset = 0;
    int cosineOffset = 0;
    double cosineGain = 1.0;
    int fullScale = kEncoderSignalFullScale;
};

struct SignalPoint {
    int x = 0;
    int y = 0;
};
// The point of a sample, clamped to +-full scale.
SignalPoint PointOf(int sine, int cosine, const SignalCorrection& correction);

// 0 good (0.5 to 0.85 of full scale), 1 marginal (0.3 to 0.5, 0.85 to 0.95), 2 bad.
int BandOf(SignalPoint point, int fullScale);

// The point's pixel in the square: its offsets from the centre rounded to the
// nearest pixel, halves away from zero.
POINT ScreenPointOf(SignalPoint point, const PlotSquare& square, int fullScale);

// The 2 x 2 dot around a pixel (right and bottom exclusive, as Ellipse takes them),
// moved inside the square where it would cross an edge.
RECT DotAt(POINT pixel, const PlotSquare& square);
