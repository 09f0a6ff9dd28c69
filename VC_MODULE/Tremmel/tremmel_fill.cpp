#include "VC_MODULE/Tremmel/tremmel_fill.h"
#include <objbase.h>
#include <cwchar>
#include "VC_MODULE/Tremmel/resource.h"
#include "VC_MODULE/Tremmel/tremmel_ctrl.h"
#include "VC_MODULE/Tremmel/tremmel_locks.h"

CProgDlg::CProgDlg() : CDialogImpl(IDD_TREMMEL_PROGRESS, nullptr, TremmelModule()) {}

BOOL CProgDlg::OnInitDialog()
{
    for (int id : {IDC_PROG_COUNT, IDC_PROG_BKS, IDC_PROG_ABM, IDC_PROG_FILES}) SetItemText(id, L"");
    return TRUE;
}

bool CProgDlg::Open(CTremmelCtrl *owner, const RECT &c)
{
    m_owner = owner;
    if (!Create()) return false;
    RECT client;
    GetClientRect(m_hWnd, &client);
    const int x = c.left + ((c.right - c.left) - client.right) / 2, y = c.top + ((c.bottom - c.top) - client.bottom) / 2;
    SetWindowPos(m_hWnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    return true;
}

INT_PTR CProgDlg::OnJob(WPARAM job, LPARAM)
{
    if (!m_owner || job >= m_owner->m_jobs.size()) return 0;
    const FillJob &j = m_owner->m_jobs[job];
    wchar_t text[128];
    swprintf(text, 128, L"%d冊中の%d冊めのアルバムを読み込んでいます。", m_owner->m_nAbmTodo, int(job) + 1);
    SetItemText(IDC_PROG_COUNT, text);
    SetItemText(IDC_PROG_BKS, j.bksLabel.c_str());
    SetItemText(IDC_PROG_ABM, j.text);
    swprintf(text, 128, L"ファイル数：%d", j.fileCount);
    SetItemText(IDC_PROG_FILES, text);
    return 0;
}

INT_PTR CProgDlg::OnClose(WPARAM, LPARAM)
{
    // Only the fill closes the dialog; it has no close box of its own.
    if (m_owner && m_owner->m_workerDone) m_owner->OnFillEnded();
    return 0;
}

void CTremmelCtrl::StartPhotoMdb()
{
    StopPhotoMdb();
    const std::wstring db = TempFilePath(L"G_PHOTO.mdb");
    DeleteFileW(db.c_str());
    wchar_t exe[MAX_PATH] = L"";
    DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring tmpl(exe, n < MAX_PATH ? n : 0);
    const size_t slash = tmpl.find_last_of(L'\\');
    tmpl = (slash == std::wstring::npos ? std::wstring() : tmpl.substr(0, slash + 1)) + L"G_PHOTO.mdb";
    const bool copied = CopyFileW(tmpl.c_str(), db.c_str(), FALSE) != 0;

    m_jobs.clear();
    auto walk = [&](auto &&self, HTREEITEM parent, const std::wstring &label) -> void {
        for (HTREEITEM c = GetChildItem(parent); c; c = GetNextSiblingItem(c)) {
            const SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, c);
            if (r && r->nKind == SEL_ABM && GetCheck(m_hWnd, c) == CHK_ON) {
                FillJob j;
                j.path = r->szPath;
                wcsncpy(j.text, r->szText, 265);
                j.bksLabel = label;
                j.fileCount = r->nFileCnt;
                j.item = c;
                m_jobs.push_back(std::move(j));
            }
            self(self, c, label);
        }
    };
    for (HTREEITEM b = GetRootItem(); b; b = GetNextSiblingItem(b)) {
        const SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, b);
        walk(walk, b, r ? r->szText : L"");
    }
    m_nAbmTodo = int(m_jobs.size());
    m_nAbmDone = 0;
    m_nSerial = 0;
    // Without a database there is nothing to fill: the caller hears that nothing was written.
    if (m_jobs.empty() || !copied || !m_caldrix.KMPhotomdb || !m_caldrix.KMPhotomdb4) {
        m_jobs.clear();
        m_nAbmTodo = 0;
        PostMessageW(m_hParent, WM_PHOTOMDB_CREATED, 0, 0);
        return;
    }
    RECT rc;
    GetWindowRect(m_hWnd, &rc);
    m_stop = false;
    m_workerDone = false;
    // The worker's end reaches the control through the progress dialog: without the dialog
    // no fill starts, and the caller hears that nothing was written.
    m_thread = m_prog.Open(this, rc) ? CreateThread(nullptr, 0, FillThread, this, 0, nullptr) : nullptr;
    if (!m_thread) {
        m_prog.DestroyWindow();
        m_jobs.clear();
        m_nAbmTodo = 0;
        PostMessageW(m_hParent, WM_PHOTOMDB_CREATED, 0, 0);
    }
}

DWORD WINAPI CTremmelCtrl::FillThread(void *param)
{
    auto *self = static_cast<CTremmelCtrl *>(param);
    const HRESULT com = CoInitialize(nullptr);
    int serial = 0;
    bool failed = false;
    const HWND progress = GetDlgItem(self->m_prog.m_hWnd, IDC_PROG_BAR);
    for (size_t i = 0; i < self->m_jobs.size() && !self->m_stop && !failed; ++i) {
        FillJob &j = self->m_jobs[i];
        self->m_nAbmDone = int(i) + 1;
        PostMessageW(self->m_prog.m_hWnd, CProgDlg::WM_FILL_JOB, WPARAM(i), 0);
        const int plan = self->m_nPlanFlag;
        // Each call gives the count after its album, never less than it was given, except the
        // 0 of a failure (a database error, a failed commit or hierarchy copy, already shown
        // by the library). Numbering on from 0 would give the next album's photos the serial
        // numbers, and so the delivered file names, of photos already in the database: the
        // fill stops there, and the caller hears that the database is incomplete.
        auto take = [&](int next) {
            if (next < serial) failed = true;
            else serial = next;
        };
        if (plan != 4) take(self->m_caldrix.KMPhotomdb(j.path.c_str(), serial, j.text, 0, 0, plan, j.bksLabel.c_str(), progress));
        if (!failed && (plan == 4 || plan == 31))
            take(self->m_caldrix.KMPhotomdb4(j.path.c_str(), serial, j.text, 0, 0, plan, j.bksLabel.c_str(), progress));
    }
    if (SUCCEEDED(com)) CoUninitialize();
    self->m_nSerial = serial;
    self->m_workerDone = true;
    if (!self->m_stop)
        PostMessageW(self->m_hParent, WM_PHOTOMDB_CREATED, failed ? 0 : WPARAM(serial), failed ? TREMMEL_FILL_FAILED : 0);
    PostMessageW(self->m_prog.m_hWnd, WM_CLOSE, 0, 0);
    return 0;
}

void CTremmelCtrl::OnFillEnded()
{
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);  // it only returns after its last post
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    for (const FillJob &j : m_jobs)
        if (SEL_TREE_ITEM *r = SelItemRecord(m_hWnd, j.item)) wcsncpy(r->szText, j.text, 265);
    m_jobs.clear();
    m_nAbmTodo = m_nAbmDone = 0;
    m_prog.DestroyWindow();
}

void CTremmelCtrl::StopPhotoMdb()
{
    if (!m_thread) return;
    m_stop = true;
    // The library drives the progress bar with sent messages: serve them while waiting, so
    // the worker can finish its album and end.
    while (MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(m_thread);
    m_thread = nullptr;
    m_jobs.clear();
    m_nAbmTodo = m_nAbmDone = 0;
    m_prog.DestroyWindow();
}
