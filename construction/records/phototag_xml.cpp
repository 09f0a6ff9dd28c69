#include "construction/records/phototag_xml.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/zedir.h"
#include "shared/le_bytes.h"
#include <vector>

namespace {

constexpr wchar_t kPhotoTagName[] = L"写真情報TAG名称";

void CopyCut(const wchar_t *src, wchar_t *dst, size_t cap)
{
    if (!dst || !cap) return;
    size_t n = 0;
    for (; src && src[n] && n + 1 < cap; ++n) dst[n] = src[n];
    dst[n] = 0;
}

// Files of this family are UTF-16 with a mark; opened without sharing.
HANDLE OpenUnshared(const wchar_t *pszPath, bool write)
{
    if (!pszPath) return INVALID_HANDLE_VALUE;
    return CreateFileW(pszPath, write ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool ReadUtf16Text(HANDLE h, std::wstring &text)
{
    return ReadXmlHandleText(h, XmlTextMode::Utf16, text);
}

bool ReadUtf16File(const wchar_t *pszPath, std::wstring &text)
{
    HANDLE h = OpenUnshared(pszPath, false);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = ReadUtf16Text(h, text);
    CloseHandle(h);
    return ok;
}

std::wstring Element(const wchar_t *tag, const wchar_t *value)
{
    return std::wstring(L"<") + tag + L">" + value + L"</" + tag + L">";
}

} // namespace

void ReplaceXmlElementText(std::wstring &text, const wchar_t *pszTag, int nIndex, const wchar_t *pszValue,
                           uint16_t *pnCount)
{
    uint16_t count = 0;
    std::wstring open = std::wstring(L"<") + pszTag + L">", close = std::wstring(L"</") + pszTag + L">";
    size_t pos = 0;
    for (;;) {
        size_t s = text.find(open, pos), e = text.find(close, pos);
        if (s == std::wstring::npos || e == std::wstring::npos) break;
        ++count;
        if (count == nIndex) {
            size_t valueStart = s + open.size();
            if (e >= valueStart) text = text.substr(0, valueStart) + (pszValue ? pszValue : L"") + text.substr(e);
            break;
        }
        pos = e + close.size();
    }
    if (pnCount) *pnCount = count;
}

bool RewriteUtf16File(void *hFile, const std::wstring &text)
{
    std::vector<uint8_t> bytes(2 + text.size() * 2);
    bytes[0] = 0xFF;
    bytes[1] = 0xFE;
    for (size_t i = 0; i < text.size(); ++i) le::PutU16(&bytes[2 + 2 * i], uint16_t(text[i]));
    DWORD done = 0;
    return SetFilePointer(hFile, 0, nullptr, FILE_BEGIN) == 0 &&
           WriteFile(hFile, bytes.data(), DWORD(bytes.size()), &done, nullptr) && done == bytes.size() &&
           SetEndOfFile(hFile);
}

CALDRIX_API bool GetXmlStrEx(const wchar_t *pszText, const wchar_t *pszTag, int nIndex, wchar_t *pszOut,
                             int nCapacity, uint16_t *pnCount)
{
    uint16_t n = 0;
    std::vector<wchar_t *> values(256, nullptr);
    bool found = GetXmlTagValues(pszText, pszTag, values.data(), 256, &n);
    if (pnCount) *pnCount = n;
    bool ok = found && nIndex >= 1 && nIndex <= n;
    if (ok && nCapacity > 0) CopyCut(values[nIndex - 1], pszOut, size_t(nCapacity));
    FreeStringArray(values.data(), n);
    return ok;
}

// A result that no longer fits the caller's buffer leaves the text as it was.
CALDRIX_API bool SetXmlStr(wchar_t *pszText, int nCapacity, const wchar_t *pszTag, int nIndex,
                           const wchar_t *pszValue, uint16_t *pnCount)
{
    if (pnCount) *pnCount = 0;
    if (!pszText || !pszTag || nCapacity <= 0) return false;
    std::wstring text = pszText;
    ReplaceXmlElementText(text, pszTag, nIndex, pszValue, pnCount);
    if (text.size() + 1 > size_t(nCapacity)) return false;
    wmemcpy(pszText, text.c_str(), text.size() + 1);
    return true;
}

CALDRIX_API bool GetPhotoTagInf(const wchar_t *pszPath, PHOTO_TAG_INF *pInf)
{
    std::wstring text;
    if (!pInf || !ReadUtf16File(pszPath, text)) return false;
    for (int n = 1; n <= 7; ++n) {
        wchar_t name[256] = {};
        uint16_t count = 0;
        if (!GetXmlStrEx(text.c_str(), kPhotoTagName, n, name, 256, &count)) name[0] = 0;
        CopyCut(name, pInf->szTagName[n - 1], 256);
    }
    return true;
}

CALDRIX_API bool SetPhotoTagInf(const wchar_t *pszPath, const PHOTO_TAG_INF *pInf)
{
    if (!pInf) return false;
    HANDLE h = OpenUnshared(pszPath, true);
    if (h == INVALID_HANDLE_VALUE) return false;
    std::wstring text;
    bool ok = ReadUtf16Text(h, text);
    if (ok) {
        for (int n = 1; n <= 7; ++n) {
            wchar_t name[256];
            CopyCut(pInf->szTagName[n - 1], name, 256);
            if (!name[0]) continue;
            uint16_t count = 0;
            ReplaceXmlElementText(text, kPhotoTagName, n, name, &count);
        }
        ok = RewriteUtf16File(h, text);
    }
    CloseHandle(h);
    return ok;
}

CALDRIX_API bool GetPebPhotoMemoTagInf(const wchar_t *pszPath, PHOTO_MEMO_INF *pInf)
{
    std::wstring text;
    if (!pInf || !ReadUtf16File(pszPath, text)) return false;
    std::wstring value;
    if (!GetXmlFirstValue(text.c_str(), L"写真情報", value)) return false;
    GetXmlFirstValue(text.c_str(), L"メモ１", value);
    CopyCut(value.c_str(), pInf->szMemo1, 256);
    GetXmlFirstValue(text.c_str(), L"メモ２", value);
    CopyCut(value.c_str(), pInf->szMemo2, 256);
    return true;
}

CALDRIX_API bool SetPebPhotoMemoTagInf(const wchar_t *pszPath, const PHOTO_MEMO_INF *pInf)
{
    if (!pInf || !pszPath) return false;
    wchar_t memo1[256], memo2[256];
    CopyCut(pInf->szMemo1, memo1, 256);
    CopyCut(pInf->szMemo2, memo2, 256);
    std::wstring memos;
    if (memo1[0]) memos += Element(L"メモ１", memo1);
    if (memo2[0]) memos += Element(L"メモ２", memo2);

    if (GetFileAttributesW(pszPath) == INVALID_FILE_ATTRIBUTES) {
        HANDLE h = CreateFileW(pszPath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        // Every reader decides the encoding by the byte-order mark, whatever the declaration says.
        bool ok = RewriteUtf16File(h, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><写真情報>" + memos + L"</写真情報>");
        CloseHandle(h);
        return ok;
    }

    HANDLE h = OpenUnshared(pszPath, true);
    if (h == INVALID_HANDLE_VALUE) return false;
    std::wstring text;
    bool ok = ReadUtf16Text(h, text);
    if (ok) {
        for (const wchar_t *tag : {L"メモ１", L"メモ２"}) {
            std::wstring out;
            if (RemoveXmlElement(text.c_str(), tag, out)) text = out;
        }
        if (!memos.empty()) {
            size_t end = text.find(L"</写真情報>");
            // Without the closing tag there is no place for the memos: the file stays as it was.
            if (end == std::wstring::npos) ok = false;
            else text = text.substr(0, end) + memos + L"</写真情報>";
        }
        if (ok) ok = RewriteUtf16File(h, text);
    }
    CloseHandle(h);
    return ok;
}

CALDRIX_API int KvXmlListGet(const wchar_t *pszPath, const wchar_t *pszTag, TAG_VALUE_LIST *pList)
{
    std::wstring text;
    if (!pList || !pszTag || !ReadUtf16File(pszPath, text)) return 0;
    std::vector<wchar_t *> values(256, nullptr);
    uint16_t n = 0;
    GetXmlTagValues(text.c_str(), pszTag, values.data(), 256, &n);
    for (uint16_t i = 0; i < n; ++i) CopyCut(values[i], pList->szValue[i], 260);
    FreeStringArray(values.data(), n);
    return n;
}
