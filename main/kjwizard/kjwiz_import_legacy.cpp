// The older fixed-layout CORINS (".cfd") and TECRIS (".fd") registration files: the records
// are listed, the user picks one, and its values go into the wizard's record.
#include "main/kjwizard/kjwiz_commands.h"
#include "main/kjwizard/kjwiz_import.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/storage/work_select_dialog.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>
#include <memory>
#include <string>

namespace {

// A non-empty value replaces the field; an empty one leaves it as it was.
template <size_t N> void CopyIfSet(wchar_t (&dest)[N], const wchar_t *src, size_t most = N - 1)
{
    if (!src[0]) return;
    size_t n = wcsnlen(src, most < N - 1 ? most : N - 1);
    wmemcpy(dest, src, n);
    dest[n] = 0;
}

// The folder the wizard registers: the stored bookshelf's, else the one chosen for the new one.
std::wstring RegisteredFolder()
{
    if (bKjWizEditBks) return szKjWizBksDir;
    return szKjWizFolder[0] ? szKjWizFolder : szKjWizNewBksDir;
}

}  // namespace

void ApplyLegacyRecordToWizard(const ZEDIR_INF &inf, const ZEDIR_INF_EX &ex, int kind)
{
    if (kind != KJWIZ_IMPORT_CORINS && kind != KJWIZ_IMPORT_TECRIS) return;
    ZEDIR_INF &I = KjWizZedirInf;
    ZEDIR_INF_EX &X = KjWizZedirInfEx;
    CopyIfSet(I.工事名称, inf.工事名称);
    CopyIfSet(I.河川_路線名等, inf.河川_路線名等);
    CopyIfSet(I.工期開始日, inf.工期開始日);
    CopyIfSet(I.工期終了日, inf.工期終了日);
    CopyIfSet(I.発注者コード, inf.発注者コード);
    CopyIfSet(I.発注者_小分類, inf.発注者_小分類, lpKjWiz && lpKjWiz->nPageId == 111 ? 60 : 254);
    if (kind == KJWIZ_IMPORT_TECRIS) {
        CopyIfSet(X.工事実績システム登録番号, ex.工事実績システム登録番号);
        wcsncpy(X.AGRIS登録番号, ex.工事実績システム登録番号, 11);
        X.AGRIS登録番号[11] = 0;
        CopyIfSet(I.工事番号, inf.工事番号);
        if (ex.主な業務の内容) X.主な業務の内容 = ex.主な業務の内容;
        CopyIfSet(X.工事内容, ex.工事内容);
        return;
    }
    CopyIfSet(X.工事分野, ex.工事分野);
    CopyIfSet(X.工事業種, ex.工事業種);
    CopyIfSet(X.工種, ex.工種);
    CopyIfSet(X.工法型式, ex.工法型式);
    CopyIfSet(I.発注者_大分類, inf.発注者_大分類);
    CopyIfSet(I.発注者_中分類, inf.発注者_中分類);
    CopyIfSet(I.請負者名, inf.請負者名);
}

int ImportLegacyRecordFile(HWND frame, int kind, const wchar_t *path)
{
    KJWIZ_STATE *s = lpKjWiz;
    std::wstring list = RegisteredFolder() + L"\\new1.dat";
    KReadFd1(path, kind, list.c_str());
    int param = ChooseWorkRecord(frame, kind == KJWIZ_IMPORT_CORINS ? 1 : 0, list.c_str());
    DeleteFileW(list.c_str());
    if (param < 0) return 0;
    // What the page shows goes into the record first, so that the page built again keeps it.
    if (const KJWIZ_PAGE_CTRLS *ctrls = GetWizPageCtrls(s->nPageId))
        ValidateWizPage(frame, ctrls->pIds, ctrls->nCount, s->nPageId, s->nPlanFlag);
    auto inf = std::make_unique<ZEDIR_INF>();
    auto ex = std::make_unique<ZEDIR_INF_EX>();
    if (!KReadFd2(path, kind, param, KjWizCodeFolder(), inf.get(), ex.get())) return 0;
    for (HWND &h : s->hComboEdits) h = (HWND)(INT_PTR)-1;
    ApplyLegacyRecordToWizard(*inf, *ex, kind);
    ShowImportedRecord(frame);
    return 1;
}
