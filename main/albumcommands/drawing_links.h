// Reference drawings drawn in a spreadsheet workbook beside the drawing frame.
#pragma once
#include <windows.h>

struct ABM_WND;

// 1 when frame n is a reference drawing (its picture no key file) whose drawing link is a
// workbook ("XLS") and the spreadsheet program is installed, so the workbook can be opened.
int IsExecDrawPr(ABM_WND *abm_w, int nFrame);
