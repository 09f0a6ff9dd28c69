// The wizard sheet over the system's property sheet, and its pages' notifications.
#include "platform/ClassLib/wizard.h"
#include <tlhelp32.h>

namespace ClassLib {
namespace {

// The sheet being made: the sheet callback runs before PropertySheetW returns the window.
thread_local CPropertySheet *t_building = nullptr;
// The window that was in front when the sheet was asked for (taken before the sheet exists,
// since the sheet is the active window by the time its callback runs).
thread_local HWND t_front = nullptr;

// The sheet centred over the window it belongs to: its parent, or else the front-most window of
// the program that started this one, or else the window in front, or else the screen; always
// whole on that screen's work area.
// The window to centre over is taken when the sheet is made; the placing itself waits for the
// first pass of the message loop, since the common sheet sizes and centres itself after its
// callback has run.
constexpr wchar_t kPlaceOver[] = L"ClassLib.PlaceOver";
constexpr UINT_PTR kPlaceTimer = 0x434C;

DWORD StarterProcessId()
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    const DWORD self = GetCurrentProcessId();
    DWORD starter = 0;
    PROCESSENTRY32W pe{sizeof pe};
    for (BOOL more = Process32FirstW(snap, &pe); more; more = Process32NextW(snap, &pe))
        if (pe.th32ProcessID == self) {
            starter = pe.th32ParentProcessID;
            break;
        }
    CloseHandle(snap);
    return starter;
}

// The front-most window of the program that started this one. Another program it started
// beside us (a tool window that came up on its own meanwhile) may well be in front; the
// sheet still belongs over the window the user asked for it from.
HWND StarterWindowInFront()
{
    const DWORD starter = StarterProcessId();
    if (!starter) return nullptr;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid != starter || !IsWindowVisible(w) || IsIconic(w)) continue;
        if (GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) continue;
        RECT r;
        if (!GetWindowRect(w, &r) || r.right <= r.left || r.bottom <= r.top) continue;
        return w;
    }
    return nullptr;
}

HWND WindowInFront()
{
    for (HWND over : {GetActiveWindow(), StarterWindowInFront(), GetForegroundWindow()})
        if (over && IsWindowVisible(over) && !IsIconic(over)) return over;
    return nullptr;
}

HWND WindowToCentreOver(HWND sheet, HWND parent)
{
    if (parent) return parent;
    return t_front != sheet && t_front && IsWindow(t_front) ? t_front : nullptr;
}

void PlaceSheet(HWND sheet, HWND over)
{
    RECT rs, ro;
    if (!GetWindowRect(sheet, &rs)) return;
    MONITORINFO mi{sizeof mi};
    HMONITOR mon = over ? MonitorFromWindow(over, MONITOR_DEFAULTTONEAREST) : MonitorFromWindow(sheet, MONITOR_DEFAULTTOPRIMARY);
    if (!GetMonitorInfoW(mon, &mi)) return;
    if (!over || !GetWindowRect(over, &ro)) ro = mi.rcWork;
    const int w = rs.right - rs.left, h = rs.bottom - rs.top;
    int x = (ro.left + ro.right - w) / 2, y = (ro.top + ro.bottom - h) / 2;
    if (x + w > mi.rcWork.right) x = mi.rcWork.right - w;
    if (y + h > mi.rcWork.bottom) y = mi.rcWork.bottom - h;
    if (x < mi.rcWork.left) x = mi.rcWork.left;
    if (y < mi.rcWork.top) y = mi.rcWork.top;
    SetWindowPos(sheet, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CALLBACK PlaceSheetLater(HWND sheet, UINT, UINT_PTR id, DWORD)
{
    KillTimer(sheet, id);
    HWND over = HWND(RemovePropW(sheet, kPlaceOver));
    if (over && !IsWindow(over)) over = nullptr;
    PlaceSheet(sheet, over);
}

} // namespace

CPropertyPage::CPropertyPage(UINT templateId, HINSTANCE resources) : CDialog(templateId, nullptr, resources) {}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    CDialog *self = msg == WM_INITDIALOG ? reinterpret_cast<CDialog *>(reinterpret_cast<PROPSHEETPAGEW *>(lp)->lParam)
                                         : reinterpret_cast<CDialog *>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return Dispatch(self, hwnd, msg, wp, lp);
}

BOOL CPropertyPage::OnSetActive()
{
    if (m_pSheet && m_pSheet->m_bWizard) {
        int i = m_pSheet->GetPageIndex(this), n = m_pSheet->GetPageCount();
        DWORD flags = 0;
        if (i > 0) flags |= PSWIZB_BACK;
        flags |= (i == n - 1) ? PSWIZB_FINISH : PSWIZB_NEXT;
        m_pSheet->SetWizardButtons(flags);
    }
    UpdateData(false);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(true) ? TRUE : FALSE;
}

bool CPropertyPage::OnNotify(NMHDR *hdr, LRESULT &result)
{
    // Only the sheet's own notifications; a control's ones go to the page's tables.
    if (!m_pSheet || hdr->hwndFrom != GetParent(m_hWnd)) return CDialog::OnNotify(hdr, result);
    if (!m_pSheet->m_hWnd) m_pSheet->m_hWnd = hdr->hwndFrom;
    switch (hdr->code) {
    case PSN_SETACTIVE: result = OnSetActive() ? 0 : -1; return true;
    case PSN_KILLACTIVE: result = OnKillActive() ? FALSE : TRUE; return true;
    case PSN_WIZNEXT: result = OnWizardNext(); return true;
    case PSN_WIZBACK: result = OnWizardBack(); return true;
    case PSN_WIZFINISH: result = OnWizardFinish() ? FALSE : TRUE; return true;
    case PSN_QUERYCANCEL: result = OnQueryCancel() ? FALSE : TRUE; return true;
    case PSN_RESET: OnReset(); result = 0; return true;
    case PSN_APPLY: result = PSNRET_NOERROR; return true;
    default: return CDialog::OnNotify(hdr, result);
    }
}

CPropertySheet::CPropertySheet(const wchar_t *caption, HWND parent, bool wizard, HINSTANCE resources)
    : m_bWizard(wizard), m_caption(caption ? caption : L""), m_hWndParent(parent),
      m_hResources(resources ? resources : GetModuleHandleW(nullptr))
{
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd && IsWindow(m_hWnd)) DestroyWindow(m_hWnd);
}

void CPropertySheet::AddPage(CPropertyPage *page)
{
    if (!page) return;
    page->m_pSheet = this;
    m_pages.push_back(page);
}

int CPropertySheet::GetPageIndex(const CPropertyPage *page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page) return int(i);
    return -1;
}

namespace {

// The common sheet activates itself while it is made, still hidden, when it gives a page its
// focus. In a program that does not yet hold the foreground (one just started by another) that
// makes it active within its own program only, and it is told so: its caption is drawn
// inactive. Taking the foreground afterwards tells an already active window nothing, so the
// caption would stay inactive while the sheet has the keyboard. The program takes the
// foreground with its sheet not active, and the sheet is activated as the foreground window.
void TakeForeground(HWND sheet)
{
    if (GetForegroundWindow() == sheet || GetActiveWindow() != sheet) return;
    SetActiveWindow(nullptr);
    SetForegroundWindow(sheet);
    if (GetActiveWindow() != sheet) SetActiveWindow(sheet);
}

} // namespace

int CALLBACK CPropertySheet::SheetCallback(HWND hwnd, UINT msg, LPARAM)
{
    if (msg == PSCB_INITIALIZED && t_building) {
        t_building->m_hWnd = hwnd;
        TakeForeground(hwnd);
        HWND over = WindowToCentreOver(hwnd, t_building->m_hWndParent);
        if (over) SetPropW(hwnd, kPlaceOver, over);
        PlaceSheet(hwnd, over);
        SetTimer(hwnd, kPlaceTimer, 0, PlaceSheetLater);
    }
    return 0;
}

bool CPropertySheet::Build(PROPSHEETHEADERW &h, std::vector<HPROPSHEETPAGE> &pages, bool modeless)
{
    if (m_pages.empty()) return false;
    for (CPropertyPage *p : m_pages) {
        PROPSHEETPAGEW psp{};
        psp.dwSize = sizeof psp;
        psp.hInstance = p->m_hResources;
        psp.pszTemplate = MAKEINTRESOURCEW(p->m_nIDTemplate);
        psp.pfnDlgProc = CPropertyPage::PageProc;
        psp.lParam = LPARAM(p);
        HPROPSHEETPAGE hp = CreatePropertySheetPageW(&psp);
        if (!hp) {
            for (HPROPSHEETPAGE made : pages) DestroyPropertySheetPage(made);
            pages.clear();
            return false;
        }
        pages.push_back(hp);
    }
    h = PROPSHEETHEADERW{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_USECALLBACK | PSH_NOAPPLYNOW | (m_bWizard ? PSH_WIZARD : 0) | (modeless ? PSH_MODELESS : 0);
    h.hwndParent = m_hWndParent;
    h.hInstance = m_hResources;
    h.pszCaption = m_caption.c_str();
    h.nPages = UINT(pages.size());
    h.phpage = pages.data();
    h.pfnCallback = SheetCallback;
    return true;
}

INT_PTR CPropertySheet::DoModal()
{
    PROPSHEETHEADERW h;
    std::vector<HPROPSHEETPAGE> pages;
    if (!Build(h, pages, false)) return -1;
    t_building = this;
    t_front = WindowInFront();
    INT_PTR r = PropertySheetW(&h);
    t_building = nullptr;
    m_hWnd = nullptr;
    if (r < 0) return -1;
    if (r == 0) return IDCANCEL;
    return m_bWizard ? ID_WIZFINISH : IDOK;
}

bool CPropertySheet::Create()
{
    PROPSHEETHEADERW h;
    std::vector<HPROPSHEETPAGE> pages;
    if (!Build(h, pages, true)) return false;
    t_building = this;
    t_front = WindowInFront();
    INT_PTR r = PropertySheetW(&h);
    t_building = nullptr;
    if (r <= 0) return false;
    m_hWnd = HWND(r);
    return true;
}

bool CPropertySheet::IsDone() const
{
    return !m_hWnd || !IsWindow(m_hWnd) || !PropSheet_GetCurrentPageHwnd(m_hWnd);
}

int CPropertySheet::GetActiveIndex() const
{
    if (!m_hWnd) return -1;
    HWND page = PropSheet_GetCurrentPageHwnd(m_hWnd);
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i]->m_hWnd && m_pages[i]->m_hWnd == page) return int(i);
    return -1;
}

bool CPropertySheet::SetActivePage(int index)
{
    return m_hWnd && PropSheet_SetCurSel(m_hWnd, nullptr, index);
}

void CPropertySheet::SetWizardButtons(DWORD flags)
{
    if (m_hWnd) PropSheet_SetWizButtons(m_hWnd, flags);
}

void CPropertySheet::PressButton(int button)
{
    if (m_hWnd) PropSheet_PressButton(m_hWnd, button);
}

} // namespace ClassLib
