#include "construction/records/xml_text.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>
#include <cstdlib>
#include <vector>
#include <algorithm>

bool ReadFileBytes(const wchar_t *pszPath, DWORD shareMode, std::vector<uint8_t> &bytes)
{
    if (!pszPath || !*pszPath) return false;
    HANDLE h = CreateFileW(pszPath, GENERIC_READ, shareMode, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart < 0x40000000;
    if (ok) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() || (ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    CloseHandle(h);
    return ok;
}

namespace {

void Utf16FromBytes(const uint8_t *p, size_t n, std::wstring &text)
{
    text.clear();
    text.reserve(n / 2);
    for (size_t i = 0; i + 1 < n; i += 2) {
        wchar_t c = wchar_t(p[i] | (p[i + 1] << 8));
        if (!c) break;
        text.push_back(c);
    }
}

void MultiByteFromBytes(UINT codePage, DWORD flags, const uint8_t *p, size_t n, std::wstring &text)
{
    text.clear();
    size_t len = 0;
    while (len < n && p[len]) ++len;  // the text ends at its first zero byte
    if (!len) return;
    int need = MultiByteToWideChar(codePage, flags, reinterpret_cast<const char *>(p), int(len), nullptr, 0);
    if (need <= 0) return;
    text.resize(size_t(need));
    MultiByteToWideChar(codePage, flags, reinterpret_cast<const char *>(p), int(len), text.data(), need);
}

// A UTF-16 LE file that lost its byte-order mark: read as ANSI it would end at the zero
// high byte of its first character and every item would come back empty, so that a later
// save overwrote the real data. XML text starts with an ASCII character, which in UTF-16 LE
// is a non-zero byte followed by a zero byte; an ANSI text never has that zero.
bool LooksLikeUtf16WithoutBom(const uint8_t *b, size_t n)
{
    return n >= 4 && n % 2 == 0 && b[0] != 0 && b[1] == 0 && b[0] < 0x80;
}

void ReportMemoryFailure()
{
    wchar_t msg[512] = {};
    if (!FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_NOT_ENOUGH_MEMORY, 0,
                        msg, 512, nullptr))
        wcscpy(msg, L"Out of memory.");
    KZMessage(msg);
}

wchar_t *CopyRange(const wchar_t *p, size_t n)
{
    wchar_t *s = static_cast<wchar_t *>(malloc((n + 1) * sizeof(wchar_t)));
    if (!s) return nullptr;
    wmemcpy(s, p, n);
    s[n] = 0;
    return s;
}

void CopyCut(const std::wstring &src, wchar_t *dst, size_t cap)
{
    if (!cap) return;
    size_t n = std::min(src.size(), cap - 1);
    wmemcpy(dst, src.data(), n);
    dst[n] = 0;
}

void ReplaceAll(std::wstring &s, const std::wstring &from, const std::wstring &to)
{
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::wstring::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

std::wstring StartTag(const wchar_t *tag) { return std::wstring(L"<") + tag + L">"; }
std::wstring EndTag(const wchar_t *tag) { return std::wstring(L"</") + tag + L">"; }

// First value of a tag, decoded, into a field of `cap` characters (at most `maxChars`).
void CopyDecodedItem(const wchar_t *pszText, const wchar_t *pszTag, wchar_t *field, size_t maxChars)
{
    wchar_t *values[10] = {};
    uint16_t n = 0;
    if (GetXmlTagValues(pszText, pszTag, values, 10, &n) && n > 0)
        DecodeXmlEntities(values[0], field, maxChars + 1);
    FreeStringArray(values, n);
}

bool HasTag(const wchar_t *pszText, const wchar_t *pszTag)
{
    wchar_t *values[10] = {};
    uint16_t n = 0;
    bool found = GetXmlTagValues(pszText, pszTag, values, 10, &n);
    FreeStringArray(values, n);
    return found;
}

} // namespace

void DecodeXmlBytes(const uint8_t *pBytes, size_t nBytes, XmlTextMode mode, std::wstring &text)
{
    switch (mode) {
    case XmlTextMode::Utf8:
        MultiByteFromBytes(CP_UTF8, 0, pBytes, nBytes, text);
        break;
    case XmlTextMode::Utf16:
        if (nBytes < 2) text.clear();
        else Utf16FromBytes(pBytes + 2, nBytes - 2, text);
        break;
    case XmlTextMode::Automatic:
        if (nBytes >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE) Utf16FromBytes(pBytes + 2, nBytes - 2, text);
        else if (LooksLikeUtf16WithoutBom(pBytes, nBytes)) Utf16FromBytes(pBytes, nBytes, text);
        else MultiByteFromBytes(CP_ACP, MB_PRECOMPOSED, pBytes, nBytes, text);
        break;
    }
}

bool DecodeWholeXmlBytes(const uint8_t *pBytes, size_t nBytes, std::wstring &text)
{
    DecodeXmlBytes(pBytes, nBytes, XmlTextMode::Automatic, text);
    const bool bom = nBytes >= 2 && pBytes[0] == 0xFF && pBytes[1] == 0xFE;
    if (bom) return text.size() == (nBytes - 2) / 2;
    if (LooksLikeUtf16WithoutBom(pBytes, nBytes)) return text.size() == nBytes / 2;
    return std::find(pBytes, pBytes + nBytes, uint8_t(0)) == pBytes + nBytes;
}

bool LoadXmlFileText(const wchar_t *pszPath, XmlTextMode mode, DWORD shareMode, std::wstring &text)
{
    std::vector<uint8_t> b;
    if (!ReadFileBytes(pszPath, shareMode, b)) return false;
    DecodeXmlBytes(b.data(), b.size(), mode, text);
    return true;
}

wchar_t *ReadXmlFileText(const wchar_t *pszPath, XmlTextMode mode)
{
    std::wstring text;
    if (!LoadXmlFileText(pszPath, mode, FILE_SHARE_READ, text)) return nullptr;
    return CopyRange(text.c_str(), text.size());
}

void FreeXmlText(wchar_t *pszText) { free(pszText); }

int HasUtf16Bom(const wchar_t *pszPath)
{
    if (!pszPath) return 0;
    HANDLE h = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    uint8_t b[2] = {};
    DWORD got = 0;
    bool bom = ReadFile(h, b, 2, &got, nullptr) && got == 2 && b[0] == 0xFF && b[1] == 0xFE;
    CloseHandle(h);
    return bom ? 1 : 0;
}

bool GetXmlTagValues(const wchar_t *pszText, const wchar_t *pszTag, wchar_t **ppValues, uint16_t nCapacity,
                     uint16_t *pnCount)
{
    if (pnCount) *pnCount = 0;
    if (!pszText || !pszTag || !ppValues || !pnCount) return false;
    std::wstring st = StartTag(pszTag), et = EndTag(pszTag);
    bool result = false;
    const wchar_t *rest = pszText;
    for (;;) {
        const wchar_t *s = wcsstr(rest, st.c_str());
        if (!s) break;
        const wchar_t *e = wcsstr(rest, et.c_str());  // from the start of the rest, not from s
        if (!e) break;
        const wchar_t *v = s + st.size();
        size_t len = e >= v ? size_t(e - v) : 0;
        if (*pnCount == nCapacity) break;
        wchar_t *copy = CopyRange(len ? v : L"", len);
        if (!copy) {
            FreeStringArray(ppValues, *pnCount);
            *pnCount = 0;
            ReportMemoryFailure();
            return false;
        }
        ppValues[(*pnCount)++] = copy;
        result = true;
        rest = e + et.size();
    }
    return result;
}

bool GetXmlTagFirstValue(const wchar_t *pszText, const wchar_t *pszTag, wchar_t **ppValues, uint16_t *pnCount)
{
    if (pnCount) *pnCount = 0;
    if (!pszText || !pszTag || !ppValues || !pnCount) return false;
    std::wstring st = StartTag(pszTag), et = EndTag(pszTag);
    const wchar_t *s = wcsstr(pszText, st.c_str());
    const wchar_t *e = wcsstr(pszText, et.c_str());
    if (!s || !e) return false;
    const wchar_t *v = s + st.size();
    if (e <= v) return false;
    wchar_t *copy = CopyRange(v, size_t(e - v));
    if (!copy) {
        ReportMemoryFailure();
        return false;
    }
    ppValues[0] = copy;
    *pnCount = 1;
    return true;
}

void FreeStringArray(wchar_t **ppValues, uint16_t nCount)
{
    if (!ppValues) return;
    for (uint16_t i = 0; i < nCount; ++i) {
        free(ppValues[i]);
        ppValues[i] = nullptr;
    }
}

void ClearPointerArray(wchar_t **ppValues, uint16_t nCount)
{
    if (!ppValues) return;
    for (uint16_t i = 0; i < nCount; ++i) ppValues[i] = nullptr;
}

bool GetXmlFirstValue(const wchar_t *pszText, const wchar_t *pszTag, std::wstring &value)
{
    wchar_t *values[10] = {};
    uint16_t n = 0;
    bool found = GetXmlTagValues(pszText, pszTag, values, 10, &n) && n > 0;
    value = found ? values[0] : L"";
    FreeStringArray(values, n);
    return found;
}

int CountXmlTag(const wchar_t *pszText, const wchar_t *pszTag, uint16_t nCapacity)
{
    std::vector<wchar_t *> values(nCapacity, nullptr);
    uint16_t n = 0;
    GetXmlTagValues(pszText, pszTag, values.data(), nCapacity, &n);
    FreeStringArray(values.data(), n);
    return n;
}

bool DecodeXmlEntities(const wchar_t *pszSrc, wchar_t *pszDst, size_t nCapacity)
{
    static constexpr struct { const wchar_t *ref; wchar_t ch; } kEntities[] = {
        {L"&quot;", L'"'}, {L"&amp;", L'&'}, {L"&apos;", L'\''}, {L"&lt;", L'<'}, {L"&gt;", L'>'},
    };
    std::wstring out;
    for (const wchar_t *p = pszSrc ? pszSrc : L""; *p;) {
        bool replaced = false;
        if (*p == L'&')
            for (const auto &e : kEntities) {
                size_t n = wcslen(e.ref);
                if (!wcsncmp(p, e.ref, n)) {
                    out.push_back(e.ch);
                    p += n;
                    replaced = true;
                    break;
                }
            }
        if (!replaced) out.push_back(*p++);
    }
    if (pszDst) CopyCut(out, pszDst, nCapacity);
    return true;
}

bool EncodeXmlText(const wchar_t *pszSrc, wchar_t *pszDst, size_t nCapacity)
{
    std::wstring s = pszSrc ? pszSrc : L"";
    ReplaceAll(s, L"&", L"&amp;");
    ReplaceAll(s, L"\"", L"&quot;");
    ReplaceAll(s, L"'", L"&apos;");
    ReplaceAll(s, L"<", L"&lt;");
    ReplaceAll(s, L">", L"&gt;");
    ReplaceAll(s, L"\r\n", L" ");
    ReplaceAll(s, L"\n", L" ");
    s.erase(std::remove(s.begin(), s.end(), L'\r'), s.end());
    if (pszDst) CopyCut(s, pszDst, nCapacity);
    return true;
}

bool RemoveXmlElement(const wchar_t *pszText, const wchar_t *pszTag, std::wstring &out)
{
    out.clear();
    if (!pszText || !pszTag) return false;
    std::wstring text = pszText, st = StartTag(pszTag), et = EndTag(pszTag);
    size_t s = text.find(st);
    if (s == std::wstring::npos) return false;
    size_t e = text.find(et);
    // Callers write the out text back when the result is true, so an element that cannot
    // be cut cleanly leaves the text as it is.
    if (e == std::wstring::npos || e < s + st.size()) {
        out = text;
        return false;
    }
    out = text.substr(0, s) + text.substr(e + et.size());
    return true;
}

bool RemoveAllXmlItems(std::wstring &text, const wchar_t *pszTag)
{
    const std::wstring st = std::wstring(L"<") + pszTag + L">", et = std::wstring(L"</") + pszTag + L">";
    std::wstring out;
    size_t pos = 0;
    for (;;) {
        const size_t s = text.find(st, pos), anyEnd = text.find(et, pos);
        if (s == std::wstring::npos) {
            if (anyEnd != std::wstring::npos) return false;  // an end tag without its start
            break;
        }
        // Each start tag must meet its own end tag before the next start tag: with a damaged
        // end tag the cut would run on into the next element and take what lies between.
        const size_t e = text.find(et, s + st.size()), next = text.find(st, s + st.size());
        if (anyEnd < s || e == std::wstring::npos || next < e) return false;
        out.append(text, pos, s - pos);
        pos = e + et.size();
    }
    out.append(text, pos, std::wstring::npos);
    text.swap(out);
    return true;
}

bool ElementTagsPairUp(const std::wstring &text, const wchar_t *pszTag)
{
    std::wstring scratch = text;
    return RemoveAllXmlItems(scratch, pszTag);
}

std::wstring FormatXmlElement(const wchar_t *pszTag, const wchar_t *pszValue)
{
    return StartTag(pszTag) + (pszValue ? pszValue : L"") + EndTag(pszTag) + L"\r\n";
}

void ReadSoftwareInfoItems(const wchar_t *pszText, DELIVERY_BASIC_INF *pBasic)
{
    if (!pszText || !pBasic) return;
    CopyDecodedItem(pszText, L"ソフトウェア名", pBasic->ソフトウェア名, 255);
    CopyDecodedItem(pszText, L"バージョン情報", pBasic->バージョン情報, 255);
    CopyDecodedItem(pszText, L"メーカ名", pBasic->メーカ名, 255);
    CopyDecodedItem(pszText, L"メーカ連絡先", pBasic->メーカ連絡先, 255);
    CopyDecodedItem(pszText, L"ソフトメーカ用TAG", pBasic->ソフトメーカ用TAG, 255);
}

void ReadBasicInfoItems(const wchar_t *pszText, DELIVERY_BASIC_INF *pBasic)
{
    if (!pszText || !pBasic) return;
    CopyDecodedItem(pszText, L"写真フォルダ名", pBasic->写真フォルダ名, 255);
    CopyDecodedItem(pszText, L"参考図フォルダ名", pBasic->参考図フォルダ名, 255);
    for (const wchar_t *tag : {L"適用基準", L"適用要領", L"適用要領基準"})
        if (HasTag(pszText, tag)) {
            CopyDecodedItem(pszText, tag, pBasic->適用要領基準, 255);
            break;
        }
    CopyDecodedItem(pszText, L"ソフトウェア名", pBasic->ソフトウェア名, 255);
    CopyDecodedItem(pszText, L"バージョン情報", pBasic->バージョン情報, 255);
    CopyDecodedItem(pszText, L"メーカ名", pBasic->メーカ名, 255);
    CopyDecodedItem(pszText, L"メーカ連絡先", pBasic->メーカ連絡先, 255);
    CopyDecodedItem(pszText, L"ソフトメーカ用TAG", pBasic->ソフトメーカ用TAG, 63);
}

CALDRIX_API int KXxmCheck(const wchar_t *pszPath)
{
    wchar_t *text = ReadXmlFileText(pszPath, XmlTextMode::Automatic);
    if (!text) return 0;
    int kind = 0;
    if (HasTag(text, L"写真情報")) kind = 1;
    else if (HasTag(text, L"参考図情報")) kind = 2;
    FreeXmlText(text);
    return kind;
}

const wchar_t *FindFileExtension(const wchar_t *pszPath)
{
    if (!pszPath) return nullptr;
    const wchar_t *candidate = nullptr;
    const wchar_t *p = pszPath;
    while (*p) {
        wchar_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF) {
            ++p;
            if (*p) ++p;
            continue;
        }
        if (c == L'.' && p[1] && p[1] != L' ') candidate = p + 1;
        else if (c == L'\\') candidate = nullptr;
        ++p;
    }
    return candidate ? candidate : p;
}

void SetPathExtension(wchar_t *pszPath, size_t nCapacity, const wchar_t *pszExt)
{
    if (!pszPath || !pszExt || !*pszExt || !nCapacity) return;
    std::wstring path = pszPath;
    const wchar_t *ext = FindFileExtension(pszPath);
    if (*ext) path.resize(size_t(ext - pszPath));
    else if (path.empty() || path.back() != L'.') path.push_back(L'.');
    path += pszExt;
    CopyCut(path, pszPath, nCapacity);
}

int IsPathUnderFolder(const wchar_t *pszFolder, const wchar_t *pszPath)
{
    if (!pszFolder || !pszPath) return 0;
    if (!wcscmp(pszFolder, pszPath)) return 1;
    size_t n = wcslen(pszFolder);
    if (wcsncmp(pszPath, pszFolder, n)) return 0;
    wchar_t next = pszPath[n];
    if (next == L'/' || next == L'\\') return 1;
    if (n && (pszFolder[n - 1] == L'/' || pszFolder[n - 1] == L'\\')) return 1;
    return wcslen(pszPath) == n ? 1 : 0;
}

void *GlobalAllocChecked(SIZE_T nBytes)
{
    if (nBytes >= (SIZE_T(1) << 31)) return nullptr;
    return GlobalAlloc(GPTR, nBytes ? nBytes : 1);
}

SIZE_T GlobalSizeChecked(void *pBlock)
{
    if (!pBlock || IsBadReadPtr(pBlock, 1)) return 0;
    return GlobalSize(pBlock);
}

void GlobalFreeChecked(void **ppBlock)
{
    if (!ppBlock || IsBadWritePtr(ppBlock, sizeof(void *))) return;
    if (*ppBlock && !IsBadReadPtr(*ppBlock, 1)) GlobalFree(*ppBlock);
    *ppBlock = nullptr;
}

bool ReadXmlHandleText(HANDLE h, XmlTextMode mode, std::wstring &text)
{
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size) || size.QuadPart >= 0x40000000) return false;
    std::vector<uint8_t> bytes(size_t(size.QuadPart));
    DWORD got = 0;
    if (!bytes.empty() && (!ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size()))
        return false;
    DecodeXmlBytes(bytes.data(), bytes.size(), mode, text);
    return true;
}
