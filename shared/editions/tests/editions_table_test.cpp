// The edition table's groups and columns as the construction library, the main program and
// the companion programs choose by them.
#include "shared/editions/edition_table.h"
#include "shared/editions/editions.h"
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Collects the plan flags that have a row by probing FindEditionRow over -5 to 999. A flag of 1000
// or more would be missed here, and the count checks that rely on this set would not see it.
std::set<int> KnownFlags()
{
    std::set<int> flags;
    for (int f = -5; f < 1000; ++f)
        if (FindEditionRow(f)) flags.insert(f);
    return flags;
}

// Takes a plain function pointer, so the callers' lambdas must capture nothing. Returning the
// whole matching set lets a test catch a flag that wrongly matches as well as one that is missing.
std::set<int> Where(bool (*pick)(int))
{
    std::set<int> out;
    for (int f : KnownFlags())
        if (pick(f)) out.insert(f);
    return out;
}

// The expected sets are exact over all known flags. Groups may overlap: 511 is in kGroupDesign and
// kGroupDesign2016, and 801 in kGroupConstruction and kGroupNexcoModern, while 3 and 7 are in
// neither kind of work.
TEST(EditionGroups, EachGroupHoldsItsPlanFlags)
{
    const struct {
        uint32_t group;
        std::set<int> flags;
    } groups[] = {
        {kGroupDesign, {1, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 51, 70, 71, 72, 80, 82, 83, 301, 302, 303, 511, 521, 531}},
        {kGroupConstruction, {2, 6, 8, 21, 22, 23, 24, 25, 26, 27, 29, 30, 61, 62, 73, 74, 75, 81, 90, 111, 304, 305, 306,
                              561, 571, 581, 801, 802}},
        {kGroupPhotoOnly, {3, 7}},
        {kGroupDesign2016, {511, 521, 531}},
        {kGroupConstruction2016, {561, 571, 581}},
        {kGroupNexcoModern, {90, 801, 802}},
        {kGroupMetroDesign, {301, 302, 303}},
        {kGroupMetroConstruction, {304, 305, 306}},
        // 28 is the building works photo standard of 平成24年, the predecessor of 31.
        {kGroupBuilding, {4, 28, 31}},
        {kGroupGeneral, {9, 76}},
    };
    for (const auto &g : groups) {
        std::set<int> got;
        for (int f : KnownFlags())
            if (InEditionGroups(f, g.group)) got.insert(f);
        EXPECT_EQ(got, g.flags) << "group " << g.group;
    }
    // With every group bit set, only the lack of a row can make the answer false.
    EXPECT_FALSE(InEditionGroups(0, ~0u));
    EXPECT_FALSE(InEditionGroups(999, ~0u));
    // 802 is in the second group but not the first, so this passes only if one matching bit is
    // enough.
    EXPECT_TRUE(InEditionGroups(802, kGroupDesign2016 | kGroupNexcoModern));
}

TEST(EditionTable, StandardsWithoutDeliveredFilesHaveRowsButNoDeliveryEdition)
{
    const struct {
        int planFlag;
        EditionKind kind;
    } rows[] = {{4, EditionKind::Building}, {28, EditionKind::Building}, {31, EditionKind::Building},
                {9, EditionKind::GeneralCivil}, {76, EditionKind::GeneralBuilding}};
    for (const auto &r : rows) {
        // ASSERT rather than EXPECT, because the next line dereferences the row.
        ASSERT_NE(FindEditionRow(r.planFlag), nullptr) << r.planFlag;
        EXPECT_EQ(FindEditionRow(r.planFlag)->kind, r.kind) << r.planFlag;
        EXPECT_EQ(FindDeliveryEdition(r.planFlag), nullptr) << r.planFlag;
        EXPECT_FALSE(EditionHas(r.planFlag, kTraitDtdTable)) << r.planFlag;
    }
    size_t n = 0;
    const DeliveryEdition *rows0 = DeliveryEditionRows(&n);
    // 54 delivered rows and the 5 above make the 59 known flags, so a further undelivered row must
    // be added to the list above.
    EXPECT_EQ(KnownFlags().size(), n + std::size(rows));
    // Compares addresses, not contents: both lookups must lead to the same row object. Two rows
    // sharing a plan flag would fail too, since one lookup cannot return both addresses.
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(FindEditionRow(rows0[i].nPlanFlag), &rows0[i]);
}

// The 0 row shows that 4 and 76 are known standards without a photo-information edition, so a
// result of 0 does not by itself mean an unknown flag.
TEST(EditionTable, PhotoInformationEditionOfEveryPlanFlag)
{
    const struct {
        int edition;
        std::set<int> flags;
    } editions[] = {
        {1, {1, 2, 3}}, {2, {9}}, {3, {11, 12, 13, 14, 21, 22, 23, 24}}, {4, {5, 6, 7, 51, 61}},
        {5, {70, 71, 72, 73, 75}}, {6, {8, 111}}, {7, {25}}, {8, {16, 17, 18, 19, 26, 27, 29, 30}},
        {9, {15, 62, 74, 80, 81, 82, 83}}, {11, {90}}, {12, {301, 304}}, {13, {302, 303, 305, 306}}, {14, {28, 31}},
        {20, {511, 521, 531, 561, 571, 581}}, {40, {801}}, {41, {802}}, {0, {4, 76}},
    };
    size_t total = 0;
    for (const auto &e : editions) {
        for (int f : e.flags) EXPECT_EQ(PhotoInfoEditionOf(f), e.edition) << f;
        total += e.flags.size();
    }
    // Each edition number appears in one row, so a flag listed twice would already fail above. The
    // sizes therefore add up to the number of known flags only when none has been left out.
    EXPECT_EQ(total, KnownFlags().size());
    EXPECT_EQ(PhotoInfoEditionOf(0), 0);
    EXPECT_EQ(PhotoInfoEditionOf(-1), 0);
}

TEST(EditionTable, RegistrationWizardPagesOfEveryPlanFlag)
{
    // Flags without delivered files have a first page as well: 4, 9, 28, 31 and 76 share page 140.
    const struct {
        int page;
        std::set<int> flags;
    } pages[] = {
        {111, {1, 5, 51}}, {121, {2, 6, 61}}, {131, {3}}, {140, {4, 9, 28, 31, 76}}, {170, {7}},
        {180, {8, 90, 111, 801, 802}},
        {113, {11, 12, 14, 15, 16, 17, 18, 19, 70, 71, 80, 82, 83, 511, 521, 531}}, {116, {13, 72}},
        {123, {21, 22, 24, 25, 26, 27, 29, 30, 62, 73, 74, 81, 561, 571, 581}}, {126, {23, 75}},
        {390, {301, 302, 303}}, {132, {304, 305, 306}},
    };
    size_t total = 0;
    for (const auto &p : pages) {
        for (int f : p.flags) EXPECT_EQ(WizardFirstPageOf(f), p.page) << f;
        total += p.flags.size();
    }
    // Same completeness check as for the photo-information editions: a new row in the table fails
    // here until its page is listed.
    EXPECT_EQ(total, KnownFlags().size());
    // 500 lies in the gap between 306 and 511, so it has no row.
    EXPECT_EQ(WizardFirstPageOf(500), 0);

    // The edition-choice pages offer their issuer's editions of one kind of work; 111 none.
    const struct {
        DeliveryIssuer issuer;
        uint32_t work;
        std::set<int> flags;
    } choices[] = {
        {DeliveryIssuer::Mlit, kGroupDesign, {1, 11, 12, 13, 14, 16, 17, 18, 19, 511, 521, 531}},
        {DeliveryIssuer::Mlit, kGroupConstruction, {2, 21, 22, 23, 24, 25, 26, 27, 29, 30, 561, 571, 581}},
        {DeliveryIssuer::Maff, kGroupDesign, {5, 15, 51, 70, 71, 72, 80, 82, 83}},
        {DeliveryIssuer::Maff, kGroupConstruction, {6, 61, 62, 73, 74, 75, 81}},
        {DeliveryIssuer::Jh, 0, {8, 90, 801, 802}},
        {DeliveryIssuer::Metro, 0, {301, 302, 303, 304, 305, 306}},
    };
    // The sets are exact, so an edition offered on another issuer's page fails. Jh and Metro are
    // asked with work 0, which must not narrow their choice. The message prints only the issuer,
    // so the design and construction cases of Mlit or Maff look alike in it.
    for (const auto &c : choices) {
        std::set<int> got;
        for (int f : KnownFlags())
            if (WizardChoiceOffers(c.issuer, c.work, f)) got.insert(f);
        EXPECT_EQ(got, c.flags) << int(c.issuer);
    }
}

// Must be constexpr: it is passed as a template argument and its result fixes an array size during
// compilation.
constexpr bool IsDesign(const DeliveryEdition &e) { return e.indexRoot == IndexRoot::Gyomu; }

TEST(EditionTable, DerivedPlanFlagListsKeepTableOrder)
{
    constexpr auto design = EditionPlanFlags<IsDesign>();
    static_assert(design.size() == 24);
    // Compared as vectors, not sets, because here the order counts as well as the content.
    EXPECT_EQ(std::vector<int>(design.begin(), design.end()),
              (std::vector<int>{1, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 51, 70, 71, 72, 80, 82, 83, 301, 302, 303, 511, 521,
                                531}));
}

TEST(EditionTable, TraitsOfTheExportWizard)
{
    // Having an index file is not enough for this trait: 13 and 23 belong to the design and
    // construction groups but are absent here, while 72 and 75 are present.
    EXPECT_EQ(Where([](int f) { return EditionHas(f, kTraitExportIndexPages); }),
              (std::set<int>{11, 12, 14, 15, 16, 17, 18, 19, 21, 22, 24, 25, 26, 27, 29, 30, 62, 70, 71, 72, 73, 74, 75, 80,
                             81, 82, 83, 90, 301, 302, 303, 304, 305, 306, 511, 521, 531, 561, 571, 581, 801, 802}));
    EXPECT_EQ(Where([](int f) { return EditionHas(f, kTraitReadsCalsMdb); }), (std::set<int>{21, 25, 73, 81}));
}

// The plan flags under which a photo put into an album gets its shooting date.
TEST(EditionTable, NewPhotosGetTheirShootingDate)
{
    // 9 has no delivery edition yet is expected here, so EditionHas must also look at the rows
    // that FindDeliveryEdition leaves out. 111 is absent although 8, of the same photo-information
    // edition, is present.
    EXPECT_EQ(Where([](int f) { return EditionHas(f, kTraitNewPhotoDate); }),
              (std::set<int>{8,   9,   11,  12,  13,  14,  15,  16,  17,  18,  19,  21,  22,  23,  24,  25,
                             26,  27,  29,  30,  62,  70,  71,  72,  73,  74,  75,  80,  81,  82,  83,  90,
                             301, 302, 303, 304, 305, 306, 511, 521, 531, 561, 571, 581, 801, 802}));
}

}  // namespace

// The master each hierarchy program sorts a standard by: the tool by the edition's kind; the
// information program the same, but 28's first hierarchy comes from the general building master.
TEST(EditionTable, EachHierarchyProgramHasItsMaster)
{
    using M = SortingMaster;
    // Only 28 differs between the two columns. 0 and 999 have no row and must fall back to the
    // work types, as 9 does through its kind.
    const struct {
        int planFlag;
        M tool, info;
    } rows[] = {{4, M::Building, M::Building},          {28, M::Building, M::GeneralBuilding},
                {31, M::Building, M::Building},         {76, M::GeneralBuilding, M::GeneralBuilding},
                {9, M::WorkTypes, M::WorkTypes},        {26, M::WorkTypes, M::WorkTypes},
                {0, M::WorkTypes, M::WorkTypes},        {999, M::WorkTypes, M::WorkTypes}};
    for (const auto &r : rows) {
        EXPECT_EQ(HierarchyToolMaster(r.planFlag), r.tool) << r.planFlag;
        EXPECT_EQ(HierarchyInfoMaster(r.planFlag), r.info) << r.planFlag;
    }
}
