// The construction photo information sheet of one frame: its one state record, the page
// sets by plan flag and the services its pages share.
#pragma once
#include <windows.h>
#include "shared/caldrix.h"
#include "shared/photo_inf.h"
#include <string>

struct ABM_WND;

// One row of the reference-drawing page's list.
struct SANKOUZU_LIST_ENTRY {
    wchar_t szName[260];
    wchar_t szTitle[256];
    wchar_t szReserve[512];
    int nKind;  // 0 linked drawing frame, 1 copy in "_DRA_", 2 file chosen on the page
};

enum SHEET_PAGE_SET { SHEET_NONE, SHEET_DIVIDER, SHEET_SIX, SHEET_THREE, SHEET_TAG_KGCHK, SHEET_TAG_PEB };

struct PHOTO_SHEET_STATE {
    ABM_WND *album;
    int frame;
    wchar_t szInfoPath[260];
    wchar_t szAbmDir[260];
    wchar_t szPhotoPath[260];
    int nBookmark;  // -1 none
    wchar_t szDividerName[128];
    PHOTO_INF loaded, working, display;
    PHOTO_TAG_INF tags;
    wchar_t szLoadedMemo[2][256];
    wchar_t szWorkingMemo[2][256];
    TAG_VALUE_LIST *links;
    int nDrawings;
    SANKOUZU_LIST_ENTRY *drawings;
    int edition;  // the sheet's edition group, 0 general
    bool bReadOnly, bReserve, bThreePage, bDateSet;
    bool bSkipped;  // a page found that nothing may be written (viewer mode)
    bool bDateTickShown;  // the date box was ticked when the shooting page was last shown
    HBRUSH hbrWhite, hbrRequired, hbrConditional, hbrHelp;
    HWND hComboEdit[6];
    HWND hSheet;
};

// The sheet's state; valid while OpenPhotoInfoSheet runs.
PHOTO_SHEET_STATE &PhotoSheet();

// The sheet's edition group of a plan flag: the photo-information edition where the sheet
// distinguishes it, 0 (general) for all others.
int GetSheetEditionGroup(int nPlanFlag);
SHEET_PAGE_SET GetSheetPageSet(int nPlanFlag);

// Shows the sheet for the frame and returns when it is closed: 0 for a missing album, else 1.
int OpenPhotoInfoSheet(HWND owner, ABM_WND *abm_w, const wchar_t *infoPath, const wchar_t *abmDir,
                       const wchar_t *photoPath, int nFrame);
void SetImeOpenStatus(HWND hwnd, int bOpen);

// The album command: an empty frame first gets the reserved placeholder picture, which goes
// again when no photo information resulted. 1, or 0 when the frame cannot be prepared.
int EditFramePhotoInfo(HWND owner, ABM_WND *abm_w, int nFrame);

// Loading and writing the sheet's photo information file.
int LoadSheetPhotoInfo();
// False when the file could not be written (the old file is then left as it was).
bool SaveSheetPhotoInfoXml();
// The file's text as SaveSheetPhotoInfoXml writes it (mark first); empty when the working
// record holds nothing and the file is to be deleted.
void BuildSheetPhotoInfoXml(std::wstring *out);

// Shared page services.
void ReportSheetChange(HWND page);
void SetHelpLine(HWND page, UINT idString);
// Colours a page's control: the help line, or a field by whether it is required (2),
// conditional (1) or free (0) when `empty`.
HBRUSH SheetFieldBrush(HDC dc, int need, bool empty);
HBRUSH SheetHelpBrush(HDC dc);
// Makes page `index` the current one and gives the control the focus.
void FocusSheetField(HWND page, int index, int idControl);

// Input histories of the classification combo boxes: keys "1".."4" are shown, "1" to "5" kept.
void LoadComboHistory(const wchar_t *file, const wchar_t *section, HWND combo);
void PushComboHistory(const wchar_t *file, const wchar_t *section, const wchar_t *text, HWND combo);

// Dialog procedures of the pages.
INT_PTR CALLBACK BunruiPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SatueiKoshuPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SatueiInfoPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SekouKanritiPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK JyokyoPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SonotaPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SatueiSekouPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK TagPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SankouzuPageProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SikiriPageProc(HWND, UINT, WPARAM, LPARAM);
