#include "dialog_driver.h"
#include "shared/testing/screens.h"

namespace maltrevi_test {

int WithDialog(const wchar_t *caption, const std::function<void(HWND)> &script, const std::function<int()> &call)
{
    std::wstring title = caption;
    std::thread driver([&] {
        HWND dlg = nullptr;
        for (int i = 0; i < 200 && !dlg; ++i) {
            dlg = FindWindowW(L"#32770", title.c_str());
            if (dlg && !IsWindowVisible(dlg)) dlg = nullptr;
            if (!dlg) Sleep(25);
        }
        if (!dlg) return;
        Sleep(50);
        script(dlg);
        for (int i = 0; i < 100 && StillOpen(dlg); ++i) Sleep(20);
        if (StillOpen(dlg)) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    int r = call();
    driver.join();
    return r;
}

std::wstring ListText(HWND dlg, int listId, int index)
{
    HWND list = GetDlgItem(dlg, listId);
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (n == LB_ERR) return {};
    std::wstring s(size_t(n) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, WPARAM(index), LPARAM(s.data()));
    s.resize(size_t(n));
    return s;
}

int ListCount(HWND dlg, int listId) { return int(SendDlgItemMessageW(dlg, listId, LB_GETCOUNT, 0, 0)); }

bool Choose(HWND dlg, int listId, const wchar_t *prefix)
{
    HWND list = GetDlgItem(dlg, listId);
    int n = ListCount(dlg, listId);
    for (int i = 0; i < n; ++i)
        if (ListText(dlg, listId, i).rfind(prefix, 0) == 0) {
            SendMessageW(list, LB_SETCURSEL, WPARAM(i), 0);
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), LPARAM(list));
            return true;
        }
    return false;
}

void DoubleClick(HWND dlg, int listId)
{
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), LPARAM(GetDlgItem(dlg, listId)));
}

bool OkEnabled(HWND dlg) { return IsWindowEnabled(GetDlgItem(dlg, IDOK)) != FALSE; }

void Press(HWND dlg, int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }

bool StillOpen(HWND dlg) { return IsWindow(dlg) && IsWindowVisible(dlg); }

} // namespace maltrevi_test
