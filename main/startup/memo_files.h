// Memos of frames and covers: a rich-text (".rtf") or UTF-16 text (".txt") file beside the
// picture, moved between the file and a rich-edit control; and the layout of a rich text for
// drawing it without a control.
#pragma once
#include <windows.h>

enum : int { MEMO_RICH_TEXT = 1, MEMO_PLAIN_TEXT = 2 };

// Writes the control's memo to the path (kind MEMO_RICH_TEXT: to its ".rtf" name) in place of
// the file there; false, with that file as it was, when the memo could not be written whole.
bool SaveMemoFile(HWND hwndRichEdit, int nKind, const wchar_t *path);
// From now on a memo write puts down at most nBytes more before it fails as on a full disk;
// -1 lifts the limit.
void LimitMemoWritesForTests(long long nBytes);
// Prefers the ".rtf" memo of the path, then the ".txt" one; leaves the control as it is when
// there is neither.
void LoadMemoFile(HWND hwndRichEdit, const wchar_t *path);

struct RTF_RUN {
    int nLine;
    int nLeft;
    int nTop;
    int nHeight;
    LOGFONTW lf;
    COLORREF crText;
    wchar_t *lpszText;  // a Corvell block; the caller frees it
    int nWidth;
};
static_assert(sizeof(void *) != 4 || sizeof(RTF_RUN) == 120);

constexpr int RTF_RUN_MAX = 96;
constexpr int RTF_LINE_MAX = 48;

// Lays the rich text out in runs of one style on one line for a box of the width and height,
// into the run table (GetRTFRuns). *pnCount receives the runs whose bottom lies in the box.
void GetRTFArray(HDC hdc, int nWidth, int nHeight, const char *lpszRtf, void *unused, int *pnCount, BOOL bPrecise,
                 int nZoom, int nPixelsPerInch, BOOL bMeasureOnly);
// The run table of the last layout (RTF_RUN_MAX entries).
RTF_RUN *GetRTFRuns();
