// Quillin.exe, the import wizard: started by the main program with three arguments; ends with
// 1 when the user finished it, 0 when it was cancelled or refused to start.
#include <windows.h>
#include "platform/ClassLib/app.h"
#include "VC_MODULE/Quillin/quillin_core.h"
#include "VC_MODULE/Quillin/quillin_pages.h"

class CQuillinApp : public ClassLib::CApp, public QuillinState {
public:
    BOOL InitInstance() override
    {
        CApp::m_nExitCode = 0;
        std::wstring refused = TakeStartArguments(m_args, *this);
        wchar_t temp[MAX_PATH] = L"";
        GetTempPathW(MAX_PATH, temp);
        m_strTempDir = temp;
        if (!m_strTempDir.empty() && m_strTempDir.back() != L'\\') m_strTempDir += L'\\';
        if (!refused.empty()) {
            MessageBoxW(nullptr, refused.c_str(), L"", MB_OK);
            return FALSE;
        }
        HMODULE caldrix = LoadLibraryW(L"Caldrix.dll");
        if (!caldrix) {
            MessageBoxW(nullptr, L"Caldrix.dllがロードできません。", L"", MB_OK);
            return FALSE;
        }
        wchar_t exe[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        m_strProgramDir = exe;
        m_strProgramDir.resize(m_strProgramDir.find_last_of(L'\\') + 1);
        ClassLib::InitCommonControlsAll();
        if (!ClassLib::InitOle()) {
            MessageBoxW(nullptr, L"OLEの初期化に失敗しました。", L"", MB_OK);
            FreeLibrary(caldrix);
            return FALSE;
        }
        INT_PTR r;
        {
            CWizSheet sheet(*this);
            r = sheet.DoModal();
        }
        FreeLibrary(caldrix);
        m_bFinished = r == IDCANCEL || r == -1 ? 0 : 1;
        CApp::m_nExitCode = m_bFinished;
        ClassLib::UninitOle();
        return FALSE;
    }
};

int WINAPI wWinMain(HINSTANCE h, HINSTANCE, LPWSTR, int)
{
    CQuillinApp app;
    return app.Run(h);
}
