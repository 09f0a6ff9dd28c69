// The image searches of the open bookshelf: their settings, the condition dialogs, the
// workers that collect the hits and the displays of the hits.
#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>

struct ABM_WND;

// The search settings as Profile.dat [search2] SRCHSTRCT_0 stores them (1,080 bytes, laid out
// as they lie in memory; the two references are kept 0 there: the terms of a running search
// are held in SEARCH_STATE).
#pragma pack(push, 1)
struct SRCHSTRCT {
    int32_t bAll;        // 1: every term, 0: any term
    int32_t bAllAbm;     // 1: every album, 0: the command's album
    uint32_t pszText;    // stored as 0
    uint32_t ppszTerm;   // stored as 0
    int32_t nTerm;
    int32_t bDate;
    uint16_t wYearFrom;
    uint8_t byMonthFrom, byDayFrom;
    uint16_t wYearTo;
    uint8_t byMonthTo, byDayTo;
    wchar_t szExt[260];  // extensions, ";" between them
    wchar_t szName[260]; // parts of file names, ";" between them
    int32_t nSizeFrom;   // KB; -1 when the size filter is off
    int32_t nSizeTo;
};
#pragma pack(pop)
static_assert(sizeof(SRCHSTRCT) == 1080, "SRCHSTRCT is 1,080 bytes");
static_assert(offsetof(SRCHSTRCT, szExt) == 32 && offsetof(SRCHSTRCT, szName) == 552 && offsetof(SRCHSTRCT, nSizeFrom) == 1072);

// The settings record of the program (the block Profile.dat is read into).
SRCHSTRCT &SearchSettings();

struct SEARCH_HIT {
    int32_t nAbm, nFrame, nTag;
};
struct NONCONFORMING_HIT {
    int32_t nBadFormat, nBadFileSize, nNoExif, nBadExifVer, nBadPixels, nOther, nBadResolution, nMaybeEdited, nNoGps;
    int32_t nVerify;  // 0 none, 1 verified, 2 edited, 3 third outcome
    int32_t nAbm, nFrame, nSeq;
};
static_assert(sizeof(SEARCH_HIT) == 12 && sizeof(NONCONFORMING_HIT) == 52);

// What one search command holds while it runs.
struct SEARCH_STATE {
    wchar_t *pszText;     // the search text, split in place into the terms
    wchar_t **ppszTerm;   // nTerm references into pszText
    void *pSrchHit;       // AllocPtr block of SEARCH_HIT or NONCONFORMING_HIT records
    int nSrchHit;
    int nSrchMemo;        // memo display of the hits: 0 unchanged, 1 memo texts, 2 photo information
    HWND hSrchDlg;        // the open result dialog
    HWND hSrchAbmWnd;     // the window that shows the current hit
};
SEARCH_STATE &SearchState();
// Frees the terms and the hit list and sets the memo display request back.
void EndSearchState();

// Buttons that start a search.
constexpr int IDC_SRCH_SEARCH = 11820, IDC_SRCH_EXTRACT = 11830, IDC_SRCH_PRINT = 11821;

// Condition dialogs; each ends with the button that starts the search, or 0.
INT_PTR CALLBACK SrchSameImgDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SrchImgCheckDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SrchFileDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SearchTextDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK SearchXmlDlgProc(HWND, UINT, WPARAM, LPARAM);  // parameter: the plan flag

// The two dates of the settings clamped to 1980..2030, 1..12, 1..31; when the second lies
// before the first, side 1 sets the second to the first and side 2 the first to the second.
// The six edits of the dialog (when given) show the result.
void ClampSearchDates(HWND dlg, SRCHSTRCT *s, int side);
// Lines of the text between CR and LF characters, empty lines left out.
int CountSearchTerms(HWND owner, const wchar_t *text);
// Splits the text in place, filling terms with references to its lines; TRUE for at least one.
BOOL SplitSearchTerms(wchar_t *text, wchar_t **terms);
// Nothing but U+0020 and U+3000 spaces (or nothing at all).
BOOL IsBlankText(const wchar_t *text);
// Moves the edit so that its top lies `offset` pixels above the label's top.
void AlignCtrlToLabel(HWND dlg, int label, int edit, int offset);

// Workers: TRUE with the hits in SearchState() (possibly none), FALSE when the search failed.
BOOL SearchSameImages(HWND owner, ABM_WND *abm_w);
BOOL SearchNoExifImages(HWND owner, ABM_WND *abm_w);
BOOL SearchNonconformingImages(HWND owner, ABM_WND *abm_w);
BOOL SearchFiles(HWND owner, ABM_WND *abm_w);
BOOL SearchMemoText(HWND owner, ABM_WND *abm_w);
BOOL SearchPhotoInfo(HWND owner, ABM_WND *abm_w);
BOOL SearchPhotoInfoForPrint(HWND owner, ABM_WND *abm_w);

// The frame's information file is reference-drawing information.
BOOL IsFrameDrawingXml(const ABM_WND *abm_w, int nFrame);

// Result displays.
INT_PTR CALLBACK ExecSearchDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK ExecSearchCheckDlgProc(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK ExecSearchSameImgDlgProc(HWND, UINT, WPARAM, LPARAM);
void SetSearchHitCaption(HWND dlg, int count, int position);
BOOL ExtractSearchResults(HWND owner);
BOOL PrintSearchResults(HWND owner);
