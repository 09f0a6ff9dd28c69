// CPassWordDlg: the password of a locked bookshelf, asked in mode 1.
#include <windows.h>
#include "platform/ClassLib/dialog.h"
#include "VC_MODULE/Tremmel/resource.h"
#include "VC_MODULE/Tremmel/tremmel_ctrl.h"
#include "VC_MODULE/Tremmel/tremmel_locks.h"

namespace {

class CPassWordDlg : public ClassLib::CDialogImpl<CPassWordDlg> {
public:
    CPassWordDlg() : CDialogImpl(IDD_TREMMEL_PASSWORD, nullptr, TremmelModule()) {}
    INT_PTR Ask(const wchar_t *expected)
    {
        m_expected = expected;
        return DoModal();
    }

protected:
    BOOL OnInitDialog() override
    {
        m_typed.Empty();
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(ClassLib::CDataExchange &dx) override { ClassLib::DdxText(dx, IDC_PASSWORD_EDIT, m_typed); }
    void OnOK() override
    {
        if (!UpdateData(true)) return;
        if (BksPasswordMatches(m_expected, m_typed.str())) {
            EndDialog(IDOK);
            return;
        }
        MessageBoxW(m_hWnd, L"パスワードが間違っています。", L"エラー", MB_ICONERROR | MB_SETFOREGROUND);
    }

private:
    std::wstring m_expected;
    ClassLib::CString m_typed;
};

} // namespace

bool CTremmelCtrl::AskPassword(HTREEITEM item)
{
    SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, item);
    if (!r) return false;
    CPassWordDlg dlg;
    if (dlg.Ask(r->szPassword) != IDOK) return false;
    r->nKind = SEL_BKS;
    r->bFixed = 0;
    return true;
}
