// The check listing a plan flag's delivery is described by: photos only, design work or
// construction, before or since the 2016 editions. The basic-information block, the report
// and the design and construction listings all choose by these groups.
#pragma once
#include <algorithm>
#include <span>

inline constexpr int kPhotoOnlyFlags[] = {3, 7};
inline constexpr int kDesignFlags[] = {1, 5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 51, 70, 71, 72, 80, 82, 83, 301, 302, 303};
inline constexpr int kConstructionFlags[] = {2,  6,  8,  21, 22, 23, 24, 25,  26,  27,  29,  30,  61,
                                             62, 73, 74, 75, 81, 90, 111, 304, 305, 306, 801, 802};
inline constexpr int kDesign2016Flags[] = {511, 521, 531};
inline constexpr int kConstruction2016Flags[] = {561, 571, 581};

enum class ListingGroup { None, PhotoOnly, Design, Construction, Design2016, Construction2016 };

inline ListingGroup ListingGroupOf(int planFlag)
{
    struct Row {
        ListingGroup group;
        std::span<const int> flags;
    };
    constexpr Row rows[] = {
        {ListingGroup::PhotoOnly, kPhotoOnlyFlags},       {ListingGroup::Design, kDesignFlags},
        {ListingGroup::Construction, kConstructionFlags}, {ListingGroup::Design2016, kDesign2016Flags},
        {ListingGroup::Construction2016, kConstruction2016Flags},
    };
    for (const Row &row : rows)
        if (std::find(row.flags.begin(), row.flags.end(), planFlag) != row.flags.end()) return row.group;
    return ListingGroup::None;
}
