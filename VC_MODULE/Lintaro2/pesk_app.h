// The start-up both editors share: the command line of two folders, the refusal when it is not
// that, and the warning when no card reader is there.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_main_dlg.h"
#include "platform/ClassLib/app.h"

constexpr wchar_t PESK_REFUSAL[] = L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。";

// Exactly two folders, each of at most 259 characters.
bool PeskArgsFit(const std::vector<std::wstring> &args);
// The message box of a wrong command line, captioned with the program's name.
void ShowPeskRefusal();

// CLintaro2App and CLintaro3App: the main dialog run once; the program then ends with 0.
template <class MainDlg> class CPeskApp : public ClassLib::CApp {
public:
    BOOL InitInstance() override
    {
        if (!PeskArgsFit(m_args)) {
            ShowPeskRefusal();
            return FALSE;
        }
        ClassLib::InitCommonControlsAll();
        MainDlg dlg(PeskFolders{m_args[0], m_args[1]});
        if (!FindCardDrive(false))
            ShowMessageById(nullptr, IDS_PESK_NO_CARD_AT_START, IDS_PESK_NOTICE, MB_OK | MB_ICONWARNING);
        dlg.DoModal();
        return FALSE;
    }
};
