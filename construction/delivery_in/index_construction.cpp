// Construction and expressway index items into the record and the history sections.
#include "construction/delivery_in/delivery_import.h"
#include "construction/delivery_in/index_rules.h"

using namespace delivery_in;

namespace {

// One limit shared by the repeated items, the water blocks and the spare items.
constexpr uint16_t kValues = 40;

// For these plan flags 写真フォルダ名 goes into the field 打合せ簿オリジナルファイルフォルダ名; for kGroupB it goes into
// the field of its own name. The two sets must stay disjoint, or one tag would fill both fields.
constexpr int kPhotoInFourth[] = {8, 26, 27, 30, 90, 111, 801, 802, 561, 571, 581};
constexpr int kOrderDrawingOld[] = {2, 23, 75};
// Together with kOrderDrawingOld this makes up kGroupB, with no flag in both. Both rows write the
// same field under different tags, so an overlap would let two tags compete for it. The two 特記仕様書
// sets split kGroupB in the same way.
constexpr int kOrderDrawing[] = {6, 21, 22, 24, 25, 29, 61, 62, 73, 74, 81, 304, 305, 306};
constexpr int kSpecialSpecOld[] = {6, 61};
constexpr int kSpecialSpec[] = {2, 21, 22, 23, 24, 25, 29, 62, 73, 74, 75, 81, 304, 305, 306};
constexpr int kGroupB[] = {2, 6, 21, 22, 23, 24, 25, 29, 61, 62, 73, 74, 75, 81, 304, 305, 306};
// This and the next two sets share no flag: each picks one of three tag spellings for the single
// field 完成図フォルダ名.
constexpr int kFinishedDrawing[] = {21, 22, 25, 73, 74, 81};
constexpr int kFinishedBooks[] = {24, 29, 62, 75};
constexpr int kFinishedPlans[] = {2, 6, 61, 304, 305, 306};
constexpr int kOtherOriginal[] = {2, 6, 23, 61, 75};

constexpr IndexItemRow kFolderRows[] = {
    {L"写真フォルダ名", ZX(打合せ簿オリジナルファイルフォルダ名), 127, Only(kPhotoInFourth)},
    {L"発注図面フォルダ名", ZX(発注図面フォルダ名), 127, Only(kOrderDrawingOld)},
    {L"発注図フォルダ名", ZX(発注図面フォルダ名), 127, Only(kOrderDrawing)},
    {L"特別仕様書オリジナルファイルフォルダ名", ZX(特記仕様書オリジナルファイルフォルダ名), 127, Only(kSpecialSpecOld)},
    {L"特記仕様書オリジナルファイルフォルダ名", ZX(特記仕様書オリジナルファイルフォルダ名), 127, Only(kSpecialSpec)},
    {L"打合せ簿フォルダ名", ZX(打合せ簿フォルダ名), 127, Only(kGroupB)},
    {L"打合せ簿オリジナルファイルフォルダ名", ZX(打合せ簿オリジナルファイルフォルダ名), 127, Only(kGroupB)},
    {L"施工計画書フォルダ名", ZX(施工計画書フォルダ名), 127, Only(kGroupB)},
    {L"施工計画書オリジナルファイルフォルダ名", ZX(施工計画書オリジナルファイルフォルダ名), 127, Only(kGroupB)},
    {L"完成図フォルダ名", ZX(完成図フォルダ名), 127, Only(kFinishedDrawing)},
    {L"完成図書フォルダ名", ZX(完成図フォルダ名), 127, Only(kFinishedBooks)},
    {L"完成図面フォルダ名", ZX(完成図フォルダ名), 127, Only(kFinishedPlans)},
    {L"写真フォルダ名", ZX(写真フォルダ名), 127, Only(kGroupB)},
    {L"その他フォルダ名", ZX(その他フォルダ名), 127, Only(kGroupB)},
    {L"その他オリジナルファイルフォルダ名", ZX(その他オリジナルファイルフォルダ名), 127, Only(kOtherOriginal)},
};

// Used with both Only and AllBut, so each plan flag reads exactly one of 案件番号 and 工事番号 into the
// same field.
constexpr int kCaseNumber[] = {6, 61};
constexpr int kNoRouteName[] = {21, 25, 73, 81, 561, 571, 581};
constexpr int kAmount[] = {23, 24, 29, 62, 75, 306, 581};
constexpr int kRecordVersion[] = {21, 22, 24, 25, 62, 73, 74, 81, 304, 305, 306};
// Must share no flag with kRecordVersion, since both tags fill the same version field.
constexpr int kCorinsVersion[] = {23, 75};
constexpr int kRecordNumber[] = {25, 26, 27, 29, 30, 81, 304, 561, 571, 581};

constexpr IndexItemRow kItemRows[] = {
    {L"発注年度", ZI(発注年度), 4, {}},
    {L"工事番号", ZI(工事番号), 127, AllBut(kCaseNumber)},
    {L"案件番号", ZI(工事番号), 20, Only(kCaseNumber)},
    {L"路線水系名等", ZI(河川_路線名等), 128, AllBut(kNoRouteName)},
    {L"工事名称", ZI(工事名称), 255, {}},
    {L"施工金額", ZI(施工金額), 16, Only(kAmount)},
    {L"工事実績システムバージョン番号", ZI(工事実績システムバージョン番号), 12, Only(kRecordVersion)},
    {L"CORINSバージョン番号", ZI(工事実績システムバージョン番号), 12, Only(kCorinsVersion)},
    {L"工事実績システム登録番号", ZX(工事実績システム登録番号), 11, Only(kRecordNumber)},
    {L"工事分野", ZX(工事分野), 32, {}},
    {L"工事業種", ZX(工事業種), 32, {}},
};

constexpr int kNoGeodetic[] = {2, 6, 8, 61, 90, 111, 801, 802};
constexpr IndexItemRow kPeriodRows[] = {
    {L"工期開始日", ZI(工期開始日), 10, {}},
    {L"工期終了日", ZI(工期終了日), 10, {}},
    {L"工事内容", ZX(工事内容), 600, {}},
    {L"測地系", ZX(測地系), 2, AllBut(kNoGeodetic)},
};

// The same tag has two rows that differ in their number, 12 for plan flag 30 and 8 for the others;
// Only and AllBut of one set make sure that just one row applies.
constexpr int kOrdererCode12[] = {30};
// Chooses the tag spelling, 受注者 for these flags and 請負者 for the rest; the target fields are the
// same, so later code need not know which was read.
constexpr int kReceiver[] = {26, 27, 29, 30, 90, 801, 802, 561, 571, 581};
constexpr IndexItemRow kClientRows[] = {
    {L"発注者-大分類", ZI(発注者_大分類), 32, {}},
    {L"発注者-中分類", ZI(発注者_中分類), 64, {}},
    {L"発注者-小分類", ZI(発注者_小分類), 60, {}},
    {L"発注者コード", ZI(発注者コード), 12, Only(kOrdererCode12)},
    {L"発注者コード", ZI(発注者コード), 8, AllBut(kOrdererCode12)},
    {L"受注者名", ZI(請負者名), 255, Only(kReceiver)},
    {L"受注者コード", ZI(請負者コード), 127, Only(kReceiver)},
    {L"請負者名", ZI(請負者名), 255, AllBut(kReceiver)},
    {L"請負者コード", ZI(請負者コード), 127, AllBut(kReceiver)},
};

// This set and the next two share no flag, so the order of the tests in MapConstruction does not
// matter. A flag in none of them gets no location read.
constexpr int kWaterBlocks[] = {21, 22, 24, 25, 26, 27, 29, 30, 62, 73, 74, 81, 304, 305, 306, 561, 571, 581};
constexpr int kNumberedPoints[] = {23, 75};
constexpr int kSinglePoints[] = {2, 6, 8, 61, 111, 90, 801, 802};
constexpr int kBoundaryNoKind[] = {21, 22, 24, 29, 62, 73, 74, 81, 304, 305, 306, 561, 571, 581};
constexpr int kLedgerFolder[] = {24, 62};
constexpr int kContractFirst[] = {304, 305, 306};

bool In(const PlanSet &s, int planFlag) { return s.Holds(planFlag); }

// Plan flags 23 and 75: the n-th occurrences of the four tags of a kind share entry n.
void ReadNumberedPoints(const std::wstring &text)
{
    struct Kind {
        const wchar_t *name;
        const wchar_t *tags[4];
    };
    const Kind kinds[] = {{L"測点", {L"起点側測点-n", L"起点側測点-m", L"終点側測点-n", L"終点側測点-m"}},
                          {L"距離標", {L"起点側距離標-n", L"起点側距離標-m", L"終点側距離標-n", L"終点側距離標-m"}}};
    // Starts at 0, so 測点 values go to entry 1 onward and are merged into entries that already
    // exist there.
    int base = 0;
    for (const Kind &k : kinds) {
        for (int f = 0; f < 4; ++f) {
            uint16_t occurrences = 0;
            wchar_t value[64] = {};
            // Asking for occurrence 1 also delivers the number of occurrences, which bounds the
            // loop below.
            if (!GetXmlStrEx(text.c_str(), k.tags[f], 1, value, 64, &occurrences)) continue;
            for (int i = 1; i <= occurrences; ++i) {
                value[0] = 0;
                uint16_t c16 = 0;
                GetXmlStrEx(text.c_str(), k.tags[f], i, value, 64, &c16);
                // Empty values are not stored, but they still use up their number, which keeps the
                // four tags aligned.
                if (!value[0]) continue;
                const int n = base + i;
                int count = 0;
                // Index 0 with no entry is used to fetch the current number of entries.
                KMGetKojiInfo(L"SHOUKTEN_SEC", 0, nullptr, &count);
                // An empty earlier occurrence leaves a gap that the store cannot skip: fill
                // it with an entry of the kind so that this value keeps its number.
                for (int gap = count + 1; gap < n; ++gap) {
                    // With an empty first occurrence and "5" as the second, n is 2 and the count
                    // 0: entry 1 is padded here, then entry 2 takes the value.
                    ZEDIR_HISTORY_ENTRY pad = {};
                    SetHistoryField(pad, 0, k.name);
                    int c = 0;
                    KMSetKojiInfo(L"SHOUKTEN_SEC", gap, &pad, &c);
                }
                ZEDIR_HISTORY_ENTRY e = {};
                int c = 0;
                // The entry is read before it is changed, because an earlier tag of the kind may
                // have filled other fields of it. A fresh one would wipe those.
                KMGetKojiInfo(L"SHOUKTEN_SEC", n, &e, &c);
                SetHistoryField(e, 0, k.name);
                // Field 0 holds the kind, so the four tags take fields 1 to 4.
                SetHistoryField(e, f + 1, value);
                KMSetKojiInfo(L"SHOUKTEN_SEC", n, &e, &c);
            }
        }
        // The next kind starts behind what is stored now: after two 測点 entries, the first 距離標
        // value goes to entry 3.
        KMGetKojiInfo(L"SHOUKTEN_SEC", 0, nullptr, &base);
    }
}

// Both public functions end here, with the same tables. edition2016 changes two things: 施設コード is
// not read, and the last argument of ReadSpareItems is false whatever the plan flag.
void MapConstruction(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx, bool edition2016)
{
    ZedirBlocks b{inf, infEx};
    const FieldRef kind = ZX(工種), method = ZX(工法型式), addrCode = ZX(住所コード), addr = ZX(住所);
    const FieldRef facCode = ZX(施設コード), facName = ZX(施設名称);

    ReadIndexItems(kFolderRows, planFlag, text, b);
    ReadIndexItems(kItemRows, planFlag, text, b);
    // 工種 and 工法型式 go to positions 0 and 1 of one section, as the address code and address do in
    // JYUSHO_SEC. Changing a position would mix up the pairs.
    ReadRepeatedItem(text, L"工種", kValues, L"KOUSHU_SEC", 0, b, &kind, 128);
    ReadRepeatedItem(text, L"工法型式", kValues, L"KOUSHU_SEC", 1, b, &method, 128);
    ReadRepeatedItem(text, L"住所コード", kValues, L"JYUSHO_SEC", 0, b, &addrCode, 5);
    ReadRepeatedItem(text, L"住所", kValues, L"JYUSHO_SEC", 1, b, &addr, 128);
    ReadIndexItems(kPeriodRows, planFlag, text, b);

    if (In(Only(kWaterBlocks), planFlag)) ReadWaterBlocks(text, kValues, false);
    else if (In(Only(kNumberedPoints), planFlag)) ReadNumberedPoints(text);
    else if (In(Only(kSinglePoints), planFlag)) ReadSingleLocation(text, b);
    // The set lists the exceptions, so the argument is true for plan flags outside it.
    ReadBoundary(text, b, !In(Only(kBoundaryNoKind), planFlag));

    if (!edition2016) ReadRepeatedItem(text, L"施設コード", kValues, L"SISETU_SEC", 0, b, &facCode, 81);
    // Plan flags 24 and 62 deliver 台帳フォルダ, which takes the place of the facility name. The
    // position stays 1 even when no 施設コード was read.
    ReadRepeatedItem(text, In(Only(kLedgerFolder), planFlag) ? L"台帳フォルダ" : L"施設名称", kValues, L"SISETU_SEC", 1, b,
                     &facName, 128);
    ReadIndexItems(kClientRows, planFlag, text, b);
    ReadSpareItems(text, kValues, b, !edition2016 && In(Only(kContractFirst), planFlag));
}

} // namespace

void MapConstructionIndexItems(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx)
{
    MapConstruction(planFlag, text, inf, infEx, false);
}

void MapConstructionIndexItems2016(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx)
{
    MapConstruction(planFlag, text, inf, infEx, true);
}
