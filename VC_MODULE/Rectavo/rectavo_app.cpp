// CRectavoApp: runs the repair dialog once and ends.
#include "VC_MODULE/Rectavo/rectavo_dlg.h"
#include "platform/ClassLib/app.h"

namespace {

class CRectavoApp : public ClassLib::CApp {
public:
    BOOL InitInstance() override
    {
        ClassLib::InitCommonControlsAll();
        if (!ClassLib::InitOle()) {
            MessageBoxW(nullptr, L"OLE の初期化に失敗しました。", L"Rectavo", MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder(self);
        folder = folder.substr(0, folder.rfind(L'\\'));
        CRectavoDlg dlg(FindRectavoDataFolder(folder));
        dlg.DoModal();
        ClassLib::UninitOle();
        return FALSE;
    }
};

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CRectavoApp app;
    return app.Run(hInstance);
}
