// The bookshelf password, [common] BksVal of the bookshelf profile.
#pragma once

// 1 when bookshelf n has a password (copied to `out`, 513 characters, when given).
int GetBksPassword(int n, wchar_t *out);
// Unscrambles the stored form in place; 1 when the buffer now holds a non-empty password.
int DecodeBksPassword(wchar_t *text);
