// The check listing a plan flag's delivery is described by: photos only, design work or
// construction, before or since the 2016 editions. The basic-information block, the report
// and the design and construction listings all choose by these groups, which are groups of
// the edition table; the design and construction listings keep one row per plan flag of
// their group, in table order.
#pragma once
#include "shared/editions/edition_table.h"
#include <algorithm>
#include <span>

namespace listing_groups {
constexpr bool PhotoOnly(const DeliveryEdition &e) { return e.kind == EditionKind::PhotoOnly; }
constexpr bool Design(const DeliveryEdition &e)
{
    return e.indexRoot == IndexRoot::Gyomu && e.kind != EditionKind::Edition2016;
}
constexpr bool Construction(const DeliveryEdition &e)
{
    return e.indexRoot == IndexRoot::Const && e.kind != EditionKind::Edition2016;
}
constexpr bool Design2016(const DeliveryEdition &e)
{
    return e.indexRoot == IndexRoot::Gyomu && e.kind == EditionKind::Edition2016;
}
constexpr bool Construction2016(const DeliveryEdition &e)
{
    return e.indexRoot == IndexRoot::Const && e.kind == EditionKind::Edition2016;
}
}  // namespace listing_groups

inline constexpr auto kPhotoOnlyFlags = EditionPlanFlags<listing_groups::PhotoOnly>();
inline constexpr auto kDesignFlags = EditionPlanFlags<listing_groups::Design>();
inline constexpr auto kConstructionFlags = EditionPlanFlags<listing_groups::Construction>();
inline constexpr auto kDesign2016Flags = EditionPlanFlags<listing_groups::Design2016>();
inline constexpr auto kConstruction2016Flags = EditionPlanFlags<listing_groups::Construction2016>();

enum class ListingGroup { None, PhotoOnly, Design, Construction, Design2016, Construction2016 };

inline ListingGroup ListingGroupOf(int planFlag)
{
    struct Row {
        ListingGroup group;
        std::span<const int> flags;
    };
    const Row rows[] = {
        {ListingGroup::PhotoOnly, kPhotoOnlyFlags},       {ListingGroup::Design, kDesignFlags},
        {ListingGroup::Construction, kConstructionFlags}, {ListingGroup::Design2016, kDesign2016Flags},
        {ListingGroup::Construction2016, kConstruction2016Flags},
    };
    for (const Row &row : rows)
        if (std::find(row.flags.begin(), row.flags.end(), planFlag) != row.flags.end()) return row.group;
    return ListingGroup::None;
}
