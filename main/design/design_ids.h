// Control identifiers of the design dialogs (design.rc and the dialog procedures).
#pragma once

// "BOOKCVRLISTDLG"
#define IDC_BKCVR_LIST_AREA 10264
#define IDC_BKCVR_DELETE 10267
// "SETCVRNAMEDIALOG"
#define IDC_CVRNAME_EDIT 13381
// "BOOKMARKTEXTDIALOG"
#define IDC_BOOKMARK_TEXT 13150
