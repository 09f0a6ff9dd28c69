// CPOMTRELApp: runs the environment check window and ends with it.
#include "VC_MODULE/Pomtrel/pomtrel_dlg.h"
#include "VC_MODULE/Pomtrel/standard_names.h"
#include "platform/ClassLib/app.h"

namespace {

class CPOMTRELApp : public ClassLib::CApp {
public:
    BOOL InitInstance() override
    {
        ClassLib::InitCommonControlsAll();
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring folder(self);
        BindStandardNames(folder.substr(0, folder.rfind(L'\\')));
        CPOMTRELDlg dlg;
        dlg.DoModal();
        return FALSE;
    }
};

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CPOMTRELApp app;
    return app.Run(hInstance);
}
