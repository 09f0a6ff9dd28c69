// Temporary bodies of the bookshelf's outputs and tools (PENDING.md).
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/startup/message_boxes.h"

// No spreadsheet or word-processor program is reached yet.
int RunOfficeOutputCmdProc(HWND hwnd, int)
{
    ShowMessageBox(hwnd, L"EXCELまたはWORDがインストールされていないため、この操作を行うことはできません。", L"警告",
                   MB_ICONWARNING);
    return 0;
}
