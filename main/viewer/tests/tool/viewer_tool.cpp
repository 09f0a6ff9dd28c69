// The outside programs of the viewer tests. It appends its command line (one line, UTF-8) to
// the file VIEWER_TOOL_LOG names. Started under a name holding "paint" it is the paint
// program: it rewrites the picture file it was given with its colours inverted, unless
// VIEWER_TOOL_KEEP is set.
#include <windows.h>
#include <shellapi.h>
#include <cstdio>
#include <cwchar>
#include "platform/Corvell/pictures.h"

int main()
{
    const wchar_t *line = GetCommandLineW();
    wchar_t log[MAX_PATH] = L"";
    if (GetEnvironmentVariableW(L"VIEWER_TOOL_LOG", log, MAX_PATH)) {
        if (FILE *f = _wfopen(log, L"a, ccs=UTF-8")) {
            fputws(line, f);
            fputws(L"\n", f);
            fclose(f);
        }
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (!wcsstr(self, L"paint") || GetEnvironmentVariableW(L"VIEWER_TOOL_KEEP", nullptr, 0)) return 0;
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(line, &argc);
    if (!argv || argc < 2) return 2;
    void *dib = DibFromFile(argv[1], nullptr, nullptr);
    if (!dib) return 1;
    auto *h = static_cast<BITMAPINFOHEADER *>(dib);
    auto *bits = reinterpret_cast<BYTE *>(h) + h->biSize;
    for (DWORD i = 0; i < GetPtrLen(dib) - h->biSize; ++i) bits[i] = BYTE(~bits[i]);
    const BOOL ok = SaveDib(argv[1], dib);
    FreePtr(&dib);
    return ok ? 0 : 1;
}
