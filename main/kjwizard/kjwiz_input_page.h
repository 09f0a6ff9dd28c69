// Building the wizard's input pages from row tables, and the page control lists.
#pragma once
#include <windows.h>
#include "main/kjwizard/kjwiz_validate.h"

enum KJWIZ_ROW_KIND {
    ROW_LABEL,    // static text, the next label id
    ROW_EDIT,     // text field
    ROW_GROUP,    // text field that starts a group
    ROW_NUMBER,   // number field (ES_NUMBER)
    ROW_YEAR,     // number field of the order year
    ROW_MULTI,    // multi-line field
    ROW_HISTORY,  // history combo over a "Profile.dat" section
    ROW_FIXED,    // drop-down list
    ROW_DATE,     // date picker
    ROW_LIST,     // list view
    ROW_BUTTON,   // push button
    ROW_CHECK,    // check box
    ROW_RADIO,    // radio button (ROWF_FIRST: the first of its group)
    ROW_GUIDE,    // the guide box when missing
    ROW_GUIDE_ALWAYS,
};

enum KJWIZ_ROW_FLAGS {
    ROWF_NUMERIC = 1,    // digits-only filter
    ROWF_UPPER = 2,      // upper-case combo
    ROWF_HIDE = 4,       // created, then hidden
    ROWF_FIRST = 8,      // first control of a group
    ROWF_OPTIONAL = 16,  // a control that cannot be created is left out and the page goes on
};

// One row of a page table. A row with a plan-flag list exists only for those plan flags
// (a leading '!' : for all others).
struct KJWIZ_ROW {
    int nId;  // 0 for labels: the next label id
    int nKind;
    const wchar_t *pszText;  // label text, combo section, fixed-list items ("a|b|c")
    int x, y, w, h;
    int nLimit;
    int nFlags;
    PlanSet plans;  // empty: every plan flag
    wchar_t *(*pfnValue)();  // record field shown
    int nShift;              // index of the y shift the builder passes (0: none)
};

struct KJWIZ_PAGE_CTRLS {
    int nPageId;
    const int *pIds;
    int nCount;
};

// The control list of a page (null when the page has none).
const KJWIZ_PAGE_CTRLS *GetWizPageCtrls(int nPageId);
int GetWizPageCtrlCount(int nPageId);
void EnableWizPageCtrls(HWND hwnd, const int *pIds, int nCount, int nPageId);
void DestroyWizPageCtrls(HWND hwnd, const int *pIds, int nCount);
// Destroys the controls of a page by its control list.
void DestroyWizPageById(int nPageId);

// Creates the rows that apply to the plan flag, each y moved by pShifts[its shift index];
// 1 when every control exists.
int BuildWizRows(const KJWIZ_ROW *pRows, int nRows, int nPlanFlag, const int *pShifts = nullptr);
// The record field of a row.
#define WIZ_FIELD(expr) ([]() -> wchar_t * { return expr; })
// The end of every input page: enabling and the first focus.
void FinishWizPage(int nPageId, int nFocusId);
// A whole row-table page: its title, its rows, pfnAfter (may be null) and FinishWizPage; 1 when
// every control exists.
int BuildWizPage(int nPageId, const KJWIZ_ROW *pRows, int nRows, int nPlanFlag, int nFocusId,
                 void (*pfnAfter)(int nPlanFlag) = nullptr, const int *pShifts = nullptr);
bool WizRowApplies(const KJWIZ_ROW &r, int nPlanFlag);

// Date pickers 314/315 and the record dates.
void SetWizStartDate();
void SetWizEndDate();
// Whether a date picker still shows its own date in place of a stored date that is no day of
// the calendar, untouched by the user: the record keeps the stored date then.
bool WizDateKeepsStored(HWND hPicker);
// Whether a fixed list still shows the edition's default in place of a stored value it does
// not offer, untouched by the user: the record keeps the stored value then.
bool WizListKeepsStored(HWND hCombo);
// The user changed the control (a picker's date, a list's choice): what it shows is taken.
void NoteWizUserChange(HWND hCtrl);
// The record's 発注年度 becomes the fiscal year of today's local date.
void SetDefaultFiscalYear();
// The fiscal year (April to March) a date lies in.
int WizFiscalYearOf(const SYSTEMTIME &date);
// Selects "00", "01" or "02" in the geodetic list 362 from the record: "02" exists only for the
// plan flags of pszJgd2011 (null: none), where an empty value selects it. A stored value the
// list does not offer shows the default and is kept until the user picks an item.
void SelectWizGeodetic(int nPlanFlag, PlanSet jgd2011);
// The location kind of the record checked among 350..352, and its four values in 318..321 with
// their lengths: stations 4, 3, 4, 3; distance posts 3 each (4, 3, 4, 3 in the expressway
// editions); boundary coordinates 8 each.
void ShowWizLocationFields(int nPageId, int nPlanFlag);
// Selects the record's main kind in list 338; a stored one the list does not offer is added to
// it and selected, so that it is kept. An empty one selects the first entry, and with
// bStoreFirst the record then holds "1".
void SelectWizMainKind(bool bStoreFirst);
// The digits-only filter of a control (330 and 336: their combo's edit).
void SubclassNumericEdit(int nCtrlId);
// The spare text and its "YOBI" entries joined.
void SetWizYobiText(HWND hwnd, int nCtrlId, const wchar_t *pszFallback);
bool JoinWizYobiEntries(std::wstring &out);
// Puts a value at the top of a "Profile.dat" history section.
void PushInputHistory(const wchar_t *pszIni, const wchar_t *pszSection, const wchar_t *pszValue);
// The program profile the histories live in.
const wchar_t *KjWizProfilePath();
