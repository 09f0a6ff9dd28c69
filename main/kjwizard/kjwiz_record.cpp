// The construction record of the wizard.
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "shared/caldrix/records_util.h"
#include <cstring>
#include <string>

DELIVERY_BASIC_INF KjWizBasicInf;
ZEDIR_INF KjWizZedirInf;
ZEDIR_INF_EX KjWizZedirInfEx;
wchar_t szKjWizNameCopy[512];
wchar_t szKojiGuid[40];
int bKjWizPhotoSort;
int nKjWizPrevIssuer = -1;

void ClearKojiRecord()
{
    memset(&KjWizZedirInf, 0, sizeof KjWizZedirInf);
    memset(&KjWizZedirInfEx, 0, sizeof KjWizZedirInfEx);
    szKjWizNameCopy[0] = 0;  // the copy of the record's name goes with it
}

int LoadKojiRecord(const wchar_t *pszXmlPath, int nPlanFlag)
{
    // The reader puts the repeated groups of the file into an emptied entry history.
    KMInitKojiInfo();
    ClearKojiRecord();
    if (!pszXmlPath || GetFileAttributesW(pszXmlPath) == INVALID_FILE_ATTRIBUTES) return 0;
    if (!KXZedirInfGet(pszXmlPath, &KjWizZedirInf, &KjWizZedirInfEx, nPlanFlag)) return 0;
    wcsncpy(szKjWizNameCopy, KjWizZedirInf.工事名称, 511);
    return 1;
}

int LoadStoredKojiRecord(HWND owner, const wchar_t *pszXmlPath, int nPlanFlag)
{
    if (LoadKojiRecord(pszXmlPath, nPlanFlag) || !pszXmlPath ||
        GetFileAttributesW(pszXmlPath) == INVALID_FILE_ATTRIBUTES)
        return 1;
    const std::wstring path = pszXmlPath;
    std::wstring bad = path + L".bad";
    for (int n = 2; GetFileAttributesW(bad.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
        bad = path + L".bad" + std::to_wstring(n);
    if (!CopyFileW(path.c_str(), bad.c_str(), TRUE)) {
        WizReject(owner, L"工事情報のファイル「%ls」を読み込めませんでした。\n"
                         L"元のファイルを残せないため、工事情報の登録を中止します。",
                  path.c_str());
        return 0;
    }
    WizReject(owner, L"工事情報のファイル「%ls」を読み込めませんでした。\n"
                     L"工事情報を登録し直してください。元のファイルは「%ls」として残します。",
              path.c_str(), bad.c_str());
    return 1;
}

int KjWizJapaneseInput() { return bKjWizJapanese; }
void SetKjWizJapaneseInput(int bOn) { bKjWizJapanese = bOn ? 1 : 0; }
