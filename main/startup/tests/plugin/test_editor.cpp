// The image-editing add-on of the tests, "TAVREDIT.DLL". What it does is read from "mode.txt"
// in the current folder (the add-on's own folder during a call): "cancel", "same" (finishes
// without a change) or anything else (turns the first pixel bytes over, in a new handle). It
// writes the folder it ran in to "ran.txt".
#include <windows.h>
#include <cstdio>
#include <cstring>

extern "C" __declspec(dllexport) int WINAPI KickTavrelonMoralt(HGLOBAL *phDib)
{
    wchar_t here[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, here);
    if (FILE *f = _wfopen(L"ran.txt", L"w, ccs=UTF-8")) {
        fputws(here, f);
        fclose(f);
    }
    char mode[16] = "";
    if (FILE *f = _wfopen(L"mode.txt", L"r")) {
        if (!fgets(mode, sizeof mode, f)) mode[0] = 0;
        fclose(f);
    }
    if (!strncmp(mode, "cancel", 6)) return 0;
    if (!strncmp(mode, "same", 4)) return 1;
    SIZE_T n = GlobalSize(*phDib);
    HGLOBAL edited = GlobalAlloc(GMEM_MOVEABLE, n);
    BYTE *dst = static_cast<BYTE *>(GlobalLock(edited));
    const BYTE *src = static_cast<const BYTE *>(GlobalLock(*phDib));
    memcpy(dst, src, n);
    const DWORD header = reinterpret_cast<const BITMAPINFOHEADER *>(src)->biSize;
    for (DWORD i = 0; i < 12; ++i) dst[header + i] ^= 0xFF;
    GlobalUnlock(*phDib);
    GlobalUnlock(edited);
    GlobalFree(*phDib);
    *phDib = edited;
    return 1;
}
