// Design-work index items into the record and the history sections.
#include "construction/delivery_in/delivery_import.h"
#include "construction/delivery_in/index_rules.h"

using namespace delivery_in;

namespace {

// Fills the project record and the numbered history sections from the index text of a design-work
// delivery. The tables pair tags with fields and may limit a row to certain plan flags; MapDesign
// runs them in a fixed order through the shared readers, and both public methods lead to it,
// differing in the 2016 switch. Order carries meaning: later rows and passes overwrite earlier
// ones, and a code pass must precede the name pass that completes its entries. Repeated tags are
// read up to kValues, so a 31st value is dropped.
constexpr uint16_t kValues = 30;

// Design work borrows fields named for construction: the report folder, for example, is stored in
// 発注図面フォルダ名. Code that reads these fields has to know which kind of delivery filled them.
constexpr IndexItemRow kFolderRows[] = {
    {L"報告書フォルダ名", ZX(発注図面フォルダ名), 127, {}},
    {L"報告書オリジナルファイルフォルダ名", ZX(特記仕様書オリジナルファイルフォルダ名), 127, {}},
    {L"図面フォルダ名", ZX(打合せ簿フォルダ名), 127, {}},
    {L"写真フォルダ名", ZX(打合せ簿オリジナルファイルフォルダ名), 127, {}},
    {L"測量データフォルダ名", ZX(施工計画書フォルダ名), 127, {}},
    {L"地質データフォルダ名", ZX(施工計画書オリジナルファイルフォルダ名), 127, {}},
};

// River-and-route editions (and the 2016 editions, which read the same way).
constexpr int kRiverRoute[] = {11, 12, 14, 15, 16, 17, 18, 19, 70, 71, 80, 82, 83, 301, 302, 303, 511, 521, 531};
constexpr int kTecrisVersion[] = {13, 72};
constexpr int kTecrisNumber[] = {1, 13, 72};
constexpr int kTecrisAgris[] = {1};
constexpr int kWorkSystemNumber[] = {11, 12, 14, 15, 16, 17, 18, 19, 70, 71, 80, 82, 511, 521, 531};
constexpr int kDesignCodeAgain[] = {1, 13, 72, 11, 12, 14, 15, 16, 17, 18, 19, 70, 71, 80, 82, 511, 521, 531};
constexpr int kAgris[] = {5, 51};

// Several rows share a target field, and a tag found by a later row replaces what an earlier one
// stored. With plan flag 11, 業務システム登録番号 wins over 業務実績システム登録番号; with plan flag 1, the one
// TECRIS登録番号 goes into two fields.
constexpr IndexItemRow kNumberRows[] = {
    {L"業務実績システムバージョン番号", ZI(工事実績システムバージョン番号), 12, Only(kRiverRoute)},
    {L"業務実績システム登録番号", ZX(工事実績システム登録番号), 11, Only(kRiverRoute)},
    {L"設計書コード", ZI(工事番号), 127, Only(kRiverRoute)},
    {L"TECRISバージョン番号", ZI(工事実績システムバージョン番号), 12, Only(kTecrisVersion)},
    {L"TECRIS登録番号", ZX(工事実績システム登録番号), 11, Only(kTecrisNumber)},
    {L"TECRIS登録番号", ZX(AGRIS登録番号), 11, Only(kTecrisAgris)},
    {L"業務システム登録番号", ZX(工事実績システム登録番号), 11, Only(kWorkSystemNumber)},
    {L"設計書コード", ZI(工事番号), 127, Only(kDesignCodeAgain)},
    {L"AGRIS登録番号", ZX(AGRIS登録番号), 11, Only(kAgris)},
    {L"案件番号", ZI(工事番号), 20, Only(kAgris)},
    {L"業務名称", ZI(工事名称), 255, {}},
};

constexpr IndexItemRow kPeriodRows[] = {
    {L"履行期間-着手", ZI(工期開始日), 10, {}},
    {L"履行期間-完了", ZI(工期終了日), 10, {}},
};

constexpr int kOrdererCode12[] = {19};
// The two code rows exclude each other: a 12-character code is kept whole for plan flag 19 and cut
// to its first 8 characters for plan flag 11.
constexpr IndexItemRow kClientRows[] = {
    {L"発注者機関コード", ZI(発注者コード), 12, Only(kOrdererCode12)},
    {L"発注者機関コード", ZI(発注者コード), 8, AllBut(kOrdererCode12)},
    {L"発注者機関事務所名", ZI(発注者_小分類), 254, {}},
    {L"受注者名", ZI(請負者名), 255, {}},
    {L"受注者コード", ZI(請負者コード), 127, {}},
};

constexpr int kFlatCodes[] = {13, 72};
constexpr int kFlatWorkCodes[] = {1, 5, 51};
constexpr int kSinglePoints[] = {1, 5, 13, 51, 72};
constexpr int kBoundaryNoKind[] = {11, 12, 14, 15, 16, 17, 19, 70, 71, 511, 521, 531};
constexpr int kContractFirst[] = {301, 302, 303};

bool In(const PlanSet &s, int planFlag) { return s.Holds(planFlag); }

void MapDesign(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx, bool edition2016)
{
    ZedirBlocks b{inf, infEx};
    const FieldRef addrCode = ZX(住所コード), addr = ZX(住所), routeCode = ZX(対象水系路線コード),
                   routeName = ZI(河川_路線名等), facCode = ZX(施設コード), facName = ZX(施設名称),
                   field = ZX(業務分野コード), keyword = ZX(業務キーワード);

    ReadIndexItems(kFolderRows, planFlag, text, b);
    ReadIndexItems(kNumberRows, planFlag, text, b);
    // Codes go first because entry field 0 starts from a blank entry; run after the names, this
    // pass would overwrite them.
    ReadRepeatedItem(text, L"住所コード", kValues, L"JYUSHO_SEC", 0, b, &addrCode, 5);
    ReadRepeatedItem(text, L"住所", kValues, L"JYUSHO_SEC", 1, b, &addr, 128);
    if (In(Only(kFlatCodes), planFlag)) {
        ReadRepeatedItem(text, L"対象水系路線コード", kValues, L"WATERINFOS_SEC", 0, b, &routeCode, 5);
        ReadRepeatedItem(text, L"対象水系路線名", kValues, L"WATERINFOS_SEC", 1, b, &routeName, 128);
    } else if (In(Only(kFlatWorkCodes), planFlag)) {
        ReadRepeatedItem(text, L"業務対象水系路線等コード", kValues, L"WATERINFOS_SEC", 0, b, &routeCode, 5);
        ReadRepeatedItem(text, L"業務対象水系路線名", kValues, L"WATERINFOS_SEC", 1, b, &routeName, 128);
    }
    ReadIndexItems(kPeriodRows, planFlag, text, b);

    if (In(Only(kRiverRoute), planFlag)) {
        const IndexItemRow geodetic[] = {{L"測地系", ZX(測地系), 2, {}}};
        ReadIndexItems(geodetic, planFlag, text, b);
        ReadWaterBlocks(text, kValues, true);
    } else if (In(Only(kFlatCodes), planFlag)) {
        // The single fields end with the first values, after the history pass above.
        const IndexItemRow firsts[] = {{L"測地系", ZX(測地系), 2, {}},
                                       {L"対象水系路線コード", ZX(対象水系路線コード), 5, {}},
                                       {L"対象水系路線名", ZI(河川_路線名等), 254, {}}};
        // With routes A and B the history pass leaves B in the field and this read puts A back,
        // while the history keeps both.
        ReadIndexItems(firsts, planFlag, text, b);
    }
    if (In(Only(kSinglePoints), planFlag)) ReadSingleLocation(text, b);
    // Runs after ReadSingleLocation, so a boundary overrides the kind set there. Plan flags in
    // kBoundaryNoKind still get the coordinates, without the kind.
    ReadBoundary(text, b, !In(Only(kBoundaryNoKind), planFlag));

    if (!edition2016) ReadRepeatedItem(text, L"施設コード", kValues, L"SISETU_SEC", 0, b, &facCode, 81);
    ReadRepeatedItem(text, L"施設名称", kValues, L"SISETU_SEC", 1, b, &facName, 128);
    ReadIndexItems(kClientRows, planFlag, text, b);

    std::vector<std::wstring> work = IndexTagValues(text, L"主な業務の内容", 1);
    // An empty value clears the field to 0, whereas an absent tag leaves it alone.
    if (!work.empty()) infEx->主な業務の内容 = work[0].empty() ? 0 : work[0][0];

    ReadRepeatedItem(text, L"業務分野コード", kValues, L"GYOMUBUN_SEC", 0, b, &field, 7);
    // The 2016 switch is tested first, so plan flag 19 keeps 40 characters there, not 29. This
    // limit cuts the record field; the history entry has its own in SetHistoryField.
    const size_t keywordKept = edition2016 ? 40 : planFlag == 19 ? 29 : 60;
    ReadRepeatedItem(text, L"業務キーワード", kValues, L"GYOMUKEY_SEC", 1, b, &keyword, keywordKept);
    const IndexItemRow outline[] = {{L"業務概要", ZX(工事内容), 600, {}}};
    ReadIndexItems(outline, planFlag, text, b);
    ReadSpareItems(text, kValues, b, !edition2016 && In(Only(kContractFirst), planFlag));
}

} // namespace

void MapDesignIndexItems(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx)
{
    MapDesign(planFlag, text, inf, infEx, false);
}

void MapDesignIndexItems2016(int planFlag, const std::wstring &text, ZEDIR_INF *inf, ZEDIR_INF_EX *infEx)
{
    MapDesign(planFlag, text, inf, infEx, true);
}
