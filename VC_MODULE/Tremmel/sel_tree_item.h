// The record every item of the selection tree carries, its kinds and its check states.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cstdint>

enum SelKind : int32_t {
    SEL_ACTIVE_BKS = 0,     // the bookshelf open in the main program
    SEL_BKS = 1,            // another bookshelf
    SEL_LOCKED_BKS = 2,     // a bookshelf with a password
    SEL_UNUSABLE_BKS = 3,   // in use elsewhere, or without construction information
    SEL_BOX = 4,
    SEL_ABM = 5,
    SEL_FIXED_ABM = 6,      // older layout, a password file or a protected album kind
    SEL_USED_ABM = 7,       // in use on another computer
    SEL_ZEDIR = 8,          // the construction information
    SEL_OTHER_DATA = 9,     // the non-photo deliverables of the support tool
    SEL_KIND_COUNT = 10
};

// State-image indices of the check boxes.
enum SelCheck : int {
    CHK_NONE = 0,
    CHK_OFF = 1,
    CHK_ON = 2,
    CHK_PARTLY = 3,
    CHK_OFF_GREY = 4,
    CHK_ON_GREY = 5
};

constexpr wchar_t SEL_ZEDIR_TEXT[] = L"工事情報";
constexpr wchar_t SEL_OTHER_DATA_TEXT[] = L"電子納品支援ツールで登録したPHOTO以外の電子納品データ";

// A zero-filled GlobalAlloc block per item, freed with the tree window. szText comes first:
// the photo database fill hands its address to the library, which writes the album name.
struct SEL_TREE_ITEM {
    wchar_t szText[266];
    wchar_t szPath[260];
    // Bookshelves of kind 2: the stored password value ([common] BksVal) as read, checked
    // against what the user types; kept whole, never cut to a field.
    wchar_t szPassword[513];
    int32_t nBksNo;
    int32_t crColor;
    int32_t nAbmNo;
    int32_t nKind;
    int32_t bFixed;
    int32_t nFileCnt;
};

// The record of an item, null for none.
SEL_TREE_ITEM *SelItemRecord(HWND tree, HTREEITEM item);
int GetCheck(HWND tree, HTREEITEM item);
void SetCheck(HWND tree, HTREEITEM item, int state);
inline HTREEITEM TreeNext(HWND tree, HTREEITEM item, UINT code)
{
    return HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, code, LPARAM(item)));
}
