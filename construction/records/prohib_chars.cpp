// Prohibited characters of delivery texts, the substitution table and full-width counting.
// Both data files lie beside the running program and are read on every call, except while
// a ProhibitionListHold keeps the allowed-character list for the thread.
#include "shared/caldrix/records_util.h"
#include "construction/records/prohib_chars_hold.h"
#include "construction/records/fileutil_paths.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <string_view>

namespace {

constexpr int kAllowedUnits = 7043;
constexpr int kTransformUnits = 353;
constexpr int kSources = 153;

constexpr wchar_t FullWidthSymbols[] = {
    0xFF01, 0xFF03, 0xFF04, 0xFF05, 0xFF06, 0xFF08, 0xFF09, 0xFF0A, 0xFF0B, 0xFF0C,
    0xFF0E, 0xFF0F, 0xFF1A, 0xFF1B, 0xFF1C, 0xFF1D, 0xFF1E, 0xFF1F, 0xFF20, 0xFF3B,
    0xFF3D, 0xFF3E, 0xFF3F, 0xFF40, 0xFF5B, 0xFF5C, 0xFF5D, 0xFFE3, 0xFFE5,
};
static_assert(std::size(FullWidthSymbols) == 29);

// Element names whose open and close tags may not occur in a delivery text. A trailing
// blank is part of the stored tags of those five names.
constexpr const wchar_t *ReservedTagNames[] = {
    L"参考図タイトル", L"付加情報予備", L"写真情報", L"写真ファイル名", L"写真整理フラグ", L"写真-大分類",
    L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル", L"工種区分予備", L"参考図", L"撮影箇所",
    L"撮影年月日", L"フィルム番号", L"コマ番号", L"撮影情報予備", L"施工管理値", L"施工管理値予備",
    L"状況説明予備", L"請負者説明文", L"発注者説明文", L"写真情報予備", L"メディア番号", L"メディア総枚数 ",
    L"発注図面フォルダ名", L"特記仕様書オリジナルファイルフォルダ名 ", L"打合せ簿フォルダ名",
    L"打合せ簿オリジナルファイルフォルダ名", L"施工計画書フォルダ名 ", L"施工計画書オリジナルファイルフォルダ名",
    L"完成図面フォルダ名 ", L"写真フォルダ名", L"その他フォルダ名", L"その他オリジナルファイルフォルダ名",
    L"報告書フォルダ名", L"報告書オリジナルファイルフォルダ名", L"図面フォルダ名", L"測量データフォルダ名",
    L"地質データフォルダ名", L"ソフトウェア情報", L"ソフトウェア名", L"バージョン情報", L"メーカ名",
    L"メーカ連絡先", L"ソフトメーカ用TAG", L"工事件名等", L"発注年度", L"工事番号", L"案件番号",
    L"路線水系名等", L"工事名称", L"工事分野", L"工事業種", L"工種", L"工法型式", L"住所コード", L"住所",
    L"工期開始日", L"工期終了日", L"工事内容", L"場所情報", L"起点側測点-n", L"起点側測点-m",
    L"終点側測点-n", L"終点側測点-m", L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n",
    L"終点側距離標-m", L"西側境界座標経度", L"東側境界座標経度", L"北側境界座標緯度", L"南側境界座標緯度",
    L"施設情報", L"施設名称", L"発注者-大分類", L"発注者-中分類", L"発注者-小分類", L"発注者コード",
    L"請負者情報", L"請負者名", L"請負者コード ", L"予備", L"業務件名等", L"TECRIS登録番号",
    L"AGRIS登録番号", L"設計書コード", L"業務名称", L"業務対象水系路線等コード", L"業務対象水系路線名",
    L"履行期間-着手", L"履行期間-完了", L"発注者情報", L"発注者機関コード", L"発注者機関事務所名",
    L"受注者情報", L"受注者名", L"受注者コード", L"業務情報", L"主な業務の内容", L"業務分野コード",
    L"業務キーワード", L"業務概要", L"業務実績システムバージョン番号", L"業務実績システム登録番号", L"測地系",
    L"TECRISバージョン番号", L"対象水系路線コード", L"現道-旧道区分", L"対象河川コード", L"対象河川コード",
    L"左右岸上下線コード", L"工事実績システムバージョン番号", L"工事実績システム登録番号", L"施工金額",
    L"CORINSバージョン番号", L"施設コード", L"代表写真", L"提出頻度写真",
};
static_assert(std::size(ReservedTagNames) == 121);

bool IsFullWidthSymbol(wchar_t c)
{
    return std::find(std::begin(FullWidthSymbols), std::end(FullWidthSymbols), c) != std::end(FullWidthSymbols);
}

// Reads the first `units` UTF-16LE units of a data file beside the program; false when the
// file is missing or shorter.
bool ReadDataUnits(const wchar_t *name, int units, std::vector<wchar_t> &out)
{
    std::wstring path = ExeFolder() + name;
    FILE *f = _wfopen(path.c_str(), L"rb");
    if (!f) return false;
    std::vector<uint8_t> bytes(size_t(units) * 2);
    size_t got = fread(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    if (got != bytes.size()) return false;
    out.resize(units);
    for (int i = 0; i < units; ++i) out[i] = wchar_t(le::U16(&bytes[2 * i]));
    return true;
}

bool InList(const std::vector<wchar_t> &list, wchar_t c)
{
    int low = 0, high = int(list.size()) - 1;
    while (low <= high) {
        int mid = (low + high) / 2;
        if (list[mid] == c) return true;
        if (uint16_t(c) > uint16_t(list[mid])) low = mid + 1;
        else high = mid - 1;
    }
    return false;
}

// The list kept by the holds of this thread: read at the first check inside the outermost
// hold, dropped when it ends.
struct HELD_LIST {
    int holds = 0;
    bool read = false, ok = false;
    std::vector<wchar_t> units;
};
thread_local HELD_LIST t_held;

// The allowed-character list, from the hold or read now into `scratch`; null when unreadable.
const std::vector<wchar_t> *AllowedList(std::vector<wchar_t> &scratch)
{
    if (t_held.holds == 0) return ReadDataUnits(L"unicode_list.dat", kAllowedUnits, scratch) ? &scratch : nullptr;
    if (!t_held.read) {
        t_held.ok = ReadDataUnits(L"unicode_list.dat", kAllowedUnits, t_held.units);
        t_held.read = true;
    }
    return t_held.ok ? &t_held.units : nullptr;
}

} // namespace

ProhibitionListHold::ProhibitionListHold() { ++t_held.holds; }

ProhibitionListHold::~ProhibitionListHold()
{
    if (--t_held.holds == 0) t_held = HELD_LIST{};
}

CALDRIX_API int GetProhibitionCharacter(const wchar_t *text, wchar_t *out, int capacity, int flag)
{
    if (!text || !out || capacity < 2) return 0;
    if (!*text) { out[0] = 0; return 0; }
    std::vector<wchar_t> scratch;
    // Without the list nothing can be checked; that must not look like a clean text.
    const std::vector<wchar_t> *allowed = AllowedList(scratch);
    if (!allowed) return -1;
    const std::vector<wchar_t> &list = *allowed;
    out[0] = 0;
    int found = 0;
    for (const wchar_t *p = text; *p; ++p) {
        wchar_t c = *p;
        if (c == L'\r' && p[1] == L'\n') { ++p; continue; }
        if (c == L'\n') continue;
        bool prohibited = !InList(list, c) || (flag == 1 && IsFullWidthSymbol(c));
        if (!prohibited || std::wmemchr(out, c, found)) continue;
        if (found + 1 < capacity) { out[found++] = c; out[found] = 0; }
    }
    return 1;
}

CALDRIX_API int strcnv(const wchar_t *in, wchar_t *out, int capacity, int flag)
{
    if (!in || !out || capacity < 1) return -1;
    if (!*in) { out[0] = 0; return 0; }
    std::vector<wchar_t> t;
    if (!ReadDataUnits(L"NeedTransformation.dat", kTransformUnits, t)) return -1;
    int written = 0;
    auto put = [&](wchar_t c) { out[written++] = c; return written < capacity; };
    for (const wchar_t *p = in; *p; ++p) {
        wchar_t c = *p, next = p[1];
        if (flag == 0 && IsFullWidthSymbol(c)) { if (!put(c)) return -1; continue; }
        int j = int(std::find(t.begin(), t.begin() + kSources, c) - t.begin());
        if (j == kSources) { if (!put(c)) return -1; continue; }
        wchar_t r = t[153 + j];
        // Only sources that have a voiced form combine with the mark; ﾅ to ﾉ keep it apart.
        if (j >= 21 && j <= 35 && next == 0xFF9E) { r = t[306 + j]; ++p; }
        else if (j >= 41 && j <= 45 && next == 0xFF9E) { r = t[301 + j]; ++p; }
        else if (j >= 41 && j <= 45 && next == 0xFF9F) { r = t[307 + j]; ++p; }
        else if (j == 18 && next == 0xFF9E) { r = t[347]; ++p; }
        if (!put(r)) return -1;
    }
    out[written] = 0;
    std::wstring_view converted(out, written);
    for (const wchar_t *name : ReservedTagNames) {
        for (std::wstring tag : {std::wstring(L"<") + name + L">", std::wstring(L"</") + name + L">"}) {
            if (converted.find(tag) == std::wstring_view::npos) continue;
            if (int(tag.size()) >= capacity) return -1;
            std::wmemcpy(out, tag.c_str(), tag.size() + 1);
            return 1;
        }
    }
    return 0;
}

CALDRIX_API int strcnt(const wchar_t *text)
{
    if (!text || !*text) return 0;
    int sum = 0;
    for (const wchar_t *p = text; *p; ++p) {
        if (IS_HIGH_SURROGATE(*p) && p[1]) { ++p; sum += 2; continue; }
        sum += uint16_t(*p) > 0xFF ? 2 : 1;
    }
    return (sum + 1) / 2;
}
