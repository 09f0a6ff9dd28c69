#include "construction/delivery_out/indexfile/index_editions.h"

namespace {
using namespace index_rule;
constexpr IndexGroup D = IndexGroup::Design;
constexpr IndexGroup C = IndexGroup::Construction;
constexpr IndexGroup E = IndexGroup::Expressway;

// Shared rule sets of the current editions.
constexpr uint32_t kDesignCur = Wrapper | DesignSys | Jutyu;
constexpr uint32_t kMetro = ReadsFolder | Wrapper | EmptyBoundary | ReserveFirst;
constexpr uint32_t k2016 = Edition2016 | EmptyStandard | Wrapper | EmptyBoundary | Jutyu;

constexpr IndexEditionRow kIndexEditions[] = {
    // Design works.
    {1, D, nullptr, Older | FullDesignFolders | TecrisAgris | OldDesign},
    {5, D, nullptr, Older | FullDesignFolders | Agris | OldDesign},
    {11, D, L"土木200406-01", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {12, D, L"電通200406-01", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {13, D, nullptr, FullDesignFolders | Tecris | NoEmptyGeodetic | LocStations | Jutyu},
    {14, D, L"機械200603-01", kDesignCur | EmptyStandard | ReadsFolder | NoEmptyGeodetic},
    {15, D, L"農村振興機械200704-01", kDesignCur | EmptyStandard | ReadsFolder | NoEmptyGeodetic},
    {16, D, L"土木200805-01", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {17, D, L"電通201009-01", kDesignCur | EmptyBoundary},
    {18, D, L"機械201212-01", kDesignCur | ReadsFolder | ReadsOthrs | NoEmptyGeodetic | EmptyBoundary},
    {19, D, L"土木200805-02", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {51, D, nullptr, Older | FullDesignFolders | Agris | OldDesign},
    {70, D, L"農村振興土木200504-01", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {71, D, L"農村振興電通200504-01", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {72, D, nullptr, ReadsFolder | Tecris | NoEmptyGeodetic | LocStations | Jutyu},
    {80, D, L"農村振興土木201103-01", kDesignCur | EmptyStandard | ReadsFolder | EmptyBoundary},
    {82, D, L"農村振興電通201303-01", kDesignCur | ReadsFolder | ReadsOthrs | EmptyBoundary},
    {83, D, L"農村振興機械201403-01", kDesignCur | EmptyStandard | ReadsFolder},
    {301, D, L"首都高土木200904-01", kDesignCur | kMetro},
    {302, D, L"首都高電気200904-01", kDesignCur | kMetro},
    {303, D, L"首都高機械200904-01", kDesignCur | kMetro},
    {511, D, L"土木201603-01", k2016 | DesignSys},
    {521, D, L"電通201603-01", k2016 | DesignSys},
    {531, D, L"機械201603-01", k2016 | DesignSys},
    // Construction works.
    {2, C, nullptr, Older | RouteName},
    {6, C, nullptr, Older | Anken | RouteName},
    {21, C, L"土木200406-01", EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | Wrapper | EmptyBoundary},
    {22, C, L"電通200406-01", EmptyStandard | ReadsFolder | SysVersion | Wrapper | EmptyBoundary},
    {23, C, nullptr, RouteName | Amount | Corins | NoEmptyGeodetic | LocAnywhere | FacilityFallback},
    {24, C, L"機械200603-01", EmptyStandard | ReadsFolder | Amount | SysVersion | Wrapper | NoEmptyGeodetic | Ledger},
    {25, C, L"土木200805-01",
     EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | RegNo | Wrapper | EmptyBoundary |
         RequiredBlocks},
    {26, C, L"土木201009-01", RegNo | Wrapper | EmptyBoundary | Jutyu},
    {27, C, L"電通201009-01", RegNo | Wrapper | EmptyBoundary | Jutyu},
    {29, C, L"機械201212-01",
     EmptyStandard | ReadsFolder | ReadsOthrs | Amount | Corins | RegNo | Wrapper | NoEmptyGeodetic | EmptyBoundary | Jutyu},
    {30, C, L"土木201009-02", ReadsFolder | RegNo | Wrapper | EmptyBoundary | Jutyu},
    {61, C, nullptr, Older | Anken | RouteName},
    {62, C, L"農村振興機械200704-01", EmptyStandard | ReadsFolder | Amount | SysVersion | Wrapper | NoEmptyGeodetic | Ledger},
    {73, C, L"農村振興土木200504-01",
     EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | Wrapper | EmptyBoundary},
    {74, C, L"農村振興電通200504-01", EmptyStandard | ReadsFolder | SysVersion | Wrapper | EmptyBoundary},
    {75, C, nullptr, ReadsFolder | RouteName | Amount | Corins | NoEmptyGeodetic | LocAnywhere | FacilityFallback},
    {81, C, L"農村振興土木201103-01",
     EmptyStandard | RegisteredFolders | ReadsFolder | ReadsOthrs | SysVersion | RegNo | Wrapper | EmptyBoundary | SmallIfSet |
         RequiredBlocks},
    {304, C, L"首都高土木200904-01", kMetro | SysVersion | RegNo | RequiredBlocks},
    {305, C, L"首都高電気200904-01", kMetro | SysVersion},
    {306, C, L"首都高機械200904-01", kMetro | Amount | SysVersion | Ledger},
    {561, C, L"土木201603-01", k2016 | RegNo},
    {571, C, L"電通201603-01", k2016 | RegNo},
    {581, C, L"機械201603-01", k2016 | RegNo | Amount},
    // Expressway photo rules: the photo file stands in the place of an index file.
    {8, E, nullptr, Older | RouteName | ContractorCode},
    {90, E, L"工事記録写真等撮影要領  平成24年7月", Older | FixedStandard | RouteName | Jutyu},
    {111, E, nullptr, Older | RouteName | ContractorCode},
    {801, E, L"工事記録写真等撮影要領 平成28年7月", Older | FixedStandard | RouteName | Jutyu},
    {802, E, L"工事記録写真等撮影要領 平成29年7月", Older | FixedStandard | RouteName | Jutyu},
};
}  // namespace

const IndexEditionRow *FindIndexEdition(int nPlanFlag)
{
    for (const IndexEditionRow &row : kIndexEditions)
        if (row.nPlanFlag == nPlanFlag) return &row;
    return nullptr;
}
