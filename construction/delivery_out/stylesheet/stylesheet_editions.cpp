// Editions of the generated photo stylesheet.
#include "construction/delivery_out/stylesheet/stylesheet_editions.h"
#include <iterator>

namespace {

constexpr const wchar_t *kRowsTecris[] = {L"TECRIS登録番号", L"設計書コード", L"業務名称", L"住所コード", L"住所",
                                          L"業務対象水系路線等コード", L"業務対象水系路線名", L"履行期間-着手",
                                          L"履行期間-完了"};
constexpr const wchar_t *kRowsAgris[] = {L"AGRIS登録番号", L"案件番号", L"業務名称", L"住所コード", L"住所",
                                         L"業務対象水系路線等コード", L"業務対象水系路線名", L"履行期間-着手",
                                         L"履行期間-完了"};
constexpr const wchar_t *kRowsTecrisVersion[] = {L"TECRISバージョン番号", L"TECRIS登録番号", L"設計書コード", L"業務名称",
                                                 L"住所コード", L"住所", L"履行期間-着手", L"履行期間-完了"};
constexpr const wchar_t *kRowsDesign[] = {L"業務実績システムバージョン番号", L"業務実績システム登録番号", L"設計書コード",
                                          L"業務名称", L"住所情報/住所コード", L"住所情報/住所", L"履行期間-着手",
                                          L"履行期間-完了"};
constexpr const wchar_t *kRowsConstOld[] = {L"発注年度", L"工事番号", L"路線水系名等", L"工事名称", L"工事分野",
                                            L"工事業種", L"工種", L"工法型式", L"住所コード", L"住所", L"工期開始日",
                                            L"工期終了日", L"工事内容"};
constexpr const wchar_t *kRowsConstAgri[] = {L"発注年度", L"案件番号", L"路線水系名等", L"工事名称", L"工事分野",
                                             L"工事業種", L"工種", L"工法型式", L"住所コード", L"住所", L"工期開始日",
                                             L"工期終了日", L"工事内容"};
constexpr const wchar_t *kRowsPhoto3[] = {L"発注年度", L"工事番号", L"河川-路線名等", L"工事名称", L"工事箇所",
                                          L"工期開始日", L"工期終了日"};
constexpr const wchar_t *kRowsPhoto7[] = {L"発注年度", L"案件番号", L"路線水系名等", L"工事名称", L"工事箇所",
                                          L"工期開始日", L"工期終了日"};
constexpr const wchar_t *kRowsCorins[] = {L"発注年度", L"工事番号", L"工事名称", L"施工金額", L"CORINSバージョン番号",
                                          L"工事分野", L"工事業種", L"工種", L"工法型式", L"住所コード", L"住所",
                                          L"工期開始日", L"工期終了日", L"工事内容"};
constexpr const wchar_t *kRowsConstMc[] = {L"発注年度", L"工事番号", L"工事名称", L"施工金額",
                                           L"工事実績システムバージョン番号", L"工事分野", L"工事業種",
                                           L"工種-工法型式/工種", L"工種-工法型式/工法型式", L"住所情報/住所コード",
                                           L"住所情報/住所", L"工期開始日", L"工期終了日", L"工事内容"};
constexpr const wchar_t *kRowsConst[] = {L"発注年度", L"工事番号", L"工事名称", L"工事分野", L"工事業種",
                                         L"工種-工法型式/工種", L"工種-工法型式/工法型式",
                                         L"工事実績システムバージョン番号", L"住所情報/住所コード", L"住所情報/住所",
                                         L"工期開始日", L"工期終了日", L"工事内容"};

#define ROWS(a) a, std::size(a)
constexpr wchar_t kGyomu[] = L"/gyomudata/業務件名等/";
constexpr wchar_t kConst[] = L"/constdata/工事件名等/";
constexpr wchar_t kGyomuTitle[] = L"業務名称";
constexpr wchar_t kConstTitle[] = L"工事名称";

constexpr STYLESHEET_EDITION kStylesheetEditions[] = {
    {1, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsTecris)},
    {2, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsConstOld)},
    {3, nullptr, L"工事情報/工事件名等/", kConstTitle, ROWS(kRowsPhoto3)},
    {5, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsAgris)},
    {6, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsConstAgri)},
    {7, nullptr, L"工事情報/工事件名等/", kConstTitle, ROWS(kRowsPhoto7)},
    // The expressway editions name their items below the construction block, as the
    // construction editions do, so that every expression is a valid path.
    {8, L"INDEX_JH.XML", kConst, kConstTitle, ROWS(kRowsConstOld)},
    {11, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {12, L"INDEX_ED.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {13, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsTecrisVersion)},
    {14, L"INDEX_MD.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {15, L"INDEX_MD.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {16, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {21, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsConst)},
    {22, L"INDEX_EC.XML", kConst, kConstTitle, ROWS(kRowsConst)},
    {23, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsCorins)},
    {24, L"INDEX_MC.XML", kConst, kConstTitle, ROWS(kRowsConstMc)},
    {25, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsConst)},
    {51, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsAgris)},
    {61, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsConstAgri)},
    {62, L"INDEX_MC.XML", kConst, kConstTitle, ROWS(kRowsConstMc)},
    {70, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {71, L"INDEX_ED.XML", kGyomu, kGyomuTitle, ROWS(kRowsDesign)},
    {72, L"INDEX_D.XML", kGyomu, kGyomuTitle, ROWS(kRowsTecrisVersion)},
    {73, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsConst)},
    {74, L"INDEX_EC.XML", kConst, kConstTitle, ROWS(kRowsConst)},
    {75, L"INDEX_C.XML", kConst, kConstTitle, ROWS(kRowsCorins)},
    {111, L"INDEX_JH.XML", kConst, kConstTitle, ROWS(kRowsConstOld)},
};
#undef ROWS

} // namespace

const STYLESHEET_EDITION *FindStylesheetEdition(int nPlanFlag)
{
    for (const STYLESHEET_EDITION &e : kStylesheetEditions)
        if (e.nPlanFlag == nPlanFlag) return &e;
    return nullptr;
}
