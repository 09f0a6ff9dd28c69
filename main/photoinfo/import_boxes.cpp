// BOX groups of the albums an import built: albums of one classification (or, for the
// building-repair standard, of one delivered folder) side by side go into one BOX.
#include "main/photoinfo/delivery_import.h"

#include <string>

#include "main/photoinfo/delivery_handoff.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/storage/bookshelf_view.h"
#include "main/startup/globals.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"

namespace {

// The BOX key of album i and the name of its BOX; false when the album makes no BOX.
bool BoxKey(int i, int level, const wchar_t *dat, std::wstring *key, std::wstring *name)
{
    wchar_t v[4][260] = {};
    if (g.bks.nPlanFlag == 31) {
        wchar_t sec[32];
        swprintf(sec, 32, L"ALBUM%d", i + 1);
        GetPrivateProfileStringW(sec, L"box", L"", v[0], 260, dat);
        *key = v[0];
        if (key->empty()) return false;
        std::wstring path = *key;
        while (!path.empty() && path.back() == L'\\') path.pop_back();
        const size_t cut = path.find_last_of(L'\\');
        *name = cut == std::wstring::npos ? path : path.substr(cut + 1);
        return !name->empty();
    }
    if (level < 2 || level > 4) return false;
    wchar_t ini[MAX_PATH];
    swprintf(ini, MAX_PATH, L"%ls\\%d\\%ls", g.bks.szDataDir, i, L"kphotoInf.ini");
    for (int k = 0; k < 4; ++k) GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(k).c_str(), L"", v[k], 260, ini);
    if (!v[level - 1][0]) return false;
    key->clear();
    for (int k = 0; k < level; ++k) *key += std::wstring(v[k]) + L'\n';
    *name = v[level - 1];
    return true;
}

} // namespace

int CreateImportBoxes(int nAlbums, int level)
{
    wchar_t prof[MAX_PATH], dat[MAX_PATH];
    if (!GetBoxProfPath(prof, MAX_PATH)) return 1;
    HandOffPath(L"G_INPUTXML.dat", dat);
    ResetBoxCache();
    for (int i = 0; i < nAlbums; ++i) {
        std::wstring key, name;
        if (!BoxKey(i, level, dat, &key, &name)) continue;
        int last = i;
        for (int j = i + 1; j < nAlbums; ++j) {
            std::wstring other, otherName;
            if (BoxKey(j, level, dat, &other, &otherName) && other == key) last = j;
        }
        InsertBox(prof, name.c_str(), i, 1, last - i + 1, FALSE);
        i = last;
    }
    ResetBoxCache();
    g.bks.nScrollPos = 0;
    ClampShelfScrollPos(GetShelfScrollMax());
    return 1;
}
