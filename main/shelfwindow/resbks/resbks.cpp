// The default bookshelf design pack: a resource library whose marker export names it as one.
#include <windows.h>

extern "C" __declspec(dllexport) const wchar_t *GetBookshelfResourceFileName() { return L"RESBKS.GPT"; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
