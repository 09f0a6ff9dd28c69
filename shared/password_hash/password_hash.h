// Salted password hashes (PBKDF2 with SHA-256 over the UTF-16 text) for the passwords that are
// only checked: the album "Password" file and the bookshelf's [common] BksVal. The main program
// writes and checks them; the bookshelf selection tree checks them too.
#pragma once
#include <windows.h>

constexpr int PASSWORD_SALT_BYTES = 16, PASSWORD_HASH_BYTES = 32;
constexpr ULONG PASSWORD_HASH_ITERATIONS = 20000;

// Random bytes from the system; a weaker source only when that fails.
void FillRandomBytes(BYTE *p, size_t n);
// The hash of the UTF-16 password; false when the system has no PBKDF2.
bool DerivePasswordHash(const wchar_t *password, const BYTE *salt, ULONG iterations, BYTE *out);

// A text form for a settings value: "$pbkdf2-sha256$ITERATIONS$SALT$HASH" (hex digits),
// at most PASSWORD_HASH_TEXT_CHARS - 1 characters. false when no hash could be made.
constexpr int PASSWORD_HASH_TEXT_CHARS = 128;
bool BuildPasswordHashText(const wchar_t *password, wchar_t *out);
bool IsPasswordHashText(const wchar_t *text);
bool PasswordHashTextMatches(const wchar_t *text, const wchar_t *entered);
