// The dialogs and commands that combine two albums, separate one, and set an album's page count.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_combine.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/page_config.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_window.h"
#include "main/composer/composer_commands.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_facts.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_storage.h"
#include "platform/Corvell/corvell.h"
#include <string>

namespace {

// Runs the user's side of combining, separating and resizing albums. Each command checks its
// album, shows a modal dialog and acts on the number in g_nAbmDlgResult only when the dialog
// returned IDOK. The combine dialog leaves an album index there; the two scroll-bar dialogs leave
// a page number, sharing one message handler and one static page choice that is filled as the
// dialog opens. With BOXWEB sync on, combining and separating download the data folder before the
// change and upload it afterwards.
enum { IDC_CMB_TEXT = 10708, IDC_CMB_LIST = 10710, IDC_SEP_SCROLL = 10704, IDC_SEP_NOTE = 10804, IDC_PGN_LABEL = 10706 };

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

// Compares addresses, so a null pointer or one outside the album array gives -1.
int IndexOf(const ABM_WND *a)
{
    for (int i = 0; i < g.nAbm; ++i)
        if (AlbumAt(i) == a) return i;
    return -1;
}

bool BoxWebShelf() { return g.bks.nSyncFolder == 1 && g.bks.nSyncType == BKS_SYNC_BOXWEB; }

// A spread is known by its first page, counted from 0, and the text gives the pages up to its end:
// page 0 reads "2 ページ", page 4 reads "6 ページ".
std::wstring PagesText(int page)
{
    wchar_t t[32];
    swprintf(t, 32, L"%d ページ", page + 2);
    return t;
}

// The first page of the last frame's spread; an album without frames gives 0, the same as an album
// of one spread.
int LastPage(const ABM_WND *a) { return a->nNum > 0 ? GetFramePage(a, a->nNum - 1) : 0; }

// Page state of the scroll-bar dialogs, per dialog window.
struct PageChoice {
    ABM_WND *abm_w;
    // Both are page numbers as GetFramePage gives them, not the count shown to the user, which is
    // 2 higher.
    int value, max;
};

void ShowSeparateText(HWND dlg, const PageChoice &pc)
{
    const wchar_t *title = pc.abm_w->szName;
    wchar_t text[1024];
    swprintf(text, 1024,
             L"「%ls」\r\n\tの %ls より後を、\r\n\r\n「%ls@」\r\n\tとして保存します。\r\n\r\n【注意】\r\n関連付けられた写真と参考図が別アルバムに\r\n分割されると、関連付けの情報は削除されます。",
             title, PagesText(pc.value).c_str(), title);
    SetDlgItemTextW(dlg, IDC_CMB_TEXT, text);
}

// Up raises, down lowers the page by one spread within 0..max.
void ScrollPage(PageChoice &pc, WPARAM wp)
{
    // The step is held at the ends: with max 998, going up from 998 stays at 998, and going down
    // from 0 stays at 0. Other scroll codes, such as a dragged thumb, leave the value alone.
    switch (LOWORD(wp)) {
    case SB_LINEUP:
    case SB_PAGEUP: pc.value = pc.value + 2 > pc.max ? pc.max : pc.value + 2; break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN: pc.value = pc.value - 2 < 0 ? 0 : pc.value - 2; break;
    }
}

void FreeLoadedFrames(ABM_WND *a)
{
    // An album with a window still needs its frames, so only one without a window is handled here.
    if (!a->hWnd && a->lpFrame) SaveAlbumProfile(a, 1, 0, 1);
}

} // namespace

INT_PTR CALLBACK CombineAlbumDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        ABM_WND *a = reinterpret_cast<ABM_WND *>(lp);
        const int self = IndexOf(a);
        if (self < 0) {
            // Ending with 0 makes the caller treat this as a cancel, since it goes on only for
            // IDOK.
            EndDialog(dlg, 0);
            return TRUE;
        }
        SetWindowLongPtrW(dlg, DWLP_USER, self);
        CenterWindow(dlg);
        BeginModal();
        wchar_t text[512];
        swprintf(text, 512, L"「%ls」\r\nに他のアルバムを足し合わせてページ数を増やします。\r\n足し合わせるアルバムを選択してください。", a->szName);
        SetDlgItemTextW(dlg, IDC_CMB_TEXT, text);
        for (int i = 0; i < g.nAbm; ++i) {
            // Leaving out the album itself shifts each later album up one row. IDOK undoes that
            // shift by row number, so the list must stay in array order.
            if (i == self) continue;
            swprintf(text, 512, L"%ls(%d フレーム)", AlbumAt(i)->szName, AlbumAt(i)->nNum);
            SendDlgItemMessageW(dlg, IDC_CMB_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        }
        SendDlgItemMessageW(dlg, IDC_CMB_LIST, CB_SETCURSEL, 0, 0);
        return TRUE;
    }
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    // Each way of closing the dialog ends here, so the modal state is released in this one place.
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            const int self = int(GetWindowLongPtrW(dlg, DWLP_USER));
            const int sel = int(SendDlgItemMessageW(dlg, IDC_CMB_LIST, CB_GETCURSEL, 0, 0));
            // CB_GETCURSEL gives a negative value when nothing is selected, as with an empty list
            // on a shelf of one album; the dialog then stays open.
            if (sel < 0) return TRUE;
            // With self = 2 among five albums, rows 0, 1, 2, 3 stand for albums 0, 1, 3, 4: row 1
            // stays 1, row 2 becomes 3.
            g_nAbmDlgResult = sel >= self ? sel + 1 : sel;
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// One instance serves both scroll-bar dialogs, so WM_INITDIALOG must set it before a scroll or
// IDOK reads it, and only one of them may be open at a time.
static PageChoice s_choice;

namespace {

using ShowChoice = void (*)(HWND, const PageChoice &);

void ShowPageCount(HWND dlg, const PageChoice &pc) { SetDlgItemTextW(dlg, IDC_PGN_LABEL, PagesText(pc.value).c_str()); }

// The scroll-bar page choice shared by the separation and page-count dialogs; `show` refreshes the label.
INT_PTR PageChoiceDlg(HWND dlg, UINT msg, WPARAM wp, ShowChoice show)
{
    switch (msg) {
    case WM_VSCROLL:
        ScrollPage(s_choice, wp);
        show(dlg, s_choice);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            g_nAbmDlgResult = s_choice.value;
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

} // namespace

INT_PTR CALLBACK SeparateAlbumDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        ABM_WND *a = reinterpret_cast<ABM_WND *>(lp);
        CenterWindow(dlg);
        BeginModal();
        // The limit lies one spread before the last, so the new album gets at least that spread.
        // With a last page of 8 the choice runs from 0 to 6.
        s_choice = PageChoice{a, 0, LastPage(a) - 2};
        if (LastPage(a) == 0) {
            ShowInformation3(dlg, L"2 ページのアルバムでは、この操作は行えません。", nullptr, 0);
            EndDialog(dlg, 0);
            return TRUE;
        }
        ShowWindow(GetDlgItem(dlg, IDC_SEP_NOTE), g.bks.nPlanFlag == 4 ? SW_SHOW : SW_HIDE);
        ShowSeparateText(dlg, s_choice);
        return TRUE;
    }
    return PageChoiceDlg(dlg, msg, wp, ShowSeparateText);
}

INT_PTR CALLBACK ModifyPageNumDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        ABM_WND *a = reinterpret_cast<ABM_WND *>(lp);
        CenterWindow(dlg);
        BeginModal();
        // Starts at the present size; the limit 998 is shown as "1000 ページ".
        s_choice = PageChoice{a, LastPage(a), 998};
        ShowPageCount(dlg, s_choice);
        return TRUE;
    }
    return PageChoiceDlg(dlg, msg, wp, ShowPageCount);
}

int ModifyPageNumCmdProc(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    const bool openedHere = !abm_w->hWnd;
    if (openedHere && OpenAlbumWindow(owner, abm_w, 0) != 1) return 0;
    // Every way out after the album is open passes through here, so a window opened only for this
    // command is closed again and one the user had open stays.
    auto done = [&](int r) {
        if (openedHere && abm_w->hWnd) DestroyWindow(abm_w->hWnd);
        return r;
    };
    if (DialogBoxParamW(g.hInst, L"MODIFYPAGENUMDIALOG", owner, ModifyPageNumDlgProc, reinterpret_cast<LPARAM>(abm_w)) != IDOK)
        return done(0);
    const int chosen = g_nAbmDlgResult, current = LastPage(abm_w);
    if (chosen < current) {
        if (!GuardDeletedImagesAlbum(owner, abm_w)) return done(0);
        // Searching from the end finds the last frame of the chosen spread, and all frames up to
        // it are kept. With four frames to a spread and page 2 chosen, k is 7 and 8 frames remain.
        for (int k = abm_w->nNum - 1; k >= 0; --k)
            if (GetFramePage(abm_w, k) == chosen) return done(SetAbmFrameCount(owner, abm_w, k + 1, 1));
        return done(0);
    }
    if (chosen > current) {
        const int perSpread = LoadPageConfig(abm_w, nullptr, nullptr);
        // Pages go up by 2 per spread: from page 2 to page 6 with four frames to a spread adds (6
        // - 2) / 2 * 4 = 8 frames.
        return done(SetAbmFrameCount(owner, abm_w, abm_w->nNum + (chosen - current) / 2 * perSpread, 1));
    }
    return done(0);
}

int SeparateAlbumCmdProc(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    if (BoxWebShelf() && BoxDownloadFolder(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    // The dialog reads the last page from the frames, so they must be loaded before it opens.
    if (!abm_w->lpFrame && !LoadAlbumProfile(abm_w, 1, 1, 0)) return 0;
    if (DialogBoxParamW(g.hInst, L"SEPARATEALBUMDIALOG", owner, SeparateAlbumDlgProc, reinterpret_cast<LPARAM>(abm_w)) != IDOK) {
        FreeLoadedFrames(abm_w);
        return 1;
    }
    const int page = g_nAbmDlgResult;
    int last = -1;
    for (int k = abm_w->nNum - 1; k >= 0 && last < 0; --k)
        if (GetFramePage(abm_w, k) == page) last = k;
    // The split needs a frame on the chosen page and at least one frame after it, which becomes
    // the first of the new album.
    if (last < 0 || last + 1 >= abm_w->nNum) {
        FreeLoadedFrames(abm_w);
        return 0;
    }
    wchar_t name[130];
    lstrcpynW(name, abm_w->szName, 128);
    // The copy holds at most 127 characters, so the mark is added only to a shorter name.
    if (wcslen(name) < 127) wcscat(name, L"@");
    // SeparateAlbum inserts an entry into the album array, so the album is found again by index.
    // The new one goes in behind it, which leaves this index valid.
    const int a = IndexOf(abm_w);
    if (!SeparateAlbum(owner, abm_w, last + 1, name)) {
        if (a >= 0) FreeLoadedFrames(AlbumAt(a));
        return 0;
    }
    if (a >= 0) FreeLoadedFrames(AlbumAt(a));
    if (BoxWebShelf() && BoxUploadFolder(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    return 1;
}

int CombineAlbumCmdProc(HWND owner, ABM_WND *abm_w)
{
    const int self = IndexOf(abm_w);
    if (self < 0) return 0;
    if (!ShowQuestionDN3(owner,
                         L"アルバムに他のアルバムを足し合わせた場合、アルバムのレイアウトは\r\n足し合わせ元のアルバムのレイアウトに統一されます。\r\n足し合わせてよろしいですか?",
                         nullptr, 0))
        return 0;
    const wchar_t kLocked[] = L"鍵のかかっているアルバムを足し合わせることはできません。";
    // A password bars an album only while it has no window; the same test is made below for the
    // album to be added.
    if (ExistAbmPassword(abm_w) && !abm_w->hWnd) {
        ShowErrorMessage3(owner, kLocked, nullptr, 0);
        return 0;
    }
    if (DialogBoxParamW(g.hInst, L"COMBINEALBUMDIALOG", owner, CombineAlbumDlgProc, reinterpret_cast<LPARAM>(abm_w)) != IDOK)
        return 1;
    const int other = g_nAbmDlgResult;
    if (other < 0 || other >= g.nAbm) return 0;
    if (BoxWebShelf() && BoxDownloadFolder(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    ABM_WND *o = AlbumAt(other);
    if (ExistAbmPassword(o) && !o->hWnd) {
        ShowErrorMessage3(owner, kLocked, nullptr, 0);
        return 0;
    }
    // CombineAlbums does not test the added album for a password or a linked folder, so these
    // refusals must come before the call.
    if (CheckAbmLinkFolder(o)) {
        ShowErrorMessage3(owner, L"リンクフォルダが設定されているアルバムを足し合わせることはできません。", nullptr, 0);
        return 0;
    }
    if (o->nAbmKind != 0) {
        ShowErrorMessage3(owner, L"Velmoraを足し合わせることはできません。", nullptr, 0);
        return 0;
    }
    if (!CombineAlbums(owner, IndexOf(abm_w), other, 1)) return 0;
    if (BoxWebShelf() && BoxUploadFolder(g.szInstallDir, g.bks.szDataDir) < 0) {
        ReturnToBksSelection(owner);
        return 0;
    }
    return 1;
}
