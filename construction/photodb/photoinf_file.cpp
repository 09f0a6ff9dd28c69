#include "construction/photodb/photoinf_file.h"
#include "construction/records/phototag_xml.h"
#include "construction/records/xml_text.h"
#include <vector>

namespace {

bool ReadWholeText(HANDLE h, std::wstring &text)
{
    return ReadXmlHandleText(h, XmlTextMode::Automatic, text);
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
    if (!pszPath || !*pszPath) return false;
    f.h = CreateFileW(pszPath, write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f.h == INVALID_HANDLE_VALUE) return false;
    if (ReadWholeText(f.h, f.text)) return true;
    ClosePhotoInfFile(f);
    return false;
}

bool RewritePhotoInfFile(PHOTOINF_FILE &f, const std::wstring &text)
{
    return f.h != INVALID_HANDLE_VALUE && RewriteUtf16File(f.h, text);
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
    HANDLE h = CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, replace ? CREATE_ALWAYS : CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = RewriteUtf16File(h, text);
    CloseHandle(h);
    return ok;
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

void RemoveAllXmlItems(std::wstring &text, const wchar_t *pszTag)
{
    std::wstring out;
    while (RemoveXmlElement(text.c_str(), pszTag, out)) text.swap(out);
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

bool IsNameInsideFolder(const wchar_t *pszName)
{
    if (!pszName || !*pszName || *pszName == L'\\' || *pszName == L'/') return false;
    // A component of dots and blanks with two dots or more is ".." to the file system,
    // which drops trailing dots and blanks.
    bool onlyDots = true;
    int dots = 0;
    for (const wchar_t *p = pszName;; ++p) {
        if (*p == L':') return false;
        if (*p == L'\\' || *p == L'/' || !*p) {
            if (onlyDots && dots >= 2) return false;
            if (!*p) return true;
            onlyDots = true;
            dots = 0;
        } else if (*p == L'.') {
            ++dots;
        } else if (*p != L' ') {
            onlyDots = false;
        }
    }
}
