// The single location fields of a construction record, by the 場所情報 kind that selects them:
// the element names of the delivered index (which the import listing prints as labels too)
// and the fields they fill.
#pragma once
#include "construction/records/zedir_fields.h"

namespace delivery_in {

struct LocationKindRow {
    wchar_t code;  // 場所情報
    const wchar_t *elements[4];
    FieldRef fields[4];
};

inline constexpr LocationKindRow kLocationKinds[] = {
    {L'1', {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"},
     {ZX(起点側測点_n), ZX(起点側測点_m), ZX(終点側測点_n), ZX(終点側測点_m)}},
    {L'2', {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"},
     {ZX(起点側距離標_n), ZX(起点側距離標_m), ZX(終点側距離標_n), ZX(終点側距離標_m)}},
    {L'3', {L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度"},
     {ZX(西側境界座標経度), ZX(東側境界座標経度), ZX(北側境界座標緯度), ZX(南側境界座標緯度)}},
};

}  // namespace delivery_in
