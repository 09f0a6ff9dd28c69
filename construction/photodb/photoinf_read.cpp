// Readers of the photo information file: the whole record, the drawing links, a divider's
// classification, the reference-drawing blocks and the emptiness test.
#include "construction/photodb/photoinf_file.h"
#include "construction/records/xml_text.h"
#include "shared/caldrix/photodb.h"
#include <cstring>
#include <cwchar>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

enum class InfKind : uint8_t {
    Text,      // first value
    LastText,  // every value in turn, so the last one stays
    Unit,      // first character of the first value
    Mark,      // first value as a decimal number
};

struct PHOTO_INF_FIELD {
    const wchar_t *name;
    size_t offset;
    size_t units;
    InfKind kind;
};

#define INF_TEXT(elem, member, kind) {elem, offsetof(PHOTO_INF, member), sizeof(PHOTO_INF::member) / 2, kind}
#define INF_ONE(elem, member, kind) {elem, offsetof(PHOTO_INF, member), 1, kind}

constexpr PHOTO_INF_FIELD kPhotoInfFields[] = {
    INF_TEXT(L"写真ファイル名", 写真ファイル名, InfKind::Text),
    INF_TEXT(L"写真ファイル日本語名", 写真ファイル日本語名, InfKind::Text),
    INF_TEXT(L"メディア番号", メディア番号, InfKind::Text),
    INF_ONE(L"写真整理フラグ", 写真整理フラグ, InfKind::Unit),
    INF_TEXT(L"写真ファイル情報予備", 写真ファイル情報予備, InfKind::Text),
    INF_TEXT(L"写真-大分類", 写真_大分類, InfKind::Text),
    INF_TEXT(L"写真区分", 写真区分, InfKind::Text),
    INF_TEXT(L"工種", 工種, InfKind::Text),
    INF_TEXT(L"種別", 種別, InfKind::Text),
    INF_TEXT(L"細別", 細別, InfKind::Text),
    INF_TEXT(L"写真タイトル", 写真タイトル, InfKind::Text),
    INF_TEXT(L"工種区分予備", 工種区分予備, InfKind::Text),
    INF_TEXT(L"参考図", 参考図, InfKind::LastText),
    INF_TEXT(L"参考図ファイル日本語名", 参考図ファイル日本語名, InfKind::LastText),
    INF_TEXT(L"参考図タイトル", 参考図タイトル, InfKind::LastText),
    INF_TEXT(L"付加情報予備", 付加情報予備, InfKind::Text),
    INF_TEXT(L"撮影箇所", 撮影箇所, InfKind::Text),
    INF_TEXT(L"撮影年月日", 撮影年月日, InfKind::Text),
    INF_TEXT(L"フィルム番号", フィルム番号, InfKind::Text),
    INF_TEXT(L"コマ番号", コマ番号, InfKind::Text),
    INF_TEXT(L"撮影情報予備", 撮影情報予備, InfKind::Text),
    INF_TEXT(L"施工管理値", 施工管理値, InfKind::Text),
    INF_TEXT(L"施工管理値予備", 施工管理値予備, InfKind::Text),
    INF_TEXT(L"状況説明予備", 状況説明予備, InfKind::Text),
    INF_TEXT(L"請負者説明文", 請負者説明文, InfKind::Text),
    INF_TEXT(L"発注者説明文", 発注者説明文, InfKind::Text),
    INF_TEXT(L"写真情報予備", 写真情報予備, InfKind::Text),
    INF_ONE(L"代表写真", 代表写真, InfKind::Mark),
    INF_TEXT(L"工事番号", 工事番号, InfKind::Text),
    INF_TEXT(L"シリアル番号", シリアル番号, InfKind::Text),
    INF_ONE(L"提出頻度写真", 提出頻度写真, InfKind::Mark),
};
static_assert(std::size(kPhotoInfFields) == 31);
#undef INF_TEXT
#undef INF_ONE

// Every item that makes a file worth keeping. Only the file-name items are left out: the
// memos are the user's own text and keep a file as much as any other item.
constexpr const wchar_t *kContentItems[] = {
    L"写真整理フラグ", L"写真ファイル情報予備", L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別",
    L"写真タイトル", L"工種区分予備", L"参考図", L"参考図ファイル日本語名", L"参考図タイトル", L"付加情報予備",
    L"撮影箇所", L"撮影年月日", L"フィルム番号", L"コマ番号", L"撮影情報予備", L"施工管理値", L"代表写真",
    L"提出頻度写真", L"参考図情報", L"施工管理値予備", L"状況説明予備", L"請負者説明文", L"発注者説明文",
    L"写真情報予備", L"工事番号", L"シリアル番号", L"メモ１", L"メモ２",
};

bool IsMarkItem(const wchar_t *name) { return !wcscmp(name, L"代表写真") || !wcscmp(name, L"提出頻度写真"); }

uint16_t MarkValue(const wchar_t *text) { return uint16_t(wcstol(text, nullptr, 10)); }

wchar_t *GlobalString(const wchar_t *value, size_t units)
{
    auto *s = static_cast<wchar_t *>(GlobalAllocChecked(units * sizeof(wchar_t)));
    if (s) CopyInfText(value, s, units);
    return s;
}

GLOBAL_STRING_ARRAY GlobalStringArray(size_t n)
{
    return static_cast<GLOBAL_STRING_ARRAY>(GlobalAllocChecked(n * sizeof(wchar_t *)));
}

} // namespace

namespace {

// Where the start and end tags of every record field stand in a text, found in one pass:
// every "<" with the text up to the next ">" as its tag, which finds each "<name>" and
// "</name>" exactly where a search for that text would.
struct FIELD_TAGS {
    std::vector<size_t> starts, ends;
};

void ScanFieldTags(const wchar_t *text, size_t n, FIELD_TAGS (&tags)[std::size(kPhotoInfFields)])
{
    static const std::unordered_map<std::wstring_view, size_t> index = [] {
        std::unordered_map<std::wstring_view, size_t> m;
        for (size_t i = 0; i < std::size(kPhotoInfFields); ++i) m.emplace(kPhotoInfFields[i].name, i);
        return m;
    }();
    const wchar_t *end = text + n;
    for (const wchar_t *p = wmemchr(text, L'<', n); p; p = wmemchr(p + 1, L'<', size_t(end - p - 1))) {
        const wchar_t *gt = wmemchr(p + 1, L'>', size_t(end - p - 1));
        if (!gt) break;
        bool close = p[1] == L'/';
        std::wstring_view name(p + 1 + close, size_t(gt - p - 1 - close));
        auto it = index.find(name);
        if (it != index.end()) (close ? tags[it->second].ends : tags[it->second].starts).push_back(size_t(p - text));
    }
}

// The first and the last of the values the tag search gives a field (at most 256 of them):
// from each start tag to the first end tag after the end of the value before, empty when
// that end tag comes before the start tag's own end.
struct FIELD_VALUES {
    size_t count = 0;
    std::wstring_view first, last;
};

FIELD_VALUES ValuesOf(const wchar_t *text, const FIELD_TAGS &t, size_t nameLength)
{
    FIELD_VALUES out;
    size_t rest = 0, i = 0, j = 0;
    while (out.count < 256) {
        while (i < t.starts.size() && t.starts[i] < rest) ++i;
        while (j < t.ends.size() && t.ends[j] < rest) ++j;
        if (i == t.starts.size() || j == t.ends.size()) break;
        size_t v = t.starts[i] + nameLength + 2, e = t.ends[j];
        std::wstring_view value(text + v, e >= v ? e - v : 0);
        if (!out.count++) out.first = value;
        out.last = value;
        rest = e + nameLength + 3;
    }
    return out;
}

} // namespace

CALDRIX_API int KXPhotoInfGet(const wchar_t *pszPath, PHOTO_INF *pInf)
{
    std::wstring text;
    return pInf && LoadPhotoInfText(pszPath, text) && ParsePhotoInfText(text, pInf) ? 1 : 0;
}

bool ParsePhotoInfText(const std::wstring &text, PHOTO_INF *pInf)
{
    if (!HasRootElement(text)) return false;
    FIELD_TAGS tags[std::size(kPhotoInfFields)];
    ScanFieldTags(text.c_str(), wcslen(text.c_str()), tags);
    auto *base = reinterpret_cast<uint8_t *>(pInf);
    std::wstring value;
    for (size_t k = 0; k < std::size(kPhotoInfFields); ++k) {
        const PHOTO_INF_FIELD &f = kPhotoInfFields[k];
        FIELD_VALUES v = ValuesOf(text.c_str(), tags[k], wcslen(f.name));
        auto *field = reinterpret_cast<wchar_t *>(base + f.offset);
        memset(field, 0, f.units * sizeof(wchar_t));  // no bytes of an earlier value behind the text
        value.assign(f.kind == InfKind::LastText ? v.last : v.first);
        switch (f.kind) {
        // Values are stored as they were given: "&amp;" in a file is the text "&amp;".
        case InfKind::Text:
        case InfKind::LastText:
            CopyInfText(value.c_str(), field, f.units);
            break;
        case InfKind::Unit:
            *field = v.count ? value.c_str()[0] : 0;
            break;
        case InfKind::Mark:
            *reinterpret_cast<uint16_t *>(base + f.offset) = v.count ? MarkValue(value.c_str()) : 0;
            break;
        }
    }
    return true;
}

CALDRIX_API int KXPLinkSListGet(const wchar_t *pszPath, TAG_VALUE_LIST *pList)
{
    std::wstring text;
    if (!LoadPhotoInfText(pszPath, text)) return 0;
    XmlTagValueList v(text.c_str(), L"参考図");
    if (pList)
        for (uint16_t i = 0; i < v.count; ++i) CopyInfText(v[i], pList->szValue[i], std::size(pList->szValue[i]));
    return v.count;
}

CALDRIX_API int SikiriInfGet(const wchar_t *pszPath, wchar_t *psz大分類, wchar_t *psz写真区分, wchar_t *psz工種,
                             wchar_t *psz種別, wchar_t *psz細別)
{
    std::wstring text;
    if (!LoadPhotoInfText(pszPath, text)) return 0;
    const struct { const wchar_t *tag; wchar_t *out; } levels[] = {
        {L"写真-大分類", psz大分類}, {L"写真区分", psz写真区分}, {L"工種", psz工種}, {L"種別", psz種別}, {L"細別", psz細別},
    };
    int found = 0;
    for (const auto &l : levels) {
        XmlTagValueList v(text.c_str(), l.tag, 10);
        if (v.count) found = 1;
        CopyInfText(v.count ? v[0] : L"", l.out, 255);
    }
    return found;
}

CALDRIX_API int KXSanKouFileInfoGet(const wchar_t *pszPath, GLOBAL_STRING_ARRAY *ppNames, GLOBAL_STRING_ARRAY *ppTitles,
                                    GLOBAL_STRING_ARRAY *ppReserves)
{
    std::wstring text;
    if (!LoadPhotoInfText(pszPath, text) || !HasRootElement(text)) return 0;
    XmlTagValueList blocks(text.c_str(), L"参考図情報");
    int n = blocks.count;
    if (!n || !ppNames) return n;
    GLOBAL_STRING_ARRAY names = GlobalStringArray(n);
    GLOBAL_STRING_ARRAY titles = ppTitles ? GlobalStringArray(n) : nullptr;
    GLOBAL_STRING_ARRAY reserves = ppReserves ? GlobalStringArray(n) : nullptr;
    if (!names || (ppTitles && !titles) || (ppReserves && !reserves)) {
        for (GLOBAL_STRING_ARRAY a : {names, titles, reserves})
            if (a) GlobalFree(a);
        return 0;
    }
    for (int i = 0; i < n; ++i) {
        XmlTagValueList name(blocks[i], L"参考図ファイル名"), title(blocks[i], L"参考図タイトル"),
            reserve(blocks[i], L"付加情報予備");
        if (name.count) names[i] = GlobalString(name[0], SANKOU_NAME_UNITS);
        if (titles && title.count) titles[i] = GlobalString(title[0], SANKOU_TITLE_UNITS);
        if (reserves && reserve.count) reserves[i] = GlobalString(reserve[0], SANKOU_RESERVE_UNITS);
    }
    *ppNames = names;
    if (ppTitles) *ppTitles = titles;
    if (ppReserves) *ppReserves = reserves;
    return n;
}

CALDRIX_API int KXXmlDel(const wchar_t *pszPath)
{
    std::wstring text;
    if (!pszPath || !*pszPath || !LoadPhotoInfText(pszPath, text) || !HasRootElement(text)) return 0;
    for (const wchar_t *item : kContentItems) {
        XmlTagValueList v(text.c_str(), item, 1);
        if (v.count && (!IsMarkItem(item) || MarkValue(v[0]) == 1)) return 0;
    }
    return 1;
}
