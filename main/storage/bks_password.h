// The bookshelf password, [common] BksVal of the bookshelf profile.
#pragma once

constexpr int BKS_PASSWORD_MAX = 127;        // characters of a password
constexpr int BKS_PASSWORD_BUFFER = 513;     // characters of the buffers below

// 1 when bookshelf n has a password (copied to `out`, BKS_PASSWORD_BUFFER characters, when
// given); 0 in viewer mode.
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
