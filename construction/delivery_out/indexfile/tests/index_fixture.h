// Fixtures of the index content tests: the two item records, VURUD.XML text and expected lines.
#pragma once
#include "construction/delivery_out/indexfile/index_content.h"
#include <initializer_list>
#include <memory>
#include <string>

namespace index_test {

// Lines joined, each ending in CR LF.
inline std::wstring Lines(std::initializer_list<const wchar_t *> lines)
{
    std::wstring out;
    for (const wchar_t *l : lines) out += std::wstring(l) + L"\r\n";
    return out;
}

inline std::wstring Element(const std::wstring &tag, const std::wstring &value)
{
    return L"<" + tag + L">" + value + L"</" + tag + L">";
}

// Zeroed item records, as the writer hands them to KXZedirInfGet, and the source over them.
struct Zedir {
    std::unique_ptr<ZEDIR_INF> inf = std::make_unique<ZEDIR_INF>();
    std::unique_ptr<ZEDIR_INF_EX> ex = std::make_unique<ZEDIR_INF_EX>();
    std::wstring text;  // VURUD.XML text of the repeated sections
    IndexContentOptions options;

    IndexContentSource Source(int nPlanFlag) const
    {
        IndexContentSource s;
        s.nPlanFlag = nPlanFlag;
        s.pInf = inf.get();
        s.pInfEx = ex.get();
        s.pszZedirText = text.c_str();
        s.options = options;
        return s;
    }
};

template <size_t N> void Put(wchar_t (&field)[N], const wchar_t *value) { wcsncpy_s(field, value, _TRUNCATE); }

// A construction filled in every item the index file reads, with user text that needs escaping
// and one of each repeated section.
inline void FillEverything(Zedir &z)
{
    ZEDIR_INF &i = *z.inf;
    ZEDIR_INF_EX &x = *z.ex;
    Put(i.発注年度, L"2024");
    Put(i.工事番号, L"K-001");
    Put(i.河川_路線名等, L"一級河川<本川>");
    Put(i.工事名称, L"護岸工事 & 付帯工");
    Put(i.工期開始日, L"2024/04/01");
    Put(i.工期終了日, L"20250331");
    Put(i.発注者_大分類, L"国土交通省");
    Put(i.発注者_中分類, L"関東地方整備局");
    Put(i.発注者_小分類, L"荒川下流河川事務所");
    Put(i.発注者コード, L"12345678");
    Put(i.請負者名, L"\"山田\"建設");
    Put(i.請負者コード, L"C0001");
    Put(i.工事実績システムバージョン番号, L"4.0");
    Put(i.施工金額, L"1000000");
    Put(x.工事実績システム登録番号, L"R0001");
    Put(x.AGRIS登録番号, L"A0001");
    Put(x.工事分野, L"河川");
    Put(x.工事業種, L"土木一式");
    Put(x.業務分野コード, L"B1");
    Put(x.業務キーワード, L"護岸");
    Put(x.住所コード, L"13101");
    Put(x.住所, L"千代田区");
    Put(x.対象水系路線コード, L"86010");
    x.主な業務の内容 = L'2';
    Put(x.工事内容, L"護岸 延長 100m\r\n付帯工");
    x.場所情報 = L'1';
    Put(x.起点側測点_n, L"10");
    Put(x.起点側測点_m, L"5");
    Put(x.終点側測点_n, L"20");
    Put(x.終点側測点_m, L"0");
    Put(x.測地系, L"01");
    Put(x.西側境界座標経度, L"1394500");
    Put(x.東側境界座標経度, L"1394600");
    Put(x.北側境界座標緯度, L"0354100");
    Put(x.南側境界座標緯度, L"0354000");
    z.text =
        L"<工事情報>\r\n"
        L"<工種・工法型式情報><工種>護岸工</工種><工法型式>ブロック積</工法型式></工種・工法型式情報>\r\n"
        L"<住所情報タグ><住所コード>13101</住所コード><住所>千代田区&丸の内</住所></住所情報タグ>\r\n"
        L"<水系‐路線情報><対象水系路線コード>86010</対象水系路線コード><対象水系路線名>荒川</対象水系路線名>"
        L"<現道-旧道区分>1</現道-旧道区分><対象河川コード>8601000001</対象河川コード>"
        L"<左右岸上下線コード>01</左右岸上下線コード>"
        L"<業務対象水系路線等コード>86010</業務対象水系路線等コード><業務対象水系路線名>荒川</業務対象水系路線名>"
        L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p起点側測点-n>10</p起点側測点-n>"
        L"<p起点側測点-m>5</p起点側測点-m><p終点側測点-n>20</p終点側測点-n><p終点側測点-m>0</p終点側測点-m>"
        L"</測点距離標情報>"
        L"<測点距離標情報><測点距離標区分>距離標</測点距離標区分><p起点側距離標-n>1</p起点側距離標-n>"
        L"<p起点側距離標-m>200</p起点側距離標-m><p終点側距離標-n>2</p終点側距離標-n>"
        L"<p終点側距離標-m>0</p終点側距離標-m></測点距離標情報>"
        L"</水系‐路線情報>\r\n"
        L"<施設情報><施設名称>荒川水門</施設名称><施設コード>F01</施設コード></施設情報>\r\n"
        L"<業務分野CODE><業務分野コード>B1</業務分野コード></業務分野CODE>\r\n"
        L"<業務分野KEYWORD><業務分野キーワード名>護岸</業務分野キーワード名></業務分野KEYWORD>\r\n"
        L"<予備>備考1</予備><予備>備考&2</予備>\r\n"
        L"</工事情報>\r\n";
}

}  // namespace index_test
