/*
 * Describes the rows of a bus memory: their group, type, range and erased value. EtsBus builds its
 * contents from this list in the same order and looks rows up by keyword, so Set's checks, the
 * part masks of Save and Clear, and the format of answers follow from the row. A new row needs no
 * further code for plain queries and sets.
 */
#include <array>

#include "fenlo/EtsBus.h"

namespace fenlo::sim {
namespace {

using G = EtsGroup;
using K = EtsKind;
// Serves as the bound where a row has no tighter one. Set accepts the bound itself and refuses
// what lies beyond it.
constexpr double kBig = 1e9;

// keyword, group, kind, values per axis (characters for bits), min, max, erased value
// [, one entry per position mode] [, queries name their decimals].
constexpr std::array kTable = {
    // Stage data: the assignment words tell which fields the memory holds.
    EtsRowDef{"etsassign", G::Stage, K::Bits, 16, 0, 1, "0000000000000000"},
    EtsRowDef{"etsassignext", G::Stage, K::Bits, 16, 0, 1, "0000000000000000"},
    EtsRowDef{"etsmotorsteps", G::Stage, K::Int, 1, 1, 100000, "200"},
    EtsRowDef{"etsmotortable", G::Stage, K::Int, 1, 0, 255, "0"},
    EtsRowDef{"etspitch", G::Stage, K::Real, 1, 1e-6, 1e4, "1"},
    EtsRowDef{"etspitchtol", G::Stage, K::Real, 1, 0, 1e4, "0.01"},
    EtsRowDef{"etsgear", G::Stage, K::Real, 1, 1e-6, 1e6, "1"},
    EtsRowDef{"etscur", G::Stage, K::Real, 1, 0, 10, "1"},
    EtsRowDef{"etsmaxcur", G::Stage, K::Real, 1, 0, 10, "1.25"},
    EtsRowDef{"etsmaxvel", G::Stage, K::Real, 1, 0, 1e4, "200"},
    EtsRowDef{"etsmaxaccel", G::Stage, K::Real, 1, 0, 100, "2"},
    EtsRowDef{"etsaxisdir", G::Stage, K::Int, 1, 0, 1, "0"},
    EtsRowDef{"etsswact", G::Stage, K::Int, 3, 0, 1, "1 0 1"},
    EtsRowDef{"etsswpol", G::Stage, K::Int, 3, 0, 1, "0 0 0"},
    EtsRowDef{"etsswtyp", G::Stage, K::Int, 3, 0, 1, "1 1 1"},
    EtsRowDef{"etsswdir", G::Stage, K::Int, 1, 0, 1, "0"},
    EtsRowDef{"etsencttl", G::Stage, K::Int, 1, 0, 1, "0"},
    EtsRowDef{"etsenctype", G::Stage, K::Int, 1, 0, 15, "0"},
    EtsRowDef{"etsencperiod", G::Stage, K::Real, 1, 0, 1000, "0.5", false, true},
    EtsRowDef{"etsbacklash", G::Stage, K::Real, 1, -1000, 1000, "0"},
    EtsRowDef{"etsanglecorr", G::Stage, K::Real, 1, -kBig, kBig, "0"},
    EtsRowDef{"etshdidir", G::Stage, K::Int, 1, -1, 1, "0"},
    EtsRowDef{"etsaxlen", G::Stage, K::Real, 1, 0, kBig, "0"},
    // Option data.
    EtsRowDef{"etsrqhwstartup", G::Option, K::Int, 1, 0, 1, "1"},
    EtsRowDef{"etsrqaxismode", G::Option, K::Int, 1, 0, 15, "3"},
    EtsRowDef{"etsrqvelaccel", G::Option, K::Real, 1, 0, kBig, "0.2"},
    EtsRowDef{"etsrqhwfactor", G::Option, K::Real, 1, -kBig, kBig, "14"},
    EtsRowDef{"etsrqhwfactorb", G::Option, K::Real, 1, -kBig, kBig, "1.4"},
    EtsRowDef{"etsrqtbfactor", G::Option, K::Real, 1, -kBig, kBig, "0.5"},
    EtsRowDef{"etsrqjoyvel", G::Option, K::Real, 1, 0, kBig, "25"},
    EtsRowDef{"etsrqkeyspeed", G::Option, K::Real, 2, 0, kBig, "20 2"},
    EtsRowDef{"etsrqvel", G::Option, K::Real, 1, 0, kBig, "25", true},
    EtsRowDef{"etsrqaccel", G::Option, K::Real, 1, 0, kBig, "0.5", true},
    EtsRowDef{"etsrqstopaccel", G::Option, K::Real, 1, 0, kBig, "1.5", true},
    EtsRowDef{"etsrqtwi", G::Option, K::Real, 1, 0, kBig, "0.001", true},
    EtsRowDef{"etsrqctrd", G::Option, K::Int, 1, 0, 100000, "100", true},
};

}  // namespace

// The array is static, so the span stays valid for the whole run. EtsBus takes as many numbers as
// the erased text has words, without comparing them with the count: etsswact, with a count of 3,
// needs "1 0 1". A bits text likewise must have as many characters as its count.
std::span<const EtsRowDef> EtsTable() { return kTable; }

}  // namespace fenlo::sim
