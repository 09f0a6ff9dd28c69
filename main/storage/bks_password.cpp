// The stored form of a bookshelf password: per character a random mask and the code plus the
// mask, two hexadecimal fields each, the first character's group last.
#include "main/storage/bks_password.h"
#include "main/startup/globals.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_profile.h"
#include "shared/password_hash/password_hash.h"
#include "main/startup/profile_writers.h"
#include <windows.h>
#include <cstdio>
#include <cwchar>
#include <random>
#include <string>

namespace {

int Mask(int maxValue)
{
    static std::mt19937 gen(GetTickCount() ^ (GetCurrentProcessId() << 16) ^ unsigned(GetCurrentThreadId()));
    return std::uniform_int_distribution<int>(0, maxValue)(gen);
}

// One field of two characters; a leading space stands for a zero.
int Field(const wchar_t *p)
{
    int v = 0, digits = 0;
    for (int k = 0; k < 2; k++) {
        wchar_t c = p[k];
        int d = c >= L'0' && c <= L'9' ? c - L'0' : c >= L'A' && c <= L'F' ? c - L'A' + 10 : c >= L'a' && c <= L'f' ? c - L'a' + 10 : -1;
        if (c == L' ' && k == 0) continue;
        if (d < 0) return -1;
        v = v * 16 + d;
        digits++;
    }
    return digits ? v : -1;
}

} // namespace

bool IsBksPasswordStorable(const wchar_t *text)
{
    for (const wchar_t *p = text; p && *p; p++)
        if (*p > 0xFF) return false;
    return true;
}

int EncodeBksPassword(wchar_t *text)
{
    if (!text || !text[0] || !IsBksPasswordStorable(text)) return 0;
    size_t n = wcslen(text);
    std::wstring out(n * 4, L'0');
    for (size_t i = 0; i < n; i++) {
        int c = text[i];
        int r = Mask(0xFF - c);
        wchar_t group[5];
        // Written with leading zeros: a leading space would be dropped by the profile reading.
        swprintf(group, 5, L"%02X%02X", unsigned(r), unsigned(c + r));
        out.replace((n - 1 - i) * 4, 4, group);
    }
    wcscpy_s(text, out.size() + 1, out.c_str());
    SecureZeroMemory(&out[0], out.size() * sizeof(wchar_t));
    return 1;
}

int DecodeBksPassword(wchar_t *text)
{
    if (!text) return 0;
    size_t len = wcsnlen(text, BKS_PASSWORD_BUFFER);
    if (!len || len % 4 || len >= size_t(BKS_PASSWORD_BUFFER)) {
        text[0] = 0;
        return 0;
    }
    std::wstring pw;
    for (size_t g4 = len / 4; g4-- > 0;) {
        int r = Field(text + g4 * 4), s = Field(text + g4 * 4 + 2);
        if (r < 0 || s < 0 || s < r) {
            pw.clear();
            break;
        }
        if (s == r) break;  // a character 0 ends the password
        pw += wchar_t(s - r);
    }
    wcscpy_s(text, len + 1, pw.c_str());
    if (!pw.empty()) SecureZeroMemory(&pw[0], pw.size() * sizeof(wchar_t));
    return text[0] != 0;
}

int ReadBksPasswordValue(const wchar_t *prof, wchar_t *out)
{
    if (out) out[0] = 0;
    if (g.bViewer) return 0;
    wchar_t value[BKS_PASSWORD_BUFFER] = {};
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_BKSVAL, L"", value, BKS_PASSWORD_BUFFER - 1, prof);
    int has = IsPasswordHashText(value) || (value[0] && DecodeBksPassword(value));
    if (has && out) wcscpy_s(out, BKS_PASSWORD_BUFFER, value);
    SecureZeroMemory(value, sizeof value);
    return has;
}

bool BksPasswordMatches(const wchar_t *value, const wchar_t *typed)
{
    if (!value || !typed || !value[0]) return false;
    if (IsPasswordHashText(value)) return PasswordHashTextMatches(value, typed);
    return wcscmp(value, typed) == 0;
}

int StoreBksPassword(const wchar_t *prof, const wchar_t *password)
{
    if (!password || !password[0]) return SetProfileString(BKSPROF_COMMON, BKSPROF_BKSVAL, nullptr, prof) ? 1 : 0;
    wchar_t text[PASSWORD_HASH_TEXT_CHARS];
    if (!BuildPasswordHashText(password, text)) return 0;
    return SetProfileString(BKSPROF_COMMON, BKSPROF_BKSVAL, text, prof) ? 1 : 0;
}

void UpgradeBksPassword(const wchar_t *prof, const wchar_t *value)
{
    if (value && value[0] && !IsPasswordHashText(value)) StoreBksPassword(prof, value);
}

int GetBksPassword(int n, wchar_t *out)
{
    wchar_t dir[MAX_PATH], prof[MAX_PATH];
    GetBksDataMngDir(n, dir);
    swprintf(prof, MAX_PATH, L"%ls\\BKSPROF.DAT", dir);
    return ReadBksPasswordValue(prof, out);
}
