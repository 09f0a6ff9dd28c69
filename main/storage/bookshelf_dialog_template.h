// In-memory dialog templates of the bookshelf dialogs.
#pragma once
#include <windows.h>
#include <vector>

struct BKS_DLG_ITEM {
    WORD id;
    WORD classAtom;        // 0x0080 button, 0x0081 edit, 0x0082 static, 0x0083 list box
    const wchar_t *text;
    DWORD style;
    short x, y, cx, cy;    // dialog units
};

// A DLGTEMPLATE with DS_SETFONT, the items in order, DWORD-aligned as the system wants it.
std::vector<WORD> BuildBksDialogTemplate(const wchar_t *caption, short cx, short cy, const BKS_DLG_ITEM *items,
                                          int count);
