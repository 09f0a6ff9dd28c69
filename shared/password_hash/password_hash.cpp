/*
 * Turns a password into a self-describing text, the prefix followed by iteration count, salt and
 * hash separated by "$", and checks an entered password against such a text. Building draws a new
 * salt, so the same password normally gives a different text each time. Matching reads the count
 * and salt back from the text and repeats the same derivation, so both directions must keep to one
 * layout.
 */
#include "shared/password_hash/password_hash.h"

#include <bcrypt.h>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr wchar_t kPrefix[] = L"$pbkdf2-sha256$";

// Each call writes two digits and a NUL that the next call overwrites, so out needs 2 * n + 1
// characters. The byte 10 becomes "0A".
void ToHex(const BYTE *p, int n, wchar_t *out)
{
    for (int i = 0; i < n; ++i) swprintf(out + 2 * i, 3, L"%02X", p[i]);
}

// Reads 2 * n characters without looking for the end, so the caller checks the length first.
// Either letter case is accepted: "3f" gives 3 * 16 + 15 = 63. On false, out may be partly filled.
bool FromHex(const wchar_t *s, int n, BYTE *out)
{
    for (int i = 0; i < n; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            wchar_t c = s[2 * i + k];
            int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'A' && c <= L'F' ? c - L'A' + 10
                  : c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + unsigned(d);
        }
        out[i] = BYTE(v);
    }
    return true;
}

} // namespace

void FillRandomBytes(BYTE *p, size_t n)
{
    if (BCryptGenRandom(nullptr, p, ULONG(n), BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
        for (size_t i = 0; i < n; ++i) p[i] = BYTE(rand());
}

bool DerivePasswordHash(const wchar_t *password, const BYTE *salt, ULONG iterations, BYTE *out)
{
    BCRYPT_ALG_HANDLE alg = nullptr;
    if (BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, BCRYPT_ALG_HANDLE_HMAC_FLAG) != 0)
        return false;
    // Length in bytes, without the terminating NUL.
    ULONG cb = ULONG(wcslen(password) * sizeof(wchar_t));
    // The UTF-16 bytes: every character counts, not only its low byte.
    NTSTATUS st = BCryptDeriveKeyPBKDF2(alg, reinterpret_cast<PUCHAR>(const_cast<wchar_t *>(password)), cb,
                                        const_cast<PUCHAR>(salt), PASSWORD_SALT_BYTES, iterations, out,
                                        PASSWORD_HASH_BYTES, 0);
    BCryptCloseAlgorithmProvider(alg, 0);
    return st == 0;
}

bool BuildPasswordHashText(const wchar_t *password, wchar_t *out)
{
    BYTE salt[PASSWORD_SALT_BYTES], hash[PASSWORD_HASH_BYTES];
    FillRandomBytes(salt, sizeof salt);
    if (!DerivePasswordHash(password, salt, PASSWORD_HASH_ITERATIONS, hash)) return false;
    wchar_t s[2 * PASSWORD_SALT_BYTES + 1], h[2 * PASSWORD_HASH_BYTES + 1];
    ToHex(salt, PASSWORD_SALT_BYTES, s);
    ToHex(hash, PASSWORD_HASH_BYTES, h);
    swprintf(out, PASSWORD_HASH_TEXT_CHARS, L"%ls%lu$%ls$%ls", kPrefix, PASSWORD_HASH_ITERATIONS, s, h);
    SecureZeroMemory(hash, sizeof hash);
    return true;
}

// Looks at the prefix only; a text that passes can still be malformed further on.
bool IsPasswordHashText(const wchar_t *text)
{
    return text && wcsncmp(text, kPrefix, wcslen(kPrefix)) == 0;
}

bool PasswordHashTextMatches(const wchar_t *text, const wchar_t *entered)
{
    if (!IsPasswordHashText(text) || !entered) return false;
    const wchar_t *p = text + wcslen(kPrefix);
    wchar_t *end = nullptr;
    unsigned long iterations = wcstoul(p, &end, 10);
    // end == p means there were no digits. The count decides how long the derivation runs, so it
    // is bounded before use.
    if (end == p || *end != L'$' || iterations == 0 || iterations > 10000000) return false;
    p = end + 1;
    BYTE salt[PASSWORD_SALT_BYTES], want[PASSWORD_HASH_BYTES], got[PASSWORD_HASH_BYTES];
    // The exact length comes first, so that the later index and both FromHex calls stay inside the
    // text.
    if (wcslen(p) != 2 * PASSWORD_SALT_BYTES + 1 + 2 * PASSWORD_HASH_BYTES || p[2 * PASSWORD_SALT_BYTES] != L'$' ||
        !FromHex(p, PASSWORD_SALT_BYTES, salt) || !FromHex(p + 2 * PASSWORD_SALT_BYTES + 1, PASSWORD_HASH_BYTES, want))
        return false;
    if (!DerivePasswordHash(entered, salt, ULONG(iterations), got)) return false;
    // Gathers the differences of all bytes instead of stopping at the first, so the loop's length
    // does not depend on where they differ.
    BYTE diff = 0;
    for (int i = 0; i < PASSWORD_HASH_BYTES; ++i) diff |= BYTE(got[i] ^ want[i]);
    SecureZeroMemory(got, sizeof got);
    return diff == 0;
}
