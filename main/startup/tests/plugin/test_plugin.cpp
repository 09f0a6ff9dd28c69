// A plug-in of the tests, built once per kind (TEST_PLUGIN_KIND). It records in "called.txt" of
// the current folder (the program's "Plugin" folder during a call) what it was given, and
// checks the parameter block as a plug-in written for the program would read it.
#include "shared/plugin/plugin_param.h"
#include <cstdio>
#include <cwchar>

namespace {

struct Kind {
    int type;
    const wchar_t *menu;
    bool cancel;
};
constexpr Kind kKinds[] = {
    {1, L"テスト加工", false},  // 0: album and image-window entries; turns the picture over
    {1, L"名刺", false},        // 1: image window only
    {10, L"本棚ツール", false}, // 2
    {20, L"一覧出力", false},   // 3: asks for the work list
    {4, L"", false},            // 4: offers no menu
    {1, L"取り消し", true},     // 5: changes the picture, then cancels
    {3, L"種別三", false},      // 6: a type the album window hands its zoom as the index
    {7, L"種別七", false},      // 7: a type no window runs
};
constexpr Kind kMe = kKinds[TEST_PLUGIN_KIND];

void Record(const PLUGIN_PARAM *p, const wchar_t *extra)
{
    FILE *f = _wfopen(L"called.txt", L"a, ccs=UTF-8");
    if (!f) return;
    fwprintf(f, L"type=%d name=%ls count=%d index=%d inst=%d load=%d show=%d bgm=%d covers=%d export=%d worklist=%d path=%ls %ls mirror=%d transparent=%ld\n",
             p->nType, p->pszName ? p->pszName : L"(none)", p->nCount, p->nIndex,
             p->hInst == GetModuleHandleW(nullptr), p->pfnLoadImage != nullptr, p->pfnShowImage != nullptr,
             p->pfnCollectBgm != nullptr, p->pfnLoadCovers != nullptr, p->pfnExportAlbum != nullptr,
             p->pfnWriteWorkList != nullptr, p->szPath, extra, p->nAbmValue, long(p->crTransparent));
    fclose(f);
}

} // namespace

extern "C" __declspec(dllexport) void WINAPI GetPluginMenuString(wchar_t *buffer) { wcscpy(buffer, kMe.menu); }

extern "C" __declspec(dllexport) void WINAPI GetPluginType(int *pnType, int *pnValue)
{
    *pnType = kMe.type;
    *pnValue = 40 + TEST_PLUGIN_KIND;
}

extern "C" __declspec(dllexport) void WINAPI PluginFunction(PLUGIN_PARAM *p)
{
    wchar_t extra[128] = L"";
    if (p->hImage) {
        // Turns the first bytes of the pixels over.
        if (auto *b = static_cast<BYTE *>(GlobalLock(p->hImage))) {
            auto *bih = reinterpret_cast<BITMAPINFOHEADER *>(b);
            for (DWORD i = 0; i < 12; ++i) b[bih->biSize + i] ^= 0xFF;
            GlobalUnlock(p->hImage);
            wcscpy(extra, L"image=changed");
        }
    }
    if (p->pfnLoadCovers) p->pfnLoadCovers();
    if (p->pfnWriteWorkList) {
        p->pfnWriteWorkList();
        wchar_t csv[MAX_PATH];
        _snwprintf(csv, MAX_PATH - 1, L"%ls\\WORKLIST.CSV", p->szPath);
        csv[MAX_PATH - 1] = 0;
        swprintf(extra, 128, L"worklist=%d", GetFileAttributesW(csv) != INVALID_FILE_ATTRIBUTES);
    }
    if (kMe.cancel) p->bCancel = 1;
    Record(p, extra);
}
