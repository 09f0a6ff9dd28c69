// The photo-database fill: one job per checked album, taken from the tree before the worker
// starts so the worker never reads a window, and the progress dialog the worker reports to.
#pragma once
#include <windows.h>
#include <string>
#include "platform/ClassLib/dialog.h"

class CTremmelCtrl;

struct FillJob {
    std::wstring path;       // the album folder
    wchar_t text[266] = {};  // the album item's text; the library writes the album name into it
    std::wstring bksLabel;   // the text of the album's bookshelf item
    int fileCount = 0;
    HTREEITEM item = nullptr;
};

// Resource 1015, "処理中": no close box; the fill ends it.
class CProgDlg : public ClassLib::CDialogImpl<CProgDlg> {
public:
    CProgDlg();
    // Shows the dialog centred on the rectangle (screen coordinates), topmost.
    bool Open(CTremmelCtrl *owner, const RECT &centreOn);
    INT_PTR OnJob(WPARAM job, LPARAM);
    INT_PTR OnClose(WPARAM, LPARAM);
    static constexpr UINT WM_FILL_JOB = WM_APP + 1;
    static constexpr ClassLib::MsgEntry<CProgDlg> kMessages[] = {
        {WM_FILL_JOB, &CProgDlg::OnJob},
        {WM_CLOSE, &CProgDlg::OnClose},
    };
    CTremmelCtrl *m_owner = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
};
