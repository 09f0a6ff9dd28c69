// The book-cover command.
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/design/bookmarks.h"
#include "main/design/cover_editor.h"
#include "main/design/design_packs.h"
#include "main/design/packed_cover.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/bks_password.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <string>

int EditBookCoverCmdProc(HWND hwnd, ABM_WND *abm_w)
{
    const int n = g.bks.nFocusAbm;
    // A failed Box step has closed the bookshelf already (back to the bookshelf choice).
    if (!BoxAlbumIn(hwnd, n)) return 0;
    RunBookCoverEditor(hwnd, abm_w, 3);
    return BoxAlbumOut(hwnd, n) ? 1 : 0;
}
