// The print composer's state while it runs, its object records, and what other subsystems see
// of it: the composer's windows and the hit tests of its page view (the balloon help reads
// them to choose its texts).
#pragma once
#include <windows.h>
#include <cstdint>
#include "main/composer/edit_grips.h"
#include "platform/Corvell/text_effects.h"

struct ABM_WND;

// Composer kinds (the kind of the state) and the caller kinds of RunPrintComposer.
enum PC_KIND : int {
    PCK_PICTURES = 0,      // a page of pictures with their memos
    PCK_PHOTO_INFO = 1,    // a page of pictures with their photo information as text
    PCK_CATALOG = 3,       // an album's pictures as a grid over many pages
    PCK_SIMPLE_ALBUM = 4,  // pictures of the album window, one spread a page
    PCK_ALBUM = 5,         // each spread drawn at the printer's resolution
    PCK_GREETING = 100,    // a greeting card
};
enum PC_CALLER : int { PCC_COMPOSER_FILE = 7, PCC_GREETING_FILE = 8 };

// Object kinds of the hit tests (those of the editing model).
enum PC_OBJECT { PCO_IMAGE = EOK_IMAGE, PCO_TEXT = EOK_TEXT, PCO_CATALOG = EOK_CATALOG, PCO_ALBUM = EOK_ALBUM,
                 PCO_TEXT_EFFECT = EOK_FREE_TEXT };

// Picture buttons: slot s has the control id 100 + s.
constexpr int PC_BUTTON_COUNT = 41;
constexpr int PC_BUTTON_FIRST_ID = 100;
enum PC_COMMAND : int {
    PCB_TEXT = 100, PCB_SAVE = 101, PCB_LOAD = 102, PCB_SAVE_IMAGE = 103, PCB_GRID = 104, PCB_PAPER_COLOR = 105,
    PCB_PRINT = 106, PCB_CANCEL = 107, PCB_PORTRAIT = 108, PCB_LANDSCAPE = 109, PCB_CLOSE = 110,
    PCB_CLG_TYPE0 = 124, PCB_CLG_TYPE4 = 128, PCB_CLG_STIFF = 129, PCB_CLG_LOOSE = 130, PCB_CLG_ORDER0 = 131,
    PCB_CLG_ORDER1 = 132,
};
// Typed-value fields and their spin bars.
enum PC_FIELD : int {
    PCF_PAGE = 230, PCF_PAGE_SPIN = 231, PCF_ROWS = 232, PCF_ROWS_SPIN = 233, PCF_COLUMNS = 234,
    PCF_COLUMNS_SPIN = 235, PCF_GAP_SPIN = 236, PCF_GAP = 237, PCF_LINES_SPIN = 238, PCF_LINES = 239,
    PCF_WIDTH_SPIN = 240, PCF_WIDTH = 241, PCF_HEIGHT_SPIN = 242, PCF_HEIGHT = 243,
};
// Commands of the page view.
enum PC_VIEW_COMMAND : int {
    PCV_IMAGE_MENU = 20900, PCV_DELETE_IMAGE = 20901, PCV_POSITION_MENU = 20902, PCV_CENTER = 20903,
    PCV_TOP_LEFT = 20904, PCV_TOP_RIGHT = 20905, PCV_BOTTOM_LEFT = 20906, PCV_BOTTOM_RIGHT = 20907,
    PCV_SIZE_MENU = 20908, PCV_FIT_INSIDE = 20909, PCV_FIT_OUTSIDE = 20910, PCV_FIT_4_5 = 20911, PCV_FIT_1_4 = 20916,
    PCV_ENTER_TEXT = 20918, PCV_EDIT_TEXT = 20919, PCV_DELETE_TEXT = 20920, PCV_UNDO = 20927,
    PCV_TURN_CW = CMD_TURN_CW, PCV_TURN_CCW = CMD_TURN_CCW, PCV_MIRROR_LR = CMD_MIRROR_LR, PCV_MIRROR_TB = CMD_MIRROR_TB,
    PCV_CATALOG_MENU = 20934, PCV_ALBUM_MENU = 20936, PCV_TEXT_MENU = 20058, PCV_ORDER_MENU = 20677,
    PCV_TO_FRONT = 20662, PCV_TO_BACK = 20663, PCV_FORWARD = 20664, PCV_BACKWARD = 20665,
};

struct PC_BUTTON {
    HWND hwnd;     // null when the slot has no button
    RECT rc;       // in the frame's client area
    void *lpDib;   // normal look above the pressed look; null for a slot without a picture
};

// An image object: rectangle in thousandths of the page.
struct PC_IMAGE {
    void *lpDib;             // owned
    RECT rc;
    LONG crTransparent;      // -1: none
    int bBackground;         // stays where it is in the drawing order when clicked
    int nPage;               // drawn on this page only
    void *lpDib2;            // null in every object the composer makes; freed with the object
};

// A text object: horizontal or vertical lines; right and bottom follow the measured text.
struct PC_TEXT {
    RECT rc;
    wchar_t *lpText;         // owned block; lines end in CR LF or a lone LF
    LOGFONTW lf;             // height for a page 640 pixels wide
    COLORREF cr;
    int bVertical;
    int nPage;               // the page current when it was added; drawn on every page
    int bColon;              // "label : value" lines aligned at one column
};

// A free-form text is the common library's record; the page it was made on is kept in the
// record's first spare bytes (where the stored record holds it).
using PC_FXTEXT = TEXTFX_OBJ;
int GetFxTextPage(const PC_FXTEXT &t);
void SetFxTextPage(PC_FXTEXT &t, int page);

constexpr int PC_LAYOUT_BLOCK_SIZE = 13640;
constexpr int CLG_OPTION_SIZE = 1024;

// The catalogue options ([Clg] Option of "Profile.dat", 1,024 bytes).
struct CLG_OPTION {
    int nColumns, nRows, nGap, nTextWidth, nTextHeight, nTextLines, nType, bBlank, bRepeat;
    int n132, n136;  // kept as stored (1 by default)
};

struct PC_STATE {
    int nKind;
    HWND hwndFrame;
    void *lpCork;            // background picture "PCCORK"
    int nCorkCx, nCorkCy;
    HWND hwndView;
    RECT rcView;             // the page view in the frame's client area; the page's size on screen
    RECT rcImageUndo;        // before the last move or resize, thousandths; empty: nothing to undo
    int nImageUndo;
    RECT rcTextUndo;
    int nTextUndo;
    RECT rcCatalogUndo, rcAlbumUndo;
    COLORREF crPaper;
    POINT ptClick;           // view pixels of the last press; the view commands act there
    int nGrid;               // 0 or 4 view pixels
    int nOrientation;        // 0 portrait, 1 landscape
    PC_BUTTON button[PC_BUTTON_COUNT];
    uint8_t abLayout[PC_LAYOUT_BLOCK_SIZE];  // carried through composer files
    CLG_OPTION clg;
    HWND hwndClgField[12];   // the catalogue's fields and spins (232 ... 243)
    RECT rcCatalog;          // thousandths
    RECT rcAlbum;            // thousandths
    void *lpAlbumImage;      // kind 4: the album window's picture of nAlbumImagePage
    int nAlbumImagePage;
    PC_IMAGE *lpImage;
    int nImage;
    PC_TEXT *lpText;
    int nText;
    int bFxBusy;             // the guides of a new free-form text are being drawn
    PC_FXTEXT fxNew;
    int nFxNextGuide;        // 1 or 2
    PC_FXTEXT *lpTextFx;
    int nTextFx;
    wchar_t szPrinter[CCHDEVICENAME];  // the device of this composer's last print dialog
    wchar_t szSource[MAX_PATH];
    ABM_WND *lpAbm;
    int nPageCx, nPageCy;    // 1024 x 1412 in portrait
    COLORREF crCustom[16];
    int bAbmOpened;          // the composer opened the album's window itself
    int bThreadPaused;
    int bUpdating;           // controls are being laid out or set: commands are ignored
    UINT_PTR nApplyTimer;
    UINT_PTR nShowTimer;
    int nPage;
    int nPages;              // 0 for the one-page kinds
    int nClgItems;
    int nPrintFirst, nPrintLast;
    HWND hwndPageField, hwndPageSpin;
    RECT rcPageLabel1, rcPageLabel2;
    wchar_t szPageLabel1[32], szPageLabel2[32];
    RECT rcClgLabel[6];      // "行", "列で表示" and the four option labels
    HMODULE hPack;
};

// The running composer's state, null while none runs.
PC_STATE *GetPcState();
// The composer-active flag: set from the start of RunPrintComposer to its end.
BOOL IsPcActive();
// A window of the print composer: its class, or its parent's, begins with "TAVR_PC".
BOOL IsPcWindow(HWND hwnd);

// The grip of an object's rectangle (view pixels) under the point for the object type; free-form
// texts (type 6) are answered over the composer's free-form texts.
int PcHitTestHandle(POINT pt, const RECT *rc, int nType);
// The topmost text or image whose rectangle, or one of its grips, lies under the point of the
// page view (searched from the last object); its rectangle in view pixels; -1 for none.
int PcTextFromPoint(POINT pt, RECT *rc);
int PcImageFromPoint(POINT pt, RECT *rc);
// The catalogue area (kind 3) or album area (kinds 4 and 5) or one of its grips under the point.
BOOL PcCatalogAreaFromPoint(POINT pt, RECT *rc);
BOOL PcAlbumAreaFromPoint(POINT pt, RECT *rc);

// Tests stand a state of their own in (null ends it).
void SetPcStateForTests(PC_STATE *state);
