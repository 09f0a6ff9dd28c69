// Album passwords: the album folder's 1,024-byte "Password" file and its question.
//
// The file comes in two forms. The form older versions wrote keeps the password itself
// (512 random bytes, then the complemented low byte of every UTF-16 character, the
// terminating zero included, then random bytes); it is readable by anyone and cannot hold a
// Japanese password, so it is still accepted but replaced as soon as the password is
// confirmed. The form written now keeps a salted PBKDF2-SHA256 hash of the UTF-16 password.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int ABM_PASSWORD_BLOCK = 1024;
constexpr int ABM_PASSWORD_MAX_CHARS = 127;

// The older reversible block of `password` (still the form an older transfer file carries).
void BuildAbmPasswordBlock(BYTE *block, const wchar_t *password);
// The password an older block holds (at most `chars` - 1 characters); FALSE when the block is
// of the hashed form.
BOOL ExtractAbmPasswordFromBlock(const BYTE *block, wchar_t *out, int chars);
// The hashed block of `password`; FALSE when no random salt could be had.
BOOL BuildAbmPasswordHashBlock(BYTE *block, const wchar_t *password);
BOOL IsAbmPasswordHashBlock(const BYTE *block);
// Whether `entered` is the password a block of either form holds (exact, case-sensitive).
BOOL AbmPasswordBlockMatches(const BYTE *block, const wchar_t *entered);

// 1 when `entered` is the album's password; an older file is then replaced by the hashed
// form, except in viewer mode or a data folder that cannot be written, where nothing is
// written. 0 when it is not, -1 when the "Password" file cannot be read whole. An album without
// a "Password" file has the empty password.
int CheckAbmPassword(const ABM_WND *abm_w, const wchar_t *entered);
// Locks the album with `password` (at most 127 characters); with bConvert its image files
// become key files (the frames must be in memory), without it earlier key files become pictures
// again. 0 when "Password" could not be written.
int LockAbmKeyFiles(HWND owner, ABM_WND *abm_w, const wchar_t *password, BOOL bConvert);
// Removes the album's password and turns its key files back into pictures; 0 when "Password"
// could not be deleted or the frames could not be read.
int UnlockAbmKeyFiles(ABM_WND *abm_w);

// "QUERYPASSWORDDIALOG" for an album (the bookshelf has its own): lParam is the album. Ends with IDOK after the right password, 0 on
// Cancel or when the window is closed.
INT_PTR CALLBACK QueryAbmPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// The prompt and the edit of the dialog resource, shared with the bookshelf question.
enum { IDC_QUERYPW_TEXT = 11243, IDC_QUERYPW_EDIT = 11240 };
