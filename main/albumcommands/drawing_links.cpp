// Reference drawings drawn in a spreadsheet workbook beside the drawing frame.
#include "main/albumcommands/drawing_links.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"

int IsExecDrawPr(ABM_WND *a, int n)
{
    wchar_t picture[MAX_PATH], link[MAX_PATH];
    if (!IsFrameSankouzu(a, n) || !GetFrameFilePath(a, n, picture) || IsKeyFile(picture)) return 0;
    if (GetFrameDrawLinkPath(a, n, link) && !_wcsicmp(GetFileExtension(link), L"XLS") && g.bExcel == 1) {
        WriteDebugTrace(L"IsExecDrawPr", L"out. you can exec excel.");
        return 1;
    }
    WriteDebugTrace(L"IsExecDrawPr", L"out. you can not exec draw program.");
    return 0;
}
