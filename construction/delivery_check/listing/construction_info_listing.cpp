// The construction-information listing of the photo-only editions: the bookshelf's
// construction items as PHOTO.XML carries them, each checked.
#include "construction/delivery_check/listing/construction_info_listing.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/standard_line.h"

namespace {

using FieldOf = std::wstring_view (*)(const ZEDIR_INF &);

// A fixed field's text ends at its zero, or at its width when it has none.
template <size_t N>
constexpr std::wstring_view FieldText(const wchar_t (&field)[N])
{
    // The width is tested before the character, so a field filled to its last place is never read
    // past its end: four characters in a field of four give length 4, and "AB" followed by a zero
    // gives 2.
    size_t n = 0;
    while (n < N && field[n]) ++n;
    // The view points into the record itself, so it is valid only while that record lives and need
    // not be followed by a zero.
    return {field, n};
}

struct ConstructionInfoItem {
    // May hold several lines, each with its own CR LF.
    const wchar_t *sectionLines;  // written before the item, or null
    // Must not be null, since it is also the fallback when label7 is null.
    const wchar_t *label3;        // label of plan flag 3
    const wchar_t *label7;        // label of plan flag 7 (null: the same)
    // A function per item, because the fields are arrays of different widths and FieldText needs
    // the width at compile time.
    FieldOf field;
    ItemKind kind;
    // Has no effect on a date item, as AppendCheckedDate takes no master type.
    int masterType;
    bool isDate;
};

// Row order is the order in the listing, and a heading belongs to the row that opens its section,
// so moving such a row moves the heading with it.
constexpr ConstructionInfoItem kConstructionInfoItems[] = {
    {L"  工事情報\r\n  工事件名等\r\n", L"    発注年度            ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.発注年度); }, ItemKind::Required, kNoMasterCheck, false},
    {nullptr, L"    工事番号            ", L"    案件番号            ",
     [](const ZEDIR_INF &z) { return FieldText(z.工事番号); }, ItemKind::Required, kNoMasterCheck, false},
    {nullptr, L"    河川路線名等        ", L"    路線水系名等        ",
     [](const ZEDIR_INF &z) { return FieldText(z.河川_路線名等); }, ItemKind::Optional, kNoMasterCheck, false},
    {nullptr, L"    工事名称            ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.工事名称); }, ItemKind::Required, kNoMasterCheck, false},
    {nullptr, L"    工事箇所            ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.工事箇所); }, ItemKind::Required, kNoMasterCheck, false},
    {nullptr, L"    工期開始日            ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.工期開始日); }, ItemKind::Required, kNoMasterCheck, true},
    {nullptr, L"    工期終了日            ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.工期終了日); }, ItemKind::Required, kNoMasterCheck, true},
    {L"  発注者情報\r\n", L"    発注者-大分類       ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.発注者_大分類); }, ItemKind::Required, kNoMasterCheck, false},
    {nullptr, L"    発注者-中分類       ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.発注者_中分類); }, ItemKind::Optional, kNoMasterCheck, false},
    {nullptr, L"    発注者-小分類       ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.発注者_小分類); }, ItemKind::Optional, kNoMasterCheck, false},
    {nullptr, L"    発注者コード        ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.発注者コード); }, ItemKind::Required, 18, false},
    {L"  請負者情報\r\n", L"    請負者名            ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.請負者名); }, ItemKind::Required, kNoMasterCheck, false},
    {nullptr, L"    請負者コード        ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.請負者コード); }, ItemKind::Optional, kNoMasterCheck, false},
    {nullptr, L"    請負者備考          ", nullptr,
     [](const ZEDIR_INF &z) { return FieldText(z.請負者備考); }, ItemKind::Optional, kNoMasterCheck, false},
};

} // namespace

// The report maker must have filled strBasicInfo and strSoftware before this call; they are copied
// as they stand.
std::wstring MakeConstructionInfoListing(int nPlanFlag, const ZEDIR_INF &inf, const wchar_t *codeFolder)
{
    const LISTING_STATE &st = CurrentListingState();
    std::wstring text;
    // Any plan flag other than 7 is treated as 3, here and in the choice of labels.
    if (nPlanFlag == 7) {
        text = L"準拠する要領          農林水産省　電子化写真のみ形式　H15.4版";
        text += standard_line::kPhotoH15;
    } else {
        text = L"準拠する要領          国土交通省　デジタル写真のみ形式　H14.7版";
        text += standard_line::kPhotoH14;
    }
    text += L"\r\n";
    text += st.strBasicInfo;
    text += st.strSoftware;

    for (const ConstructionInfoItem &item : kConstructionInfoItems) {
        // Written before the value is looked at, so a section keeps its heading even when its
        // items are empty.
        if (item.sectionLines) text += item.sectionLines;
        // For 工事番号, plan flag 7 shows 案件番号; for 発注年度, whose label7 is null, it falls back to
        // label3.
        const wchar_t *label = nPlanFlag == 7 && item.label7 ? item.label7 : item.label3;
        std::wstring_view value = item.field(inf);
        // The label is passed twice so that the error list names the item exactly as the listing
        // does.
        if (item.isDate)
            AppendCheckedDate(text, label, label, value, item.kind, 0, codeFolder);
        else
            AppendCheckedItem(text, label, label, value, item.kind, 0, item.masterType, codeFolder);
    }
    text += L"\r\n";
    return text;
}
