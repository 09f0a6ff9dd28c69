#include "construction/records/zedir_read_rules.h"
#include "construction/records/xml_text.h"

bool FindItem(const std::wstring &text, const wchar_t *element, std::wstring &value)
{
    return GetXmlFirstValue(text.c_str(), element, value);
}

void ReadItem(const std::wstring &text, const wchar_t *element, ZedirBlocks b, FieldRef f)
{
    std::wstring value;
    FindItem(text, element, value);
    SetField(b, f, value);
}

namespace {

struct LocationKind {
    wchar_t kind;
    const wchar_t *elements[4];
    FieldRef fields[4];
};
constexpr LocationKind kLocationKinds[] = {
    {L'1', {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"},
     {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)}},
    {L'2', {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"},
     {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)}},
    {L'3', {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度"},
     {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)}},
};

} // namespace

void ReadLocationItems(const std::wstring &text, ZedirBlocks b, bool withBoundary)
{
    for (const auto &k : kLocationKinds) {
        if (k.kind == L'3' && !withBoundary) continue;
        std::wstring value;
        if (!FindItem(text, k.elements[0], value)) {
            SetField(b, k.fields[0], std::wstring());
            continue;
        }
        b.infEx->場所情報 = k.kind;
        SetField(b, k.fields[0], value);
        for (int i = 1; i < 4; ++i) ReadItem(text, k.elements[i], b, k.fields[i]);
    }
}

void ReadRows(const ReadRow *rows, size_t nRows, int group, int nPlanFlag, const std::wstring &text, ZedirBlocks b)
{
    uint32_t bit = 1u << group;
    for (size_t r = 0; r < nRows; ++r) {
        const ReadRow &row = rows[r];
        if (!(row.groups & bit) || !row.plans.Holds(nPlanFlag)) continue;
        switch (row.kind) {
        case ReadKind::Item: ReadItem(text, row.element, b, row.field); break;
        case ReadKind::Location: ReadLocationItems(text, b, true); break;
        case ReadKind::StationsDistance: ReadLocationItems(text, b, false); break;
        }
    }
}
