// Inside the print composer: what its parts (entry and frame, page and objects, filling, page
// view, files, panel, printing, catalogue, album prints) call of each other.
#pragma once
#include <windows.h>
#include "main/composer/pc_state.h"
#include "main/startup/globals.h"

struct IMAGE_INFO;

void SetPcState(PC_STATE *state);
void SetPcActive(BOOL on);

// Window classes and the timers of the frame.
constexpr wchar_t PC_FRAME_CLASS[] = L"TAVR_PC_FRAME";
constexpr wchar_t PC_VIEW_CLASS[] = L"TAVR_PC_VIEW";
constexpr UINT_PTR PC_APPLY_TIMER = 1, PC_SHOW_TIMER = 2, PC_RANGE_TIMER = 3;
constexpr int PC_PAGE_CX = 1024, PC_PAGE_CY = 1412;

// Drawing modes of RenderPcObjects.
enum PC_RENDER_MODE : int { PCR_SCREEN = 0, PCR_PICTURE = 1, PCR_PRINTER = 2 };

// Entry and frame.
int CreatePrintComposer(HWND owner, const wchar_t *source, ABM_WND *abm_w, int callerKind);
void DestroyPrintComposer(HWND owner);
BOOL RegisterPcClasses();

// The page and its objects.
int RenderPcObjects(HDC hdc, const RECT *target, int mode);
int DrawPcView(HDC hdc, int w, int h);
void LayoutPcView();
BOOL CreatePcViewWindow();
void MovePcView();
void TurnPcPage(int landscape);
void PcFreeObjects();
void RedrawPcViewNow();
int PcViewWidth();
int PcViewHeight();
// Growing the object arrays by one (the record copied in, its blocks then owned by the array);
// FALSE when no memory is left (the record's blocks stay the caller's).
BOOL AppendPcImage(const PC_IMAGE &image);
BOOL AppendPcText(const PC_TEXT &text);
BOOL AppendPcFxText(const PC_FXTEXT &fx);
void RemovePcImage(int index);
void RemovePcText(int index);
void RemovePcFxText(int index);
void FreePcImage(PC_IMAGE &image);
void FreePcText(PC_TEXT &text);
void FreePcFxText(PC_FXTEXT &fx);
// Cancels a free-form text under construction.
void CancelPcFxText();
// Draws the inverted 8 x 8 corner squares and the dotted red box of a selected area.
void DrawPcAreaMarks(HDC hdc, const RECT &rc);

// Filling the page.
int FillPcFromSources(int bRecompute);
int WritePhotoInfoText(const wchar_t *path, const IMAGE_INFO *info);
LRESULT PcViewMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM);

// The page view.
// The object under a point of the view, in the lookup order of every view command: free-form
// text, text, catalogue area, album area, picture. type -1 for none; rc in view pixels.
struct PC_HIT {
    int type;
    int index;
    RECT rc;
};
PC_HIT FindPcObject(POINT pt);
extern const MSG_HANDLER kPcViewMessages[];
// The wheel cancels a free-form text under construction (the frame and the view).
LRESULT PcMsgMousewheel(HWND, UINT, WPARAM, LPARAM);
void ShowPcContextMenu(HWND view, POINT pt);
LRESULT PcViewMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM);
void StartPcFxText(const wchar_t *text, const LOGFONTW &lf, COLORREF cr);

// Files.
int SavePcFile(HWND owner);
int LoadPcFile(HWND owner, const wchar_t *path);

// The frame's panel.
BOOL CreatePcButtons();
void FreePcButtons();
void LayoutPcControls();
void PaintPcFrame(HDC hdc);
LRESULT PcFrameMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM lp);
LRESULT PcFrameMsgDrawitem(HWND hwnd, UINT, WPARAM wp, LPARAM lp);
LRESULT PcFrameMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM lp);
void ApplyPcPendingField();
void StartPcApplyTimer();
void StopPcApplyTimer();
// The page field and its spin (kinds 3, 4 and 5).
BOOL CreatePcPageControls();
HWND CreatePcNumberField(int id, int spinId);
void SetPcFieldValue(int id, int value);
BOOL GetPcFieldValue(int id, int *value);
void UpdatePcPageField();

// Printing and page pictures.
int PrintPcPages(HWND frame);
void FitPcRect(SIZE size, RECT *rc, int bInside);
void *RenderPcPreview();
void *RenderPcPageImage(int bHigh);
void SavePcPageImage(HWND frame);
INT_PTR CALLBACK PcPrintRangeDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

// The catalogue.
void LoadClgOption();
void SaveClgOption();
BOOL CalcCatalogPages(int *pages, int *page, int *columns, int *rows);
void RenderCatalog(HDC hdc, const RECT *target, int mode);
void DrawCatalogMemo(HDC hdc, const RECT &rc, int frame);
void PcCatalogCommand(int id);
void ApplyClgField(int id);
void SpinClgField(int id, int delta);
void CLG_OPTION_ToBytes(uint8_t *out, const CLG_OPTION &o);
void CLG_OPTION_FromBytes(CLG_OPTION &o, const uint8_t *in);
void ClampClgOption(CLG_OPTION &o);
CLG_OPTION DefaultClgOption();

// The album prints.
void CreateAlbumPrintControls();
int RenderAlbumWindowPage();
void DrawAlbumArea(HDC hdc, const RECT *target, int mode);
int RenderPcPage(HDC hdc, const RECT *rc, int albumPage, int bRules, int mode);
void FreeAlbumWindowImage();
int GetAlbumPrintPageCount();
void SetAlbumPrintPage(int page);
