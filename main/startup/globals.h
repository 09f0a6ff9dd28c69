// The main program's one global record `g` and the table-driven window procedure.
#pragma once
#include <windows.h>
#include <cstdint>

#include "main/storage/bks_info.h"
#include "main/startup/set_info.h"
#include "VC_MODULE/Lumetra/lumetra.h"

constexpr int MAX_DISABLED_WINDOWS = 256;
constexpr int PRNTABM_OPTION_SIZE = 1376;
constexpr int PRINT_VALID_SIZE = 32;
constexpr int ABM_TEXT_STYLE_SIZE = 116;
constexpr int ABM_TEXT_STYLE_COUNT = 4;
constexpr int ABM_TEXT_STYLE_FONT_OFFSET = 20;

// The program's cursors, each read from the program's resources on its first use.
enum APP_CURSOR {
    CUR_DRAGCOPY, CUR_DRAGCOPY2, CUR_DRAGMOVE, CUR_DRAGMOVE2, CUR_HAND, CUR_HAND2, CUR_HAND3, CUR_HANDL, CUR_HANDR,
    CUR_HANDLL, CUR_HANDRR, CUR_ZOOM0, CUR_ZOOM1, CUR_ZOOM2, CUR_SPLIT, CUR_SPLITH, CUR_SPLITV,
    CUR_ARW_NE, CUR_ARW_NW, CUR_ARW_SE, CUR_ARW_SW, CUR_FLIP, CUR_COUNT
};

// The album window's slider picture and the four numbers it draws with.
struct SLIDER_PICTURE {
    HBITMAP hbm;
    int nValue[4];
};

// Application log settings read from "KJLOG.ini" at start-up.
struct APP_LOG_SETTINGS {
    int nDebugFlg;  // DEBUG_FLG
    DWORD dwLogSize;  // LOG_SIZE
};

struct GLOBAL_DATA {
    HINSTANCE hInst;
    HWND hwndMain;
    int nDpi;
    int bViewer;
    int nBpp, nScreenCx, nScreenCy;
    RECT rcWork;
    int bSound;  // 1 sound can play, 0 it cannot, -1 not asked yet (see SoundAvailable)
    wchar_t szPcode[64];
    int nVariant;
    HMODULE hLumetra;
    FARPROC pfnLumetra;
    int bLumetraPending;  // set by the start-up: BlackboardReader loads Lumetra.dll when first asked
    HACCEL haccelBks, haccelAbm, haccelImg;

    wchar_t szInstallDir[MAX_PATH];
    wchar_t szInstanceName[512];
    wchar_t szClsItiran[256], szClsTv[256], szClsAlbum[256], szClsPhoto[256], szClsGazo[256], szClsAbmList[256];
    HANDLE hMutex;

    wchar_t szProfile[MAX_PATH];
    wchar_t szComputerId[64];
    wchar_t szAppDataDir[MAX_PATH];
    wchar_t szSettingsDir[MAX_PATH];
    int bDataWritable;
    wchar_t szTempDir[MAX_PATH];
    wchar_t szDropboxDir[MAX_PATH], szBoxSyncDir[MAX_PATH], szBoxDriveDir[MAX_PATH];
    int nCloudSyncCnt;
    wchar_t szPicTool[MAX_PATH];
    wchar_t szMyDocuments[MAX_PATH];
    wchar_t szUrlDat[MAX_PATH];
    DWORD dwVersionMS, dwVersionLS;
    int bTressimPlg;
    int bClipArt;
    int bExcel;
    wchar_t szBrowser[MAX_PATH];
    LOGFONTW lfDefault;
    HFONT hFontDefault;
    int bSlideAutoPlay;
    int nFontSmoothing;
    int bCheckReadable;
    int bPlanMenus;
    wchar_t szTitle[256];
    wchar_t szStiDevice[256], szStiEvent[256];
    wchar_t *lpFileList;  // entries of MAX_PATH characters
    int nFileList;
    int nStartupBks;

    HCURSOR hCursor[CUR_COUNT];  // read through ProgramCursor: null until first used
    SLIDER_PICTURE slider;
    uint8_t abAbmTextStyle[ABM_TEXT_STYLE_COUNT][ABM_TEXT_STYLE_SIZE];  // album window's default text styles
    void *lpAbm;  // album array (album records of the open bookshelf)
    int nAbm;
    void *lpImgWnd;  // image-window records
    int nImgWnd;
    void *lpViewerList;  // outside viewer programs
    int nViewerList;

    // Album-print settings of the open bookshelf ([PrntAbm] Option, [print] valid).
    uint8_t abPrntAbmOption[PRNTABM_OPTION_SIZE];
    uint8_t abPrintValid[PRINT_VALID_SIZE];
    int bPrntAbmLoaded;
    int bPrntAbmChanged;

    // Bookshelf storage (subsystem 2).
    BKS_INFO bks;
    wchar_t szDataMngDir[MAX_PATH];
    wchar_t szBksProf[MAX_PATH];
    wchar_t szNetProf[MAX_PATH];
    int bShared;
    int bChangingBks;

    // Modal state: a switch that stays on while any modal level is open.
    int bModal;
    HWND hwndDisabled[MAX_DISABLED_WINDOWS];
    // Set while the construction registration wizard or the book-cover editor is open.
    int bWizardOpen;

    APP_LOG_SETTINGS log;

    // Program settings (subsystem 6) and the values kept with them in "Profile.dat".
    SET_INFO set;
    RECT rcBookshelf;  // bookshelf window, at the current dpi; empty = default placement
    RECT rcTreeView;   // tree-view frame
    RECENT_CMDS recentAbm, recentImg;  // recent commands of all album windows, of all image windows
    uint8_t abSrchStrct[SRCHSTRCT_SIZE];  // image-search conditions
    int bMenuSheetCmdPending;  // a command chosen on the command sheet is on its way to its window
    HWND hPhotoInfoDlg;  // the photo-information sheet while it is open

    // Registered window messages shared with the hierarchy tools, in registration order.
    UINT msgZedirEndApp, msgZedirNameChange, msgZedirQueryDropKaisou, msgZedirDoDropKaisou,
        msgZedirInfo, msgZevezEdaraz, msgZedirSelect;
    UINT cfZedirKaisou;
    // The program's own clipboard formats.
    UINT cfAlbumAtoms, cfAlbumPage9, cfAlbumFiles;
    UINT msgZedirAddPhoto, msgZedirAlbumOpen, msgZedirBksDisplay, msgZedirEndTool,
        msgZedirPhotoCnt, msgZedirQueryApp;

    // Drive and folder selection dialogs: the start folder in, the choice out.
    wchar_t szSelDir[MAX_PATH];
    int nSelDirMode;
    int bSelDirSubfolders;
    // Search conditions of a drive scan (empty / -1: off), switched on by the drive dialog.
    int bSrchCondition;
    wchar_t szSrchName[MAX_PATH];
    wchar_t szSrchExt[MAX_PATH];
    int nSrchMinKB, nSrchMaxKB;

    // Album backup files chosen for an import: 20 paths of MAX_PATH characters.
    wchar_t *lpAbmBackupList;
    int nAbmBackupList;

    // Set for the whole of a drag, and during the file drag's own DoDragDrop.
    int bDragging;
    int bFileDragging;

    // Set by the delivery import: the open bookshelf is a delivery opened for browsing; albums
    // are being made automatically; the album data lies in a shared folder with "NetProf.dat".
    int bBrowseBks, bAutoAlbum, bSharedBks;

    // The album's photos lie as in delivered data: a frame's photo-information file is the one
    // GetFrameXmlPath names, and reference drawings lie in "DRA" beside the photos' folder.
    // Nothing in this program lays albums out so yet, so it stays 0.
    int bDeliveryLayout;
};

extern GLOBAL_DATA g;

// The blackboard reader "Lumetra" of Lumetra.dll (g.pfnLumetra), null when the library or its
// function is missing. The start-up leaves the library to be loaded here, when a photo's
// blackboard is first read, rather than before the first window.
LUMETRA_PROC BlackboardReader();

// The program's cursor `id` (an APP_CURSOR), read from its resources on first use; null when it
// is not there. In the viewer the move cursors are the copy cursors.
HCURSOR ProgramCursor(int id);
// The same, or the system's cursor `systemCursor` (an IDC_ name) when the program has none.
HCURSOR ProgramCursor(int id, LPCWSTR systemCursor);
// Whether every cursor the program cannot do without is in its resources (none is read).
bool ProgramCursorsPresent();

// One {message, handler} pair of a window class's static table; the table ends with {0, nullptr}.
typedef LRESULT (*MSG_HANDLER_PROC)(HWND, UINT, WPARAM, LPARAM);
struct MSG_HANDLER {
    UINT message;
    MSG_HANDLER_PROC handler;
};

// Registers a window class whose procedure is TableWndProc walking `table`.
// wc.lpfnWndProc is ignored. Returns the class atom, 0 on failure.
ATOM RegisterTableClass(WNDCLASSEXW wc, const MSG_HANDLER *table);

// Walks a {message, handler} table for a dialog procedure: calls the handler of the message
// into *pResult and gives true, or gives false when the table has none (window classes walk
// theirs in TableWndProc).
bool WalkMsgTable(const MSG_HANDLER *table, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT *pResult);

// The one window procedure of every table-driven class: calls the handler of the message
// from the class's table, else the default procedure.
LRESULT CALLBACK TableWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// A WM_PAINT handler for the panes that show nothing but the button face.
LRESULT ButtonFaceMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM);
