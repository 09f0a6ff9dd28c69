// Photo information and reference-drawing information as display text, and the item choice
// of the photo-information text commands.
#pragma once

// The information of the file as lines of text: each item as its label in 【 】 and its value,
// or the value alone with noLabels; with useShelfMask the items the bookshelf's PhotoXmlInfo
// mask chooses, and the reference-drawing lines; otherwise the items of PHOTO_TEXT_ITEMS
// (PEB_TEXT_ITEMS under plan flag 76). isDrawing for a reference-drawing information file.
// An AllocPtr block of at least 12,058 units the caller frees with FreePtr; null only when
// memory runs out. An empty text is a valid result.
wchar_t *MakePhotoInfoText(const wchar_t *xmlPath, int noLabels, int useShelfMask, int isDrawing);

// The choice of the last confirmed photo-information item dialog, kept while the program runs.
// General standards: 0 写真タイトル, 1 写真-大分類, 2 写真区分, 3 工種, 4 種別, 5 細別,
// 6 工種区分予備, 7 撮影年月日, 8 撮影箇所, 9 撮影情報予備, 10 施工管理値, 11 施工管理値予備,
// 12 状況説明予備, 13 請負者説明文, 14 写真情報予備, 15 代表写真, 16 no item names,
// 17 提出頻度写真, 18 受注者説明文; plan flag 31 uses 1, 2, 3, 6 and 7 for its five items.
constexpr int PHOTO_TEXT_ITEM_COUNT = 19;
extern int PHOTO_TEXT_ITEMS[PHOTO_TEXT_ITEM_COUNT];
// Plan flag 76: 0..6 the seven user-named items, 7 no item names.
constexpr int PEB_TEXT_ITEM_COUNT = 8;
extern int PEB_TEXT_ITEMS[PEB_TEXT_ITEM_COUNT];
// The no-item-names switch of the dialog last confirmed.
extern int PhotoTextNoLabels;
