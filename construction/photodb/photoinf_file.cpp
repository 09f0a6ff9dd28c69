#include "construction/photodb/photoinf_file.h"
#include "construction/records/phototag_xml.h"
#include "construction/records/xml_text.h"
#include "shared/confined_path/confined_path.h"
#include <algorithm>
#include <vector>

namespace {

// The text stops at the first zero unit, as the tag functions see it; `*cut` tells that the
// file went on after it, so that an edit would drop the rest of the file.
bool ReadWholeText(HANDLE h, std::wstring &text, bool *cut)
{
    *cut = false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size) || size.QuadPart >= 0x40000000) return false;
    std::vector<uint8_t> b(size_t(size.QuadPart));
    DWORD got = 0;
    if (!b.empty() && (!ReadFile(h, b.data(), DWORD(b.size()), &got, nullptr) || got != b.size())) return false;
    DecodeXmlBytes(b.data(), b.size(), XmlTextMode::Automatic, text);
    const size_t n = b.size();
    const bool bom = n >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    if (bom || (n >= 2 && b[0] != 0 && b[1] == 0)) {
        // UTF-16: every unit up to the last whole one must have been taken.
        const size_t units = (n - (bom ? 2 : 0)) / 2;
        *cut = text.size() < units;
    } else {
        *cut = std::find(b.begin(), b.end(), uint8_t(0)) != b.end();
    }
    return true;
}

bool IsBlankText(const std::wstring &text)
{
    for (wchar_t c : text)
        if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n') return false;
    return true;
}

} // namespace

bool OpenPhotoInfFile(const wchar_t *pszPath, bool write, PHOTOINF_FILE &f)
{
    f.text.clear();
    f.path.clear();
    if (!pszPath || !*pszPath) return false;
    f.path = pszPath;
    f.h = CreateFileW(pszPath, write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f.h == INVALID_HANDLE_VALUE) return false;
    if (ReadWholeText(f.h, f.text, &f.cutAtZero)) return true;
    ClosePhotoInfFile(f);
    return false;
}

bool RewritePhotoInfFile(PHOTOINF_FILE &f, const std::wstring &text)
{
    if (f.h == INVALID_HANDLE_VALUE) return false;
    ClosePhotoInfFile(f);
    return WriteUtf16FileWhole(f.path.c_str(), text, true);
}

void ClosePhotoInfFile(PHOTOINF_FILE &f)
{
    if (f.h != INVALID_HANDLE_VALUE) CloseHandle(f.h);
    f.h = INVALID_HANDLE_VALUE;
}

namespace {

struct KEPT_TEXT {
    int holds = 0;
    std::wstring path, text;
};
thread_local KEPT_TEXT t_kept;

} // namespace

PhotoInfReadHold::PhotoInfReadHold() { ++t_kept.holds; }

PhotoInfReadHold::~PhotoInfReadHold()
{
    if (--t_kept.holds == 0) t_kept = KEPT_TEXT{};
}

void KeepPhotoInfText(const wchar_t *pszPath, std::wstring text)
{
    if (!t_kept.holds || !pszPath) return;
    t_kept.path = pszPath;
    t_kept.text = std::move(text);
}

bool LoadPhotoInfText(const wchar_t *pszPath, std::wstring &text)
{
    if (t_kept.holds && pszPath && !t_kept.path.empty() && t_kept.path == pszPath) {
        text = t_kept.text;
        return true;
    }
    PHOTOINF_FILE f;
    if (!OpenPhotoInfFile(pszPath, false, f)) return false;
    text = std::move(f.text);
    ClosePhotoInfFile(f);
    if (t_kept.holds) {
        t_kept.path = pszPath;
        t_kept.text = text;
    }
    return true;
}

bool CreatePhotoInfFile(const wchar_t *pszPath, const std::wstring &text, bool replace)
{
    if (!pszPath || !*pszPath) return false;
    if (replace) {
        // A file held open elsewhere is refused, as opening it for writing would be.
        HANDLE h = CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        else if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    }
    return WriteUtf16FileWhole(pszPath, text, replace);
}

bool PhotoInfFileExists(const wchar_t *pszPath)
{
    if (!pszPath || !*pszPath) return false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pszPath, &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

std::wstring XmlItem(const wchar_t *pszTag, const wchar_t *pszValue)
{
    return std::wstring(L"<") + pszTag + L">" + (pszValue ? pszValue : L"") + L"</" + pszTag + L">";
}

bool HasXmlItem(const std::wstring &text, const wchar_t *pszTag) { return CountXmlTag(text.c_str(), pszTag, 1) > 0; }

bool HasRootElement(const std::wstring &text) { return HasXmlItem(text, kPhotoInfRoot); }

bool IsEditablePhotoInfText(const std::wstring &text)
{
    if (text.find(L'\0') != std::wstring::npos) return false;
    if (IsBlankText(text)) return true;
    // The record and its drawing blocks must stand whole: an edit cuts and inserts by their
    // tags, and with one of them damaged it would cut into the items beside.
    return HasRootElement(text) && ElementTagsPairUp(text, kPhotoInfRoot) && ElementTagsPairUp(text, L"参考図情報");
}

bool InsertIntoRoot(std::wstring &text, const std::wstring &items, const wchar_t *pszDecl)
{
    size_t end = text.find(kPhotoInfRootEnd);
    if (end != std::wstring::npos) {
        text.insert(end, items);
        return true;
    }
    if (!IsBlankText(text)) return false;
    text = std::wstring(pszDecl) + L"<写真情報>" + items + kPhotoInfRootEnd;
    return true;
}

void CopyInfText(const wchar_t *pszSrc, wchar_t *pszDst, size_t nUnits)
{
    if (!pszDst || !nUnits) return;
    size_t n = 0;
    for (; pszSrc && pszSrc[n] && n + 1 < nUnits; ++n) pszDst[n] = pszSrc[n];
    pszDst[n] = 0;
}

XmlTagValueList::XmlTagValueList(const wchar_t *pszText, const wchar_t *pszTag, uint16_t capacity)
    : slots(capacity, nullptr)
{
    GetXmlTagValues(pszText, pszTag, slots.data(), capacity, &count);
}

XmlTagValueList::~XmlTagValueList() { FreeStringArray(slots.data(), count); }

bool IsNameInsideFolder(const wchar_t *pszName) { return pszName && IsConfinedName(pszName); }
