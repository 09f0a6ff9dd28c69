/*
 * Holds a constant table that ties each plan flag to a document group and a set of rule bits, and
 * finds the row for a given flag. Callers fetch a row through FindIndexEdition and test its bits
 * with IndexHas, so an edition's differences are data here instead of comparisons of plan flags in
 * the block builders. Nothing is modified at run time, so lookups need no setup and no order.
 */
#include "construction/delivery_out/indexfile/index_editions.h"

namespace {
using namespace index_rule;
// One-letter aliases keep the group column of the table narrow; they are local to this source
// file.
constexpr IndexGroup D = IndexGroup::Design;
constexpr IndexGroup C = IndexGroup::Construction;
constexpr IndexGroup E = IndexGroup::Expressway;

// Shared rule sets of the current editions.
constexpr uint32_t kDesignCur = Wrapper | DesignSys | Jutyu;
// Shared by design rows 301 to 303 and construction rows 304 to 306, so a bit added here reaches
// both groups. Wrapper also sits in kDesignCur; combining the two with OR is harmless. Use such
// sets to build rows, not as an IndexHas argument: that test succeeds when a single bit matches.
constexpr uint32_t kMetro = ReadsFolder | Wrapper | EmptyBoundary | ReserveFirst;
constexpr uint32_t k2016 = Edition2016 | EmptyStandard | Wrapper | EmptyBoundary | Jutyu;

// Keep plan flags unique, since a second row with the same number would never be reached. An
// omitted bit is a decision too: 83 lacks EmptyBoundary, so IndexHas gives false for it, while 80
// gives true. RegisteredFolders rows also carry ReadsFolder and ReadsOthrs, because options that
// are not read stay 0 or empty.
constexpr IndexEditionRow kIndexEditions[] = {
    // Design works.
    {1, D, Older | FullDesignFolders | TecrisAgris | OldDesign},
    {5, D, Older | FullDesignFolders | Agris | OldDesign},
    {11, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {12, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {13, D, FullDesignFolders | Tecris | NoEmptyGeodetic | LocStations | Jutyu},
    {14, D, kDesignCur | EmptyStandard | ReadsFolder | NoEmptyGeodetic},
    {15, D, kDesignCur | EmptyStandard | ReadsFolder | NoEmptyGeodetic},
    {16, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {17, D, kDesignCur | EmptyBoundary},
    {18, D, kDesignCur | ReadsFolder | ReadsOthrs | NoEmptyGeodetic | EmptyBoundary},
    {19, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {51, D, Older | FullDesignFolders | Agris | OldDesign},
    {70, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {71, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {72, D, ReadsFolder | Tecris | NoEmptyGeodetic | LocStations | Jutyu},
    {80, D, kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {82, D, kDesignCur | ReadsFolder | ReadsOthrs | EmptyBoundary},
    {83, D, kDesignCur | EmptyStandard | ReadsFolder},
    {301, D, kDesignCur | kMetro},
    {302, D, kDesignCur | kMetro},
    {303, D, kDesignCur | kMetro},
    {511, D, k2016 | DesignSys},
    {521, D, k2016 | DesignSys},
    {531, D, k2016 | DesignSys},
    // Construction works.
    {2, C, Older | RouteName},
    {6, C, Older | Anken | RouteName},
    {21, C, EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | Wrapper | EmptyBoundary},
    {22, C, EmptyStandard | ReadsFolder | SysVersion | Wrapper | EmptyBoundary},
    {23, C, RouteName | Amount | Corins | NoEmptyGeodetic | LocAnywhere | FacilityFallback},
    {24, C, EmptyStandard | ReadsFolder | Amount | SysVersion | Wrapper | NoEmptyGeodetic | Ledger},
    {25, C,
     EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | RegNo | Wrapper | EmptyBoundary |
         RequiredBlocks | SingleFacility},
    {26, C, RegNo | Wrapper | EmptyBoundary | Jutyu},
    {27, C, RegNo | Wrapper | EmptyBoundary | Jutyu},
    {29, C,
     EmptyStandard | ReadsFolder | ReadsOthrs | Amount | Corins | RegNo | Wrapper | NoEmptyGeodetic | EmptyBoundary | Jutyu},
    {30, C, ReadsFolder | RegNo | Wrapper | EmptyBoundary | Jutyu},
    {61, C, Older | Anken | RouteName},
    {62, C, EmptyStandard | ReadsFolder | Amount | SysVersion | Wrapper | NoEmptyGeodetic | Ledger},
    {73, C,
     EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | Wrapper | EmptyBoundary},
    {74, C, EmptyStandard | ReadsFolder | SysVersion | Wrapper | EmptyBoundary},
    {75, C, ReadsFolder | RouteName | Amount | Corins | NoEmptyGeodetic | LocAnywhere | FacilityFallback},
    {81, C,
     EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | RegNo | Wrapper | EmptyBoundary | SmallIfSet |
         RequiredBlocks | SingleFacility},
    {304, C, kMetro | SysVersion | RegNo | RequiredBlocks | SingleFacility},
    {305, C, kMetro | SysVersion},
    {306, C, kMetro | Amount | SysVersion | Ledger},
    {561, C, k2016 | RegNo},
    {571, C, k2016 | RegNo},
    {581, C, k2016 | RegNo | Amount},
    // Expressway photo rules: the photo file stands in the place of an index file.
    {8, E, Older | RouteName | ContractorCode},
    {90, E, Older | FixedStandard | RouteName | Jutyu},
    {111, E, Older | RouteName | ContractorCode},
    {801, E, Older | FixedStandard | RouteName | Jutyu},
    {802, E, Older | FixedStandard | RouteName | Jutyu},
};
}  // namespace

// The returned pointer refers to static storage, so it stays valid and must not be freed.
const IndexEditionRow *FindIndexEdition(int nPlanFlag)
{
    // A linear scan, so rows may be grouped by kind rather than sorted by number.
    for (const IndexEditionRow &row : kIndexEditions)
        if (row.nPlanFlag == nPlanFlag) return &row;
    // IndexHas accepts this null and answers false, so a negated test such as "not Older" also
    // holds for an unknown flag; check the row itself first.
    return nullptr;
}
