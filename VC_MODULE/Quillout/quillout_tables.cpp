#include "VC_MODULE/Quillout/quillout_tables.h"
#include "shared/editions/editions.h"

namespace {

// The standard names the option page shows: the index file's and the photo file's standard as
// the edition table holds them (some editions show their index standard in the photo name),
// or the older photo rules in the wizard's own words.
enum class StdText : uint8_t { None, Index, Photo };
struct StdNameRow {
    int codes[4];
    StdText index, photo;
    const wchar_t *ownPhoto;  // the photo name in the wizard's own words, or null
};
constexpr StdNameRow kStdNames[] = {
    {{1, 2}, StdText::None, StdText::None, L"デジタル写真管理情報基準(案) 平成14年7月 国土交通省"},
    {{5, 6, 51, 61}, StdText::None, StdText::None, L"電子化写真データの作成要領（案） 平成15年4月 農林水産省"},
    {{8}, StdText::None, StdText::None, L"工事記録写真等撮影要領　平成18年7月"},
    {{11, 21}, StdText::Index, StdText::Photo, nullptr},
    {{12, 22}, StdText::Index, StdText::Photo, nullptr},
    {{13, 23}, StdText::None, StdText::Photo, nullptr},
    {{14, 24}, StdText::Index, StdText::Photo, nullptr},
    {{15, 62}, StdText::Index, StdText::Photo, nullptr},
    {{16}, StdText::None, StdText::Photo, nullptr},
    {{18, 29}, StdText::Index, StdText::Photo, nullptr},
    {{19}, StdText::None, StdText::Index, nullptr},
    {{30}, StdText::None, StdText::Index, nullptr},
    {{70, 73}, StdText::Index, StdText::Photo, nullptr},
    {{72, 75}, StdText::None, StdText::Photo, nullptr},
    {{71}, StdText::Index, StdText::Photo, nullptr},
    {{74}, StdText::Index, StdText::Photo, nullptr},
    {{82}, StdText::Index, StdText::Photo, nullptr},
    {{83}, StdText::Index, StdText::Index, nullptr},
    {{301, 304}, StdText::Index, StdText::Photo, nullptr},
    {{302, 305}, StdText::Index, StdText::Photo, nullptr},
    {{303, 306}, StdText::Index, StdText::Photo, nullptr},
    {{511, 561}, StdText::None, StdText::Photo, nullptr},
    {{521, 571}, StdText::None, StdText::Photo, nullptr},
    {{531, 581}, StdText::None, StdText::Photo, nullptr},
    {{801}, StdText::None, StdText::Photo, nullptr},
    {{802}, StdText::None, StdText::Photo, nullptr},
};

const StdNameRow *FindStdNames(int code)
{
    if (code == 0) return nullptr;
    for (const StdNameRow &r : kStdNames)
        for (int c : r.codes)
            if (c == code) return &r;
    return nullptr;
}

const wchar_t *StdTextOf(StdText which, int code)
{
    const wchar_t *text = which == StdText::Index ? IndexStandardText(code)
                          : which == StdText::Photo ? PhotoStandardText(code)
                                                    : nullptr;
    return text ? text : L"";
}

struct NameRow {
    int code;
    const wchar_t *name;
};
constexpr NameRow kPhotoStandardByEdition[] = {
    {3, L"国土交通省　デジタル写真管理情報基準(案)(H18.1版)"},
    {5, L"農林水産省　電子化写真データの作成要領(案)(H17.4版)"},
    {6, L"NEXCO 工事記録写真等撮影要領(H18.7版)"},
    {7, L"国土交通省　デジタル写真管理情報基準(案)(H20.5版)"},
    {8, L"国土交通省　デジタル写真管理情報基準(H22.9版)"},
    {9, L"農林水産省　電子化写真データの作成要領(案)(H23.3版)"},
    {20, L"国土交通省　デジタル写真管理情報基準(H28.3版)"},
    {40, L"NEXCO 工事記録写真等撮影要領 （H28.7版）"},
    {41, L"NEXCO 工事記録写真等撮影要領 （H29.7版）"},
};
constexpr NameRow kPhotoStandardByCode[] = {
    {4, L"工事写真の撮り方（改訂第２版）"},
    {28, L"国土交通省　営繕工事写真撮影要領（平成24年版）"},
    {31, L"国土交通省　営繕工事写真撮影要領（平成28年版）"},
    {301, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木調査設計業務"},
    {302, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備設計業務"},
    {303, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務"},
    {306, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務"},
    {304, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木建設工事"},
    {305, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備工事"},
};

template <size_t N> const wchar_t *FindName(const NameRow (&rows)[N], int key)
{
    for (const NameRow &r : rows)
        if (r.code == key) return r.name;
    return nullptr;
}

} // namespace

int PhotoEditionOf(int standard)
{
    // Every code below 5 lists as edition 1; the expressway editions 90 and 111 and the
    // standards without delivered files have none here.
    if (standard < 5) return 1;
    if (!FindDeliveryEdition(standard) || standard == 90 || standard == 111) return 0;
    return PhotoInfoEditionOf(standard);
}

const wchar_t *IndexStdNameOf(int standard)
{
    const StdNameRow *r = FindStdNames(standard);
    return r ? StdTextOf(r->index, standard) : L"";
}

const wchar_t *PhotoStdNameOf(int standard)
{
    const StdNameRow *r = FindStdNames(standard);
    if (!r) return L"";
    return r->ownPhoto ? r->ownPhoto : StdTextOf(r->photo, standard);
}

QuilloutPageOrder PageOrderOf(int standard)
{
    // 28 reaches the wizard as 31 (KCheckStandard); a 28 given as it is takes the other order.
    if (standard == 4 || standard == 31) return ORDER_BUILDING;
    return EditionHas(standard, kTraitExportIndexPages) ? ORDER_INDEX_FILE : ORDER_OTHER;
}


const wchar_t *SummaryPhotoStandard(int edition, int standard)
{
    if (const wchar_t *n = FindName(kPhotoStandardByEdition, edition)) return n;
    if (const wchar_t *n = FindName(kPhotoStandardByCode, standard)) return n;
    return GuidelineName(standard);
}

bool WritesOtherDataKeys(int standard)
{
    return EditionHas(standard, kTraitReadsFolder) || EditionIsKind(standard, EditionKind::Edition2016);
}

bool AsksSupportTool(int standard, bool withCode81)
{
    return EditionHas(standard, kTraitReadsCalsMdb) && (withCode81 || standard != 81);
}

bool IsBuildingRepair(int standard) { return EditionIsKind(standard, EditionKind::Building); }
