// "FRAMEPOSDIALOG": the position and size of the album's focus frame and of its memo, in
// thousandths of the spread. The creation parameter is the album; 1 OK (the frame changed),
// 0 cancel.
#pragma once
#include <windows.h>

INT_PTR CALLBACK FramePosDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// A typed value of field k (0-3 the frame's left, top, right, bottom, 4-7 the memo's) corrected
// against `other`, the opposite edge for left and top, the near edge for right and bottom.
int CorrectFramePosValue(int k, int v, int other);
