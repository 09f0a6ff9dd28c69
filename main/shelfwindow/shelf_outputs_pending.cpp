// Temporary bodies of the bookshelf's outputs and tools (PENDING.md).
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/startup/message_boxes.h"
#include "main/startup/not_ready.h"

// No spreadsheet or word-processor program is reached yet.
int RunOfficeOutputCmdProc(HWND hwnd, int)
{
    ShowMessageBox(hwnd, L"EXCELまたはWORDがインストールされていないため、この操作を行うことはできません。", L"警告",
                   MB_ICONWARNING);
    return 0;
}
int PrintLedgerContinuously(HWND hwnd) { return ShowNotReady(hwnd); }
int SearchEditedImagesCmdProc(HWND hwnd, ABM_WND *, int) { return ShowNotReady(hwnd); }
int KinsokuRuleCmdProc(HWND hwnd) { return ShowNotReady(hwnd); }
int SelectDeliveryStandardCmdProc(HWND hwnd) { return ShowNotReady(hwnd); }
