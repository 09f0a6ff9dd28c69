// The records of the sorting editors: PESK_ITEM, the item record of a sorting tree item (and of
// the pick dialog's results), and PeskNode, the plain tree the card files are made from and
// read into.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_names.h"
#include <string>
#include <vector>

struct PESK_ITEM {
    int nCount = 0;                        // children; -1 for an item that may have none
    wchar_t szName[PESK_NAME_BUFFER] = {}; // the folder name
    PESK_ITEM *pChild = nullptr;           // pick results only: the first sub-record
    PESK_ITEM *pNext = nullptr;            // pick results only: the next record
};

// Frees a pick result list with all its sub-lists.
void FreePeskItemList(PESK_ITEM *first);

// A folder of a sorting file: its name and its sub-folders in order. The root is unnamed
// (the older generation), or holds the groups in order (the newer generation).
struct PeskNode {
    std::wstring name;
    std::vector<PeskNode> children;
};

// How a sorting file read from a card was taken.
enum SORT_FILE_RESULT {
    SORT_FILE_OK,
    SORT_FILE_UNSUPPORTED, // wrong size, short read, wrong header or damaged contents
};
