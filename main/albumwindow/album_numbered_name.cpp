// The first free numbered variant of a file name.
#include "main/albumwindow/album_numbered_name.h"
#include "platform/Corvell/corvell.h"
#include <windows.h>
#include <cwchar>
#include <string>

namespace {

bool AnyExtensionExists(const std::wstring &folderAndStem)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folderAndStem + L".*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

} // namespace

int MakeNumberedFileName(wchar_t *path)
{
    if (!path || !path[0]) return 0;
    const std::wstring whole(path);
    const size_t slash = whole.find_last_of(L"\\/");
    const size_t nameAt = slash == std::wstring::npos ? 0 : slash + 1;
    size_t dot = whole.rfind(L'.');
    if (dot == std::wstring::npos || dot < nameAt) dot = whole.size();
    const std::wstring folder = whole.substr(0, nameAt);
    std::wstring stem = whole.substr(nameAt, dot - nameAt);
    const std::wstring ext = dot < whole.size() ? whole.substr(dot + 1) : std::wstring();
    if (!AnyExtensionExists(folder + stem)) return 0;

    // Trailing digits are the number the name had; a name keeps at least its first character.
    size_t digits = stem.size();
    while (digits >= 2 && stem[digits - 1] >= L'0' && stem[digits - 1] <= L'9') --digits;
    unsigned long long number = 0;
    if (digits < stem.size()) {
        const std::wstring tail = stem.substr(digits);
        number = tail.size() > 18 ? 0 : std::wcstoull(tail.c_str(), nullptr, 10) + 1;
        stem.resize(digits);
    }
    // Each candidate is a different name, so the search ends once MAX_PATH is reached.
    for (;; ++number) {
        std::wstring cand = folder + stem + std::to_wstring(number);
        if (!ext.empty()) cand += L"." + ext;
        if (!cand.empty() && cand.back() == L'.') cand.pop_back();
        if (cand.size() >= MAX_PATH) return 0;
        if (!CheckFileExistence(cand.c_str())) {
            wmemcpy(path, cand.c_str(), cand.size() + 1);
            return 1;
        }
    }
}
