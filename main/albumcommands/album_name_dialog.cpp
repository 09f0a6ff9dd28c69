// "ENTERALBUMNAMEDLG": the user names an album.
#include "main/albumcommands/album_name_dialog.h"
#include "main/albumcommands/abm_strings.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

// Runs a modal dialog that edits the caller's title buffer in place. AskAlbumName passes a record
// on its stack to the dialog procedure, which keeps it in DWLP_USER and checks the text on each
// change and again on OK. The buffer is written only on OK, so cancelling leaves it as it was.
constexpr int IDC_ALBUM_NAME = 10451;
constexpr wchar_t kForbidden[] = L"\\/:,;*?\"<>|";

struct NAME_DIALOG {
    HWND owner;
    // The caller's buffer, which must have room for 128 characters including the terminator.
    wchar_t *title;
    int bWarned;
};

void WarnForbidden(HWND hdlg)
{
    wchar_t text[256];
    _snwprintf(text, 255,
               L"%ls\r\nなどの文字は、アルバム名に使用できません。\nまた、「.」、「..」という文字列は使用できません。",
               kForbidden);
    text[255] = 0;
    ShowErrorMessage3(hdlg, text, nullptr, 0);
}

INT_PTR CALLBACK EnterAlbumNameDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<NAME_DIALOG *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        d = reinterpret_cast<NAME_DIALOG *>(lp);
        // Stored before the text is set, because setting it can send EN_CHANGE, whose handler
        // reads the record.
        SetWindowLongPtrW(hdlg, DWLP_USER, LONG_PTR(d));
        CenterWindow(hdlg);
        SendDlgItemMessageW(hdlg, IDC_ALBUM_NAME, EM_LIMITTEXT, 127, 0);
        SetDlgItemTextW(hdlg, IDC_ALBUM_NAME, d->title);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_ALBUM_NAME:
            if (HIWORD(wp) == EN_CHANGE) {
                wchar_t text[128];
                GetDlgItemTextW(hdlg, IDC_ALBUM_NAME, text, 128);
                // One warning per bad stretch of typing, not one per key.
                bool bad = text[0] && !IsValidAlbumName(text);
                if (bad && !d->bWarned) WarnForbidden(hdlg);
                // Typing "a?" warns, "a?b" stays silent, and removing the "?" rearms the warning.
                d->bWarned = bad;
            }
            return TRUE;
        case IDOK: {
            wchar_t text[128];
            GetDlgItemTextW(hdlg, IDC_ALBUM_NAME, text, 128);
            if (text[0] && !IsValidAlbumName(text)) {
                WarnForbidden(hdlg);
                SetFocus(GetDlgItem(hdlg, IDC_ALBUM_NAME));
                return TRUE;
            }
            // An empty name is not refused: the default title takes its place.
            if (!text[0]) lstrcpynW(text, LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), 128);
            lstrcpynW(d->title, text, 128);
            EndDialog(hdlg, 1);
            return TRUE;
        }
        case IDCANCEL: EndDialog(hdlg, 0); return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(hdlg, 0); return TRUE;
    case WM_DESTROY:
        // Balances BeginModal on every way of closing.
        if (d) EndModal(d->owner);
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

int IsValidAlbumName(const wchar_t *name)
{
    // Empty counts as invalid, so the dialog tests for it before calling.
    if (!name || !name[0]) return 0;
    if (!wcscmp(name, L".") || !wcscmp(name, L"..")) return 0;
    return wcspbrk(name, kForbidden) == nullptr;
}

int AskAlbumName(HWND owner, wchar_t *title)
{
    NAME_DIALOG d = {owner, title, 0};
    BeginModal();
    INT_PTR r = DialogBoxParamW(g.hInst, L"ENTERALBUMNAMEDLG", owner, EnterAlbumNameDlgProc, LPARAM(&d));
    // On -1 no dialog ran to call EndModal from WM_DESTROY, so it is done here.
    if (r == -1) {
        EndModal(owner);
        return 0;
    }
    return r == 1;
}
