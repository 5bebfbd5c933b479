#pragma once
// Twips, the unit of VB's form designs: 1440 per inch, TwipsPerPixel() per screen
// pixel (15 at 96 dots per inch).

namespace forms {

int TwipsPerPixel();
void SetTwipsPerPixel(int twips);  // 1 or more; tests and high-resolution screens
int TwipsToPixels(int twips);      // rounded to the nearest pixel

}  // namespace forms
