// Setters of one item of a photo information file (title, shooting date, file name) and the
// minimal file made for a photo that gets a drawing before it has any information.
#include "construction/photodb/photoinf_file.h"
#include "shared/caldrix/photodb.h"
#include <cwctype>
#include <string>

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The date is passed as YYYYMMDD. Its first eight characters must name a real calendar day
// (what the slash form "YYYY/MM/DD" of them would parse as); the value is stored as given.
bool IsShootingDate(const std::wstring &v)
{
    if (v.size() < 8) return false;
    for (size_t i = 0; i < 8; ++i)
        if (v[i] < L'0' || v[i] > L'9') return false;
    int y = std::stoi(v.substr(0, 4)), m = std::stoi(v.substr(4, 2)), d = std::stoi(v.substr(6, 2));
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 100 || m < 1 || m > 12 || d < 1) return false;
    int last = kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
    return d <= last;
}

// Replaces every element `tag` by one with `value` (none for an empty value) before the
// root's end tag; a new file gets `decl`.
bool SetSingleItem(const wchar_t *pszPath, const wchar_t *tag, const wchar_t *pszValue, const wchar_t *decl,
                   bool (*check)(const std::wstring &))
{
    if (!pszPath || !*pszPath) return false;
    std::wstring value = pszValue ? pszValue : L"";
    if (!PhotoInfFileExists(pszPath)) {
        std::wstring text = std::wstring(decl) + L"<写真情報>";
        if (!value.empty()) text += XmlItem(tag, value.c_str());
        text += kPhotoInfRootEnd;
        return CreatePhotoInfFile(pszPath, text, false);
    }
    // A value that fails its check changes nothing: the stored item stays.
    if (check && !value.empty() && !check(value)) return false;
    return EditPhotoInfRecord(pszPath, [&](std::wstring &text) {
        if (!RemoveAllXmlItems(text, tag)) return false;
        return value.empty() || InsertIntoRoot(text, XmlItem(tag, value.c_str()), decl);
    }) == 1;
}

} // namespace

CALDRIX_API bool KXPhotoTitleSet(const wchar_t *pszPath, const wchar_t *pszTitle)
{
    return SetSingleItem(pszPath, L"写真タイトル", pszTitle, kDeclShiftJis, nullptr);
}

CALDRIX_API bool KXPhotoDateSet(const wchar_t *pszPath, const wchar_t *pszDate)
{
    return SetSingleItem(pszPath, L"撮影年月日", pszDate, kDeclUnicode, IsShootingDate);
}

CALDRIX_API void KXPhotoInfoRename(const wchar_t *pszPath, const wchar_t *pszNewName)
{
    if (!pszPath || !*pszPath) return;
    EditPhotoInfFile(pszPath, [&](std::wstring &text) {
        static constexpr wchar_t kStart[] = L"<写真ファイル名>", kEnd[] = L"</写真ファイル名>";
        size_t s = text.find(kStart), e = text.find(kEnd);
        if (s == std::wstring::npos || e == std::wstring::npos || e < s + std::size(kStart) - 1) return false;
        size_t v = s + std::size(kStart) - 1;
        text.replace(v, e - v, pszNewName ? pszNewName : L"");
        return true;
    });
}

CALDRIX_API int KXCreateXmlInfo(const wchar_t *pszPath, const wchar_t *pszPhotoName)
{
    if (!pszPath || !*pszPath || !pszPhotoName || !*pszPhotoName || PhotoInfFileExists(pszPath)) return 0;
    std::wstring text = std::wstring(kDeclUnicode) + L"\r\n<写真情報>\r\n" + XmlItem(L"写真ファイル名", pszPhotoName) +
                        L"\r\n" + kPhotoInfRootEnd;
    return CreatePhotoInfFile(pszPath, text, false) ? 1 : 0;
}
