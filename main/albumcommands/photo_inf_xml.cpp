// The per-photo information writer of blackboard photos.
#include "main/albumcommands/photo_inf_xml.h"
#include "platform/Corvell/corvell.h"
#include "shared/photo_inf_tags.h"
#include <cwchar>
#include <cwctype>
#include <cstdlib>
#include <iterator>

namespace {

constexpr uint16_t kNoMark = 32;

struct TextItem {
    const wchar_t *tag;
    wchar_t *(*field)(PHOTO_INF &);
};

#define ITEM(tag, member) {tag, [](PHOTO_INF &p) -> wchar_t * { return p.member; }}
// Written in this order.
const TextItem kTextItems[] = {
    ITEM(L"写真-大分類", 写真_大分類), ITEM(L"写真区分", 写真区分),     ITEM(L"工種", 工種),
    ITEM(L"種別", 種別),               ITEM(L"細別", 細別),             ITEM(L"写真タイトル", 写真タイトル),
    ITEM(L"工種区分予備", 工種区分予備), ITEM(L"撮影箇所", 撮影箇所),   ITEM(L"撮影年月日", 撮影年月日),
    ITEM(L"施工管理値", 施工管理値),   ITEM(L"請負者説明文", 請負者説明文),
};
#undef ITEM

// What a plan flag's standard drops; every matching row applies.
enum StdTrim : unsigned {
    TRIM_SHUBETSU = 1,   // 種別, 細別
    TRIM_DETAILS = 2,    // 写真タイトル .. 請負者説明文
    TRIM_DAIHYO = 4,     // 代表写真
    TRIM_TEISHUTSU = 8,  // 提出頻度写真
};
struct PlanTrimRow {
    int nPlanFlag;
    unsigned trim;
};
constexpr PlanTrimRow kPlanTrims[] = {
    {31, TRIM_SHUBETSU | TRIM_DETAILS | TRIM_DAIHYO | TRIM_TEISHUTSU},
    {76, TRIM_DETAILS | TRIM_DAIHYO | TRIM_TEISHUTSU},
    {90, TRIM_DAIHYO | TRIM_TEISHUTSU},
    {801, TRIM_DAIHYO | TRIM_TEISHUTSU},
    {802, TRIM_DAIHYO | TRIM_TEISHUTSU},
    {70, TRIM_TEISHUTSU},
    {71, TRIM_TEISHUTSU},
    {73, TRIM_TEISHUTSU},
    {302, TRIM_TEISHUTSU},
    {303, TRIM_TEISHUTSU},
    {305, TRIM_TEISHUTSU},
    {306, TRIM_TEISHUTSU},
};

unsigned FindPlanTrim(int nPlanFlag)
{
    for (const PlanTrimRow &r : kPlanTrims)
        if (r.nPlanFlag == nPlanFlag) return r.trim;
    return 0;
}

} // namespace

void AdjustPhotoInfoForStd(PHOTO_INF *inf, int nPlanFlag)
{
    unsigned trim = FindPlanTrim(nPlanFlag);
    if (trim & TRIM_SHUBETSU) inf->種別[0] = inf->細別[0] = 0;
    if (trim & TRIM_DETAILS) {
        inf->写真タイトル[0] = inf->工種区分予備[0] = inf->撮影箇所[0] = 0;
        inf->撮影年月日[0] = inf->施工管理値[0] = inf->請負者説明文[0] = 0;
    }
    if (trim & TRIM_DAIHYO) inf->代表写真 = kNoMark;
    if (trim & TRIM_TEISHUTSU) inf->提出頻度写真 = kNoMark;
}

void BuildPhotoInfXml(const PHOTO_INF &infIn, std::wstring *out)
{
    out->clear();
    PHOTO_INF inf = infIn;
    bool anyText = false;
    for (const TextItem &t : kTextItems)
        if (t.field(inf)[0]) anyText = true;
    if (!anyText && inf.代表写真 == kNoMark && inf.提出頻度写真 == kNoMark) return;
    *out = L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n";
    for (const TextItem &t : kTextItems) {
        wchar_t *v = t.field(inf);
        if (!v[0]) continue;
        *out += L"<";
        *out += t.tag;
        *out += L">";
        *out += DefuseInfTags(v);  // as read from the picture, but for a tag of the file
        *out += L"</";
        *out += t.tag;
        *out += L">\n";
    }
    wchar_t line[64];
    if (inf.代表写真 != kNoMark) {
        swprintf(line, std::size(line), L"<代表写真>%d</代表写真>\n", int(inf.代表写真));
        *out += line;
    }
    if (inf.提出頻度写真 != kNoMark) {
        swprintf(line, std::size(line), L"<提出頻度写真>%d</提出頻度写真>\n", int(inf.提出頻度写真));
        *out += line;
    }
    *out += L"</写真情報>";
}

int WritePhotoInfXml(const wchar_t *path, const PHOTO_INF &inf)
{
    std::wstring text;
    BuildPhotoInfXml(inf, &text);
    if (text.empty()) return MyDeleteFile(path, 0) ? 1 : 0;
    return SaveFile(path, text.data(), DWORD(text.size() * sizeof(wchar_t)), nullptr, nullptr) ? 1 : 0;
}

int IsExifVer21OrLater(const wchar_t *ver)
{
    if (!ver || !ver[0]) return 0;
    const wchar_t *p = ver;
    while (*p && !iswdigit(*p)) ++p;
    size_t digits = 0;
    while (iswdigit(p[digits])) ++digits;
    float value;
    if (digits == 4 && p[4] == 0) {
        // The stored Exif form: two digits of major and two of minor version.
        value = float((p[0] - L'0') * 10 + (p[1] - L'0')) + float((p[2] - L'0') * 10 + (p[3] - L'0')) / 100.0f;
    } else {
        value = float(wcstod(p, nullptr));
    }
    return value + 0.000001f >= 2.1f ? 1 : 0;
}
