// The project list "WORKLISTDIALOG": one row per bookshelf folder with the main items of its
// construction information; choosing, adding, copying, deleting and reordering bookshelves.
#pragma once
#include <windows.h>

enum : int {
    IDC_WORKLIST_LIST = 14800,
    IDC_WORKLIST_DELETE = 14802,
    IDC_WORKLIST_EDIT = 14803,
    IDC_WORKLIST_SHOW = 14804,
    IDC_WORKLIST_END = 14806,
    IDC_WORKLIST_DOWN = 14808,
    IDC_WORKLIST_UP = 14809,
    IDC_WORKLIST_ADD = 14810,
    // IDD_ADD_WORKLIST
    IDC_ADDWORK_NEW = 14801,
    IDC_ADDWORK_COPY = 14807,
    IDC_ADDWORK_OK = 32761,
    IDC_ADDWORK_CANCEL = 32766,
    ADDWORK_RESULT_NEW = 14811,
    ADDWORK_RESULT_COPY = 14812,
};

constexpr int WORKLIST_COLUMNS = 9;

// Row states, the index of the row's small image.
enum : int {
    WORKROW_LOCAL = 0,
    WORKROW_LOCAL_MISSING = 1,
    WORKROW_NETWORK = 2,
    WORKROW_NETWORK_MISSING = 3,
    WORKROW_BROWSING = 4,
    WORKROW_OWN_FOLDER = 5,
};

// What the dialog keeps while it is open (DWLP_USER of the dialog).
struct WORKLIST_STATE {
    int *pResult;     // the chosen bookshelf, or -1 for "end the program"
    int nSortColumn;  // -1 after an insertion broke a descending order
    int nPreselect;   // the bookshelf whose row is selected when the list settles
    int nPlanFlag;    // plan flag of the open bookshelf, or the last one asked for
};

WORKLIST_STATE *GetWorkListState(HWND hdlg);
// The sort direction of a column: 1 ascending, 2 descending, 0 not yet set.
int GetWorkListSortDirection(int column);

// Dialog and rows.
INT_PTR CALLBACK WorkListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
void InitWorkListDialog(HWND hdlg);
void SetupWorkListColumns(HWND list);
void FillWorkList(HWND hdlg);
void AddWorkListRow(HWND list, int nBks);
void RefreshWorkListRow(HWND list, int row, int nBks);
void SetWorkListRowFromZedirXml(HWND list, const wchar_t *xmlPath, int bInsert, int row, int nBks, int state);
void UpdateWorkListButtons(HWND hdlg);
// Restores the minimised list 800 ms after the registration wizard, with its buttons and
// columns 7 and 8; with a row, the list is first enabled and the row selected and focused.
void RestoreWorkListLater(HWND hdlg, int row = -1);
void UpdateWorkListMoveButtons(HWND hdlg);
void SwapBookshelfWithNeighbour(HWND hdlg, int bTowardsNext, int bDownwards);
int CALLBACK CompareWorkListRows(LPARAM a, LPARAM b, LPARAM hdlg);
void SortWorkList(HWND hdlg, int column);
void EnsureSelectedVisible(HWND list);
int GetWorkListRowBks(HWND list, int row);
int FindWorkListRow(HWND list, int nBks);
int GetSelectedWorkListRow(HWND list);
void SelectWorkListRow(HWND list, int row);
int InsertWorkListRow(HWND list, int row, int subItem, const wchar_t *text, int state);
// Rows of bookshelves above nDeleted and below nUpTo take the number below their own.
void LowerWorkListNumbers(HWND list, int nDeleted, int nUpTo = 0x7fffffff);
void SizeWorkListColumns(HWND list, const int *columns, int count);
// The number, year, date, guideline and data-folder columns sized to their heading and cells.
void SizeWorkListToContent(HWND list);
// 0 missing, 1 a folder, 2 a file.
int FindPathType(const wchar_t *path);

// The grey copies of the row icons.
void BuildColourRamp(COLORREF *ramp, COLORREF at255, COLORREF at0);
HBITMAP MakeGreyBitmap(HBITMAP bitmap, int strength, HDC dc);

// Adding and deleting bookshelves.
INT_PTR CALLBACK AddWorkListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
BOOL AddNewBookshelfWithWizard(HWND hdlg);
BOOL CopyProjectAsNewBookshelf(HWND hdlg);
void DeleteBookshelfFromList(HWND hdlg);
// Renames the bookshelf folders oldPrefix+i (the prefix alone for 0) to newPrefix+i from
// `first` upward while they exist. FALSE at the first failed rename when bStop is set; without
// it the walk goes on past a folder that stayed and FALSE tells that one did.
BOOL RenameBookshelfRange(int first, const wchar_t *oldPrefix, const wchar_t *newPrefix, int bStop);
int CountSubfolders(const wchar_t *folder);
// Moves the bookshelf folders above the deleted number n one number down while they exist;
// the number whose folder could not be moved (the folders from there on keep their numbers
// until the next start closes the gap), 0 when all moved.
int CloseBookshelfGap(int n);
// Throws away the last bookshelf folder (the temporary browsing bookshelf).
void DeleteLastBookshelf();

// Opening checks and construction-information editing.
int CheckBookshelfToShow(HWND hdlg);
void EditProjectInfo(HWND hdlg);
BOOL AskBasisPlan(HWND owner, int nBks);

// Shared by the parts of the dialog: the bookshelf folder of n under the data-management
// root (prefix "data"), and the [COMMON] DataDir of that folder's profile.
void GetWorkListBksFolder(int n, const wchar_t *prefix, wchar_t *out);
void ReadWorkListDataDir(int n, wchar_t *dataDir);
// The album data folder of bookshelf n: DataDir when set, else the bookshelf folder.
void GetWorkListDataFolder(int n, wchar_t *out);
// "工事を選択して下さい" and the other boxes captioned "工事一覧".
int WorkListMessage(HWND owner, const wchar_t *text, UINT type);
// The 工事名称 column of the row.
void GetWorkListRowName(HWND list, int row, wchar_t *out, int chars);
