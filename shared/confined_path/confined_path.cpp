/*
 * Joins a name to a folder after two tests agree. SplitName cuts the name at both separators and
 * passes each component to IsAcceptedComponent, which asks IsDeviceName, so a bad name fails
 * before any path is built. ConfinePath then rebuilds the path, has the system resolve it through
 * FullPath and compares it with the resolved folder. IsConfinedName runs just the first test and
 * so needs no folder.
 */
#include "shared/confined_path/confined_path.h"
#include <windows.h>
#include <cwchar>
#include <vector>

namespace {

constexpr size_t kMaxName = 1024;

bool IsDeviceName(const std::wstring &component)
{
    // The part before the first dot, blanks at its end dropped as the file system does.
    std::wstring base = component.substr(0, component.find(L'.'));
    while (!base.empty() && base.back() == L' ') base.pop_back();
    static const wchar_t *const kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t *d : kDevices)
        if (_wcsicmp(base.c_str(), d) == 0) return true;
    // Exactly four characters, so COM1 matches while COM10 is an ordinary name.
    if (base.size() == 4 && (_wcsnicmp(base.c_str(), L"COM", 3) == 0 || _wcsnicmp(base.c_str(), L"LPT", 3) == 0)) {
        const wchar_t c = base[3];
        // Digits 1 to 9, and the superscript digits the system also takes for devices.
        if ((c >= L'1' && c <= L'9') || c == 0xB9 || c == 0xB2 || c == 0xB3) return true;
    }
    return false;
}

bool IsAcceptedComponent(const std::wstring &c)
{
    if (c.empty()) return false;
    bool onlyDotsAndBlanks = true;
    for (wchar_t ch : c) {
        if (ch < 32 || ch == L':' || ch == L'*' || ch == L'?' || ch == L'"' || ch == L'<' || ch == L'>' || ch == L'|')
            return false;
        if (ch != L'.' && ch != L' ') onlyDotsAndBlanks = false;
    }
    return !onlyDotsAndBlanks && !IsDeviceName(c);
}

bool SplitName(const std::wstring &name, std::vector<std::wstring> *parts)
{
    if (name.empty() || name.size() > kMaxName) return false;
    size_t start = 0;
    // Running one step past the end sends the last component through the same check: "sub\" leaves
    // an empty one there and is refused, as is a leading separator.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == L'\\' || name[i] == L'/') {
            std::wstring c = name.substr(start, i - start);
            if (!IsAcceptedComponent(c)) return false;
            parts->push_back(std::move(c));
            start = i + 1;
        }
    }
    return true;
}

std::wstring FullPath(const std::wstring &p)
{
    DWORD n = GetFullPathNameW(p.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    // Without a buffer the call counts the terminating null; the second call does not, so the
    // resize drops the spare character.
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(p.c_str(), n, full.data(), nullptr);
    full.resize(n);
    return full;
}

} // namespace

bool IsConfinedName(const std::wstring &name)
{
    std::vector<std::wstring> parts;
    return SplitName(name, &parts);
}

bool ConfinePath(const std::wstring &folder, const std::wstring &name, std::wstring *out)
{
    std::vector<std::wstring> parts;
    if (folder.empty() || !SplitName(name, &parts)) return false;
    std::wstring joined = folder;
    if (joined.back() != L'\\' && joined.back() != L'/') joined += L'\\';
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) joined += L'\\';
        joined += parts[i];
    }
    std::wstring base = FullPath(folder), full = FullPath(joined);
    if (base.empty() || full.empty()) return false;
    while (base.size() > 3 && (base.back() == L'\\' || base.back() == L'/')) base.pop_back();
    const size_t b = base.size();
    const bool baseEndsInSeparator = base.back() == L'\\';
    // The character after the prefix must be a separator: for "C:\data\album0001" b is 17, and
    // "C:\data\album00012\x" shares those 17 characters but goes on with "2". A drive root such as
    // "C:\" keeps its own separator and needs no other.
    if (full.size() <= b || _wcsnicmp(full.c_str(), base.c_str(), b) != 0 ||
        (!baseEndsInSeparator && full[b] != L'\\'))
        return false;
    *out = joined;
    return true;
}
