// The wizard for a stored bookshelf.
#include "main/kjwizard/kjwiz_bks.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

int RunKjWizForBookshelf(HWND owner, int nBks)
{
    // A state block that is already there is used again; the early exits below free it, so no
    // half-prepared state remains.
    if (!lpKjWiz) lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
    if (!lpKjWiz) return 0;
    bKjWizEditBks = 1;
    nKjWizBks = nBks;
    bKjWizNoCancel = 0;
    GetBksDataMngDir(nBks, szKjWizBksDir);
    _snwprintf(szKjWizBksProf, MAX_PATH, L"%ls\\BKSPROF.DAT", szKjWizBksDir);
    szKjWizBksProf[MAX_PATH - 1] = 0;
    KMInitKojiInfo();
    ClearKojiRecord();
    wchar_t dataDir[MAX_PATH] = L"";
    // A missing entry reads as "null" and is treated like an empty one: the folder stays the
    // bookshelf's own. The redirection has to come before KCheckStandard and the path of
    // VURUD.xml, which both use the final folder.
    GetPrivateProfileStringW(L"common", L"datadir", L"null", dataDir, MAX_PATH, szKjWizBksProf);
    if (wcscmp(dataDir, L"null") != 0 && dataDir[0]) wcsncpy(szKjWizBksDir, dataDir, MAX_PATH - 1);
    nKjWizPlanFlag = KCheckStandard(szKjWizBksDir);
    if (nKjWizPlanFlag == 0) {
        nKjWizPlanFlag = AskBookshelfPlanFlag(owner, g.bks.nActive);
        if (!nKjWizPlanFlag) {
            FreePtr(&lpKjWiz);
            return 0;
        }
        g.bks.nPlanFlag = nKjWizPlanFlag;
    }
    lpKjWiz->nPlanFlag = nKjWizPlanFlag;
    wchar_t xml[MAX_PATH];
    _snwprintf(xml, MAX_PATH, L"%ls\\VURUD.xml", szKjWizBksDir);
    xml[MAX_PATH - 1] = 0;
    // Taken before the record is loaded, so that the fallback below is the value from before the
    // load.
    int japanese = bKjWizJapanese;
    if (!LoadStoredKojiRecord(owner, xml, nKjWizPlanFlag)) {
        FreePtr(&lpKjWiz);
        return 0;
    }
    // A file without the item keeps the flag as it was.
    wchar_t flag[8] = L"";
    // Just the first character counts: "1" switches the flag on, any other text switches it off.
    bKjWizJapanese = KXZedirInfGetDate(xml, flag, L"日本語入力") ? flag[0] == L'1' : japanese;
    return RunKjWiz(owner);
}
