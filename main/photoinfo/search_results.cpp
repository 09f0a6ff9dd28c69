// What the user sees of a search's hits: the browse dialog, its variant with the reasons of
// the conformance check, the list of identical pictures, and the result album.
#include "main/photoinfo/image_search.h"
#include "shared/editions/editions.h"

#include <string>
#include <vector>

#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/photoinfo/image_info_text.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_storage.h"
#include "main/storage/bks_info.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/entry/bks_selection.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix.h"

namespace {

constexpr int IDC_HIT_TEXT = 13571, IDC_NEXT = 11840, IDC_PREV = 11841, IDC_DELETE = 11842, IDC_SAME_LIST = 11843;
constexpr UINT kNothingFound = 1214;
constexpr wchar_t kInUse[] = L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。";
constexpr wchar_t kHitCaption[] = L"%d 件のヒット中 %d 件目を表示中";
constexpr wchar_t kDeleteText[] = L"選択されている画像を削除します。";
constexpr size_t kTextUnits = 24576;

ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }
const SEARCH_HIT *Hits() { return static_cast<const SEARCH_HIT *>(SearchState().pSrchHit); }
const NONCONFORMING_HIT *CheckHits() { return static_cast<const NONCONFORMING_HIT *>(SearchState().pSrchHit); }

// Album and frame of record i of either kind.
void HitAt(bool check, int i, int *nAbm, int *nFrame)
{
    if (check) {
        *nAbm = CheckHits()[i].nAbm;
        *nFrame = CheckHits()[i].nFrame;
    } else {
        *nAbm = Hits()[i].nAbm;
        *nFrame = Hits()[i].nFrame;
    }
}

// Records that repeat the one before them (same album and frame) are one hit.
std::vector<int> DistinctHits(bool check)
{
    std::vector<int> out;
    int pa = -1, pf = -1;
    for (int i = 0; i < SearchState().nSrchHit; ++i) {
        int a, f;
        HitAt(check, i, &a, &f);
        if (a == pa && f == pf) continue;
        pa = a;
        pf = f;
        out.push_back(i);
    }
    return out;
}

struct BrowseDialog {
    bool check;
    std::vector<int> hits;  // record index of each distinct hit
    int position = 0;       // 1-based
    ABM_WND *shown = nullptr;
    bool modal = false;
};

const wchar_t *ReasonText(const NONCONFORMING_HIT &h, bool drawing, std::wstring *out)
{
    const int plan = g.bks.nPlanFlag;
    auto line = [&](UINT id) {
        if (const wchar_t *t = LoadMyString(g.hInst, id)) *out += t;
        *out += L"\r\n";
    };
    if (h.nBadFormat) line(drawing ? 15078 : 15076);
    if (h.nBadFileSize) line(15072);
    if (h.nBadPixels) {
        if (plan == 4) line(15080);
        else if (plan == 8 || plan == 90 || plan == 111) line(15081);
        else if (EditionIsKind(plan, EditionKind::Edition2016)) line(15084);
        else line(15079);
    }
    if (h.nOther && plan == 90) *out += L"その他の要件を満たしていません。\r\n";
    if (h.nBadResolution) line(15077);
    if (h.nNoExif) line(15075);
    if (h.nBadExifVer) line(15073);
    if (h.nNoGps) line(15083);
    if (h.nVerify == 2) *out += L"編集・加工されています。\r\n";
    if (h.nMaybeEdited) line(15074);
    return out->c_str();
}

// The image information of the hit's picture into the dialog's edit, after the reasons.
void ShowHitText(HWND dlg, ABM_WND *a, int k, const std::wstring &reasons)
{
    SetDlgItemTextW(dlg, IDC_HIT_TEXT, L"");
    wchar_t pic[MAX_PATH];
    std::wstring text = reasons;
    if (GetFrameFilePath(a, k, pic) && a->lpFrame) {
        ABM_FRAME &f = a->lpFrame[k];
        if (!IsCorrectImgTime(f.szShootDate)) {
            ImageTimeStr(pic, f.szShootDate);
            f.szShootDate[14] = 0;
        }
        if (wchar_t *info = MakeImageInfoText(pic, f.szShootDate, 0, 1)) {
            if (!text.empty()) text += L"\r\n";
            text += info;
            FreePtr(&info);
        }
    }
    if (text.size() >= kTextUnits) text.resize(kTextUnits - 1);
    SetDlgItemTextW(dlg, IDC_HIT_TEXT, text.c_str());
    // From its first line, nothing selected.
    SendDlgItemMessageW(dlg, IDC_HIT_TEXT, EM_SETSEL, 0, 0);
    SendDlgItemMessageW(dlg, IDC_HIT_TEXT, EM_SCROLLCARET, 0, 0);
}

// The hit's album window brought up, turned to the hit's frame and focused on it, the dialog
// above it; false when it cannot be.
BOOL BringAlbumToHit(HWND dlg, BrowseDialog *d, ABM_WND *a, int k, bool first)
{
    SEARCH_STATE &st = SearchState();
    if (first) {
        if (g.hwndMain) SetWindowPos(g.hwndMain, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (d) d->shown = nullptr;
    } else if (d && d->shown && d->shown != a) {
        if (GetAbmIndex(d->shown) < 0) return FALSE;
        if (d->shown->hWnd) ShowWindow(d->shown->hWnd, SW_MINIMIZE);
    }
    if (!a->hWnd) {
        // A shared bookshelf is asked on its fresh state: a Box bookshelf's shared-folder file is
        // locked and downloaded first, and unlocked again after the question.
        const bool box = g.bShared && g.bks.nSyncType == BKS_SYNC_BOXWEB;
        const bool client = g.bShared && (g.bks.nSyncType == BKS_SYNC_DROPBOX || g.bks.nSyncType == BKS_SYNC_BOXSYNC ||
                                          g.bks.nSyncType == BKS_SYNC_BOXDRIVE);
        if ((box && BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) < 0) || (client && !CheckCloudSyncRunning())) {
            ReturnToBksSelection(dlg);
            return FALSE;
        }
        if (!IsAbmAvailable(a)) {
            if (box) BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir);
            KZMessage(kInUse);
            return FALSE;
        }
        if (box && BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) < 0) {
            ReturnToBksSelection(dlg);
            return FALSE;
        }
        if (!OpenAlbumWindow(nullptr, a, 1) || !a->hWnd) return FALSE;
        CenterWindow(a->hWnd);
    }
    // A cover shown would keep the page from turning to the hit.
    if (ABM_VIEW *v = GetAbmView(a)) v->bFrontCover = v->bBackCover = 0;
    if (IsIconic(a->hWnd)) ShowWindow(a->hWnd, SW_RESTORE);
    if (first) {
        RECT ra, rd;
        GetWindowRect(a->hWnd, &ra);
        GetWindowRect(dlg, &rd);
        const int w = rd.right - rd.left, h = rd.bottom - rd.top;
        SetWindowPos(dlg, nullptr, (ra.left + ra.right - w) / 2, (ra.top + ra.bottom - h) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(a->hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(dlg, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetActiveWindow(dlg);
    st.hSrchAbmWnd = a->hWnd;
    a->nFocus = k;
    if (st.nSrchMemo) a->XmlView = st.nSrchMemo == 2 ? 1 : 0;
    JumpToFrame(a, k);
    InvalidateRect(a->hWnd, nullptr, FALSE);
    // The memo-display button shows the display just set.
    InvalidateAbmButtons(a);
    if (d) d->shown = a;
    return TRUE;
}

// A search hit: frame k of the album in view, and with `text` its image information.
BOOL ShowSearchHit(HWND dlg, BrowseDialog *d, ABM_WND *a, int k, bool first, bool text)
{
    if (!BringAlbumToHit(dlg, d, a, k, first)) return FALSE;
    if (text) ShowHitText(dlg, a, k, L"");
    return TRUE;
}

// A conformance hit, record `record` of the list: as a search hit, with the reasons before
// the image information. In the tree view (an insertion's hits) the frame is the thumbnail
// pane's cell, focused and scrolled into view.
BOOL ShowNonconformingHit(HWND dlg, BrowseDialog *d, ABM_WND *a, int k, int record, bool first, bool text)
{
    if (IsTreeViewMode() && g_tvFrame.hwndThumbPane) {
        g_tvFrame.nFocus = k;
        SearchState().hSrchAbmWnd = g_tvFrame.hwndThumbPane;
        TvEnsureThumbVisible();
        TvRedrawThumbs();
    } else if (!BringAlbumToHit(dlg, d, a, k, first)) {
        return FALSE;
    }
    if (text) {
        std::wstring reasons;
        ReasonText(CheckHits()[record], IsFrameDrawingXml(a, k), &reasons);
        ShowHitText(dlg, a, k, reasons);
    }
    return TRUE;
}

// Record `record` of the hit list shown the way the display's kind shows it; false when it
// cannot be shown.
BOOL ShowRecord(HWND dlg, BrowseDialog *d, int record, bool first, bool text)
{
    const bool check = d && d->check;
    int nAbm, k;
    HitAt(check, record, &nAbm, &k);
    if (nAbm < 0 || nAbm >= g.nAbm) return FALSE;
    ABM_WND *a = &Albums()[nAbm];
    return check ? ShowNonconformingHit(dlg, d, a, k, record, first, text) : ShowSearchHit(dlg, d, a, k, first, text);
}

bool Show(HWND dlg, BrowseDialog *d, bool first)
{
    SetSearchHitCaption(dlg, int(d->hits.size()), d->position);
    if (!ShowRecord(dlg, d, d->hits[size_t(d->position - 1)], first, true)) {
        EndDialog(dlg, 0);
        return false;
    }
    EnableWindow(GetDlgItem(dlg, IDC_PREV), d->position > 1);
    EnableWindow(GetDlgItem(dlg, IDC_NEXT), d->position < int(d->hits.size()));
    return true;
}

// Closed BOXes that hold a hit's album are opened on the shelf.
void OpenBoxesOfHits(const std::vector<int> &hits, bool check)
{
    wchar_t prof[MAX_PATH];
    if (!GetBoxProfPath(prof, MAX_PATH)) return;
    bool opened = false;
    for (int r : hits) {
        int a, f;
        HitAt(check, r, &a, &f);
        BOX_POS pos{};
        if (FindBoxOfAlbum(prof, a, &pos) && pos.nBox > 0 && !IsBoxOpen(pos.nBox)) {
            OpenBoxOnShelf(pos.nBox);
            opened = true;
        }
    }
    if (opened && g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
}

void EndResultDialog(HWND dlg, bool modal)
{
    SEARCH_STATE &st = SearchState();
    st.hSrchDlg = nullptr;
    if (st.hSrchAbmWnd && IsWindow(st.hSrchAbmWnd)) InvalidateRect(st.hSrchAbmWnd, nullptr, FALSE);
    st.hSrchAbmWnd = nullptr;
    if (modal) EndModal(GetWindow(dlg, GW_OWNER));
}

INT_PTR BrowseProc(HWND dlg, UINT msg, WPARAM wp, LPARAM, bool check)
{
    auto *d = reinterpret_cast<BrowseDialog *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        d = new BrowseDialog{check, DistinctHits(check)};
        SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(d));
        CenterWindow(dlg);
        SearchState().hSrchDlg = dlg;
        if (d->hits.empty()) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        d->position = 1;
        if (!Show(dlg, d, true)) return TRUE;
        OpenBoxesOfHits(d->hits, check);
        {
            int la, lf;
            HitAt(check, d->hits.back(), &la, &lf);
            if (la >= 0 && la < g.nAbm && Albums()[la].hWnd) InvalidateRect(Albums()[la].hWnd, nullptr, FALSE);
        }
        BeginModal();
        d->modal = true;
        // The text keeps the focus, shown from its first line: the dialog's own first focus
        // would select all of it and scroll the reasons out of sight.
        SetFocus(GetDlgItem(dlg, IDC_HIT_TEXT));
        SendDlgItemMessageW(dlg, IDC_HIT_TEXT, EM_SETSEL, 0, 0);
        SendDlgItemMessageW(dlg, IDC_HIT_TEXT, EM_SCROLLCARET, 0, 0);
        return FALSE;
    case WM_COMMAND:
        if (!d) return TRUE;
        if (LOWORD(wp) == IDC_NEXT && d->position < int(d->hits.size())) {
            ++d->position;
            Show(dlg, d, false);
        } else if (LOWORD(wp) == IDC_PREV && d->position > 1) {
            --d->position;
            Show(dlg, d, false);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
        }
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY:
        EndResultDialog(dlg, d && d->modal);
        delete d;
        SetWindowLongPtrW(dlg, DWLP_USER, 0);
        return TRUE;
    }
    return FALSE;
}

std::wstring SameImageLine(const SEARCH_HIT &h)
{
    const ABM_WND &a = Albums()[h.nAbm];
    wchar_t pic[MAX_PATH] = L"";
    GetFrameFilePath(&a, h.nFrame, pic);
    const wchar_t *name = IsInBksDataDir(pic) ? GetFileName(pic) : pic;
    wchar_t line[MAX_PATH + 300];
    swprintf(line, MAX_PATH + 300, L"[%3d] %ls (%d/%d: %ls)", h.nTag, name, h.nAbm + 1, g.nAbm, a.szName);
    return line;
}

bool IsDeletedLine(HWND list, int i)
{
    wchar_t t[8] = L"";
    if (SendMessageW(list, LB_GETTEXTLEN, WPARAM(i), 0) >= 8) return false;
    SendMessageW(list, LB_GETTEXT, WPARAM(i), LPARAM(t));
    return !wcscmp(t, L" - ");
}

void DeleteSelectedSameImages(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_SAME_LIST);
    const int n = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
    bool asked = false;
    HCURSOR old = nullptr;
    for (int i = 0; i < n && i < SearchState().nSrchHit; ++i) {
        if (SendMessageW(list, LB_GETSEL, WPARAM(i), 0) <= 0 || IsDeletedLine(list, i)) continue;
        const SEARCH_HIT h = Hits()[i];
        ABM_WND *a = &Albums()[h.nAbm];
        if (a->nAbmKind != 0) continue;
        if (!asked) {
            if (AskDeleteImages(dlg, a) != IDYES) break;
            asked = true;
            old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        }
        // An album never shown has no frames in memory: the deletion reads its profile itself.
        if (!DeleteFrameData(dlg, &a, h.nFrame, 0, 1)) continue;
        SendMessageW(list, LB_DELETESTRING, WPARAM(i), 0);
        SendMessageW(list, LB_INSERTSTRING, WPARAM(i), LPARAM(L" - "));
        if (SearchState().hSrchAbmWnd) InvalidateRect(SearchState().hSrchAbmWnd, nullptr, FALSE);
    }
    if (old) SetCursor(old);
}

struct SameImageDialog {
    int current = 0;
    bool modal = false;
    BrowseDialog browse{false};  // the album shown before
};

} // namespace

BOOL IsFrameDrawingXml(const ABM_WND *a, int k)
{
    wchar_t xml[MAX_PATH];
    return GetFrameXmlPath(a, k, xml) && CheckFileExistence(xml) == 1 && KXxmCheck(xml) == 2;
}

void SetSearchHitCaption(HWND dlg, int count, int position)
{
    wchar_t t[128];
    swprintf(t, 128, kHitCaption, count, position);
    SetWindowTextW(dlg, t);
}

INT_PTR CALLBACK ExecSearchDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return BrowseProc(dlg, msg, wp, lp, false); }
INT_PTR CALLBACK ExecSearchCheckDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) { return BrowseProc(dlg, msg, wp, lp, true); }

INT_PTR CALLBACK ExecSearchSameImgDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    auto *d = reinterpret_cast<SameImageDialog *>(GetWindowLongPtrW(dlg, DWLP_USER));
    HWND list = GetDlgItem(dlg, IDC_SAME_LIST);
    switch (msg) {
    case WM_INITDIALOG: {
        d = new SameImageDialog;
        SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(d));
        SearchState().hSrchDlg = dlg;
        if (g.bViewer) EnableWindow(GetDlgItem(dlg, IDC_DELETE), FALSE);
        if (!SearchState().nSrchHit || !ShowRecord(dlg, &d->browse, 0, true, false)) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        BeginModal();
        d->modal = true;
        for (int i = 0; i < SearchState().nSrchHit; ++i)
            SendMessageW(list, LB_ADDSTRING, 0, LPARAM(SameImageLine(Hits()[i]).c_str()));
        SetSearchHitCaption(dlg, SearchState().nSrchHit, 1);
        CenterWindow(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_SAME_LIST && HIWORD(wp) == LBN_SELCHANGE && d) {
            const int line = int(SendMessageW(list, LB_GETCARETINDEX, 0, 0));
            if (line < 0 || line >= SearchState().nSrchHit || IsDeletedLine(list, line)) return TRUE;
            d->current = line;
            if (!ShowRecord(dlg, &d->browse, line, false, false)) {
                EndDialog(dlg, 0);
                return TRUE;
            }
            SetSearchHitCaption(dlg, SearchState().nSrchHit, line + 1);
        } else if (LOWORD(wp) == IDC_DELETE) {
            DeleteSelectedSameImages(dlg);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
        }
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY:
        EndResultDialog(dlg, d && d->modal);
        delete d;
        SetWindowLongPtrW(dlg, DWLP_USER, 0);
        return TRUE;
    }
    return FALSE;
}

namespace {

// A new album "検索結果" holding a copy of each distinct hit; null when none could be made.
ABM_WND *BuildResultAlbum(HWND owner)
{
    std::vector<int> hits;
    int copyable = 0;
    for (int r : DistinctHits(false)) {
        const ABM_WND &a = Albums()[Hits()[r].nAbm];
        if (a.nAbmKind != 0) continue;
        hits.push_back(r);
        if (a.hWnd || !ExistAbmPassword(&a)) ++copyable;
    }
    if (!copyable) {
        ShowInformation(owner, kNothingFound);
        return nullptr;
    }
    if (!CreateNewAlbum(owner, -1, 0)) return nullptr;
    ABM_WND *dst = &Albums()[g.nAbm - 1];
    if (!dst->hWnd && (!OpenAlbumWindow(nullptr, dst, 1) || !dst->hWnd)) return nullptr;
    dst = &Albums()[g.nAbm - 1];
    SetAbmFrameCount(dst->hWnd, dst, (int(hits.size()) + 7) / 8 * 8, 0);
    lstrcpynW(dst->szName, L"検索結果", 128);
    StartProgress(nullptr, SearchState().nSrchHit > 0 ? SearchState().nSrchHit : 1, 1);
    int used = 0;
    for (int r : hits) {
        if (IsProgressAborted()) break;
        const SEARCH_HIT h = Hits()[r];
        ABM_WND *src = &Albums()[h.nAbm];
        if (src->hWnd || !ExistAbmPassword(src)) {
            if (!CopyFrameToAlbum(owner, src, h.nFrame, dst, used)) break;
            dst = &Albums()[g.nAbm - 1];
        }
        ++used;
        StepProgress(used);
    }
    EndProgress();
    return dst;
}

} // namespace

BOOL ExtractSearchResults(HWND owner)
{
    ABM_WND *dst = BuildResultAlbum(owner);
    if (!dst) return FALSE;
    if (SearchState().nSrchMemo) dst->XmlView = SearchState().nSrchMemo == 2 ? 1 : 0;
    InvalidateAbmButtons(dst);
    if (dst->hWnd) InvalidateRect(dst->hWnd, nullptr, TRUE);
    return TRUE;
}

BOOL PrintSearchResults(HWND owner)
{
    ABM_WND *dst = BuildResultAlbum(owner);
    if (!dst) return FALSE;
    dst->XmlView = 1;
    InvalidateAbmButtons(dst);
    if (dst->hWnd) InvalidateRect(dst->hWnd, nullptr, TRUE);
    PrintPhotoLedgerCmdProc(dst->hWnd, dst);
    DeleteAbmEntry(owner, GetAbmIndex(&Albums()[g.nAbm - 1]));
    return TRUE;
}
