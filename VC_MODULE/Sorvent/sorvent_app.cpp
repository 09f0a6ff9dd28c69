// Sorvent.exe: sorts a construction camera's photos into the folder tree their sorting
// information names. Started by the bookshelf window with the user data folder; ends with 0.
#include "VC_MODULE/Sorvent/sorvent_dlg.h"
#include "platform/ClassLib/app.h"

namespace {

constexpr wchar_t kRefusal[] = L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。";

class CSorventApp : public ClassLib::CApp {
public:
    BOOL InitInstance() override
    {
        if (ArgCount() != 1 || Arg(0).empty() || Arg(0).size() >= MAX_PATH) {
            MessageBoxW(nullptr, kRefusal, L"Sorvent", MB_OK);
            return FALSE;
        }
        ClassLib::InitCommonControlsAll();
        // The folder browsers need OLE on this thread.
        const bool ole = ClassLib::InitOle();
        {
            CSorventDlg dlg(Arg(0));
            dlg.DoModal();
        }
        if (ole) ClassLib::UninitOle();
        return FALSE;
    }
};

} // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, LPWSTR, int)
{
    CSorventApp app;
    return app.Run(hInstance);
}
