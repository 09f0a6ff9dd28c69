#include "main/entry/init_app.h"
#include "main/startup/modal.h"
#include "main/startup/table_class.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/storage/bookshelf_open.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumwindow/album_window.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/settings.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/app_log.h"
#include "main/entry/balloon_help.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/cloud_sync.h"
#include "main/entry/command_file.h"
#include "main/startup/data_folder.h"
#include "main/entry/ext_editor.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/message_boxes.h"
#include "main/startup/online_notice.h"
#include "main/startup/paths.h"
#include "main/entry/plugins.h"
#include "main/startup/profile_writers.h"
#include "main/startup/resource.h"
#include "main/entry/single_instance.h"
#include "main/startup/window_kinds.h"
#include "main/storage/album_identity.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_choice.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/box_profile.h"
#include "main/storage/netprof_file.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/corvell.h"
#include "platform/MARKER/marker.h"
#include "shared/caldrix.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"
#include <commctrl.h>
#include <mmsystem.h>
#include <objbase.h>
#include <ole2.h>
#include <shellapi.h>
#include <string>
#include <vector>

namespace {

constexpr int CMD_OPEN_WORKLIST = 10824;
constexpr int TEMP_FOLDER_WARN_MB = 5;
constexpr DWORD ALBUM_ARRAY_INITIAL_BYTES = 1048576;

static_assert(PRNTABM_OPTION_SIZE == bksdata::kPrntAbmOptionSize);

bool s_bComInit, s_bOleInit;

HWND Focus() { return GetFocus(); }

bool StartsWithNoCase(const wchar_t *s, const wchar_t *prefix)
{
    size_t n = wcslen(prefix);
    return wcslen(s) >= n && CompareStringOrdinal(s, int(n), prefix, int(n), TRUE) == CSTR_EQUAL;
}

std::wstring InInstallDir(const wchar_t *name)
{
    wchar_t path[MAX_PATH];
    wcsncpy(path, g.szInstallDir, MAX_PATH - 1);
    path[MAX_PATH - 1] = 0;
    CatPath(path, name);
    return path;
}

int ProfileInt(const wchar_t *section, const wchar_t *key, int def)
{
    return int(GetPrivateProfileIntW(section, key, def, g.szProfile));
}

// A clean end: what start-up took so far is given back first.
int CleanEnd()
{
    if (g.hMutex) {
        CloseHandle(g.hMutex);
        g.hMutex = nullptr;
    }
    ClearCommandFile();
    FreeAppGlobals();
    RestorePathEnv();
    return 0;
}

// The extension of the command line's file, quotes removed.
std::wstring CommandLineExtension(const wchar_t *cmdLine)
{
    std::wstring s = cmdLine;
    if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') s = s.substr(1, s.size() - 2);
    return GetFileExtension(s.c_str());
}

bool IsTabletMode()
{
    DWORD value = 0, size = sizeof value;
    return RegGetValueW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ImmersiveShell",
                        L"TabletMode", RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS &&
           value == 1;
}

// The bookshelf about to open asks for the project list when another computer holds it or
// its shared-folder file is of another program version.
bool SharedStateRequestsList()
{
    if (g.bks.nSyncType == BKS_SYNC_DROPBOX || g.bks.nSyncType == BKS_SYNC_BOXSYNC ||
        g.bks.nSyncType == BKS_SYNC_BOXDRIVE)
        return true;
    wchar_t netProf[MAX_PATH];
    swprintf(netProf, MAX_PATH, L"%ls\\NetProf.dat", g.bks.szDataDir);
    if (IsBksLockedByOther(netProf)) return true;
    return CheckFileExistence(netProf) == 1 && (IsNetProfVersionNewer(netProf) || IsNetProfVersionOlder(netProf));
}


void SetDefaultTextStyles()
{
    for (auto &style : g.abAbmTextStyle) {
        memset(style, 0, sizeof style);
        uint8_t *p = style + ABM_TEXT_STYLE_FONT_OFFSET;
        const LOGFONTW &lf = g.lfDefault;
        le::PutI32(p + 0, lf.lfHeight);
        le::PutI32(p + 4, lf.lfWidth);
        le::PutI32(p + 8, lf.lfEscapement);
        le::PutI32(p + 12, lf.lfOrientation);
        le::PutI32(p + 16, lf.lfWeight);
        p[20] = lf.lfItalic, p[21] = lf.lfUnderline, p[22] = lf.lfStrikeOut, p[23] = lf.lfCharSet;
        p[24] = lf.lfOutPrecision, p[25] = lf.lfClipPrecision, p[26] = lf.lfQuality, p[27] = lf.lfPitchAndFamily;
        le::PutWStr(p + 28, LF_FACESIZE, lf.lfFaceName);
    }
}

} // namespace

void RegisterSharedMessages()
{
    g.msgZedirEndApp = RegisterWindowMessageW(L"TavrelonZedirEndApp");
    g.msgZedirNameChange = RegisterWindowMessageW(L"TavrelonZedirNameChange");
    g.msgZedirQueryDropKaisou = RegisterWindowMessageW(L"TavrelonZedirQueryDropKaisou");
    g.msgZedirDoDropKaisou = RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou");
    g.msgZedirInfo = RegisterWindowMessageW(L"TavrelonZedirInfo");
    g.msgZevezEdaraz = RegisterWindowMessageW(L"TavrelonZevezEdaraz");
    g.msgZedirSelect = RegisterWindowMessageW(L"TavrelonZedirSelect");
    g.cfZedirKaisou = RegisterClipboardFormatW(L"TavrelonZedirKaisouClipboard");
    g.msgZedirAddPhoto = RegisterWindowMessageW(L"TavrelonZedirAddPhoto");
    g.msgZedirAlbumOpen = RegisterWindowMessageW(L"TavrelonZedirAlbumOpen");
    g.msgZedirBksDisplay = RegisterWindowMessageW(L"TavrelonZedirBksDisplay");
    g.msgZedirEndTool = RegisterWindowMessageW(L"TavrelonZedirEndTool");
    g.msgZedirPhotoCnt = RegisterWindowMessageW(L"TavrelonZedirPhotoCnt");
    g.msgZedirQueryApp = RegisterWindowMessageW(L"TavrelonZedirQueryApp");
}

int OpenStartupBookshelf(int bListRequested)
{
    bool bShow = g.bks.nNum == 0 || KCheckStandard(g.bks.szDataDir) == 0 ||
                 (!g.bViewer && GetPrivateProfileIntW(L"common", L"InitScrn", 0, g.szProfile) != 1) || bListRequested;
    if (!g.bViewer && g.nStartupBks >= 0) bShow = false;
    int choice = g.bks.nActive;
    if (bShow) {
        INT_PTR r = DialogBoxParamW(g.hInst, L"WORKLISTDIALOG", nullptr, WorkListDlgProc, LPARAM(&choice));
        if (r < 0) PostMessageW(Focus(), WM_COMMAND, CMD_OPEN_WORKLIST, 0);
        if (choice == -1) return 0;
    }
    // A failed opening has said why where it failed. Without a main window nothing would ever
    // end the loop: the program would stay on unseen, holding its instance lock, and every later
    // start would hand its request to no window and end.
    ChangeBookshelf(choice);
    return HasMainWindow();
}

int HasMainWindow()
{
    return (g_tvFrame.hwndFrame && IsWindow(g_tvFrame.hwndFrame)) || (g.hwndMain && IsWindow(g.hwndMain));
}

int LoadAppResources()
{
    g.hFontDefault = CreateFontIndirectW(&g.lfDefault);
    if (LoadAppCursors()) return 1;
    ShowErrorMessage(Focus(), 1641);
    return 0;
}

void GetProgramFolder(wchar_t *out)
{
    // The module's own path: the process command line may name the program relatively.
    wchar_t self[MAX_PATH] = L"";
    DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) self[0] = 0;
    wchar_t *name = wcsrchr(self, L'\\');
    if (name) *name = 0;
    size_t len = wcslen(self);
    if (len == 2 && self[1] == L':') wcscat(self, L"\\");
    wcscpy(out, self);
}

BOOL GetModuleVersion(HMODULE module, const wchar_t *fileName, DWORD *ms, DWORD *ls)
{
    wchar_t self[MAX_PATH] = L"";
    DWORD n = GetModuleFileNameW(module, self, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return FALSE;
    const wchar_t *name = wcsrchr(self, L'\\');
    name = name ? name + 1 : self;
    if (CompareStringOrdinal(name, -1, fileName, -1, TRUE) != CSTR_EQUAL) return FALSE;
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16) /* RT_VERSION */);
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const void *block = data ? LockResource(data) : nullptr;
    DWORD cb = res ? SizeofResource(module, res) : 0;
    if (!block || cb == 0) return FALSE;
    // The version functions take a block they may write into: a copy of the resource.
    std::vector<BYTE> copy(static_cast<const BYTE *>(block), static_cast<const BYTE *>(block) + cb);
    VS_FIXEDFILEINFO *ffi = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void **>(&ffi), &len) || len < sizeof *ffi ||
        ffi->dwSignature != 0xFEEF04BD)
        return FALSE;
    *ms = ffi->dwFileVersionMS;
    *ls = ffi->dwFileVersionLS;
    return TRUE;
}

int ParseStartupBookshelf(const wchar_t *cmdLine)
{
    const wchar_t prefix[] = L"bksno=";
    if (!cmdLine || wcslen(cmdLine) <= 6 || !StartsWithNoCase(cmdLine, prefix)) return -1;
    wchar_t num[261] = L"";
    const wchar_t *p = cmdLine + 6;
    size_t n = 0;
    while (n < 260 && p[n] && p[n] != L' ') num[n] = p[n], ++n;
    num[n] = 0;
    return num[0] == L'0' ? 0 : _wtoi(num);
}

int InitApplication(HINSTANCE hInst, const wchar_t *cmdLine)
{
    if (!cmdLine) cmdLine = L"";
    ResetBoxCache();
    // The bookshelf is opened, or the choice shown again, before its window exists.
    HandShelfHooksToStorage();
    PhaseClockSince("start-up: InitApplication entered");

    g.hInst = hInst;
    HDC screen = GetDC(nullptr);
    g.nDpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    g.bViewer = StartsWithNoCase(cmdLine, L"viewer");
    LoadStringW(hInst, IDS_APP_TITLE, g.szTitle, 256);
    SetMessageBoxCaption(g.szTitle);
    {
        std::wstring trace = std::wstring(L"in. ") + L"  " + cmdLine;
        WriteDebugTrace(L"InitApplication", trace.c_str());
    }
    GetDefFont(&g.lfDefault, 12);

    if (IsPaletteMode()) {
        ShowErrorMessage(Focus(), 1723);
        return 0;
    }
    g.nBpp = GetDisplayBpp();
    g.nScreenCx = GetSystemMetrics(SM_CXSCREEN);
    g.nScreenCy = GetSystemMetrics(SM_CYSCREEN);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    g.bSound = -1;

    g.nVariant = GetTolvarVar(g.szPcode);
    InitializeCommonDll(0);
    g.bLumetraPending = 1;
    g.haccelBks = LoadAcceleratorsW(hInst, L"BOOKSHELFACCEL");
    g.haccelAbm = LoadAcceleratorsW(hInst, L"ALBUMACCEL");
    g.haccelImg = LoadAcceleratorsW(hInst, L"IMAGEACCEL");
    PhaseClockSince("start-up: libraries loaded");

    GetProgramFolder(g.szInstallDir);
    if (wcslen(g.szInstallDir) <= 3) {
        ShowErrorMessage(Focus(), 1725);
        return 0;
    }
    if (!SetCurrentDirectoryW(g.szInstallDir)) {
        ShowErrorMessage(Focus(), 1646);
        return 0;
    }
    if (!IsMappedDrive(g.szInstallDir)) {
        ShowErrorMessage(Focus(), 1706);
        return 0;
    }
    GetCurrentDirectoryShortPath(g.szInstallDir);
    SetInstallFolder(g.szInstallDir);

    LoadAppLogSettings();
    WriteAppLogLegend();
    ParseStillImageCommandLine(cmdLine);

    g.nStartupBks = -1;
    if (*cmdLine) {
        std::wstring ext = CommandLineExtension(cmdLine);
        if (CompareStringOrdinal(ext.c_str(), -1, L"abm", -1, TRUE) == CSTR_EQUAL) {
            ShowErrorMessage(Focus(), 17015);
            return 0;
        }
        if (CompareStringOrdinal(ext.c_str(), -1, L"bks", -1, TRUE) == CSTR_EQUAL) {
            ShowErrorMessage(Focus(), 17016);
            return 0;
        }
        if (!g.bViewer) {
            g.nStartupBks = ParseStartupBookshelf(cmdLine);
            // Traced whenever a start-up bookshelf was named, a number no bookshelf has included.
            if (wcslen(cmdLine) > 6 && StartsWithNoCase(cmdLine, L"bksno=")) {
                wchar_t trace[64];
                swprintf(trace, 64, L"Startup_bks:%d", g.nStartupBks);
                WriteDebugTrace(L"InitApplication", trace);
            }
        }
    }

    MakeWindowClassNames();
    if (IsTabletMode()) ShowInformation(Focus(), 1249);
    switch (CreateInstanceMutex()) {
    case -1:
        ShowInformation(Focus(), 1201);
        return 0;
    case 0:
        return HandOverToRunningInstance(cmdLine);
    }

    wcscpy(g.szProfile, InInstallDir(L"Profile.dat").c_str());
    MakeComputerId(g.szComputerId);

    PhaseClockSince("start-up: instance checked");
    if (!SetUpDataFolder()) return 0;
    PhaseClockSince("start-up: data folder set up");
    if (!g.bViewer) LinkMasterDatabases(g.szAppDataDir, g.szInstallDir);
    PhaseClockSince("start-up: master databases linked");
    g.bDataWritable = IsThisDirWritable(g.szAppDataDir);
    swprintf(g.szProfile, MAX_PATH, L"%ls\\Profile.dat", g.szAppDataDir);
    swprintf(g.szTempDir, MAX_PATH, L"%ls\\TempDir", g.szAppDataDir);
    wcscpy(g.szSettingsDir, g.szAppDataDir);

    GetDropboxFolder(g.szDropboxDir);
    GetBoxSyncFolder(g.szBoxSyncDir);
    GetBoxDriveFolder(g.szBoxDriveDir);
    g.nCloudSyncCnt = 0;

    if (!g.bViewer) {
        wchar_t root[MAX_PATH] = L"";
        wcsncpy(root, bksdata::BookshelfRootSetting(g.szAppDataDir).c_str(), MAX_PATH - 1);
        if (root[0]) {
            if (CheckFileExistence(root) != 2) {
                wchar_t text[1024];
                _snwprintf(text, 1023, LoadMyString(hInst, 15114), root);
                text[1023] = 0;
                MessageBoxW(g.hwndMain, text, g.szTitle, MB_OK | MB_ICONERROR);
                return 0;
            }
            wcscpy(g.szAppDataDir, root);
        }
    }
    GetPrivateProfileStringW(L"common", L"PicTool", L"", g.szPicTool, MAX_PATH, g.szProfile);

    ParseCommandLineFiles(cmdLine);
    if (g_cmdFile.nPhotoList > 0) CreateCommandFileMutexes();

    if (!g.bViewer && g.bDataWritable) {
        std::wstring plugin = InInstallDir(L"Plugin");
        if (CheckFileExistence(plugin.c_str()) != 2) {
            DeleteFileW(plugin.c_str());
            if (!CreateDir(plugin.c_str())) {
                ShowErrorMessage(Focus(), 1609);
                return CleanEnd();
            }
        }
    }
    if (g.nVariant == 2) GetPublisherCode();
    if (!g.bViewer && CheckFileExistence(InInstallDir(L"ORVANTE.EXE").c_str()) != 1) {
        ShowErrorMessage(Focus(), 1646);
        return CleanEnd();
    }

    GetSystemFolderPath(5, g.szMyDocuments);
    wcscpy(g.szUrlDat, InInstallDir(L"url.dat").c_str());
    // The program folder is this module's: when it runs as the folder's ORVANTE.BIN, its
    // version is read from its own loaded resource rather than from the file mapped again.
    if (!GetModuleVersion(hInst, L"ORVANTE.BIN", &g.dwVersionMS, &g.dwVersionLS))
        GetProgramVersion(InInstallDir(L"ORVANTE.BIN").c_str(), &g.dwVersionMS, &g.dwVersionLS);
    InitPraxlibParam();
    g.bTressimPlg = CheckFileExistence(InInstallDir(L"Plugin\\Tressim.plg").c_str()) != 0;
    g.bClipArt = CheckFileExistence(InInstallDir(L"CLIPART\\0").c_str()) != 0;
    SetDefaultTextStyles();

    int bChecked = ProfileInt(L"common", L"Checked", 0);
    bool bNoHandedFiles = g.nFileList == 0 && g_cmdFile.nPhotoList == 0;
    if (!g.bViewer && !IsTreeViewMode() && bNoHandedFiles && !bChecked && !CreateSampleBKS()) return 0;
    if (!g.bViewer && g.nStartupBks >= 0) SetProfileInt(L"common", L"activebks", g.nStartupBks, g.szProfile);
    PhaseClockSince("start-up: program folder checked");
    if (!InitBookshelves()) return CleanEnd();
    PhaseClockSince("start-up: bookshelves listed");
    g.bks.bBrowsing = 0;
    g.bks.bBuildingAlbums = 0;
    bool bListRequested = SharedStateRequestsList();

    if (g.bViewer) {
        wchar_t temp[MAX_PATH] = L"";
        MyGetTempPath(temp);
        size_t n = wcslen(temp);
        if (n && temp[n - 1] == L'\\') temp[n - 1] = 0;
        wcscpy(g.szTempDir, temp);
    }
    g.bExcel = KExcelCheck();
    GetDefaultBrowserPath(g.szBrowser);
    if (g.bDataWritable && !g.bViewer) CheckFreeDiskSpace();
    PhaseClockSince("start-up: browser, spreadsheet and disk checked");
    if (!LoadAppResources()) return CleanEnd();
    PhaseClockSince("start-up: cursors and resources loaded");
    LoadSettings();
    PhaseClockSince("start-up: settings loaded");
    LoadImageInfoItems();
    PhaseClockSince("start-up: image information items read");
    g.bSlideAutoPlay = ProfileInt(L"SlideShow", L"AutoPlay", 0);
    PhaseClockSince("start-up: resources and settings loaded");
    LoadPlugins();
    PhaseClockSince("start-up: plug-ins loaded");

    // Boxes and dialogs stay over the windows they keep waiting, also where no window manager
    // stacks the windows.
    KeepModalWindowsInFront();
    if (FAILED(CoInitialize(nullptr))) return CleanEnd();
    s_bComInit = true;
    if (FAILED(OleInitialize(nullptr))) return CleanEnd();
    s_bOleInit = true;

    DeleteTempWorkFiles();
    if (g_cmdFile.nPhotoList == 0) CheckTempFolderSize();
    if (!g.bViewer && !bChecked && (g.nScreenCx < 800 || g.nScreenCy < 600) && ShowQuestion(Focus(), 2055))
        return CleanEnd();

    PhaseClockSince("start-up: COM, OLE and temporary files");
    LoadCreatAbmSettings();
    PhaseClockSince("start-up: album creation settings read");
    ShowBackupReminder();
    PhaseClockSince("start-up: backup reminder");
    if (g.bViewer && g.bks.nNum == 0) {
        MessageBoxW(Focus(), LoadMyString(hInst, 17000), g.szTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    // No bookshelf chosen: no main window would ever end the loop.
    PhaseClockSince("start-up: bookshelf about to open");
    if (!OpenStartupBookshelf(bListRequested)) return CleanEnd();
    PhaseClockSince("start-up: bookshelf opened");

    if (!g.bViewer && !IsTreeViewMode() && bNoHandedFiles && !bChecked) {
        CheckMediaPlayerVersion();
        ShowInformation(Focus(), 1209);
    }
    SetProfileInt(L"common", L"Checked", 1, g.szProfile);
    RegisterAlbumClipboardFormats();
    RegisterSharedMessages();
    LoadExtEditor();
    RegisterSimpleViewerClass();
    // The right-button menus of the windows open as the command sheet (menu type 2); its icons
    // are cut when it first shows them.
    RegisterMenuSheetClassesAtStart();
    if (g.set.bD3DFlip && !LoadD3DFlip()) g.set.bD3DFlip = 0;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    CreateBalloonHelpTimerWindow();
    DropPressesMadeBeforeWindows();

    BOOL smoothing = FALSE;
    SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0);
    g.nFontSmoothing = smoothing;
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, TRUE, nullptr, SPIF_SENDCHANGE);

    {
        wchar_t trace[128];
        swprintf(trace, 128, L"out.%d %ls", g.bks.nPlanFlag, g.szPcode);
        WriteDebugTrace(L"InitApplication", trace);
    }
    g.bPrntAbmLoaded = bksdata::ReadPrntAbmOption(g.szBksProf, g.abPrntAbmOption);
    g.bPrntAbmChanged = 0;
    g.bCheckReadable = 1;
    PhaseClockSince("start-up: InitApplication done");
    return 1;
}

int TranslateWindowAccelerator(MSG *msg)
{
    if (IsBookshelfWindow(msg->hwnd)) return g.haccelBks && TranslateAcceleratorW(msg->hwnd, g.haccelBks, msg);
    if (IsAlbumWindow(msg->hwnd)) return g.haccelAbm && TranslateAcceleratorW(msg->hwnd, g.haccelAbm, msg);
    if (IsImageWindow(msg->hwnd)) return g.haccelImg && TranslateAcceleratorW(msg->hwnd, g.haccelImg, msg);
    return 0;
}

int MessageLoop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TrackBalloonHelp(&msg);
        if (TranslateWindowAccelerator(&msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

void SavePrintSettingsAtExit()
{
    // Set while the print dialog is open (it stores its settings itself when it closes).
    if (g.bPrntAbmChanged != 1) return;
    SetProfileStruct(L"PrntAbm", L"Option", g.abPrntAbmOption, PRNTABM_OPTION_SIZE, g.szBksProf);
    SetProfileStruct(L"print", L"valid", g.abPrintValid, PRINT_VALID_SIZE, g.szBksProf);
}

void ExitApplication()
{
    SavePrintSettingsAtExit();
    SystemParametersInfoW(SPI_SETFONTSMOOTHING, g.nFontSmoothing, nullptr, SPIF_SENDCHANGE);
    ResetPrintScreenKeyHook();
    DestroyBalloonHelpTimerWindow();
    FreeMenuSheet();
    RestorePathEnv();
    ClearCommandFile();
    FreeExtEditor();
    g.bLumetraPending = 0;
    if (g.hLumetra) {
        FreeLibrary(g.hLumetra);
        g.hLumetra = nullptr;
        g.pfnLumetra = nullptr;
    }
    SaveImageInfoItems();
    FreeSimpleViewerList();
    SaveSettings();
    FreeSettings();
    FreeAppGlobals();
    DeleteTempWorkFiles();
    if (g.hMutex) {
        CloseHandle(g.hMutex);
        g.hMutex = nullptr;
    }
    EndD3DFlip(1);
    if (s_bOleInit) OleUninitialize();
    if (s_bComInit) CoUninitialize();
    s_bOleInit = s_bComInit = false;
}

int LoadAppCursors()
{
    g.lpAbm = AllocPtr(ALBUM_ARRAY_INITIAL_BYTES);
    g.nAbm = 0;
    g.lpImgWnd = nullptr;
    g.nImgWnd = 0;
    g.lpViewerList = nullptr;
    g.nViewerList = 0;
    if (!g.lpAbm) return 0;
    // The cursors are read on their first use; a program without one it needs does not start.
    if (!ProgramCursorsPresent()) return 0;
    g.slider.hbm = GetBitmapFromRawDataRes(g.hInst, L"SLIDER");
    if (!g.slider.hbm) return 0;
    g.slider.nValue[0] = 100, g.slider.nValue[1] = 4, g.slider.nValue[2] = 8, g.slider.nValue[3] = 14;
    return 1;
}

void FreeAppGlobals()
{
    FreePtr(&g.lpAbm);
    FreePtr(&g.lpImgWnd);
    FreePtr(&g.lpViewerList);
    g.nAbm = g.nImgWnd = g.nViewerList = 0;
    if (g.hFontDefault) DeleteObject(g.hFontDefault);
    g.hFontDefault = nullptr;
    if (g.slider.hbm) DeleteObject(g.slider.hbm);
    g.slider.hbm = nullptr;
}

int OpenMainWindow(int nBks)
{
    g.nAbm = 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    g.bPlanMenus = g.bks.nPlanFlag != 4;
    if (g.bViewer) g.bks.bBrowsing = 1;
    int ok = 1;
    if (IsTreeViewMode()) {
        // Files given on the command line are taken by the bookshelf window only.
        FreeCommandLineFiles();
        ok = g_tvFrame.hwndFrame ? OpenBookshelf(g_tvFrame.hwndFrame, 0) > 0 : CreateTvFrameWindow() != nullptr;
    } else {
        wchar_t boxProf[MAX_PATH];
        int nBox = 0;
        GetBoxProfPath(boxProf, MAX_PATH);
        ReadBoxCount(boxProf, &nBox);
        SizeBoxImages(nBox);
        PhaseClockSince("bookshelf window: box count read");
        ok = CreateBookshelfWindow(nBks) != nullptr;
    }
    SetCursor(old);
    if (!ok) return 0;
    if (!GetScopeWindow()) CreateScopeWindow();
    return 1;
}

void CheckFreeDiskSpace()
{
    double mb = GetFreeDiskSpace(g.szAppDataDir);
    if (mb >= 5.0) return;
    wchar_t text[1200];
    _snwprintf(text, 1199, LoadMyString(g.hInst, 1406), wchar_t(g.szAppDataDir[0]), (unsigned long)(mb + 0.5));
    text[1199] = 0;
    ShowMessageBox(Focus(), text, g.szTitle, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

void CheckTempFolderSize()
{
    if (g.bViewer) return;
    double mb = 0;
    int files = 0;
    if (!GetFileSizeUnderDir(g.szTempDir, &mb, &files) || mb < TEMP_FOLDER_WARN_MB) return;
    wchar_t text[521];
    _snwprintf(text, 520, LoadMyString(g.hInst, 1410), g.szTempDir, mb, TEMP_FOLDER_WARN_MB);
    text[520] = 0;
    if (ShowMessageBox(Focus(), text, g.szTitle, MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) == IDYES)
        ShellExecuteW(nullptr, L"explore", g.szTempDir, nullptr, nullptr, SW_SHOWNORMAL);
}
