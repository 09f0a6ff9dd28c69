// The image plug-in of the viewer tests (an image-window entry, type 2). What it does is read
// from "mode.txt" in the current folder (the program's "Plugin" folder during a call): "same"
// gives the picture back unchanged, "cancel" changes it and then cancels, "paths" gives it back
// unchanged and writes the picture, memo and sound paths it was handed to "paths.txt" (one a
// line, UTF-16), anything else inverts every pixel byte.
#include "shared/plugin/plugin_param.h"
#include <cstdio>
#include <cstring>
#include <cwchar>

extern "C" __declspec(dllexport) void WINAPI GetPluginMenuString(wchar_t *buffer) { wcscpy(buffer, L"色を反転"); }

extern "C" __declspec(dllexport) void WINAPI GetPluginType(int *pnType, int *pnValue)
{
    *pnType = 2;
    *pnValue = 0;
}

extern "C" __declspec(dllexport) void WINAPI PluginFunction(PLUGIN_PARAM *p)
{
    char mode[16] = "";
    if (FILE *f = _wfopen(L"mode.txt", L"r")) {
        if (!fgets(mode, sizeof mode, f)) mode[0] = 0;
        fclose(f);
    }
    if (!strncmp(mode, "paths", 5)) {
        if (FILE *f = _wfopen(L"paths.txt", L"wb")) {
            fwprintf(f, L"%ls\n%ls\n%ls\n", p->szPath, p->szMemo, p->szSound);
            fclose(f);
        }
        return;
    }
    if (!strncmp(mode, "same", 4) || !p->hImage) return;
    BYTE *dib = static_cast<BYTE *>(GlobalLock(p->hImage));
    const DWORD header = reinterpret_cast<const BITMAPINFOHEADER *>(dib)->biSize;
    const SIZE_T n = GlobalSize(p->hImage);
    for (SIZE_T i = header; i < n; ++i) dib[i] = BYTE(~dib[i]);
    GlobalUnlock(p->hImage);
    if (!strncmp(mode, "cancel", 6)) p->bCancel = 1;
}
