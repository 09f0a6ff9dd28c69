// The construction registration wizard's run record and its module values.
#pragma once
#include <windows.h>

#define KJWIZ_TILE_COUNT 18
#define KJWIZ_COMBO_EDITS 13
#define KJWIZ_FRAME_CLASS L"TAVR_KWWIZ_FRAME"

// Frame controls.
#define IDC_KJWIZ_CLOSE 100
#define IDC_KJWIZ_BACK 101
#define IDC_KJWIZ_NEXT 102
#define IDC_KJWIZ_CORINS 103
#define IDC_KJWIZ_TECRIS 104
#define IDC_KJWIZ_GUIDE 380
// The guide box's edit styles: a page that makes it whatever is there gives it the plain
// read-only box; a page that makes it only when none is there gives it the edit bits read-only,
// automatic vertical scroll, multi-line, right and centre. Not upper case: the box would show
// the guidance's addresses and its lower-case letters (n+m) in capitals, which is not what the
// user is to type.
#define KJWIZ_GUIDE_STYLE_ALWAYS (WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY)
#define KJWIZ_GUIDE_STYLE_WHEN_MISSING \
    (WS_BORDER | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE | ES_RIGHT | ES_CENTER)

struct KJWIZ_TILE {
    RECT rc;
    int nKind;
    wchar_t szText[64];
    int bVisible;
};

struct KJWIZ_STATE {
    HWND hWnd;
    void *pCorkDib;
    int nCorkWidth, nCorkHeight;
    void *pAreaDib;
    int nAreaWidth, nAreaHeight;
    RECT rcTitle;
    LOGFONTW lfTitle;
    wchar_t szTitle[128];
    RECT rcSubTitle;
    LOGFONTW lfSubTitle;
    wchar_t szSubTitle[512];
    HWND hCloseBtn;
    void *pCloseDib;
    HWND hBackBtn;
    void *pBackDib;
    HWND hNextBtn;
    void *pNextDib;
    HWND hCorinsBtn;
    void *pCorinsDib;
    HWND hTecrisBtn;
    void *pTecrisDib;
    HWND hPadImage;
    void *pPadDib;
    HWND hGuideEdit;
    HWND hStdSelect[4];
    HWND hSimpleWorks[19];
    HWND hFolderPage[3];
    HWND hFinishPage[3];
    HWND hEditionPage[12];
    HWND hPhotoSortPage[8];
    RECT rcTileArea;
    KJWIZ_TILE tiles[KJWIZ_TILE_COUNT];
    LOGFONTW lfTile;
    void *pPageDib;
    void *pShownDib;
    int nPageId;
    int nStdKind;
    HMODULE hResModule;
    int nPlanFlag;
    HBRUSH hbrStd[4];
    HBRUSH hbrWhite;
    HBRUSH hbrFieldMark;
    HBRUSH hbrFieldMark2;
    HWND hComboEdits[KJWIZ_COMBO_EDITS];
};

extern KJWIZ_STATE *lpKjWiz;
extern int nKjWizPlanFlag;
extern int bKjWizEditBks;
extern int nKjWizBks;        // the stored bookshelf being edited (-1: none)
extern wchar_t szKjWizBksDir[MAX_PATH];
extern wchar_t szKjWizBksProf[MAX_PATH];
extern wchar_t szKjWizNewBksDir[MAX_PATH];
extern wchar_t szKjWizFolder[MAX_PATH];
extern int bKjWizNoCancel;
extern int bKjWizBlackboard;
extern int bKjWizFinished;
extern int bKjWizJapanese;   // the Japanese-input flag of the run
extern int nKjWizPrevKind;   // tile kind of the previous pass through page 101 (-1: none)

int RunKjWizForNewBookshelf(HWND owner, const wchar_t *pszFolder, int bNoCancel);
int RunKjWiz(HWND owner);
int CreateKjWizFrame(HWND owner);
int IsKjWizWindow(HWND hwnd);
void FreeKjWizResource();
// Destroys every page control and the frame; empties the construction record.
void CloseKjWiz(HWND hwnd);
// The frame's buttons 100 to 104 with their pictures, and the header places; 0 as soon as one
// button cannot be made.
int CreateWizFrameButtons();
// The page area and the eighteen tile places (96-dpi units).
int LayoutWizTiles();
// The first page of a plan flag (0 when the flag opens no page).
int KjWizFirstPage(int nPlanFlag);
// dpi-scaled coordinate.
int KjWizScale(int v);
// The page grid's places and lengths, each term of the grid scaled on its own: an x is the left
// margin 30 plus an offset, a y below the first row is 120 + 15 plus an offset (the guide box's
// 145 plus one), a width is 740 less what it leaves of the line, and a tall combo or multi-line
// field is a row of 22 plus the rest.
int KjWizGridX(int x);
int KjWizGridY(int y, bool bGuide = false);
int KjWizGridWidth(int w);
int KjWizGridHeight(int h, bool bRowPlusRest);
