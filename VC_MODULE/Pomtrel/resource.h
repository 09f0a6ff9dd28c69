// Resource ids of the environment check.
#pragma once
#define IDR_MAINFRAME 128
#define IDD_POMTREL_DIALOG 102
#define IDC_SAVE_REPORT 1000
#define IDC_REPORT 1001
