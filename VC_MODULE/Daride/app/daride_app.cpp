// CKaisouApp: the hierarchy tool's start-up (eight arguments, one instance per computer), its
// modeless main dialog in the top-left corner of the screen, and its end.
#include "VC_MODULE/Daride/app/daride_dlg.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "platform/ClassLib/app.h"

namespace {

std::wstring StandardShortName(int planFlag)
{
    using ExchangeBaseNameFn = int (*)(int, int, int, wchar_t *);
    wchar_t name[256] = L"［要領不明］";
    if (HMODULE lib = LoadLibraryW(L"Caldrix.dll"))
        if (auto fn = reinterpret_cast<ExchangeBaseNameFn>(reinterpret_cast<void *>(GetProcAddress(lib, "ExchangeBaseName"))))
            fn(0, planFlag, 1, name);
    return StripStandardBrackets(name);
}

class CKaisouApp : public ClassLib::CApp {
public:
    CKaisouApp() { KaisouMsg(); }   // the names are registered before any window exists

    BOOL InitInstance() override
    {
        if (!ParseDarideArgs(m_args, m_state)) {
            MessageBoxW(nullptr, KAISOU_REFUSAL_TEXT, L"写真整理ツール", MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        SetKaisouDataRoot(m_state.dataRoot);
        m_state.standardName = StandardShortName(m_state.planFlag);
        m_hMutex = ClaimKaisouInstance(L"Daride.exe");
        if (!m_hMutex) {
            return FALSE;
        }
        ClassLib::InitCommonControlsAll();
        if (!ClassLib::InitOle()) {
            MessageBoxW(nullptr, L"OLE の初期化に失敗しました。", L"写真整理ツール", MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        CKaisouDlg dlg(m_state);
        if (!dlg.Create()) return FALSE;
        // Every start: the top-left corner of the screen, the size kept, shown.
        SetWindowPos(dlg.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        SetFocus(GetDlgItem(dlg.m_hWnd, IDC_KAISOU_TREE));
        m_nExitCode = ClassLib::RunModelessLoop(dlg.m_hWnd, &CKaisouDlg::PreTranslate, &dlg);
        ClassLib::UninitOle();
        return FALSE;
    }

    int ExitInstance() override
    {
        if (m_hMutex) CloseHandle(m_hMutex);
        return 0;
    }

private:
    DarideState m_state;
    HANDLE m_hMutex = nullptr;
};

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CKaisouApp app;
    return app.Run(hInstance);
}
