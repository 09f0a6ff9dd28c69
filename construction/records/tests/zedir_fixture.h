// Records and history contents shared by the tests of "VURUD.XML".
#pragma once
#include "shared/caldrix.h"
#include "construction/records/tests/xml_fixture.h"
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

using namespace xmltest;

// Gives a record whose text fields are empty strings and whose single characters are 0, so a test
// sets just what it is about. The record must stay plain data: memset would wreck a member such as
// std::wstring.
inline std::unique_ptr<ZEDIR_INF_SET> ZeroSet()
{
    auto s = std::make_unique<ZEDIR_INF_SET>();
    memset(s.get(), 0, sizeof(ZEDIR_INF_SET));
    return s;
}

// Takes the length from the array, so a pointer in place of a field does not compile. Longer text
// is cut: into a field of 5, "20145" goes in as "2014".
template <size_t N> void Put(wchar_t (&field)[N], const wchar_t *text)
{
    wcsncpy(field, text, N - 1);
    // wcsncpy writes no terminator when the text fills all N - 1 characters.
    field[N - 1] = 0;
}

// Every field the builders read holds a value of its own.
inline std::unique_ptr<ZEDIR_INF_SET> FullSet()
{
    auto s = ZeroSet();
    ZEDIR_INF &i = s->inf;
    ZEDIR_INF_EX &x = s->infEx;
    Put(i.発注年度, L"2014");
    Put(i.工事番号, L"K-1");
    Put(i.河川_路線名等, L"R川");
    Put(i.工事名称, L"N工事");
    Put(i.工事箇所, L"P所");
    Put(i.工期開始日, L"2014/04/01");
    Put(i.工期終了日, L"2015-03-31");
    Put(i.発注者_大分類, L"O1");
    Put(i.発注者_中分類, L"O2");
    Put(i.発注者_小分類, L"O3");
    Put(i.発注者コード, L"OC");
    Put(i.発注者名称, L"ON");
    Put(i.請負者名, L"CN");
    Put(i.請負者コード, L"CC");
    Put(i.請負者備考, L"CR");
    Put(i.工事実績システムバージョン番号, L"V1");
    Put(i.施工金額, L"1000");
    Put(i.契約番号, L"KN");
    Put(x.工事実績システム登録番号, L"T1");
    Put(x.AGRIS登録番号, L"A1");
    Put(x.工事分野, L"F");
    Put(x.工事業種, L"I");
    x.主な業務の内容 = L'2';
    Put(x.工事内容, L"C&<");
    x.場所情報 = L'1';
    Put(x.起点側測点_n, L"1");
    Put(x.起点側測点_m, L"2");
    Put(x.終点側測点_n, L"3");
    Put(x.終点側測点_m, L"4");
    Put(x.起点側距離標_n, L"5");
    Put(x.起点側距離標_m, L"6");
    Put(x.終点側距離標_n, L"7");
    Put(x.終点側距離標_m, L"8");
    Put(x.西側境界座標経度, L"139");
    Put(x.東側境界座標経度, L"140");
    Put(x.北側境界座標緯度, L"35");
    Put(x.南側境界座標緯度, L"36");
    Put(x.予備, L"Y");
    Put(x.測地系, L"01");
    // FillHistory enters 施設H instead, so a document shows whether its facility came from the
    // record or from the history.
    Put(x.施設名称, L"S施設");
    Put(x.GUID, L"{G}");
    return s;
}

inline ZEDIR_HISTORY_ENTRY Entry(std::initializer_list<const wchar_t *> fields)
{
    ZEDIR_HISTORY_ENTRY e{};
    int i = 0;
    for (const wchar_t *f : fields) Put(e.szField[i++], f);
    return e;
}

// Asks for the count first and writes one past it, since entries are numbered from 1. The entry is
// a copy, so whatever the set call writes into it is lost to the caller.
inline void AddEntry(const wchar_t *section, ZEDIR_HISTORY_ENTRY e)
{
    int count = 0;
    KMGetKojiInfo(section, 0, nullptr, &count);
    KMSetKojiInfo(section, count + 1, &e, &count);
}

inline int SectionCount(const wchar_t *section)
{
    int count = 0;
    KMGetKojiInfo(section, 0, nullptr, &count);
    return count;
}

inline ZEDIR_HISTORY_ENTRY GetEntry(const wchar_t *section, int index)
{
    ZEDIR_HISTORY_ENTRY e{};
    int count = 0;
    KMGetKojiInfo(section, index, &e, &count);
    return e;
}

// One entry in every section the builders read; two spare texts.
inline void FillHistory()
{
    KMInitKojiInfo();
    AddEntry(L"JYUSHO_SEC", Entry({L"13101", L"千代田区"}));
    AddEntry(L"KOUSHU_SEC", Entry({L"W1", L"M1"}));
    AddEntry(L"WATERINFOS_SEC", Entry({L"8601", L"利根川"}));
    // AddEntry would not do here: fields 3 to 5 of w are read after the call as the names of the
    // sections for its rivers, banks and stations.
    ZEDIR_HISTORY_ENTRY w = Entry({L"8601", L"利根川", L"1"});
    int count = 0;
    KMSetKojiInfo(L"WATERINFOM_SEC", 1, &w, &count);
    AddEntry(w.szField[3], Entry({L"R1"}));
    AddEntry(w.szField[3], Entry({L"R2"}));
    AddEntry(w.szField[4], Entry({L"L"}));
    AddEntry(w.szField[5], Entry({L"距離標", L"1", L"2", L"3", L"4"}));
    AddEntry(L"GYOMUBUN_SEC", Entry({L"B1", L"分野名"}));
    AddEntry(L"GYOMUKEY_SEC", Entry({L"K1", L"キー名"}));
    AddEntry(L"SISETU_SEC", Entry({L"SC", L"施設H"}));
    AddEntry(L"SHOUKTEN_SEC", Entry({L"測点", L"10", L"20", L"30", L"40"}));
    AddEntry(L"YOBI", Entry({L"A"}));
    AddEntry(L"YOBI", Entry({L"B"}));
}

inline std::wstring Lines(std::initializer_list<const wchar_t *> lines)
{
    std::wstring s;
    for (const wchar_t *l : lines) s += std::wstring(l) + L"\r\n";
    return s;
}

// Skips the two bytes of the mark without checking them and joins the rest low byte first: FF FE
// 41 00 gives "A". A spare last byte is dropped, and an empty file gives empty text.
inline std::wstring FileText(const std::wstring &path)
{
    std::string b = ReadBytes(path);
    std::wstring t;
    for (size_t i = 2; i + 1 < b.size(); i += 2) t.push_back(wchar_t(uint8_t(b[i]) | (uint8_t(b[i + 1]) << 8)));
    return t;
}
