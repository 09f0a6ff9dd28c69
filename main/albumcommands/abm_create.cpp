// Album creation: a new album placed among the BOXes, shaped by the album settings dialog or by
// the new-album defaults alone, and copied when more than one was asked for.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_create.h"
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/abm_settings_apply.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumprint/page_layout.h"
#include "main/albumwindow/album_media.h"
#include "main/design/album_covers.h"
#include "main/design/cover_catalog.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"

namespace {

// The pointer holds only as long as the album array does not move; take it again after anything
// that may add or remove albums.
ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

bool SyncClientShelf()
{
    const int t = g.bks.nSyncType;
    return t == BKS_SYNC_DROPBOX || t == BKS_SYNC_BOXSYNC || t == BKS_SYNC_BOXDRIVE;
}

// The album's frames and thumbnails released (profile loaded by the caller for the command).
void DropFrames(ABM_WND *a)
{
    // ABM_THUMB_IN_FILE is a marker in place of a pointer and must not reach FreePtr.
    for (int k = 0; a->lpFrame && k < a->nNum; ++k)
        if (a->lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a->lpFrame[k].hImage);
    FreePtr(&a->lpFrame);
}

void CopyLayoutToPageCfg(const ABM_WND *abm_w, const wchar_t *layoutFile)
{
    wchar_t cfg[MAX_PATH], src[MAX_PATH];
    lstrcpynW(src, layoutFile ? layoutFile : L"", MAX_PATH);
    // A layout file that is unset or gone is replaced by the default list. If that is missing too,
    // the album's page configuration stays untouched.
    if (!src[0] || CheckFileExistence(src) != 1) GetDefaultLayoutListPath(src);
    if (GetAbmPageCfgPath(abm_w, cfg) && CheckFileExistence(src) == 1) CopyFileW(src, cfg, FALSE);
}

// Rounds up to a full spread: 5 gives 6, 6 stays 6.
int EvenPages(int n) { return (n + 1) / 2 * 2; }

} // namespace

int SetCreatAbmCover(ABM_WND *abm_w)
{
    const CREATABM_INFO &c = g_creatAbm;
    if (c.covertype == 1) {
        if (CheckFileExistence(c.coverfile) == 1) return SetAlbumCoverFromCatalog(abm_w, c.coverfile);
        // The catalogue file is gone, so the album gets the first built-in cover.
        return ResetAlbumCover(abm_w, 0);
    }
    int n = _wtoi(c.coverfile) - 1;
    if (n < 0 || n >= BUILTIN_COVER_COUNT) n = 0;
    return ResetAlbumCover(abm_w, n);
}

int ApplyCreatAbmLayout(ABM_WND *abm_w)
{
    // The list has to be in place first, since the pages are then laid out by it.
    CopyLayoutToPageCfg(abm_w, g_creatAbm.llistfile);
    int p = g_creatAbm.PageNum < 2 ? 2 : EvenPages(g_creatAbm.PageNum);
    return ApplyPageConfigToAlbum(abm_w, 0, p);
}

// A p outside the array appends the album, otherwise it is inserted at p. Returns 1 when done, and
// 0 after a cancel, a failed step or a sync client that is not running.
int CreateNewAlbum(HWND owner, int p, int withDialog)
{
    wchar_t boxPath[MAX_PATH] = {};
    GetBoxProfPath(boxPath, MAX_PATH);
    // p is where the album goes, q the position reported to the BOX profile. They part when an
    // album is added without the dialog to an open BOX: for a BOX of albums 4 to 6 and p 5, p
    // becomes 7 while q stays 5, inside the BOX.
    int q = p;
    BOOL join = TRUE;
    const bool treeView = IsTreeViewMode() != 0;
    if (!treeView) {
        // A focused closed BOX, else (Insert key) the BOX whose caption lies under the pointer:
        // the new album takes the place of that BOX's first album.
        int curBox = GetShelfFocusedBox();
        if (curBox <= 0 && withDialog) curBox = g_shelf.nHoverBox;
        int first = 0, count = 0;
        BOX_POS pos{};
        if (curBox > 0 && withDialog && GetBoxAbmRange(boxPath, curBox, &first, &count)) {
            join = FALSE;
            p = q = first;
        } else if (!withDialog && p >= 0 && p < g.nAbm && FindBoxOfAlbum(boxPath, p, &pos) && pos.nBox > 0 &&
                   IsBoxOpen(pos.nBox) && GetBoxAbmRange(boxPath, pos.nBox, &first, &count)) {
            p = first + count;
        }
    }
    if (p < 0 || p >= g.nAbm) {
        if (!AddNewAlbum(owner, nullptr)) return 0;
        p = g.nAbm - 1;
    } else if (!InsertNewAlbum(owner, p, nullptr)) {
        return 0;
    }
    g.bks.nFocusAbm = p;
    if (SyncClientShelf() && !CheckCloudSyncRunning()) {
        ReturnToBksSelection(owner);
        return 0;
    }
    // In tree view the creation ends here, without the dialog, the defaults below or further
    // copies.
    if (treeView) {
        TvRefreshTree();
        UpdateBoxProfForInsert(boxPath, p, TRUE);
        return 1;
    }
    ABM_WND *abm_w = AlbumAt(p);
    // Remembers that the frames were read for this command, so that a cancel releases them and a
    // success writes the profile back.
    bool loadedHere = false;
    if (!abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, 1, 1, 0)) return 0;
        loadedHere = true;
    }

    ABM_SETTING_STATE &st = g_abmSetting;
    // The list is freed before the memset, which would otherwise wipe the only pointer to it.
    FreeAbmBgmList(&st);
    memset(&st, 0, sizeof st);
    SetCreatAbmDefaults(abm_w);
    st.abm_w = abm_w;
    // Taken after the defaults are set, so that the dialog starts from them. It is a separate
    // copy, brought back into the album by CopyWorkDisplaySettings further down.
    st.work = *abm_w;
    CreateDefaultAlbumCovers(abm_w);
    SetCreatAbmCover(abm_w);
    StopAbmBgm(abm_w);
    StopFrameSound(abm_w);
    ReadAbmBgmList(abm_w, &st);
    g.bks.nFocusAbm = p;
    AllocCoverCatalog();
    // The new-album form lasts as long as this creation: a later layout list or settings dialog
    // is not taken for one of a new album.
    SetCreatingNewAlbum(1);
    struct EndCreating {
        ~EndCreating() { SetCreatingNewAlbum(0); }
    } endCreating;

    // The BOX profile is not updated until the dialog is confirmed, so a cancel only has to
    // release the lists and frames and remove the album. The frames go first, while the record
    // still points to them.
    if (withDialog && RunAbmSettingDialog(owner) == 0) {
        FreeAbmBgmList(&st);
        FreeCoverCatalog();
        if (loadedHere) DropFrames(abm_w);
        DeleteAbmEntry(owner, p);
        return 0;
    }
    // Fetched again in case the array moved while the dialog ran.
    abm_w = AlbumAt(p);
    UpdateBoxProfForInsert(boxPath, q, join);

    int n = 1, pages;
    if (withDialog) {
        n = int(GetPrivateProfileIntW(L"CreatAbm", L"AbmNum", 1, g.szBksProf));
        pages = int(GetPrivateProfileIntW(L"CreatAbm", L"PageNum", 1, g.szBksProf));
    } else {
        n = g_creatAbm.AbmNum;
        pages = g_creatAbm.PageNum;
    }
    pages = EvenPages(pages);

    int builtin;
    wchar_t front[MAX_PATH];
    // The choice is read from the catalogue, which may be freed only after this.
    if (GetCoverChoice(&st, g_lpCoverCatalog, &builtin, front)) ApplyCoverChoice(abm_w, builtin, front);
    FreeCoverCatalog();
    ApplyAbmBgmList(owner, abm_w, &st);

    CopyWorkDisplaySettings(owner, abm_w, &st.work, 1);
    CopyLayoutToPageCfg(abm_w, st.bLayoutChosen ? st.szLayoutFile : g_creatAbm.llistfile);
    ApplyPageConfigToAlbum(abm_w, 0, pages);
    abm_w->AbmTxtF = st.work.AbmTxtF;
    // Comes after the layout, so that the frames it leaves in the album all get the memo font.
    for (int k = 0; abm_w->lpFrame && k < abm_w->nNum; ++k) abm_w->lpFrame[k].lfMemo = abm_w->AbmTxtF;

    if (loadedHere) SaveAlbumProfile(abm_w, 1, 1, 1);
    SaveToAlbumProfile(owner, abm_w);
    CreateDefaultAlbumCovers(abm_w);
    SaveAbmSettingsToBksProf(abm_w);

    if (withDialog)
        for (int i = 0; i + 1 < n; ++i) {
            g.bks.nFocusAbm = p;
            if (!DuplicateAlbum(owner)) break;
            UpdateBoxProfForInsert(boxPath, p + i, join);
        }
    g.bks.nFocusAbm = p;
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return 1;
}
