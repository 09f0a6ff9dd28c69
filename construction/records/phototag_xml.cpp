#include "construction/records/phototag_xml.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/zedir.h"
#include "shared/le_bytes.h"
#include "shared/photo_inf_tags.h"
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

constexpr wchar_t kDrawingBlock[] = L"参考図情報";

struct TEXT_SPAN {
    size_t begin, end;
};

// The stretches of a photo information text outside its drawing blocks (<参考図情報> to its
// end tag), in order. A block start without its end runs to the end of the text; an end tag
// without its start is passed over.
std::vector<TEXT_SPAN> PhotoOwnSpans(const std::wstring &text)
{
    const std::wstring st = std::wstring(L"<") + kDrawingBlock + L">", et = std::wstring(L"</") + kDrawingBlock + L">";
    std::vector<TEXT_SPAN> spans;
    size_t pos = 0;
    for (;;) {
        const size_t s = text.find(st, pos);
        if (s == std::wstring::npos) break;
        spans.push_back({pos, s});
        const size_t e = text.find(et, s + st.size());
        pos = e == std::wstring::npos ? text.size() : e + et.size();
    }
    spans.push_back({pos, text.size()});
    return spans;
}

// Every element of the file pairs up (each start tag meets its own end tag before the next
// start tag of its name, no end tag without its start), and no item's value holds a tag of
// the file: with a damaged tag an item read to the next end tag of its name takes in what
// stands between, and an edit there would change it.
bool ElementsStandWhole(const std::wstring &text)
{
    for (const wchar_t *name : kInfElementNames) {
        if (!ElementTagsPairUp(text, name)) return false;
        if (!wcscmp(name, L"写真情報") || !wcscmp(name, kDrawingBlock)) continue;
        const std::wstring st = std::wstring(L"<") + name + L">", et = std::wstring(L"</") + name + L">";
        for (size_t s = text.find(st); s != std::wstring::npos; s = text.find(st, s + 1)) {
            const size_t from = s + st.size(), to = text.find(et, from);
            for (size_t lt = text.find(L'<', from); lt < to; lt = text.find(L'<', lt + 1)) {
                const size_t n = lt + 1 < to && text[lt + 1] == L'/' ? lt + 2 : lt + 1;
                const size_t gt = text.find(L'>', n);
                if (gt < to && IsInfElementName(text.c_str() + n, gt - n)) return false;
            }
        }
    }
    return true;
}

} // namespace

bool ReplaceXmlElementText(std::wstring &text, const wchar_t *pszTag, int nIndex, const wchar_t *pszValue,
                           uint16_t *pnCount)
{
    uint16_t count = 0;
    bool replaced = false;
    std::wstring open = std::wstring(L"<") + pszTag + L">", close = std::wstring(L"</") + pszTag + L">";
    size_t pos = 0;
    for (;;) {
        size_t s = text.find(open, pos), e = text.find(close, pos);
        if (s == std::wstring::npos || e == std::wstring::npos) break;
        size_t valueStart = s + open.size();
        if (count + 1 == nIndex) {
            // An end tag before the start tag leaves no place for the value.
            if (e < valueStart) break;
            text = text.substr(0, valueStart) + (pszValue ? pszValue : L"") + text.substr(e);
            ++count;
            replaced = true;
            break;
        }
        ++count;
        pos = e + close.size();
    }
    if (pnCount) *pnCount = count;
    return replaced;
}

namespace {

long long g_writeLimit = -1;

// The name the new text is written under: the target's with ".new", or for a name too long
// for that a unique one in the same folder.
bool BesideName(const std::wstring &target, std::wstring &temp)
{
    temp = target + L".new";
    if (temp.size() < MAX_PATH) return true;
    size_t slash = target.find_last_of(L"\\/");
    std::wstring folder = slash == std::wstring::npos ? L"." : target.substr(0, slash);
    wchar_t buf[MAX_PATH];
    if (!GetTempFileNameW(folder.c_str(), L"new", 0, buf)) return false;
    temp = buf;
    return true;
}

} // namespace

void LimitUtf16WritesForTests(long long nBytes) { g_writeLimit = nBytes; }

bool WriteUtf16FileWhole(const wchar_t *pszTarget, const std::wstring &text, bool replace)
{
    if (!pszTarget || !*pszTarget) return false;
    DWORD attrs = GetFileAttributesW(pszTarget);
    if (attrs != INVALID_FILE_ATTRIBUTES && (!replace || (attrs & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))))
        return false;
    DWORD keep = attrs == INVALID_FILE_ATTRIBUTES
                     ? FILE_ATTRIBUTE_NORMAL
                     : attrs & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    std::wstring target = pszTarget, temp;
    if (!BesideName(target, temp)) return false;
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, keep ? keep : FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (temp != target + L".new") DeleteFileW(temp.c_str());
        return false;
    }
    std::vector<uint8_t> bytes(2 + text.size() * 2);
    bytes[0] = 0xFF;
    bytes[1] = 0xFE;
    for (size_t i = 0; i < text.size(); ++i) le::PutU16(&bytes[2 + 2 * i], uint16_t(text[i]));
    DWORD want = DWORD(bytes.size());
    bool cut = g_writeLimit >= 0 && uint64_t(g_writeLimit) < bytes.size();
    if (cut) want = DWORD(g_writeLimit);
    DWORD done = 0;
    bool ok = (want == 0 || WriteFile(h, bytes.data(), want, &done, nullptr)) && done == want && !cut;
    ok = FlushFileBuffers(h) && ok;
    ok = CloseHandle(h) && ok;
    if (ok)
        ok = MoveFileExW(temp.c_str(), target.c_str(), (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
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
    CloseHandle(h);
    if (!ok) return false;
    for (int n = 1; n <= 7; ++n) {
        wchar_t name[256];
        CopyCut(pInf->szTagName[n - 1], name, 256);
        if (!name[0]) continue;
        uint16_t count = 0;
        // A name the reader finds but whose end tag stands before it cannot be set: the file stays.
        if (!ReplaceXmlElementText(text, kPhotoTagName, n, name, &count) && CountXmlTag(text.c_str(), kPhotoTagName) >= n)
            return false;
    }
    return WriteUtf16FileWhole(pszPath, text, true);
}

CALDRIX_API bool GetPebPhotoMemoTagInf(const wchar_t *pszPath, PHOTO_MEMO_INF *pInf)
{
    std::wstring text;
    if (!pInf || !ReadUtf16File(pszPath, text)) return false;
    std::wstring value;
    if (!GetXmlFirstValue(text.c_str(), L"写真情報", value)) return false;
    // The drawing blocks hold memos of their own (a drawing's title and reserve under some
    // plans): the photo's are those outside every block.
    std::wstring own;
    for (const TEXT_SPAN &span : PhotoOwnSpans(text)) own.append(text, span.begin, span.end - span.begin).append(1, L' ');
    for (auto [tag, out] : {std::pair{L"メモ１", pInf->szMemo1}, std::pair{L"メモ２", pInf->szMemo2}}) {
        if (!GetXmlFirstValue(own.c_str(), tag, value)) value.clear();
        CopyCut(value.c_str(), out, 256);
    }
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
        // Every reader decides the encoding by the byte-order mark, whatever the declaration says.
        return WriteUtf16FileWhole(pszPath, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><写真情報>" + memos + L"</写真情報>",
                                   false);
    }

    // Read as the record's reader reads it, held without sharing.
    std::vector<uint8_t> bytes;
    std::wstring text, value;
    if (!ReadFileBytes(pszPath, 0, bytes)) return false;
    // A file that goes on after a zero unit (where the text stops), that is no photo record,
    // or whose elements do not stand whole is damaged: where the photo's own memos stand
    // cannot be told, an element cut short may run over the memos, and a rewrite would lose
    // what lies behind. It stays as it is.
    if (!DecodeWholeXmlBytes(bytes.data(), bytes.size(), text)) return false;
    if (!GetXmlFirstValue(text.c_str(), L"写真情報", value) || !ElementsStandWhole(text)) return false;
    // The photo's memos are replaced; a drawing block's memos are the drawing's and stay.
    std::wstring out;
    size_t done = 0;
    bool placed = memos.empty();
    for (const TEXT_SPAN &span : PhotoOwnSpans(text)) {
        out.append(text, done, span.begin - done);
        std::wstring own = text.substr(span.begin, span.end - span.begin);
        for (const wchar_t *tag : {L"メモ１", L"メモ２"})
            if (!RemoveAllXmlItems(own, tag)) return false;
        size_t end = placed ? std::wstring::npos : own.find(L"</写真情報>");
        done = span.end;
        if (end != std::wstring::npos) {
            // The memos go last into the record; what followed its end is not kept.
            out += own.substr(0, end) + memos + L"</写真情報>";
            placed = true;
            done = text.size();
            break;
        }
        out += own;
    }
    // Without the closing tag there is no place for the memos: the file stays as it was.
    if (!placed) return false;
    out.append(text, done, std::wstring::npos);
    return WriteUtf16FileWhole(pszPath, out, true);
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
