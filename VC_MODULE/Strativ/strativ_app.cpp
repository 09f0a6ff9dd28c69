// CStrativApp: the hierarchy information program's start-up (five arguments, one instance per
// computer, the work copy of the hierarchy database), its dialog in the middle of the screen,
// and its exit code, 0 on every way out.
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "VC_MODULE/Strativ/strativ_dlg.h"
#include "platform/ClassLib/app.h"

namespace {

constexpr wchar_t kRefusal[] = L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。";

class CStrativApp : public ClassLib::CApp {
public:
    // The whole run happens in here, the message loop included, so every path returns FALSE. Each
    // step relies on those before it, and only the paths after a successful InitOle call
    // UninitOle.
    BOOL InitInstance() override
    {
        KaisouMsg();
        if (!ParseStrativArgs(m_args, m_state)) {
            MessageBoxW(nullptr, kRefusal, L"写真整理情報", MB_OK | MB_ICONEXCLAMATION);
            m_nExitCode = STRATIV_EXIT_CODE;
            return FALSE;
        }
        // Claimed before PrepareWorkCopy: a second start would otherwise copy the database over
        // the work copy the first one is editing.
        m_hMutex = ClaimKaisouInstance(L"Strativ.exe");
        if (!m_hMutex) {
            m_nExitCode = STRATIV_EXIT_CODE;
            return FALSE;
        }
        wchar_t self[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder = self;
        // Cuts the file name off, so "C:\App\Strativ.exe" gives "C:\App", where the template
        // database is looked for.
        folder = folder.substr(0, folder.rfind(L'\\'));
        if (!PrepareWorkCopy(m_state, folder)) {
            MessageBoxW(nullptr, L"ファイルのコピーに失敗しました。", L"写真整理情報", MB_OK | MB_ICONSTOP);
            m_nExitCode = STRATIV_EXIT_CODE;
            return FALSE;
        }
        ClassLib::InitCommonControlsAll();
        if (!ClassLib::InitOle()) {
            MessageBoxW(nullptr, L"OLE の初期化に失敗しました。", L"写真整理情報", MB_OK | MB_ICONSTOP);
            m_nExitCode = STRATIV_EXIT_CODE;
            return FALSE;
        }
        // The dialog keeps a reference to m_state, which lives longer because it belongs to the
        // application object.
        CStrativDlg dlg(m_state);
        if (!dlg.Create()) {
            m_nExitCode = STRATIV_EXIT_CODE;
            ClassLib::UninitOle();
            return FALSE;
        }
        RECT w, c;
        GetWindowRect(dlg.m_hWnd, &w);
        GetClientRect(dlg.m_hWnd, &c);
        SetWindowPos(dlg.m_hWnd, nullptr, (GetSystemMetrics(SM_CXSCREEN) - c.right) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - c.bottom) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        // The dialog is modeless: OnOK and OnCancel destroy it and post the quit message that ends
        // this loop.
        ClassLib::RunModelessLoop(dlg.m_hWnd, &CStrativDlg::PreTranslate, &dlg);
        m_nExitCode = STRATIV_EXIT_CODE;
        ClassLib::UninitOle();
        return FALSE;
    }

    int ExitInstance() override
    {
        // Null when the arguments were refused or the claim failed; otherwise held until here, so
        // that the claim covers the whole run.
        if (m_hMutex) CloseHandle(m_hMutex);
        return m_nExitCode;
    }

private:
    StrativState m_state;
    HANDLE m_hMutex = nullptr;
};

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CStrativApp app;
    return app.Run(hInstance);
}
