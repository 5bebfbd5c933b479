#pragma once
// How the Limit switches page maps its values (UI-free): the switch lists, the
// offsets' decimals and the relieve velocity's conversion.

// The switch list's item for a switch: 0 "Disabled" when not active, else 1..4 by
// type and polarity ("PU,NO active low*", "PU,NC active high", "PD,NC active low",
// "PD,NO active high"); -1 (no item) for an active switch whose type or polarity
// is outside 0 and 1.
int SwitchListIndex(int active, int type, int polarity);

// A list item back into the switch fields: 0 clears only active; 1..4 set all
// three; any other index (no selection) changes nothing.
void StoreSwitchListIndex(int index, int& active, int& type, int& polarity);

// Decimals of a position offset: the unit's decimals, raised for small values
// (below 0.0001, negatives included: 6; below 0.001: 5; 0.01: 4; 0.1: 3); 0 keeps
// the unit's decimals.
int OffsetDecimals(double value, int unitDecimals);

// Length units per second of the relieve velocity per unit of CalBSpeed:
// Pitch x k / Gear with k 3.6 for degrees, else 0.01. 0 when Pitch or Gear is
// below 0.000001 or the factor is not finite: the velocity cannot be shown.
double RelieveFactor(double pitch, double gear, int unitCode);
