#include "main/storage/bookshelf_dialog_template.h"

#include <cwchar>

namespace {

void PutText(std::vector<WORD> &t, const wchar_t *s)
{
    for (; s && *s; ++s) t.push_back(WORD(*s));
    t.push_back(0);
}

void AlignDword(std::vector<WORD> &t)
{
    if (t.size() % 2) t.push_back(0);
}

void PutDword(std::vector<WORD> &t, DWORD v)
{
    t.push_back(LOWORD(v));
    t.push_back(HIWORD(v));
}

} // namespace

std::vector<WORD> BuildBksDialogTemplate(const wchar_t *caption, short cx, short cy, const BKS_DLG_ITEM *items,
                                          int count)
{
    std::vector<WORD> t;
    PutDword(t, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    PutDword(t, 0);  // extended style
    t.push_back(WORD(count));
    t.push_back(0);
    t.push_back(0);
    t.push_back(WORD(cx));
    t.push_back(WORD(cy));
    t.push_back(0);  // no menu
    t.push_back(0);  // default class
    PutText(t, caption);
    t.push_back(9);
    PutText(t, L"MS UI Gothic");
    for (int i = 0; i < count; ++i) {
        const BKS_DLG_ITEM &it = items[i];
        AlignDword(t);
        PutDword(t, it.style | WS_CHILD | WS_VISIBLE);
        PutDword(t, 0);
        t.push_back(WORD(it.x));
        t.push_back(WORD(it.y));
        t.push_back(WORD(it.cx));
        t.push_back(WORD(it.cy));
        t.push_back(it.id);
        t.push_back(0xFFFF);
        t.push_back(it.classAtom);
        PutText(t, it.text);
        t.push_back(0);  // no creation data
    }
    return t;
}
