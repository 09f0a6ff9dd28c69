// The publisher code of Velmora books.
#include "main/storage/album_identity.h"

#include <cwchar>
#include <iterator>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bookshelf_dialog_template.h"
#include "platform/Corvell/corvell.h"

wchar_t g_szPublisherCode[PUBLISHER_CODE_CHARS + 1];

namespace {

constexpr WORD IDC_PBLSCODE_EDIT = 1001;
constexpr wchar_t kBadCode[] = L"出版社コードは半角英数字４文字を入力してください。";  // message 1667

// The second value of each item is the predefined window class of a dialog template: 0x0082
// static, 0x0081 edit, 0x0080 button.
constexpr BKS_DLG_ITEM kPublisherCodeItems[] = {
    {0xFFFF, 0x0082, L"出版社コードを入力してください（４文字の半角英数字）", SS_LEFT, 7, 7, 250, 10},
    {IDC_PBLSCODE_EDIT, 0x0081, L"", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 22, 80, 13},
    {IDOK, 0x0080, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 203, 40, 54, 14},
};

const std::vector<WORD> &PublisherCodeTemplate()
{
    // Built on the first call and then kept, so the pointer ShowPublisherCodeDialog takes from it
    // stays valid.
    static const std::vector<WORD> t = BuildBksDialogTemplate(L"出版社コード", 264, 61, kPublisherCodeItems,
                                                              int(std::size(kPublisherCodeItems)));
    return t;
}

// Plain ranges keep out full-width letters and digits, which iswalnum can accept.
bool IsHalfWidthAlnum(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

} // namespace

BOOL IsValidPublisherCode(const wchar_t *code)
{
    if (!code || wcslen(code) != PUBLISHER_CODE_CHARS) return FALSE;
    for (int i = 0; i < PUBLISHER_CODE_CHARS; ++i)
        if (!IsHalfWidthAlnum(code[i])) return FALSE;  // a high surrogate is refused here too
    return TRUE;
}

INT_PTR CALLBACK PublisherCodeDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        // The caller's buffer is kept with the dialog because lParam means something else in the
        // later WM_COMMAND.
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        SendDlgItemMessageW(hdlg, IDC_PBLSCODE_EDIT, EM_LIMITTEXT, PUBLISHER_CODE_CHARS, 0);
        CenterWindow(hdlg);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            // Larger than the edit limit, so an overlong text would fail the length check instead
            // of being cut to a valid four.
            wchar_t text[31] = {};
            GetDlgItemTextW(hdlg, IDC_PBLSCODE_EDIT, text, int(std::size(text)));
            if (IsValidPublisherCode(text)) {
                // Copies five characters with the terminator, the length having just been checked;
                // the caller's buffer must hold them.
                wcscpy(reinterpret_cast<wchar_t *>(GetWindowLongPtrW(hdlg, DWLP_USER)), text);
                EndDialog(hdlg, IDOK);
            } else {
                ShowErrorMessage3(hdlg, kBadCode, L"", 0);
                SetDlgItemTextW(hdlg, IDC_PBLSCODE_EDIT, L"");
                SetFocus(GetDlgItem(hdlg, IDC_PBLSCODE_EDIT));
            }
        }
        // The installation cannot go on without a code: Cancel and Esc are not offered.
        return TRUE;
    case WM_CLOSE:
        return TRUE;
    }
    return FALSE;
}

INT_PTR ShowPublisherCodeDialog(HWND owner, wchar_t *code)
{
    return DialogBoxIndirectParamW(g.hInst, reinterpret_cast<LPCDLGTEMPLATEW>(PublisherCodeTemplate().data()), owner,
                                   PublisherCodeDlgProc, LPARAM(code));
}

void GetPublisherCode()
{
    // Room for seven characters lets a stored code that is too long show itself: "ABCDE" reads
    // back with length 5 and is asked for again, where a buffer of five would cut it to "ABCD".
    wchar_t code[8] = {};
    GetPrivateProfileStringW(L"common", L"pblscode", L"", code, int(std::size(code)), g.szProfile);
    // A stored code of four characters is kept as it is, whatever an older version let in.
    if (wcslen(code) != PUBLISHER_CODE_CHARS) {
        // Drops the rejected text, so that a dialog that cannot be shown leaves the code empty.
        code[0] = 0;
        ShowPublisherCodeDialog(g.hwndMain, code);
        SetProfileString(L"common", L"pblscode", code, g.szProfile);
    }
    // Four characters fill the count exactly and wcsncpy then adds no terminator, hence the next
    // line.
    wcsncpy(g_szPublisherCode, code, PUBLISHER_CODE_CHARS);
    g_szPublisherCode[PUBLISHER_CODE_CHARS] = 0;
}
