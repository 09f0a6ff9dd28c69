// The bookshelf password, [common] BksVal of the bookshelf profile.
#pragma once
#include <windows.h>

constexpr int BKS_PASSWORD_MAX = 127;        // characters of a password
constexpr int BKS_PASSWORD_BUFFER = 513;     // characters of the buffers below

// 1 when bookshelf n has a password; `out` (BKS_PASSWORD_BUFFER characters, when given) gets
// the stored value as ReadBksPasswordValue gives it. 0 in viewer mode.
int GetBksPassword(int n, wchar_t *out);
// Unscrambles the stored form in place; 1 when the buffer now holds a non-empty password.
// A damaged form leaves an empty buffer and gives 0.
int DecodeBksPassword(wchar_t *text);
// Scrambles a password in place (the buffer holds 4 x its length + 1 characters). 0, the
// buffer untouched, for an empty password and for one with a character above code 255,
// which has no stored form.
int EncodeBksPassword(wchar_t *text);
// The password has a stored form: no character above code 255.
bool IsBksPasswordStorable(const wchar_t *text);

// The password check the storage keeps: [common] BksVal holds a salted hash
// ("$pbkdf2-sha256$..."); the older scrambled form above is still read, and replaced by the
// hash once the password has been typed right.
//
// The stored value of profile `prof` as the password question takes it: the hash text, or the
// password of an older value. 1 when there is a password; 0 in viewer mode or without one.
int ReadBksPasswordValue(const wchar_t *prof, wchar_t *out);
// Whether `typed` is the password of such a value (exact, case-sensitive).
bool BksPasswordMatches(const wchar_t *value, const wchar_t *typed);
// Writes the hash of `password` as [common] BksVal of `prof`; an empty password removes the
// key. 0 when no hash could be made or the write failed.
int StoreBksPassword(const wchar_t *prof, const wchar_t *password);
// After a right answer to the question about value `value`: an older value (a readable
// password) is replaced by its hash.
void UpgradeBksPassword(const wchar_t *prof, const wchar_t *value);

// Parameter of "QUERYPASSWORDDIALOG" when it asks a bookshelf password.
struct QUERY_PASSWORD_PARAM {
    int nBks;                  // -1: no bookshelf named
    const wchar_t *pszPassword;
};
// IDOK when the password typed equals pszPassword exactly, 0 for cancel.
INT_PTR CALLBACK QueryPasswordDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
