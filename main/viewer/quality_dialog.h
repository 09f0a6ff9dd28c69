// The picture quality dialogs: "SETQTYDIALOG" sets the quality (0 to 255) a picture is saved
// with as JPEG or JPEG 2000; "SETABMQTYDIALOG" compresses a whole album, measuring its size
// after compression on a compressed duplicate, which stays as the compressed album on OK.
// Both show the picture before and after compression with a magnified square of each.
#pragma once
#include <windows.h>
#include <cstdint>

struct ABM_WND;

constexpr int QUALITY_KIND_JPEG = 1;  // any other kind: JPEG 2000

// The caller zero-fills the block, then sets its fields; the dialog works on a copy and writes
// the copy back on OK.
struct QUALITY_DIALOG_PARAM {
    int nKind;                // QUALITY_KIND_JPEG, else JPEG 2000
    const wchar_t *pszFile;   // the picture to preview; null: the built-in picture
    int nQuality;             // 0 to 255, in and out
    int nExplanation;         // the explanation without an album: 0, 1, 2 or 3
    uint8_t abOptions[32];    // compression options handed on with the quality; zero
    ABM_WND *pAbm;            // the album to compress, or null
};

// The dialog (the album form with pAbm); 1 on OK (the block written back), 0 otherwise.
int RunQualityDialog(HWND owner, QUALITY_DIALOG_PARAM *p);
INT_PTR CALLBACK ImageQualityDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// Tests: the preview's wait after a change (1000 ms).
void SetQualityDialogDelayForTest(UINT ms);
// The quality dialog on the built-in picture with the explanation nTextChoice; the new quality,
// or -1 when it was cancelled.
int AskPictureQuality(HWND owner, int nKind, int nTextChoice, int nQuality);
