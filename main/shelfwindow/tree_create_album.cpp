// Album creation from the tree: the album-creation dialog names the album and gives its five
// classification values; the album joins the open BOX the selection points into, takes the
// new-album defaults and one page, and is shown selected in the tree.
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/abm_create.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/netprof_file.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include "VC_MODULE/Maltrevi/maltrevi.h"
#include <cwchar>

namespace {

// The BOX a new album joins: the selected open BOX, or the open BOX of the selected album; 0 none.
int TargetBox(const wchar_t *boxProf)
{
    TV_NODE *n = nullptr;
    HTREEITEM item = g_tvFrame.hwndTree ? TreeView_GetSelection(g_tvFrame.hwndTree) : nullptr;
    if (!TvGetItemInfo(item, &n)) return 0;
    const int kind = GetTvItemKind(item);
    if (kind == TVK_BOX) return IsBoxOpen(n->nBox) ? n->nBox : 0;
    BOX_POS pos = {};
    if (kind == TVK_ALBUM && FindBoxOfAlbum(boxProf, n->nAbm, &pos) && pos.nBox > 0 && IsBoxOpen(pos.nBox))
        return pos.nBox;
    return 0;
}

// The new album's text face: the bookshelf's new-album face, the program's, or the default.
void CreationTextFont(LOGFONTW *lf)
{
    if (GetPrivateProfileStructW(L"CreatAbm", L"AbmTxtF", lf, sizeof *lf, g.szBksProf)) return;
    if (GetPrivateProfileStructW(L"common", L"AbmTxtF", lf, sizeof *lf, g.szProfile)) return;
    GetDefAbmTxtFont(lf);
}

} // namespace

void CutCreateAbmText(const wchar_t *src, wchar_t *out)
{
    size_t n = wcsnlen(src, TV_CREATE_TEXT_CHARS);
    if (n >= TV_CREATE_TEXT_CHARS) {
        n = TV_CREATE_TEXT_CHARS - 1;
        if (src[n - 1] >= 0xD800 && src[n - 1] <= 0xDBFF) --n;
    }
    wmemcpy(out, src, n);
    out[n] = 0;
}

int TvCreateAlbum(int)
{
    HWND frame = g_tvFrame.hwndFrame;
    ABM_CREATE_PARAM param = {};
    ABM_CREATE_RESULT result = {};
    wchar_t title[MAX_PATH] = L"";
    GetCreatAbmTitle(title);
    _snwprintf(param.szParam[0], 511, L"%ls", title);
    _snwprintf(param.szParam[1], 511, L"%d", g.bks.nActive);
    _snwprintf(param.szParam[2], 511, L"%ls", g.bks.szDataDir);
    _snwprintf(param.szParam[3], 511, L"%ls", g.szAppDataDir);
    _snwprintf(param.szParam[4], 511, L"%d", g.bks.nPlanFlag);
    const int answer = CallAbmCreateDlg(&param, &result);
    KMSFinish(g.szInstallDir);
    if (answer <= -2) return 0;

    // Albums move below; the shown one is saved before its index can change.
    TvReleaseShownAlbum();
    if (!AddNewAlbum(frame, nullptr)) return 0;
    int nAbm = g.nAbm - 1;
    wchar_t boxProf[MAX_PATH] = L"";
    GetBoxProfPath(boxProf, MAX_PATH);
    int first = 0, count = 0;
    const int box = TargetBox(boxProf);
    // The new album stands last; it joins the BOX behind the BOX's own last album, also when
    // that album is the bookshelf's last.
    if (box > 0 && GetBoxAbmRange(boxProf, box, &first, &count) && count > 0 && first + count <= nAbm) {
        if (first + count < nAbm) MoveAlbum(nAbm, first + count);
        nAbm = first + count;
        UpdateBoxProfForInsert(boxProf, nAbm - 1, TRUE);
        InvalidateBoxCache();
    } else if (box > 0 && count == 0 && first >= 0 && first <= nAbm) {
        // An open BOX that holds no album yet takes the new one at its place.
        if (first < nAbm) MoveAlbum(nAbm, first);
        nAbm = first;
        UpdateBoxProfForInsertIntoEmptyBox(boxProf, box);
        InvalidateBoxCache();
    }
    g.bks.nFocusAbm = nAbm;
    ABM_WND *a = ShelfAlbum(nAbm);
    if (!a) return 0;

    LoadAlbumProfile(a, 0, 0, 0);
    LOGFONTW lf = {};
    CreationTextFont(&lf);
    SetCreatAbmDefaults(a);
    a->AbmTxtF = lf;
    wmemset(a->szName, 0, _countof(a->szName));
    CutCreateAbmText(result.szResult[0], a->szName);
    for (int k = 0; a->lpFrame && k < a->nNum; ++k) a->lpFrame[k].lfMemo = lf;
    SetAbmFrameCount(frame, a, 1, 0);
    SaveAlbumProfile(a, 1, 0, 1);
    SaveToAlbumProfile(frame, a);

    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (GetAbmFilePath(a, ini))
        for (int i = 0; i < 5; ++i) {
            wchar_t value[TV_CREATE_TEXT_CHARS], key[4];
            CutCreateAbmText(result.szResult[i + 1], value);
            _snwprintf(key, 4, L"%d", i);
            SetProfileString(L"ALBUMXML", key, value, ini);
        }

    TvRefreshTree();
    if (HTREEITEM item = TvFindItem(nullptr, g.bks.nActive, nAbm)) TreeView_SelectItem(g_tvFrame.hwndTree, item);
    a = ShelfAlbum(nAbm);
    // Its frames are read below, ahead of the loading step that would take the album: on a
    // shared bookshelf it is marked as this computer's here.
    if (a && CheckFileExistence(g.szNetProf) == 1) SetAbmInUse(a, 1);
    SetCreatAbmCover(a);
    ApplyCreatAbmLayout(a);
    TvShowAlbumThumbs();
    return 1;
}

// Command 20076 of the frame: the shared-use guards around the creation, the BOX states kept.
void TvCreateAlbumCmdProc(HWND hwnd)
{
    if (g.bViewer) return;
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return;
    if (g.bShared && !IsBksUsedAlone())
        ShowShelfInUse();
    else
        TvCreateAlbum(g_tvFrame.nBks);
    if (!BoxCheckIn(hwnd) || !g_tvFrame.hwndTree) return;
    HTREEITEM keep = TreeView_GetSelection(g_tvFrame.hwndTree);
    TvRestoreBoxStates();
    TreeView_SelectItem(g_tvFrame.hwndTree, keep);
}
