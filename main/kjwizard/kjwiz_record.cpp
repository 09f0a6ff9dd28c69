// The construction record of the wizard.
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "shared/caldrix/records_util.h"
#include <cstring>

DELIVERY_BASIC_INF KjWizBasicInf;
ZEDIR_INF KjWizZedirInf;
ZEDIR_INF_EX KjWizZedirInfEx;
wchar_t szKjWizNameCopy[512];
wchar_t szKojiGuid[40];
int bKjWizPhotoSort;
int nKjWizPrevIssuer = -1;

void ClearKojiRecord()
{
    memset(&KjWizBasicInf, 0, sizeof KjWizBasicInf);
    memset(&KjWizZedirInf, 0, sizeof KjWizZedirInf);
    memset(&KjWizZedirInfEx, 0, sizeof KjWizZedirInfEx);
    szKjWizNameCopy[0] = 0;
    KMInitKojiInfo();
}

int LoadKojiRecord(const wchar_t *pszXmlPath, int nPlanFlag)
{
    ClearKojiRecord();
    if (!pszXmlPath || GetFileAttributesW(pszXmlPath) == INVALID_FILE_ATTRIBUTES) return 0;
    if (!KXZedirInfGet(pszXmlPath, &KjWizZedirInf, &KjWizZedirInfEx, nPlanFlag)) return 0;
    wcsncpy(szKjWizNameCopy, KjWizZedirInf.工事名称, 511);
    return 1;
}

int KjWizJapaneseInput() { return bKjWizJapanese; }
void SetKjWizJapaneseInput(int bOn) { bKjWizJapanese = bOn ? 1 : 0; }
