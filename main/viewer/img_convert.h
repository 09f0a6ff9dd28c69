// Converting the picture files of album frames into another format in place: new extension,
// the old file replaced only once the new one is complete; file times, key-file state, shooting
// data and photo information, the frame record, its thumbnail and the links between photos and
// reference drawings follow.
#pragma once
#include <windows.h>

struct ABM_WND;

// Targets: 10 JPEG, 2 GIF, 75 PNG, 6 BMP, 164 JPEG 2000, and 8192 "any JPEG" (a JPEG counts as
// converted already).
constexpr int CONVERT_ANY_JPEG = 8192;

// Ask mode 2 asks the JPEG quality in the quality dialog and remembers it for the batch, 1 uses
// the remembered one; bBatch picks the dialog's explanation for a batch; nQuality -1: the
// remembered or the program's setting. 1 converted or skipped, 0 failed or cancelled.
int ConvertFrameImage(HWND owner, ABM_WND *abm_w, int nFrame, int nTarget, int bRecompress, int nAskMode, int bBatch,
                      int nQuality);
// A photo whose shooting data or photo information the target format cannot hold is not
// converted: 1, after the notice saying so, for such a frame; 0 when the conversion may go on.
int RefuseShootingDataLoss(HWND owner, ABM_WND *abm_w, int nFrame, int nTarget);
// (ConvertAllFrameImages: main/viewer/viewer_commands.h.)
INT_PTR CALLBACK QueryConvertJpegDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
