#include "VC_MODULE/Tremmel/tremmel_locks.h"
#include <windows.h>
#include <cstdint>
#include <cwchar>

#include "shared/computer_id/computer_id.h"
#include "shared/password_hash/password_hash.h"

namespace {

std::wstring Profile(const wchar_t *section, const wchar_t *key, const std::wstring &file, DWORD chars)
{
    std::wstring buf(chars + 1, L'\0');
    DWORD n = GetPrivateProfileStringW(section, key, L"", buf.data(), chars + 1, file.c_str());
    buf.resize(n);
    return buf;
}

// A pair of hex digits read as far as it goes; an invalid start reads 0.
int HexPair(const wchar_t *p)
{
    int v = 0;
    for (int i = 0; i < 2; ++i) {
        const wchar_t c = p[i];
        int d = (c >= L'0' && c <= L'9') ? c - L'0' : (c >= L'a' && c <= L'f') ? c - L'a' + 10
              : (c >= L'A' && c <= L'F') ? c - L'A' + 10 : -1;
        if (d < 0) break;
        v = v * 16 + d;
    }
    return v;
}

} // namespace

std::wstring DecodeBksVal(const std::wstring &value)
{
    std::wstring out;
    if (value.empty() || value.size() % 4) return out;
    for (size_t g = value.size() / 4; g-- > 0;) {
        const wchar_t *p = value.c_str() + g * 4;
        const wchar_t c = wchar_t((HexPair(p + 2) - HexPair(p)) & 0xFFFF);
        if (!c) break;
        out += c;
    }
    return out;
}

std::wstring ReadBksPasswordValue(const std::wstring &bksProf)
{
    std::wstring v = Profile(L"common", L"BksVal", bksProf, 512);
    if (IsPasswordHashText(v.c_str())) return v;
    return DecodeBksVal(v).empty() ? std::wstring() : v;
}

bool BksPasswordMatches(const std::wstring &value, const std::wstring &typed)
{
    if (value.empty()) return false;
    if (IsPasswordHashText(value.c_str())) return PasswordHashTextMatches(value.c_str(), typed.c_str());
    return DecodeBksVal(value) == typed;
}

bool OtherComputerUsesBks(const std::wstring &netProf)
{
    if (netProf.empty()) return false;
    const std::wstring me = ThisComputerId();
    for (int k = 0; k <= 255; ++k) {
        const std::wstring v = Profile(L"USED", std::to_wstring(k).c_str(), netProf, 60);
        if (!v.empty() && !SameComputerId(v, me)) return true;
    }
    return false;
}

bool OtherComputerUsesAbm(const std::wstring &netProf, int abmNo)
{
    if (netProf.empty()) return false;
    const std::wstring v = Profile(L"USEDABM", std::to_wstring(abmNo).c_str(), netProf, 60);
    return !v.empty() && !SameComputerId(v, ThisComputerId());
}

bool OtherComputerHoldsBks(const std::wstring &netProf)
{
    if (netProf.empty()) return false;
    const std::wstring v = Profile(L"LOCK", L"CAN'T_OPEN", netProf, 60);
    return !v.empty() && !SameComputerId(v, ThisComputerId());
}

int RegisterThisComputer(const std::wstring &netProf)
{
    if (netProf.empty()) return 0;
    // Held by another computer: nothing is written, and the bookshelf still goes on the list
    // whose locks the main program releases, which only ever clears this computer's entries.
    if (OtherComputerHoldsBks(netProf)) return 1;
    const std::wstring me = ThisComputerId();
    WritePrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", me.c_str(), netProf.c_str());
    for (int k = 0; k <= 255; ++k) {
        const std::wstring key = std::to_wstring(k);
        const std::wstring v = Profile(L"USED", key.c_str(), netProf, 60);
        if (SameComputerId(v, me)) break;
        if (v.empty()) {
            WritePrivateProfileStringW(L"USED", key.c_str(), me.c_str(), netProf.c_str());
            break;
        }
    }
    return 1;
}

std::wstring TempFilePath(const wchar_t *name)
{
    wchar_t temp[MAX_PATH + 1] = L"";
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (!n || n > MAX_PATH) return name;
    return std::wstring(temp) + name;
}

void WriteLockList(const std::vector<int32_t> &list)
{
    if (list.empty()) return;
    const std::wstring path = TempFilePath(L"G_OUTPUTXML.dat");
    WritePrivateProfileStringW(L"BOOKSHELF", L"LockedBksNum", std::to_wstring(list.size()).c_str(), path.c_str());
    std::vector<int32_t> le(list);  // the platform is little-endian, as the stored form is
    WritePrivateProfileStructW(L"BOOKSHELF", L"LockedBks", le.data(), UINT(le.size() * sizeof(int32_t)), path.c_str());
}
