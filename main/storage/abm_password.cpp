// Album passwords.
#include "main/storage/abm_password.h"

#include <bcrypt.h>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <vector>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_key_files.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "shared/password_hash/password_hash.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr int kTextAt = 512;
// The hashed form: magic, iteration count, salt and hash from byte 512, random elsewhere.
constexpr char kHashMagic[16] = {'O', 'R', 'V', 'A', 'N', 'T', 'E', '-', 'P', 'W', 'H', 'A', 'S', 'H', '0', '1'};
constexpr int kSaltBytes = PASSWORD_SALT_BYTES, kHashBytes = PASSWORD_HASH_BYTES;
constexpr ULONG kIterations = 20000;
constexpr int kIterAt = kTextAt + 16, kSaltAt = kIterAt + 4, kHashAt = kSaltAt + kSaltBytes;

constexpr wchar_t kPrompt[] = L"パスワードを入力してください。";     // string 1426
constexpr wchar_t kWrongPassword[] = L"パスワードが間違っています。";  // message 1648
constexpr wchar_t kDamagedPassword[] = L"パスワードファイルが壊れているため、このアルバムを開けません。";

void FillRandom(BYTE *p, size_t n) { FillRandomBytes(p, n); }

bool Derive(const wchar_t *password, const BYTE *salt, ULONG iterations, BYTE *out)
{
    return DerivePasswordHash(password, salt, iterations, out);
}

bool ReadBlock(const ABM_WND *a, BYTE *block, bool *exists)
{
    wchar_t path[MAX_PATH];
    *exists = false;
    if (GetAbmPasswordPath(a, path) <= 0) return false;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD e = GetLastError();
        *exists = e != ERROR_FILE_NOT_FOUND && e != ERROR_PATH_NOT_FOUND;
        return false;
    }
    *exists = true;
    DWORD got = 0;
    BOOL ok = ReadFile(h, block, ABM_PASSWORD_BLOCK, &got, nullptr);
    CloseHandle(h);
    return ok && got == ABM_PASSWORD_BLOCK;
}

bool WriteBlock(const ABM_WND *a, const BYTE *block)
{
    wchar_t path[MAX_PATH];
    if (GetAbmPasswordPath(a, path) <= 0) return false;
    return SaveFile(path, block, ABM_PASSWORD_BLOCK, nullptr, nullptr) != FALSE;
}

} // namespace

void BuildAbmPasswordBlock(BYTE *block, const wchar_t *password)
{
    for (int i = 0; i < ABM_PASSWORD_BLOCK; ++i) block[i] = BYTE(rand());
    size_t n = wcslen(password);
    if (n > size_t(ABM_PASSWORD_BLOCK - kTextAt - 1)) n = ABM_PASSWORD_BLOCK - kTextAt - 1;
    for (size_t i = 0; i < n; ++i) block[kTextAt + i] = BYTE(~password[i]);
    block[kTextAt + n] = BYTE(~wchar_t(0));
}

BOOL IsAbmPasswordHashBlock(const BYTE *block) { return memcmp(block + kTextAt, kHashMagic, sizeof kHashMagic) == 0; }

BOOL ExtractAbmPasswordFromBlock(const BYTE *block, wchar_t *out, int chars)
{
    out[0] = 0;
    if (IsAbmPasswordHashBlock(block)) return FALSE;
    int n = 0;
    for (int i = kTextAt; i < ABM_PASSWORD_BLOCK && n < chars - 1; ++i) {
        BYTE c = BYTE(~block[i]);
        if (c == 0) break;
        out[n++] = wchar_t(c);
    }
    out[n] = 0;
    return TRUE;
}

BOOL BuildAbmPasswordHashBlock(BYTE *block, const wchar_t *password)
{
    FillRandom(block, ABM_PASSWORD_BLOCK);
    memcpy(block + kTextAt, kHashMagic, sizeof kHashMagic);
    ULONG iter = kIterations;
    memcpy(block + kIterAt, &iter, 4);
    return Derive(password, block + kSaltAt, iter, block + kHashAt);
}

BOOL AbmPasswordBlockMatches(const BYTE *block, const wchar_t *entered)
{
    if (IsAbmPasswordHashBlock(block)) {
        ULONG iter = 0;
        memcpy(&iter, block + kIterAt, 4);
        if (iter == 0 || iter > 10000000) return FALSE;
        BYTE hash[kHashBytes];
        if (!Derive(entered, block + kSaltAt, iter, hash)) return FALSE;
        BYTE diff = 0;
        for (int i = 0; i < kHashBytes; ++i) diff |= BYTE(hash[i] ^ block[kHashAt + i]);
        return diff == 0;
    }
    // The older form kept the low byte of each character only, so an older Japanese password
    // could never be matched again. Compare the entered password the way it was stored.
    size_t n = wcslen(entered);
    if (n > size_t(ABM_PASSWORD_BLOCK - kTextAt - 1)) return FALSE;
    for (size_t i = 0; i < n; ++i) {
        BYTE c = BYTE(~block[kTextAt + i]);
        if (c == 0 || c != BYTE(entered[i])) return FALSE;
    }
    return BYTE(~block[kTextAt + n]) == 0;
}

int CheckAbmPassword(const ABM_WND *abm_w, const wchar_t *entered)
{
    BYTE block[ABM_PASSWORD_BLOCK];
    bool exists = false;
    if (!ReadBlock(abm_w, block, &exists)) return exists ? -1 : (entered[0] == 0 ? 1 : 0);
    if (!AbmPasswordBlockMatches(block, entered)) return 0;
    if (!IsAbmPasswordHashBlock(block) && !g.bViewer && g.bDataWritable) {
        // Confirmed: the readable form gives way to the hashed one, where the album may be
        // written (never in viewer mode nor in a data folder that cannot be written).
        BYTE hashed[ABM_PASSWORD_BLOCK];
        if (BuildAbmPasswordHashBlock(hashed, entered)) WriteBlock(abm_w, hashed);
    }
    return 1;
}

int LockAbmKeyFiles(HWND, ABM_WND *abm_w, const wchar_t *password, BOOL bConvert)
{
    // Nothing of the album changes where its files may not be renamed (viewer mode, a data
    // folder that cannot be written).
    if (!abm_w || !AbmKeyFileWalksAllowed()) return 0;
    // Pictures kept as key files of an earlier password come back first unless they are
    // converted again; the old "Password" stays until the new one is whole.
    if (!bConvert) RestoreAbmPasswordKeyFiles(abm_w);
    wchar_t pw[ABM_PASSWORD_MAX_CHARS + 1] = {};
    wcsncpy(pw, password ? password : L"", ABM_PASSWORD_MAX_CHARS);
    BYTE block[ABM_PASSWORD_BLOCK];
    if (!BuildAbmPasswordHashBlock(block, pw)) return 0;
    // Written whole before the old one goes, so a failed write leaves the album as it was.
    wchar_t path[MAX_PATH], temp[MAX_PATH + 8];
    if (GetAbmPasswordPath(abm_w, path) <= 0) return 0;
    swprintf(temp, std::size(temp), L"%ls.new", path);
    if (!SaveFile(temp, block, ABM_PASSWORD_BLOCK, nullptr, nullptr)) {
        DeleteFileW(temp);
        return 0;
    }
    if (!MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(temp);
        return 0;
    }
    if (bConvert) ConvertAbmPicturesToKeyFiles(abm_w);
    if (abm_w->hWnd) InvalidateRect(abm_w->hWnd, nullptr, FALSE);
    return 1;
}

int UnlockAbmKeyFiles(ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    if (GetAbmPasswordPath(abm_w, path) <= 0 || !RestoreAbmPasswordKeyFiles(abm_w)) return 0;
    if (!DeleteFileW(path) && GetLastError() != ERROR_FILE_NOT_FOUND) return 0;
    return 1;
}

INT_PTR CALLBACK QueryAbmPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        SetDlgItemTextW(hdlg, IDC_QUERYPW_TEXT, kPrompt);
        SetDlgItemTextW(hdlg, IDC_QUERYPW_EDIT, L"");
        SendDlgItemMessageW(hdlg, IDC_QUERYPW_EDIT, EM_LIMITTEXT, ABM_PASSWORD_MAX_CHARS, 0);
        SendDlgItemMessageW(hdlg, IDC_QUERYPW_EDIT, EM_SETPASSWORDCHAR, L'*', 0);
        CenterWindow(hdlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            wchar_t text[ABM_PASSWORD_MAX_CHARS + 1] = {};
            GetDlgItemTextW(hdlg, IDC_QUERYPW_EDIT, text, int(std::size(text)));
            auto *a = reinterpret_cast<const ABM_WND *>(GetWindowLongPtrW(hdlg, DWLP_USER));
            int r = CheckAbmPassword(a, text);
            SecureZeroMemory(text, sizeof text);
            if (r == 1) {
                // The album opens only when its digital-book key files were turned back and its
                // frames name them as they now are: a walk that failed keeps it shut, and what
                // failed is told where it failed. Where no file may change (viewer mode, a data
                // folder that cannot be written) the pictures are shown as they are stored.
                const bool ready = !AbmKeyFileWalksAllowed() || UnlockAbmVelmoraKeyFiles(const_cast<ABM_WND *>(a));
                EndDialog(hdlg, ready ? IDOK : 0);
            } else if (r < 0) {
                // A "Password" file that cannot be read whole matches no entry: the album stays
                // shut, and the user learns why instead of trying password after password.
                ShowErrorMessage3(hdlg, kDamagedPassword, L"", 0);
                EndDialog(hdlg, 0);
            } else {
                ShowErrorMessage3(hdlg, kWrongPassword, L"", 0);
                SetFocus(GetDlgItem(hdlg, IDC_QUERYPW_EDIT));
            }
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(hdlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hdlg, 0);
        return TRUE;
    case WM_DESTROY:
        EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

BOOL ExistAbmPassword(const ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    return abm_w && GetAbmPasswordPath(abm_w, path) > 0 && CheckFileExistence(path) == 1;
}

int QueryAbmPassword(HWND owner, ABM_WND *abm_w)
{
    if (!ExistAbmPassword(abm_w)) return 1;
    INT_PTR r = DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", owner, QueryAbmPasswordDlgProc, LPARAM(abm_w));
    return r == IDOK ? 1 : 0;
}
