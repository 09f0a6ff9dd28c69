// Quadrel: the sorting information of one photo from a construction camera, for the photo-
// sorting program. The camera files each photo under the branch of its sorting tree that was
// chosen when it was taken and writes that branch into the picture's electronic-blackboard
// photo information (XMP). GetDiviedInfo reads it through the photo metadata library
// ("Lumetra.dll", bound by name at the first call) and fills the block slot by slot from the
// classification levels:
//   slot 1 写真-大分類 (LargeClassification)    slot 5 細別 (SmallClassification)
//   slot 2 写真区分 (PhotoClassification)       slot 6 写真タイトル (Title)
//   slot 3 工種 (ConstructionType)              slot 7 工種区分予備 (ClassificationRemarks)
//   slot 4 種別 (MiddleClassification)          slot 8 撮影箇所 (ShootingSpot)
// Each value is cut to 127 characters. A photo without blackboard information (or a library
// that cannot be loaded) leaves the block as the caller zeroed it, so slot 1 stays empty.
#pragma once
#include <windows.h>

constexpr int SORT_INFO_SLOTS = 8;
constexpr int SORT_INFO_SLOT_CHARS = 128;
constexpr int SORT_INFO_LEVELS = 6;  // the slots that name folders

struct SORT_INFO_BLOCK {
    wchar_t szSlot[SORT_INFO_SLOTS][SORT_INFO_SLOT_CHARS];
};
static_assert(sizeof(SORT_INFO_BLOCK) == 2048, "SORT_INFO_BLOCK is 2,048 bytes");

// Fills the caller-zeroed block from the photo at `path`; 1 when the photo carried blackboard
// information, 0 otherwise. Safe to call from any thread.
int GetDiviedInfo(const wchar_t *path, SORT_INFO_BLOCK *block);
