// Command 20950: the photo ledgers of several albums printed one after the other, each through
// the ordinary ledger printing with its own print dialog, the user confirming each next album.
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_open.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include <cwchar>

namespace {

// The albums printed: the focused one and the multi-selection when there is one (or the BOX
// expansion added albums), else every album; never the deleted-images album.
bool Takes(int i, bool selection)
{
    ABM_WND *a = ShelfAlbum(i);
    if (!a || IsDeletedImageAlbum(a)) return false;
    return !selection || i == g.bks.nFocusAbm || IsAlbumSelected(i);
}

} // namespace

int PrintLedgerContinuously(HWND hwnd)
{
    int *added = nullptr, nAdded = 0;
    SelectAlbumsInBoxes(1, &added, &nAdded);
    FreePtr(&added);  // the albums of the BOXes stay selected after the command
    const bool selection = nAdded > 0 || g_shelf.nAbmSelect > 0;
    // The total counts only what the loop prints, so that the last album ends with its message.
    int total = 0;
    for (int i = 0; i < g.nAbm; ++i) total += Takes(i, selection) ? 1 : 0;
    wchar_t text[160];
    if (!total) {
        ShowInformation3(hwnd, L"本棚に印刷対象のアルバムが存在しません。", nullptr, 0);
        return 0;
    }
    _snwprintf(text, 159, selection ? L"選択した%d冊のアルバムを連続印刷します。" : L"本棚の全アルバム（%d冊）を連続印刷します。",
               total);
    text[159] = 0;
    if (!ConfirmOperation3(hwnd, text, nullptr, 0)) return 0;
    int printed = 0;
    for (int i = 0; i < g.nAbm; ++i) {
        if (!Takes(i, selection)) continue;
        ABM_WND *a = ShelfAlbum(i);
        ++printed;
        if (!GuardSharedAlbum(hwnd, a)) return 0;
        if (ExistAbmPassword(a) && !a->hWnd && !QueryAbmPassword(hwnd, a)) {
            ReleaseSharedAlbum(hwnd, a);
            return 0;
        }
        if (!BoxAlbumIn(hwnd, i)) return 0;
        PrintPhotoLedgerCmdProc(hwnd, a);
        if (!ReleaseSharedAlbum(hwnd, a)) return 0;
        if (printed == total) {
            _snwprintf(text, 159, L"%d冊の印刷処理が終了しました。\n", total);
            text[159] = 0;
            ShowInformation3(hwnd, text, nullptr, 0);
            return 1;
        }
        _snwprintf(text, 159, L"連続印刷中（%d／%d冊）の処理を終了しました。\n", printed, total);
        text[159] = 0;
        if (!ConfirmOperation3(hwnd, text, L"次のアルバムを印刷します。", 0)) return 1;
    }
    return 1;
}
