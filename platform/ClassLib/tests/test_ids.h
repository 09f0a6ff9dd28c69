// Resource ids of the class library's test dialogs.
#pragma once
#define IDD_FORM 100
#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_FLAG 1003
#define IDC_RUN 1004
#define IDC_LIST 1005
#define IDC_TREE 1006
#define IDC_VIEW 1007
#define IDC_PROGRESS 1008
#define IDC_COMBO 1009
#define IDD_PAGE1 201
#define IDD_PAGE2 202
#define IDD_PAGE3 203
#define IDC_PAGE_EDIT 2001
#define IDC_PAGE_CHECK 2002
