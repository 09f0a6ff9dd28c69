#include "main/entry/bks_selection.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/entry/bookshelf_change.h"
#include "main/viewer/image_windows.h"

namespace {
HWND MainWindow() { return g_tvFrame.hwndFrame ? g_tvFrame.hwndFrame : g.hwndMain; }
int g_nReturns = 0;
}

int BksSelectionReturns() { return g_nReturns; }

void ReturnToBksSelection(HWND owner)
{
    ++g_nReturns;
    // The hierarchy tools close with the bookshelf they work on.
    if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    DestroyAllImageWindows();
    CloseAllAlbumWindows();
    if (HWND main = MainWindow()) ShowWindow(main, SW_HIDE);
    // -2: the user chose to end the program, and the main window was told to close.
    if (SelectBookshelfCmdProc(owner, 0) != -2)
        if (HWND main = MainWindow(); main && IsWindow(main)) ShowWindow(main, SW_SHOW);
}
