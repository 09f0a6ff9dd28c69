// Quillout.exe, the export wizard: started by the main program with nine arguments; ends
// with 1 when the user finished it, 0 when it was cancelled or refused to start.
#include <windows.h>
#include "platform/ClassLib/app.h"
#include "platform/Corvell/corvell.h"
#include "shared/tremmel.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_start.h"

class CQuilloutApp : public ClassLib::CApp, public QuilloutState {
public:
    BOOL InitInstance() override
    {
        const std::wstring refused = CheckStart(m_args, *this);
        if (!refused.empty()) {
            MessageBoxW(nullptr, refused.c_str(), L"", MB_OK);
            CApp::m_nExitCode = 0;
            return FALSE;
        }
        HMODULE caldrix = LoadLibraryW(L"Caldrix.dll");
        if (!caldrix) {
            MessageBoxW(nullptr, L"Caldrix.dllがロードできません。", L"", MB_OK);
            return FALSE;
        }
        HMODULE corvell = LoadLibraryW(L"CORVELL.DLL");
        if (!corvell) {
            MessageBoxW(nullptr, L"CORVELL.DLLがロードできません。", L"", MB_OK);
            FreeLibrary(caldrix);
            return FALSE;
        }
        InitializeCommonDll(0);
        wchar_t exe[MAX_PATH] = L"";
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        m_strProgramDir = exe;
        m_strProgramDir.resize(m_strProgramDir.find_last_of(L'\\') + 1);
        ClassLib::InitCommonControlsAll();
        if (!ClassLib::InitOle()) {
            MessageBoxW(nullptr, L"OLEの初期化に失敗しました。", L"", MB_OK);
            FreeLibrary(corvell);
            FreeLibrary(caldrix);
            return FALSE;
        }
        INT_PTR r;
        {
            CWizSheet sheet(*this);
            r = sheet.DoModal();
        }
        FreeLibrary(corvell);
        FreeLibrary(caldrix);
        DestoryTremmel();
        QuilloutState::m_nExitCode = r == IDCANCEL || r == -1 ? 0 : 1;
        CApp::m_nExitCode = QuilloutState::m_nExitCode;
        ClassLib::UninitOle();
        return FALSE;
    }
};

int WINAPI wWinMain(HINSTANCE h, HINSTANCE, LPWSTR, int)
{
    CQuilloutApp app;
    return app.Run(h);
}
