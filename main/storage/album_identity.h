// The identity of Velmora books: the installation's publisher code (product variant 2) and
// the recognition of a book the open bookshelf already holds.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int PUBLISHER_CODE_CHARS = 4;

// The publisher code while the program runs, empty until GetPublisherCode has it.
extern wchar_t g_szPublisherCode[PUBLISHER_CODE_CHARS + 1];

// Makes sure "Profile.dat" [common] pblscode holds a four-character code, asking for it
// when not, and keeps it in g_szPublisherCode.
void GetPublisherCode();
// Whether a publisher code is acceptable: four half-width letters or digits.
BOOL IsValidPublisherCode(const wchar_t *code);
// "PUBLISHERCODEDLG": lParam points at a buffer of PUBLISHER_CODE_CHARS + 1 characters.
INT_PTR CALLBACK PublisherCodeDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR ShowPublisherCodeDialog(HWND owner, wchar_t *code);
