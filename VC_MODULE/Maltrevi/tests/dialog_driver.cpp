/*
 * Finds dialogs and message boxes by caption and works their controls with window messages, on the
 * script's thread while the calling thread is held in the modal call. The helpers share no state
 * beyond the dialog handle that WithDialog passes to the script. A sent message returns once the
 * dialog has handled it, so a script can check the result at once; a posted one needs a wait.
 */
#include "dialog_driver.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/screens.h"
#include <cstdio>

namespace maltrevi_test {

int WithDialog(const wchar_t *caption, const std::function<void(HWND)> &script, const std::function<int()> &call)
{
    std::wstring title = caption;
    int r = 0;
    // Cancelling what is still open goes box first, so a box the script did not wait for is not
    // left over a dialog that ends under it.
    testing_util::RunDriven([&] { r = call(); },
                            [&] {
                                HWND dlg = testing_util::WaitForDialog(title.c_str());
                                if (!dlg) {
                                    fwprintf(stderr, L"no dialog \"%ls\" came up\n", title.c_str());
                                    return;
                                }
                                script(dlg);
                            },
                            2000);
    return r;
}

std::wstring AnswerBox(HWND dlg, const wchar_t *caption)
{
    // A box may bear the dialog's own caption, and both are of class #32770, so the search walks
    // through the matches and passes over dlg.
    HWND box = testing_util::WaitForWindow([&] {
        for (HWND w = FindWindowW(L"#32770", caption); w; w = FindWindowExW(nullptr, w, L"#32770", caption))
            if (w != dlg && testing_util::OursAndVisible(w)) return w;
        return HWND(nullptr);
    });
    if (!box) return L"(no box)";
    wchar_t text[512] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    SendMessageW(box, WM_COMMAND, IDOK, 0);
    // Until the dialog takes input again (or has gone with the box).
    testing_util::WaitUntil([dlg] { return testing_util::Ready(dlg) || !StillOpen(dlg); });
    return text;
}

std::wstring ConfirmWith(HWND dlg, const wchar_t *caption)
{
    // Posted, since a send would not return while the handler shows a modal box, which this thread
    // has to answer.
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    auto box = [&] {
        for (HWND w = FindWindowW(L"#32770", caption); w; w = FindWindowExW(nullptr, w, L"#32770", caption))
            if (w != dlg && testing_util::OursAndVisible(w)) return w;
        return HWND(nullptr);
    };
    // The dialog stays shown (disabled) while its box is being made: wait for either state.
    testing_util::WaitUntil([&] { return !StillOpen(dlg) || box(); });
    return StillOpen(dlg) ? AnswerBox(dlg, caption) : std::wstring();
}

std::wstring ListText(HWND dlg, int listId, int index)
{
    HWND list = GetDlgItem(dlg, listId);
    LRESULT n = SendMessageW(list, LB_GETTEXTLEN, WPARAM(index), 0);
    if (n == LB_ERR) return {};
    // LB_GETTEXT also writes a terminating null: a text of 3 characters needs 4 here and is cut
    // back to 3 below.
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
    // The prefix counts only at position 0: "1：" finds "1：x" but not "11：x".
    for (int i = 0; i < n; ++i)
        if (ListText(dlg, listId, i).rfind(prefix, 0) == 0) {
            SendMessageW(list, LB_SETCURSEL, WPARAM(i), 0);
            // LB_SETCURSEL sends no LBN_SELCHANGE by itself, so without this the dialog would not
            // learn of the choice.
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), LPARAM(list));
            return true;
        }
    return false;
}

void DoubleClick(HWND dlg, int listId)
{
    // Selects nothing itself; the list keeps its current selection.
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(listId, LBN_DBLCLK), LPARAM(GetDlgItem(dlg, listId)));
}

bool OkEnabled(HWND dlg) { return IsWindowEnabled(GetDlgItem(dlg, IDOK)) != FALSE; }

void Press(HWND dlg, int id) { SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }

bool StillOpen(HWND dlg) { return IsWindow(dlg) && IsWindowVisible(dlg); }

} // namespace maltrevi_test
