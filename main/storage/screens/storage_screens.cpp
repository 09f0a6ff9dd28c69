// The storage dialogs as a user sees them: the BOX dialog when a BOX is made and when one is
// edited, the publisher code question and the album password question. Each is saved as a picture while it is up.
#include <cstdio>
#include <functional>

#include "main/startup/globals.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_identity.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_commands.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"

namespace {

int s_failures;
const wchar_t *s_name;
std::function<void(HWND)> s_fill;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM out)
{
    if (orvtest::ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND *>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK CaptureTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, LPARAM(&dlg));
    if (!dlg) return;
    KillTimer(nullptr, id);
    if (s_fill) s_fill(dlg);
    orvtest::PumpFor(400);
    if (!orvtest::SaveWindowPng(dlg, s_name)) {
        fwprintf(stderr, L"storage_screens: %ls not saved\n", s_name);
        s_failures++;
    }
    EndDialog(dlg, 0);
}

// Shows a modal dialog through `show`, fills it with `fill` and saves it as `name`.
void Capture(const wchar_t *name, std::function<void()> show, std::function<void(HWND)> fill = {})
{
    s_name = name;
    s_fill = std::move(fill);
    SetTimer(nullptr, 0, 100, CaptureTimer);
    show();
}

} // namespace

int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    Capture(L"storage_box_create", [] {
        BOX_DIALOG_PARAM p = {};
        ShowBoxDialog(nullptr, &p);
    });
    Capture(L"storage_box_settings", [] {
        BOX_DIALOG_PARAM p = {1, L"第２工区 橋脚工", 5};
        ShowBoxDialog(nullptr, &p);
    });
    Capture(L"storage_publisher_code", [] {
        wchar_t code[PUBLISHER_CODE_CHARS + 1] = {};
        ShowPublisherCodeDialog(nullptr, code);
    }, [](HWND d) { SetDlgItemTextW(d, 1001, L"K7QX"); });
    {
        // A locked album of a scratch bookshelf for the password question.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        swprintf(g.bks.szDataDir, MAX_PATH, L"%lsorv_storage_screens", temp);
        CreateDirectoryW(g.bks.szDataDir, nullptr);
        std::wstring folder = std::wstring(g.bks.szDataDir) + L"\\0";
        CreateDirectoryW(folder.c_str(), nullptr);
        static ABM_WND album = {};
        g.lpAbm = &album;
        g.nAbm = 1;
        g.bDataWritable = 1;
        LockAbmKeyFiles(nullptr, &album, L"Kouji-7", FALSE);
        Capture(L"storage_album_password", [] { QueryAbmPassword(nullptr, &album); },
                [](HWND d) { SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Kouji"); });
        UnlockAbmKeyFiles(&album);
        RemoveDirectoryW(folder.c_str());
        RemoveDirectoryW(g.bks.szDataDir);
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    return s_failures ? 1 : 0;
}
