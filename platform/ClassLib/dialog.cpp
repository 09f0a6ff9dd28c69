// The dialog procedure, the control helpers and the data exchange.
#include "platform/ClassLib/dialog.h"
#include <climits>
#include <cwchar>

namespace ClassLib {
namespace {

// Messages whose dialog-procedure return value is their result; for every other handled
// message the result goes into DWLP_MSGRESULT and the procedure returns TRUE.
bool ReturnsResultDirectly(UINT msg)
{
    switch (msg) {
    case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM: case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_QUERYDRAGICON: case WM_INITDIALOG:
        return true;
    default:
        return false;
    }
}

void Fail(CDataExchange &dx, int id, const wchar_t *prompt)
{
    MessageBoxW(dx.dlg->m_hWnd, prompt, nullptr, MB_OK | MB_ICONEXCLAMATION);
    HWND ctl = dx.dlg->GetItem(id);
    SetFocus(ctl);
    SendMessageW(ctl, EM_SETSEL, 0, -1);
    dx.failed = true;
}

// A whole decimal number with optional sign and surrounding blanks.
bool ParseInt(const std::wstring &text, int &out)
{
    const wchar_t *p = text.c_str();
    while (*p == L' ' || *p == L'\t') ++p;
    if (!*p) return false;
    wchar_t *end = nullptr;
    errno = 0;
    long long v = wcstoll(p, &end, 10);
    if (end == p) return false;
    while (*end == L' ' || *end == L'\t') ++end;
    if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

} // namespace

CDialog::CDialog(UINT templateId, HWND parent, HINSTANCE resources)
    : m_nIDTemplate(templateId), m_hWndParent(parent), m_hResources(resources ? resources : GetModuleHandleW(nullptr))
{
}

CDialog::~CDialog()
{
    if (m_hWnd && !m_modal) DestroyWindow();
}

INT_PTR CDialog::DoModal()
{
    m_modal = true;
    INT_PTR r = DialogBoxParamW(m_hResources, MAKEINTRESOURCEW(m_nIDTemplate), m_hWndParent, DialogProc, LPARAM(this));
    m_modal = false;
    return r;
}

bool CDialog::Create()
{
    if (m_hWnd) return false;
    m_modal = false;
    return CreateDialogParamW(m_hResources, MAKEINTRESOURCEW(m_nIDTemplate), m_hWndParent, DialogProc, LPARAM(this)) != nullptr;
}

void CDialog::DestroyWindow()
{
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

void CDialog::EndDialog(INT_PTR result)
{
    m_result = result;
    if (!m_hWnd) return;
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        DestroyWindow();
}

LRESULT CDialog::SendItemMessage(int id, UINT msg, WPARAM wp, LPARAM lp) const
{
    return SendDlgItemMessageW(m_hWnd, id, msg, wp, lp);
}

CString CDialog::GetItemText(int id) const
{
    HWND ctl = GetItem(id);
    int n = ctl ? GetWindowTextLengthW(ctl) : 0;
    std::wstring s(size_t(n) + 1, L'\0');
    if (ctl) n = GetWindowTextW(ctl, s.data(), n + 1);
    s.resize(size_t(n > 0 ? n : 0));
    return CString(std::move(s));
}

void CDialog::SetItemText(int id, const wchar_t *text)
{
    SetDlgItemTextW(m_hWnd, id, text ? text : L"");
}

int CDialog::GetItemInt(int id, bool *ok) const
{
    int v = 0;
    bool good = ParseInt(GetItemText(id).str(), v);
    if (ok) *ok = good;
    return good ? v : 0;
}

void CDialog::SetItemInt(int id, int value)
{
    SetItemText(id, std::to_wstring(value).c_str());
}

int CDialog::GetCheck(int id) const
{
    return int(SendItemMessage(id, BM_GETCHECK));
}

void CDialog::SetCheck(int id, int state)
{
    SendItemMessage(id, BM_SETCHECK, WPARAM(state));
}

void CDialog::EnableItem(int id, bool enable)
{
    EnableWindow(GetItem(id), enable);
}

void CDialog::ShowItem(int id, bool show)
{
    ShowWindow(GetItem(id), show ? SW_SHOW : SW_HIDE);
}

void CDialog::SetFocusItem(int id)
{
    SetFocus(GetItem(id));
}

bool CDialog::UpdateData(bool save)
{
    CDataExchange dx;
    dx.dlg = this;
    dx.save = save;
    DoDataExchange(dx);
    return !dx.failed;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;
}

bool CDialog::OnCommand(UINT id, UINT code, HWND)
{
    if (code != BN_CLICKED) return false;
    if (id == IDOK) { OnOK(); return true; }
    if (id == IDCANCEL) { OnCancel(); return true; }
    return false;
}

bool CDialog::OnNotify(NMHDR *, LRESULT &)
{
    return false;
}

bool CDialog::OnMessage(UINT, WPARAM, LPARAM, INT_PTR &)
{
    return false;
}

void CDialog::OnOK()
{
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CDialog *self = msg == WM_INITDIALOG ? reinterpret_cast<CDialog *>(lp)
                                         : reinterpret_cast<CDialog *>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return Dispatch(self, hwnd, msg, wp, lp);
}

INT_PTR CDialog::Dispatch(CDialog *self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!self) return FALSE;
    if (msg == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, LONG_PTR(self));
        self->m_hWnd = hwnd;
    }
    INT_PTR r = self->HandleMessage(msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        self->m_hWnd = nullptr;
    }
    return r;
}

INT_PTR CDialog::HandleMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    INT_PTR result = 0;
    if (msg != WM_INITDIALOG && OnMessage(msg, wp, lp, result)) {
        if (ReturnsResultDirectly(msg)) return result;
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    switch (msg) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_COMMAND:
        return OnCommand(LOWORD(wp), HIWORD(wp), HWND(lp)) ? TRUE : FALSE;
    case WM_NOTIFY: {
        LRESULT r = 0;
        if (!OnNotify(reinterpret_cast<NMHDR *>(lp), r)) return FALSE;
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, r);
        return TRUE;
    }
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    default:
        return FALSE;
    }
}

void DdxText(CDataExchange &dx, int id, std::wstring &value, int maxChars)
{
    if (dx.failed) return;
    if (!dx.save) {
        dx.dlg->SetItemText(id, value.c_str());
        if (maxChars > 0) dx.dlg->SendItemMessage(id, EM_LIMITTEXT, WPARAM(maxChars));
        return;
    }
    std::wstring text = dx.dlg->GetItemText(id).str();
    if (maxChars > 0 && int(text.size()) > maxChars) {
        CString prompt;
        prompt.Format(L"%d 文字以内で入力してください。", maxChars);
        Fail(dx, id, prompt);
        return;
    }
    value = std::move(text);
}

void DdxText(CDataExchange &dx, int id, CString &value, int maxChars)
{
    DdxText(dx, id, value.str(), maxChars);
}

void DdxInt(CDataExchange &dx, int id, int &value, int lo, int hi)
{
    if (dx.failed) return;
    if (!dx.save) {
        dx.dlg->SetItemInt(id, value);
        return;
    }
    bool ok = false;
    int v = dx.dlg->GetItemInt(id, &ok);
    if (!ok || v < lo || v > hi) {
        CString prompt;
        if (lo == INT_MIN && hi == INT_MAX)
            prompt = L"整数を入力してください。";
        else
            prompt.Format(L"%dから%dまでの整数を入力してください。", lo, hi);
        Fail(dx, id, prompt);
        return;
    }
    value = v;
}

void DdxCheck(CDataExchange &dx, int id, int &value)
{
    if (dx.failed) return;
    if (dx.save)
        value = dx.dlg->GetCheck(id);
    else
        dx.dlg->SetCheck(id, value);
}

HICON SetDialogIcons(HWND hwnd, HINSTANCE inst, UINT iconId)
{
    HICON big = HICON(LoadImageW(inst, MAKEINTRESOURCEW(iconId), IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    HICON smallIcon = HICON(LoadImageW(inst, MAKEINTRESOURCEW(iconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (big) SendMessageW(hwnd, WM_SETICON, ICON_BIG, LPARAM(big));
    if (smallIcon) SendMessageW(hwnd, WM_SETICON, ICON_SMALL, LPARAM(smallIcon));
    return big;
}

bool PaintIconWhenMinimized(HWND hwnd, HICON icon)
{
    if (!IsIconic(hwnd)) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    SendMessageW(hwnd, WM_ICONERASEBKGND, WPARAM(dc), 0);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int x = (rc.right - rc.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    int y = (rc.bottom - rc.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    if (icon) DrawIcon(dc, x, y, icon);
    EndPaint(hwnd, &ps);
    return true;
}

} // namespace ClassLib
