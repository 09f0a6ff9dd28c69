// Clip art: pictures of the program's clip-art library ("CLIPART\<n>", n from -1 to 199, each
// with its display name in "name.ini") and text and date stamps made into pictures, put into an
// album's frames or onto the picture of an image window.
#pragma once
#include <windows.h>

struct ABM_WND;
struct IMG_WND;

constexpr int CLIPART_FIRST_CATEGORY = -1;
constexpr int CLIPART_LAST_CATEGORY = 199;
// The special items of the first category, by their place in it.
constexpr int CLIPART_HORZ_TEXT = 0, CLIPART_VERT_TEXT = 1, CLIPART_FX_TEXT = 2, CLIPART_DATE_STAMP = 3;

struct CLIPART_ITEM {
    HWND hWnd;                 // cell window (class TAVR_CLIPARTCLGTN_WND)
    wchar_t szPath[MAX_PATH];
    void *lpThumb;             // packed DIB; none for a file that is no picture
    COLORREF crTransparent;    // the file's transparent colour, CLR_INVALID for none
};

// The state of one clip-art command, shared by the list dialog and the stamp editors.
struct CLIPART_STATE {
    HWND hClgWnd;              // the catalogue (class TAVR_CLIPARTCLG_WND)
    int nScrollPos, nScrollMax;
    int nSelected;
    int nItems;
    CLIPART_ITEM *lpItem;      // Corvell block of nItems
    int nCellCx, nCellCy;
    void *lpPicture;           // picture written over (picture-with-text mode), or none
    COLORREF crPicture;        // its transparent colour
    wchar_t szResult[MAX_PATH];  // the file to insert
    int nAlign;                // 0 left (top for vertical text), 1 centred
    LOGFONTW lfStamp;
    COLORREF crStamp;
    wchar_t szText[256];
    RECT rcText;               // in preview pixels; right and bottom follow the drawn text
    int bTextOnPicture;        // picture-with-text mode
    int bSpecial;              // special-items mode (the first category)
    int bVertical;
    // The date stamp.
    int bShowYear, bShowMonth, bShowDay, bShowWeek, bShowWeather, bShowComment;
    int nYear, nMonth, nDay, nWeek, nWeather;
    wchar_t szComment[128];
    int nFormat;               // 0 .. 3
    SYSTEMTIME stDate;
    wchar_t szDayText[256];
    // Run-time parts of the dialogs.
    int bHasAlbum;             // the command runs for an album (the first category offers all)
    int nWheel, bInWheel;
    HWND hPreview;
    HBITMAP hStamp;            // the date stamp drawn at the last paint
    int bOpening;
    int bDragging, bDragMoved;
    POINT ptDrag;
    RECT rcDragStart;
};

#define CLIPART_CATALOG_CLASS L"TAVR_CLIPARTCLG_WND"
#define CLIPART_CELL_CLASS L"TAVR_CLIPARTCLGTN_WND"
#define CLIPART_PREVIEW_CLASS L"TAVR_CLIPARTPREVIEW_WND"

// The clip-art command. abm_w (with nFrame, -1 for none) or img takes the result. nMode 2, 3, 4
// and 5 go straight to the vertical text stamp, the horizontal one, the effect text and the
// date stamp; any other mode shows the library. 1.
int AddClipArtCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, IMG_WND *img, int nMode);
// Every file directly in the folder except "thumbs.db", sorted, in a new block of MAX_PATH
// entries (FreePtr) in *ppList; their number.
int CollectClipArtFiles(const wchar_t *folder, wchar_t (**ppList)[MAX_PATH]);
// "<program folder>\CLIPART\<n>" into out (MAX_PATH); FALSE when it does not fit.
BOOL GetClipArtFolder(int n, wchar_t *out);

// "CLIPARTLISTDLG" on the command's state (lParam): 1 after OK with an item selected, else 0.
INT_PTR CALLBACK ClipArtListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
void RegisterClipArtClasses();
LRESULT CALLBACK ClipArtClgWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ClipArtClgTnWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The stamp editors on the command's state (lParam): 1 after OK with the stamp saved as a PNG
// in the temporary folder (its path in szResult, empty when it could not be saved), else 0.
INT_PTR CALLBACK ClipArtEditDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK DayInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ClipArtPreviewWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The text editor's picture at nZoom percent of the preview window's size into dc: the
// picture (when there is one) fitted and centred on the button face, the text over it, framed
// unless bNoFrame. FALSE when nothing could be drawn.
BOOL RenderClipArt(HWND preview, HDC dc, int nZoom, int bNoFrame, CLIPART_STATE *st);
// The stamp text at nZoom percent with its top-left at the text rectangle's; the rectangle's
// right and bottom become the text's. With bFrame a dotted red frame goes round it.
void DrawStampText(HDC dc, int nZoom, int bFrame, CLIPART_STATE *st);
// The date stamp's text from the date, the shown parts and the format, into szDayText.
void BuildDayInfoText(CLIPART_STATE *st);
// The stamp settings of [clipart]: the font and colour; the date stamp's shown parts, weather,
// comment and format.
void ReadStampFont(CLIPART_STATE *st);
void WriteStampFont(const CLIPART_STATE *st);
void ReadDayInfoSettings(CLIPART_STATE *st);
void WriteDayInfoSettings(const CLIPART_STATE *st);
// The picture saved as a PNG in a new file of the temporary folder with the colour transparent;
// the path into st->szResult when the file is there. FALSE otherwise.
BOOL SaveStampPicture(CLIPART_STATE *st, const void *dib, COLORREF crTransparent);
