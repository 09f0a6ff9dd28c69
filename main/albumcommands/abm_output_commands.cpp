// Album commands that hand the album's pictures on: saving them into a folder, the slide show
// and the web-page plug-in.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumwindow/album_media.h"
#include "main/composer/composer_commands.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/entry/plugin_callbacks.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/viewer_commands.h"
#include "platform/Corvell/corvell.h"
#include <shlobj.h>
#include <string>
#include <cwchar>

namespace {

// The three commands share one course: they check the album, borrow its frames through
// FramesForCommand, run one long step and give the frames back. The save command first loops
// through the folder browser until CheckOutputFolder accepts a choice, and leaves that folder in
// s_saveDir for GetSaveAbmImagesDir. The save and the slide show address the album again by its
// index after the frames are read. The plug-in command passes its data through one shared
// PLUGIN_PARAM block, which it clears before and after the call.
const wchar_t kNoPictures[] = L"このアルバムには利用できる画像が1枚もありません。";

wchar_t s_saveDir[MAX_PATH];

// The album block is untyped storage used as an array of ABM_WND. There is no range check here, so
// callers test the index first.
ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

// The frames of an album whose window is closed, read for the command and written back and
// released when it ends. The album is found again by its index.
struct FramesForCommand {
    int index;
    bool loadedHere = false;
    // The index is taken before the frames are read. An album that already has its frames leaves
    // loadedHere false, so Release later leaves those frames alone.
    FramesForCommand(ABM_WND *a, int bProgress) : index(GetAbmIndex(a))
    {
        if (a && !a->lpFrame) loadedHere = LoadAlbumProfile(a, bProgress, 1, 0) != 0;
    }
    // A null album counts as ready, because the save command may run without one and then passes
    // null on.
    bool Ok(const ABM_WND *a) const { return !a || a->lpFrame; }
    // Clearing loadedHere makes a second call do nothing, so a command can release early and the
    // destructor still runs without a second write. The index is tested against g.nAbm again
    // because the album list may have become shorter meanwhile.
    void Release()
    {
        if (loadedHere && index >= 0 && index < g.nAbm) SaveAlbumProfile(AlbumAt(index), 1, 0, 1);
        loadedHere = false;
    }
    // Covers the early returns, such as a cancelled folder choice after the frames were read.
    ~FramesForCommand() { Release(); }
};

enum class FolderCheck { Taken, Again };

// A chosen output folder: taken, or the browser comes again (after a message where there is
// one; a folder of the open bookshelf's data shows it again silently).
FolderCheck CheckOutputFolder(HWND owner, const wchar_t *dir)
{
    WIN32_FIND_DATAW fd;
    // dir must not be empty, since its last character is read. "D:\" is probed as "D:\*" and
    // "D:\out" as "D:\out\*", which avoids a doubled backslash.
    HANDLE h = FindFirstFileW((std::wstring(dir) + (dir[lstrlenW(dir) - 1] == L'\\' ? L"*" : L"\\*")).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        // An empty drive root has no entries at all and reports "file not found", so that error
        // does not rule a folder out. A folder that may not be listed also goes on to the write
        // test below.
        if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_FILE_NOT_FOUND) {
            ShowErrorMessage3(owner,
                              L"このドライブまたはフォルダは書き込み禁止です。\nフォルダへの書き込み権限がないか、パス名に環境依存文字(JIS X 0208以外の文字)が使用されている可能性があります。",
                              nullptr, 0);
            return FolderCheck::Again;
        }
    } else {
        FindClose(h);
    }
    if (IsInBksDataDir(dir)) return FolderCheck::Again;
    if (GetFreeDiskSpace(dir) <= 0) {
        ShowErrorMessage3(owner, L"選択されたドライブへの書き込みはできません。", nullptr, 0);
        return FolderCheck::Again;
    }
    if (!IsThisDirWritable(dir)) {
        ShowErrorMessage3(owner, L"選択されたフォルダへの書き込みはできません。", nullptr, 0);
        return FolderCheck::Again;
    }
    return FolderCheck::Taken;
}

// The shell's folder browser until a usable folder is chosen; false when cancelled.
bool ChooseOutputFolder(HWND owner, wchar_t *dir)
{
    // The loop is left only by break, so EndModal below is reached both after a choice and after a
    // cancel.
    BeginModal();
    bool chosen = false;
    for (;;) {
        BROWSEINFOW bi = {};
        bi.hwndOwner = owner;
        bi.lpszTitle = L"出力先フォルダを選択してください。";
        bi.ulFlags = BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
        PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
        // A null list means the user cancelled. This is the only way out without a folder, and dir
        // then keeps its old content.
        if (!pidl) break;
        wchar_t path[MAX_PATH] = L"";
        BOOL ok = SHGetPathFromIDListW(pidl, path);
        // The shell allocates the item list and the caller must free it. Freeing it here, before
        // the tests, covers the rounds that continue.
        CoTaskMemFree(pidl);
        // An item without a file system path cannot take files, so the browser opens again.
        if (!ok || !path[0]) continue;
        if (CheckOutputFolder(owner, path) == FolderCheck::Again) continue;
        lstrcpynW(dir, path, MAX_PATH);
        chosen = true;
        break;
    }
    EndModal(owner);
    return chosen;
}

} // namespace

const wchar_t *GetSaveAbmImagesDir() { return s_saveDir; }

int SaveAbmImagesCmdProc(HWND owner, ABM_WND *abm_w)
{
    if (abm_w && IsAlbumEmpty(abm_w)) {
        ShowErrorMessage3(owner, kNoPictures, nullptr, 0);
        return 1;
    }
    FramesForCommand frames(abm_w, 1);
    if (!frames.Ok(abm_w)) return 0;
    wchar_t dir[MAX_PATH] = L"";
    if (!ChooseOutputFolder(owner, dir)) return 1;
    wchar_t longDir[MAX_PATH];
    // The long form is for the question only. The folder that is stored and used stays as it was
    // chosen.
    if (!GetLongPath(dir, longDir)) lstrcpynW(longDir, dir, MAX_PATH);
    wchar_t question[MAX_PATH + 64];
    swprintf(question, sizeof question / sizeof *question,
             L"保存先として %ls が選択されました。\r\n保存を実行してよろしいですか?", longDir);
    if (!ShowQuestion3(owner, question, nullptr, 0)) return 1;
    // The value is read with 0 as its default and written back below, so the key exists in the
    // profile afterwards even if it was missing.
    const int format = int(GetPrivateProfileIntW(L"common", L"SelDirFmt", 0, g.szBksProf));
    SetProfileString(L"common", L"SaveSelDir", dir, g.szBksProf);
    SetProfileInt(L"common", L"SelDirFmt", format, g.szBksProf);
    // Set before the save starts, so GetSaveAbmImagesDir gives the new folder while it runs.
    lstrcpynW(s_saveDir, dir, MAX_PATH);
    // The album may have moved while the frames were read: it is taken again by its index.
    ABM_WND *a = abm_w && frames.index >= 0 ? AlbumAt(frames.index) : abm_w;
    const int result = SaveAllImagesToFolder(owner, a);
    // The frames are written back before the closing message, not after the user has answered it.
    frames.Release();
    // A save that stopped (it told why) is not reported as done.
    if (result) ShowInformation3(owner, L"アルバム内の画像を一括保存しました。", nullptr, 0);
    return result;
}

int SlideShowCmdProc(HWND owner, ABM_WND *abm_w, int nCmd)
{
    if (!abm_w) return 0;
    if (IsAlbumEmpty(abm_w)) {
        ShowErrorMessage3(owner, kNoPictures, nullptr, 0);
        return 1;
    }
    // This command shows the album in the viewer instead: the album becomes the bookshelf's
    // focused one and the main window's output command does the rest. An album that is not in the
    // list is ignored, still with result 1.
    if (nCmd == 20671) {
        const int i = GetAbmIndex(abm_w);
        if (i >= 0) {
            g.bks.nFocusAbm = i;
            OutputWithViewerCmdProc(g.hwndMain, 1);
        }
        return 1;
    }
    FramesForCommand frames(abm_w, 1);
    if (!frames.Ok(abm_w)) {
        // An automatic slide show ends the program's main window even when the frames could not be
        // read. The message is posted, so this function returns first.
        if (g.bSlideAutoPlay && g.hwndMain) PostMessageW(g.hwndMain, WM_CLOSE, 0, 0);
        return 0;
    }
    SetCurrentDirectoryW(g.szInstallDir);
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = AlbumAt(i);
        // Closed albums have no window and are passed over; open ones have their music and frame
        // sound stopped before the show begins.
        if (!a->hWnd) continue;
        StopAbmBgm(a);
        StopFrameSound(a);
    }
    RunSlideShow(owner, g.bSlideAutoPlay ? 8 : 0, frames.index >= 0 ? AlbumAt(frames.index) : abm_w);
    frames.Release();
    if (g.bSlideAutoPlay && g.hwndMain) PostMessageW(g.hwndMain, WM_CLOSE, 0, 0);
    return 1;
}

int ExportWebPageCmdProc(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    const std::wstring folder = std::wstring(g.szInstallDir) + L"\\Plugin";
    const std::wstring plugin = folder + L"\\Tressim.plg";
    SetCurrentDirectoryW(folder.c_str());
    // With the altered search path, DLLs that the plug-in depends on are looked for in its own
    // folder first. This needs the full path built above.
    HMODULE lib = CheckFileExistence(plugin.c_str()) == 1
                      ? LoadLibraryExW(plugin.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)
                      : nullptr;
    auto fn = lib ? reinterpret_cast<PLUGIN_FUNCTION>(GetProcAddress(lib, "PluginFunction")) : nullptr;
    if (!fn) {
        if (lib) FreeLibrary(lib);
        SetCurrentDirectoryW(g.szInstallDir);
        return 0;
    }
    // The frames are read only once the plug-in's entry point is known, so a missing plug-in costs
    // no reading.
    FramesForCommand frames(abm_w, 1);
    if (!frames.Ok(abm_w)) {
        FreeLibrary(lib);
        SetCurrentDirectoryW(g.szInstallDir);
        return 0;
    }
    // The block is shared with the plug-in callbacks, so it is emptied first to keep values of an
    // earlier run out.
    PLUGIN_PARAM &p = *GetPluginParam();
    p = PLUGIN_PARAM{};
    p.hInst = g.hInst;
    p.nType = 1;
    p.pszName = abm_w->szName;
    p.abm_w = abm_w;
    p.pfnLoadImage = LoadPluginImage;
    p.pfnShowImage = ShowPluginImage;
    // With a multiple selection the count is one more than nSelFrame, for example 5 when nSelFrame
    // is 4. Otherwise it is the album's nNum.
    p.nCount = HasAbmMultiSelection(abm_w) ? abm_w->nSelFrame + 1 : abm_w->nNum;
    p.nIndex = 0;
    p.nAbmValue = abm_w->PgngOrdr;
    p.crTransparent = -1;
    p.pfnCollectBgm = CollectPluginBgmFiles;
    p.pfnLoadCovers = LoadPluginCovers;
    p.pfnExportAlbum = ExportPluginAlbumFile;
    SetCurrentDirectoryW(folder.c_str());
    BeginModal();
    fn(&p);
    EndModal(owner);
    // The image, the music list and the covers may have been left in the block during the call.
    // They must be freed before the block is cleared, or their pointers would be lost.
    FreeH(&p.hImage);
    FreePtr(&p.lpBgm);
    for (void *&c : p.lpCover) FreePtr(&c);
    p = PLUGIN_PARAM{};
    SetCurrentDirectoryW(g.szInstallDir);
    frames.Release();
    // The library goes last, after the plug-in has returned and the block no longer holds anything
    // from the call.
    FreeLibrary(lib);
    return 1;
}
