// "NetProf.dat": [VERSION], [LOCK], [USED] and [USEDABM].
#include "main/storage/netprof_file.h"

#include <cstdio>
#include <string>

#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/startup/app_log.h"
#include "shared/computer_id/computer_id.h"

namespace {

constexpr wchar_t kSecVersion[] = L"VERSION";
constexpr wchar_t kKeyVersion[] = L"Version";
constexpr wchar_t kSecLock[] = L"LOCK";
constexpr wchar_t kKeyLock[] = L"CAN'T_OPEN";
constexpr wchar_t kSecUsed[] = L"USED";
constexpr wchar_t kSecUsedAbm[] = L"USEDABM";

std::wstring ReadValue(const wchar_t *section, const wchar_t *key, const wchar_t *file)
{
    wchar_t buf[NETPROF_VALUE_CHARS] = {};
    GetPrivateProfileStringW(section, key, L"", buf, NETPROF_VALUE_CHARS, file);
    return buf;
}

std::wstring KeyOf(int i) { return std::to_wstring(i); }

bool SameId(const std::wstring &a, const wchar_t *b) { return b && lstrcmpiW(a.c_str(), b) == 0; }

bool IsMe(const std::wstring &id) { return !id.empty() && SameId(id, g.szComputerId); }

bool Empty(const wchar_t *s) { return !s || !*s; }

} // namespace

void ConvertToHexString(wchar_t *out, const char *ansi)
{
    if (!out || !ansi || !*ansi) return;
    static constexpr char kDigits[] = "0123456789abcdef";
    int n = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(ansi); *p && n < 30; ++p) {
        out[n++] = wchar_t(kDigits[*p >> 4]);
        out[n++] = wchar_t(kDigits[*p & 15]);
    }
    out[n] = 0;
}

void MakeComputerId(wchar_t *out)
{
    // The companion programs that share the bookshelf form the id the same way.
    lstrcpynW(out, ThisComputerId().c_str(), 31);
}

BOOL IsBksLockedByOther(const wchar_t *netProf)
{
    if (Empty(netProf)) return FALSE;
    std::wstring holder = ReadValue(kSecLock, kKeyLock, netProf);
    return !holder.empty() && !SameId(holder, g.szComputerId);
}

BOOL SetBksLock(const wchar_t *netProf, int bLock)
{
    wchar_t line[600];
    std::wstring holder = ReadValue(kSecLock, kKeyLock, netProf);
    if (bLock) {
        if (!holder.empty() && !SameId(holder, g.szComputerId)) {
            swprintf(line, 600, L"alredy locked bks  Net:%ls  %ls", netProf, holder.c_str());
            WriteDebugTrace(L"SetBksLock", line);
            return FALSE;
        }
        // The lock counts only once it stands in the file: a write that failed (read-only
        // or offline share) or was overwritten by another computer is not a lock.
        SetProfileString(kSecLock, kKeyLock, g.szComputerId, netProf);
        if (!IsMe(ReadValue(kSecLock, kKeyLock, netProf))) {
            swprintf(line, 600, L"lock write failed  Net:%ls", netProf);
            WriteDebugTrace(L"SetBksLock", line);
            return FALSE;
        }
        swprintf(line, 600, L"lock bks  Net:%ls", netProf);
        WriteDebugTrace(L"SetBksLock", line);
        return TRUE;
    }
    if (IsMe(holder)) {
        SetProfileString(kSecLock, kKeyLock, nullptr, netProf);
        swprintf(line, 600, L"unlock bks  Net:%ls", netProf);
        WriteDebugTrace(L"SetBksLock", line);
    }
    return TRUE;
}

static int CountUsers(const wchar_t *netProf, bool othersOnly)
{
    if (Empty(netProf)) return 0;
    // One read of the section instead of one per key: [USED] has room for 512 of them.
    std::wstring section(32768, L'\0');
    DWORD got = GetPrivateProfileSectionW(kSecUsed, section.data(), DWORD(section.size()), netProf);
    section.resize(got);
    int n = 0;
    for (size_t at = 0; at < section.size();) {
        size_t end = section.find(L'\0', at);
        if (end == std::wstring::npos) end = section.size();
        std::wstring line = section.substr(at, end - at);
        at = end + 1;
        size_t eq = line.find(L'=');
        if (eq == std::wstring::npos || eq == 0) continue;
        std::wstring key = line.substr(0, eq), value = line.substr(eq + 1);
        while (!value.empty() && value.back() == L' ') value.pop_back();
        while (!value.empty() && value.front() == L' ') value.erase(0, 1);
        while (!key.empty() && key.back() == L' ') key.pop_back();
        // Only the keys "0" ... "511" belong to the list.
        if (key.empty() || key.size() > 3 || key.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
        if ((key.size() > 1 && key[0] == L'0') || _wtoi(key.c_str()) >= NETPROF_USED_KEYS) continue;
        if (!value.empty() && !(othersOnly && IsMe(value))) ++n;
    }
    return n;
}

int CountNetProfUsers() { return CountUsers(g.szNetProf, false); }

BOOL IsBksUsedAlone() { return CountNetProfUsers() < 2; }

int CountOtherNetProfUsers(const wchar_t *netProf) { return CountUsers(netProf, true); }

void RegisterNetProfUser(const wchar_t *netProf)
{
    if (Empty(netProf)) return;
    for (int i = 0; i < NETPROF_USED_KEYS; ++i) {
        std::wstring key = KeyOf(i);
        std::wstring v = ReadValue(kSecUsed, key.c_str(), netProf);
        if (v.empty()) {
            SetProfileString(kSecUsed, key.c_str(), g.szComputerId, netProf);
            return;
        }
        if (IsMe(v)) return;
    }
}

void RemoveNetProfUser(const wchar_t *netProf)
{
    if (Empty(netProf)) return;
    bool removed = false;
    for (int i = 0; i < NETPROF_USED_KEYS; ++i) {
        std::wstring key = KeyOf(i);
        std::wstring v = ReadValue(kSecUsed, key.c_str(), netProf);
        if (v.empty()) break;
        if (!removed) {
            if (IsMe(v)) {
                SetProfileString(kSecUsed, key.c_str(), nullptr, netProf);
                removed = true;
            }
            continue;
        }
        SetProfileString(kSecUsed, KeyOf(i - 1).c_str(), v.c_str(), netProf);
        SetProfileString(kSecUsed, key.c_str(), nullptr, netProf);
    }
}

void GetProgramVersionText(wchar_t *out, size_t chars)
{
    swprintf(out, chars, L"%d.%d", int(HIWORD(g.dwVersionMS)), int(LOWORD(g.dwVersionMS)));
}

void EnsureNetProfVersion(const wchar_t *netProf)
{
    if (Empty(netProf) || !ReadValue(kSecVersion, kKeyVersion, netProf).empty()) return;
    WriteNetProfVersion(netProf);
}

int WriteNetProfVersion(const wchar_t *netProf)
{
    if (Empty(netProf)) return 0;
    wchar_t ver[32];
    GetProgramVersionText(ver, 32);
    SetProfileString(kSecVersion, kKeyVersion, ver, netProf);
    return 1;
}

int CompareVersionText(const wchar_t *a, const wchar_t *b)
{
    // Walk both texts one dot-separated part at a time; a part is its leading digits.
    auto part = [](const wchar_t *&p) -> unsigned long long {
        unsigned long long v = 0;
        while (*p >= L'0' && *p <= L'9') {
            if (v < 1000000000ULL) v = v * 10 + unsigned(*p - L'0');
            ++p;
        }
        while (*p && *p != L'.') ++p;
        if (*p == L'.') ++p;
        return v;
    };
    if (!a) a = L"";
    if (!b) b = L"";
    while (*a || *b) {
        unsigned long long x = part(a), y = part(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

static int CompareFileVersion(const wchar_t *netProf, bool *has)
{
    *has = false;
    if (Empty(netProf)) return 0;
    std::wstring fileVer = ReadValue(kSecVersion, kKeyVersion, netProf);
    if (fileVer.empty()) return 0;
    *has = true;
    wchar_t mine[32];
    GetProgramVersionText(mine, 32);
    return CompareVersionText(fileVer.c_str(), mine);
}

BOOL IsNetProfVersionOlder(const wchar_t *netProf)
{
    bool has;
    int c = CompareFileVersion(netProf, &has);
    return has && c < 0;
}

BOOL IsNetProfVersionNewer(const wchar_t *netProf)
{
    bool has;
    int c = CompareFileVersion(netProf, &has);
    return has && c > 0;
}

void SetAbmIndexInUse(int index, int bMark)
{
    std::wstring key = KeyOf(index);
    if (bMark) {
        EnsureNetProfVersion(g.szNetProf);
        RegisterNetProfUser(g.szNetProf);
        SetProfileString(kSecUsedAbm, key.c_str(), g.szComputerId, g.szNetProf);
    } else {
        SetProfileString(kSecUsedAbm, key.c_str(), nullptr, g.szNetProf);
    }
}

void ClearOwnAbmMarks(int nAlbums)
{
    for (int i = 0; i < nAlbums; ++i) {
        std::wstring key = KeyOf(i);
        if (IsMe(ReadValue(kSecUsedAbm, key.c_str(), g.szNetProf)))
            SetProfileString(kSecUsedAbm, key.c_str(), nullptr, g.szNetProf);
    }
}

BOOL IsAbmIndexMarkedHere(int index)
{
    return index >= 0 && IsMe(ReadValue(kSecUsedAbm, KeyOf(index).c_str(), g.szNetProf));
}

BOOL IsAbmIndexAvailable(int index)
{
    if (index < 0) return FALSE;
    std::wstring v = ReadValue(kSecUsedAbm, KeyOf(index).c_str(), g.szNetProf);
    return v.empty() || IsMe(v);
}
