// Page switch of the construction registration wizard and its page table.
#pragma once
#include <windows.h>

typedef int (*KJWIZ_BUILDER)(int nPlanFlag);

struct KJWIZ_PAGE {
    int nPageId;
    KJWIZ_BUILDER pfnBuild;  // null: the page is not built in this program yet
    UINT uTitle, uSubTitle;  // 0: the builder sets them, or none
    const wchar_t *pszPicture;
    void (*pfnDestroy)();    // slot pages: their destroyer
    void (*pfnShow)(int);    // pages built hidden: shows them (SW_SHOW) once the builder is done
};

const KJWIZ_PAGE *FindKjWizPage(int nPageId);
int ShowKjWizPage(int nPageId);
// Sets the title and subtitle of a plan flag's input pages.
int SetWizPageTitle(int nPageId, int nPlanFlag);
int SetWizGuideText(const wchar_t *pszText);
// Creates the guide box when it is missing.
HWND EnsureWizGuideBox();
HFONT KjWizCommonFont();
// Next and Back of the frame.
void KjWizNext();
void KjWizBack();
// The explanation of an INI key in "zedirInfo.ini" of the program folder (empty when missing).
void GetZedirInfoText(const wchar_t *pszSection, const wchar_t *pszKey, wchar_t *pszOut, int cch);

// Choice pages.
int CreateStandardSelectPage(int);
int CreateMlitDesignEditionPage(int);
int CreateMlitWorksEditionPage(int);
int CreateMaffDesignEditionPage(int);
int CreateMaffWorksEditionPage(int);
int CreateNexcoEditionPage(int);
void DestroyStandardSelectPage();
void DestroyMlitDesignEditionPage();
void DestroyMlitWorksEditionPage();
void DestroyMaffDesignEditionPage();
void DestroyMaffWorksEditionPage();
void DestroyNexcoEditionPage();
// A click on a tile of page 101 (client coordinates); 1 when it hit a visible tile.
int KjWizTileClick(int x, int y);
// The mark of an input field under a plan flag, from the record being entered: none, an empty
// field the edition requires (light red), or one it requires under conditions (light yellow).
enum { KJWIZ_MARK_NONE, KJWIZ_MARK_REQUIRED, KJWIZ_MARK_CONDITIONAL };
int KjWizFieldMark(int nId, int nPlanFlag);
// The colours of an edit field, combo box or list of the page (its background set into dc).
HBRUSH KjWizFieldColour(HWND hFrame, HWND hCtrl, HDC dc);
// EnumChildWindows callback: the child goes into the first free (0) slot of the frame's combo
// edit fields; FALSE, ending the enumeration, when no slot is free.
BOOL CALLBACK CollectWizChildWindow(HWND hChild, LPARAM lParam);
// The visible tile under a point (client coordinates); null over none.
const struct KJWIZ_TILE *KjWizTileAt(int x, int y);
// The plan flag and next page Next gives a tile kind (0 when the kind has no tile).
int KjWizKindPlan(int nKind, int *pnNextPage);
// A click on an edition radio button of the page on show.
void KjWizEditionClick(int nCtrlId);

// Input pages.
int CreateWorksBasicPage(int);
int CreateWorksContentPage(int);
int CreateWorksLocationPage(int);
int CreateWorksPartiesPage(int);
int CreateDesignBasicPage(int);
int CreateDesignContentPage(int);
int CreateDesignLocationPage(int);
int CreateDesignPartiesPage(int);
int CreateNexcoWorksBasicPage(int);
int CreateNexcoWorksContentPage(int);
int CreateNexcoWorksPartiesPage(int);
int CreateMetroEditionPage(int);
int CreateMetroWorksBasicPage(int);
int CreateMetroWorksContentPage(int);
int CreateMetroWorksLocationPage(int);
int CreateMetroWorksPartiesPage(int);
int CreateMetroDesignBasicPage(int);
// Pages of the older editions.
int CreateOldDesignBasicPage(int);
int CreateOldDesignFieldsPage(int);
int CreateOldDesignLocationPage(int);
int CreateMechDesignBasicPage(int);
int CreateMechDesignContentPage(int);
int CreateMechDesignLocationPage(int);
int CreateMechDesignPartiesPage(int);
int CreateOldWorksBasicPage(int);
int CreateOldWorksContentPage(int);
// The content field 316 of page 161: Tab goes on to the chosen location button, Shift+Tab back
// to the end date.
LRESULT CALLBACK LocationTabSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
int CreateOldWorksPartiesPage(int);
// The older works editions' orderer and contractor page built as page nPage.
int BuildOldWorksPartiesPage(int nPage, int nPlanFlag);
int CreateMechWorksBasicPage(int);
int CreateMechWorksContentPage(int);
int CreateMechWorksLocationPage(int);
int CreateMechWorksPartiesPage(int);
int CreatePhotoStdWorksPage(int);
int CreateMaffPhotoWorksPage(int);
// Pages 140 and 190 (slot page hSimpleWorks).
int CreateSimpleWorksPage(int);
void DestroySimpleWorksPage();
void EnableSimpleWorksCtrls();
int CreateMetroDesignContentPage(int);
int CreateMetroDesignLocationPage(int);
int CreateMetroDesignPartiesPage(int);
// Page 191's lists 505 and 506 changed: the work kinds and the plan flag follow.
void KjWizMetroListChange(int nCtrlId);
// The first of nCount work-kind rows whose plan flag is nKey, or -1.
int FindPlanFlagEntry(int nKey, const void *pRows, int nCount);
// Pages of a new bookshelf.
int CreateFolderSelectPage(int);
// Shows or hides each control of the folder page that exists (a ShowWindow command).
void ShowFolderSelectPage(int nCmdShow);
void DestroyFolderSelectPage();
int SelectNewBksDataFolder(HWND frame);
int CreatePhotoSortInfoPage(int);
void DestroyPhotoSortInfoPage();
int CreateFinishPage(int);
void DestroyFinishPageCtrls();
// The chain of input pages a page belongs to: the pages before and after it (0: none).
int KjWizChainNext(int nPageId);
int KjWizChainPrev(int nPageId);
// The last input page of a plan flag's chain (0: none).
int KjWizLastPage(int nPlanFlag);
