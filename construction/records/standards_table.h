// The delivery standards table and the edition groups that every writer and reader of
// "VURUD.XML" dispatches on. Each table is defined once, in standards_table.cpp.
#pragma once
#include "shared/caldrix/zedir.h"
#include <cstdint>

constexpr int kStandardCount = 56;
extern const STANDARD_NAME_ENTRY StandardNameTable[kStandardCount];

enum class ItemBuilder : uint8_t { None, DesignWork, Construction, PhotoStandard, BuildingWork };

// Edition groups of one plan flag: the item builder and its group (D1..D7 or C1..C13 as
// 1..13), the reader group of the grouped layout (S1..S10 as 1..10, 0 none), the reader
// group of the flat layout (F1..F9, 0 none) and whether the file is always read grouped.
struct EditionGroups {
    int nPlanFlag;
    ItemBuilder builder;
    uint8_t nWriterGroup;
    uint8_t nReaderGroup;
    uint8_t nFlatGroup;
    bool bAlwaysGrouped;
};

// The row of a plan flag; a plan flag without items gives a row of all zeros.
EditionGroups FindEditionGroups(int nPlanFlag);

// The table row of a plan flag, or null (19, 30, 111 and unknown values have none).
const STANDARD_NAME_ENTRY *FindStandard(int nPlanFlag);
