// The edition table and its lookups.
#include "construction/delivery_out/editions/editions.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include <cwchar>
#include <iterator>
#include <string>

namespace {

using K = EditionKind;
using I = DeliveryIssuer;
using R = IndexRoot;
using H = PhotoHeaderKind;
using E = EditionEncoding;

// Columns: plan flag, kind, issuer, index file, temporary index file, index DTD, its
// DTD_version, index root, photo DTD, photo header, encoding, photo standard element and
// text, index standard text, traits. The index and photo DTDs of the rows without
// kTraitDtdTable are the names the writers put into the documents; their files are not
// located for the media.
constexpr DeliveryEdition kEditions[] = {
    {1, K::Older, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D02.DTD", L"02", R::Gyomu, L"PHOTO02.DTD", H::Photo02, E::ShiftJis, L"適用基準", L"デジタル写真管理情報基準(案)平成14年7月 国土交通省", nullptr,
     0},
    {2, K::Older, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C02.DTD", L"02", R::Const, L"PHOTO02.DTD", H::Photo02, E::ShiftJis, L"適用基準", L"デジタル写真管理情報基準(案)平成14年7月 国土交通省", nullptr,
     0},
    {3, K::PhotoOnly, I::Mlit, nullptr, nullptr, nullptr, nullptr, R::None, L"PHOTO02.DTD", H::Photo02, E::ShiftJis, L"適用基準", L"デジタル写真管理情報基準(案)平成14年7月 国土交通省", nullptr,
     0},
    {5, K::Older, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDED02N.DTD", L"02_200304", R::Gyomu, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0},
    {6, K::Older, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDEC02N.DTD", L"02_200304", R::Const, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0},
    {7, K::PhotoOnly, I::Maff, nullptr, nullptr, nullptr, nullptr, R::None, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0},
    {8, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH1.DTD", L"01", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用基準", L"工事記録写真等撮影要領 平成18年7月", nullptr,
     kTraitDotFolders | kTraitNoStylesheets | kTraitXsltNoIssuer | kTraitDtdTable},
    {11, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D03.DTD", L"03", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木200601-01", L"土木200406-01",
     kTraitReadsFolder | kTraitDtdTable},
    {12, K::Current, I::Mlit, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED03.DTD", L"03", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通200601-01", L"電通200406-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable},
    {13, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"IND_MD01.DTD", L"01", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", nullptr,
     0},
    {14, K::Current, I::Mlit, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD02.DTD", L"02", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", L"機械200603-01",
     kTraitReadsFolder | kTraitDtdTable},
    {15, K::Current, I::Maff, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD02.DTD", L"02", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興機械201103-01", L"農村振興機械200704-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable},
    {16, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木200805-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {17, K::Current, I::Mlit, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通201009-01", L"電通201009-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable},
    {18, K::Current, I::Mlit, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD03.DTD", L"03", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械201009-01", L"機械201212-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {19, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木200805-02",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {21, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C03.DTD", L"03", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木200601-01", L"土木200406-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitDtdTable},
    {22, K::Current, I::Mlit, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC03.DTD", L"03", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通200601-01", L"電通200406-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable},
    {23, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"IND_MC01.DTD", L"01", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", nullptr,
     0},
    {24, K::Current, I::Mlit, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC02.DTD", L"02", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", L"機械200603-01",
     kTraitReadsFolder | kTraitDtdTable},
    {25, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C04.DTD", L"04", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木200805-01", L"土木200805-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {26, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木201009-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable},
    {27, K::Current, I::Mlit, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通201009-01", L"電通201009-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable},
    {29, K::Current, I::Mlit, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC03.DTD", L"03", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械201009-01", L"機械201212-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {30, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木201009-02",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {51, K::Older, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDED02N.DTD", L"02_200304", R::Gyomu, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0},
    {61, K::Older, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDEC01N.DTD", L"01_200304", R::Const, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0},
    {62, K::Current, I::Maff, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC02.DTD", L"02", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興機械201103-01", L"農村振興機械200704-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable},
    {70, K::Current, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDE_D03.DTD", L"03", R::Gyomu, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", L"農村振興土木200504-01",
     kTraitReadsFolder | kTraitDtdTable},
    {71, K::Current, I::Maff, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED03.DTD", L"03", R::Gyomu, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興電通200504-01", L"農村振興電通200504-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable},
    {72, K::Current, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"IND_MD01.DTD", L"01", R::Gyomu, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", nullptr,
     kTraitReadsFolder},
    {73, K::Current, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDE_C03.DTD", L"03", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", L"農村振興土木200504-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitDtdTable},
    {74, K::Current, I::Maff, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC03.DTD", L"03", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興電通201103-01", L"農村振興電通200504-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitIndexXslByFile | kTraitDtdTable},
    {75, K::Current, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"IND_MC01.DTD", L"01", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", nullptr,
     kTraitReadsFolder},
    {80, K::Current, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興土木201103-01", L"農村振興土木201103-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable},
    {81, K::Current, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDE_C04.DTD", L"04", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興土木201103-01", L"農村振興土木201103-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable},
    {82, K::Current, I::Maff, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興電通201103-01", L"農村振興電通201303-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable},
    {83, K::Current, I::Maff, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD03.DTD", L"03", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興機械201103-01", L"農村振興機械201403-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable},
    {90, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH4.DTD", L"04", R::Const, L"PHOTO04.DTD", H::Photo04, E::Utf8, L"適用要領", L"工事記録写真等撮影要領 平成24年7月", L"工事記録写真等撮影要領  平成24年7月",
     kTraitDotFolders | kTraitJhModern | kTraitDtdTable},
    {111, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH1.DTD", L"01", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, nullptr, nullptr, nullptr,
     kTraitXsltNoIssuer},
    {301, K::Current, I::Metro, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高土木200904-01", L"首都高土木200904-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {302, K::Current, I::Metro, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED03.DTD", L"03", R::Gyomu, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高電気200904-01", L"首都高電気200904-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable},
    {303, K::Current, I::Metro, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD02.DTD", L"02", R::Gyomu, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高機械200904-01", L"首都高機械200904-01",
     kTraitReadsFolder | kTraitDtdTable},
    {304, K::Current, I::Metro, L"INDEX_C.XML", L"index_c.xml", L"INDE_C04.DTD", L"04", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高土木200904-01", L"首都高土木200904-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {305, K::Current, I::Metro, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC03.DTD", L"03", R::Const, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高電気200904-01", L"首都高電気200904-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable},
    {306, K::Current, I::Metro, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC02.DTD", L"02", R::Const, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高機械200904-01", L"首都高機械200904-01",
     kTraitReadsFolder | kTraitDtdTable},
    {511, K::Edition2016, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"土木201603-01", L"土木201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {521, K::Edition2016, I::Mlit, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"電通201603-01", L"電通201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable},
    {531, K::Edition2016, I::Mlit, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD03.DTD", L"03", R::Gyomu, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"機械201603-01", L"機械201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {561, K::Edition2016, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"土木201603-01", L"土木201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable},
    {571, K::Edition2016, I::Mlit, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"電通201603-01", L"電通201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable},
    {581, K::Edition2016, I::Mlit, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC03.DTD", L"03", R::Const, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"機械201603-01", L"機械201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable},
    {801, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH4.DTD", L"04", R::Const, L"PHOTO04.DTD", H::Photo04, E::Utf8, L"適用要領", L"工事記録写真等撮影要領 平成28年7月", L"工事記録写真等撮影要領 平成28年7月",
     kTraitDotFolders | kTraitJhModern | kTraitDtdTable},
    {802, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH4.DTD", L"04", R::Const, L"PHOTO04.DTD", H::Photo04, E::Utf8, L"適用要領", L"工事記録写真等撮影要領 平成29年7月", L"工事記録写真等撮影要領 平成29年7月",
     kTraitDotFolders | kTraitJhModern | kTraitDtdTable},
};

// Compares each row with the one before it and refuses equal flags as well as falling ones, so a
// flag cannot occur twice. Starting at 1 keeps i - 1 inside the table. A row 28 placed after row
// 29 would fail, because 29 >= 28.
constexpr bool RowsAscend()
{
    for (size_t i = 1; i < std::size(kEditions); ++i)
        if (kEditions[i - 1].nPlanFlag >= kEditions[i].nPlanFlag) return false;
    return true;
}
// Evaluated while compiling, so a misplaced or doubled row stops the build. The lookup below
// returns the first match and relies on there being only one; callers of DeliveryEditionRows get
// the ascending order from the same check.
static_assert(RowsAscend(), "one row per plan flag, in plan-flag order");

// Copies a table name or a folder into a caller's buffer, which must hold kEditionNameCapacity
// characters because the size is not passed. A null destination is ignored, so an output nobody
// wants may be null here.
void CopyName(wchar_t *pszDst, const wchar_t *pszSrc)
{
    if (!pszDst) return;
    // Emptied first, so a null source, as in the index columns of the photo-only rows, gives an
    // empty name.
    pszDst[0] = 0;
    // _TRUNCATE cuts a text that is too long to the capacity less one and still ends it with a
    // null, where wcsncpy_s would otherwise treat the overflow as an invalid parameter.
    if (pszSrc) wcsncpy_s(pszDst, kEditionNameCapacity, pszSrc, _TRUNCATE);
}

// Makes the buffer an empty string by its first character alone; the rest keeps its old content.
// The getters call this before any lookup, so each early return leaves an empty name and not one
// from an earlier call.
void ClearName(wchar_t *pszDst)
{
    if (pszDst) pszDst[0] = 0;
}

// The lookup for everything that names a file on disk. A row without kTraitDtdTable counts as
// absent here, although FindDeliveryEdition still returns it: plan 13 has IND_MD01.DTD in its row,
// but the name getters below answer 0 for it. Adding the trait to a row therefore makes its DTD
// and stylesheet names available to callers.
const DeliveryEdition *FindLocatedEdition(int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    return e && (e->traits & kTraitDtdTable) ? e : nullptr;
}

}  // namespace

// Scans the table from the start; with a few dozen rows no index is kept. The result points into
// the constant table, so it stays valid for the whole run and must not be freed. An unknown plan
// flag gives null, which each caller in this part tests before reading the row.
const DeliveryEdition *FindDeliveryEdition(int nPlanFlag)
{
    // The loop variable has to be a reference: the address of a copy would be dangling after the
    // return.
    for (const DeliveryEdition &e : kEditions)
        if (e.nPlanFlag == nPlanFlag) return &e;
    return nullptr;
}

// Tells whether the edition carries the given trait bits, and answers false for an unknown plan
// flag. A caller that must tell an unknown edition from one lacking the trait has to use
// FindDeliveryEdition.
bool EditionHas(int nPlanFlag, uint32_t trait)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // Comparing with trait, not with zero, requires all bits of a combined mask. For
    // kTraitReadsFolder | kTraitRepPhotoZero plan 30 gives true, while plan 26 gives false because
    // it has only the second. A mask of 0 is true for any known edition.
    return e && (e->traits & trait) == trait;
}

// An unknown plan flag is of no kind, so false does not mean that the edition exists with another
// kind.
bool EditionIsKind(int nPlanFlag, EditionKind kind)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    return e && e->kind == kind;
}

// Gives callers the table itself for walking over all editions, in ascending plan-flag order. The
// rows belong to this table and are read-only. There is no closing row, so a caller that passes
// null for the count needs another way to know where to stop.
const DeliveryEdition *DeliveryEditionRows(size_t *pnCount)
{
    if (pnCount) *pnCount = std::size(kEditions);
    return kEditions;
}

// Folder name used below DTD and, for most editions, below XSLT. It has to match the folders as
// installed under the program folder, so a new issuer needs both a case here and its folder there.
const wchar_t *DeliveryIssuerFolder(DeliveryIssuer issuer)
{
    switch (issuer) {
    case DeliveryIssuer::Mlit: return L"MLIT";
    case DeliveryIssuer::Maff: return L"MAFF";
    case DeliveryIssuer::Jh: return L"JH";
    case DeliveryIssuer::Metro: return L"METRO";
    // None, or a value without a case, gives an empty name; GetEditionDtdPathsIn turns away None
    // before it gets here.
    default: return L"";
    }
}

// Root element for the index document. It follows the root column and not the file name: plan 8
// writes PHOTO_JH.XML, yet its column is Const, so its root is constdata.
const wchar_t *IndexRootElement(IndexRoot root)
{
    switch (root) {
    case IndexRoot::Gyomu: return L"gyomudata";
    case IndexRoot::Const: return L"constdata";
    // Reached for the photo-only plans 3 and 7, which have no index file; a caller has to take the
    // empty text as "no root".
    default: return L"";
    }
}

// Chooses the DTD name and version for the head of the photo document. This is separate from the
// photo DTD column that GetPhotoDtdName reads: plan 11 has PHOTO04.DTD there, but with photo info
// edition 7 this method gives PHOTO05.DTD and "05". The strings are literals and are not to be
// freed.
bool GetPhotoHeaderDtd(int nPlanFlag, int nPhotoInfoEdition, const wchar_t **ppszDtd,
                       const wchar_t **ppszVersion)
{
    const wchar_t *dtd = nullptr, *version = nullptr;
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // An unknown plan flag is treated as None and falls to the default, leaving both results null.
    switch (e ? e->photoHeader : PhotoHeaderKind::None) {
    case PhotoHeaderKind::Photo02: dtd = L"PHOTO02.DTD"; version = L"02"; break;
    case PhotoHeaderKind::Photo02N: dtd = L"PHOTO02N.DTD"; version = L"02_200304"; break;
    case PhotoHeaderKind::Photo03: dtd = L"PHOTO03.DTD"; version = L"03"; break;
    case PhotoHeaderKind::Photo04: dtd = L"PHOTO04.DTD"; version = L"04"; break;
    case PhotoHeaderKind::ByInfoEdition:
        // The edition of the photo information decides, not the plan: 3 gives version 04; 7, 8, 9
        // and 12 give 05; any other value, 0 included, gives 03. This branch therefore always
        // finds a DTD.
        if (nPhotoInfoEdition == 3) { dtd = L"PHOTO04.DTD"; version = L"04"; }
        else if (nPhotoInfoEdition == 7 || nPhotoInfoEdition == 8 || nPhotoInfoEdition == 9 ||
                 nPhotoInfoEdition == 12) { dtd = L"PHOTO05.DTD"; version = L"05"; }
        else { dtd = L"PHOTO03.DTD"; version = L"03"; }
        break;
    case PhotoHeaderKind::Photo05If20:
        // Here the plan accepts just one photo info edition. With any other value dtd stays null
        // and the method returns false, unlike the branch above with its fallback to 03.
        if (nPhotoInfoEdition == 20) { dtd = L"PHOTO05.DTD"; version = L"05"; }
        break;
    default: break;
    }
    // Written on failure too, so the caller sees null and not a leftover pointer. Either output
    // may be null when it is not wanted.
    if (ppszDtd) *ppszDtd = dtd;
    if (ppszVersion) *ppszVersion = version;
    return dtd != nullptr;
}

// Gives both names or neither: the row is checked for both before the first copy. Names are given
// only for located editions, so plan 13 yields 0 and two empty strings even though its row is
// filled. Both buffers need kEditionNameCapacity characters.
int GetIndexFileAndDtdName(int nPlanFlag, wchar_t *pszIndexFile, wchar_t *pszIndexDtd)
{
    ClearName(pszIndexFile);
    ClearName(pszIndexDtd);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszIndexFile || !e->pszIndexDtd) return 0;
    CopyName(pszIndexFile, e->pszIndexFile);
    CopyName(pszIndexDtd, e->pszIndexDtd);
    return 1;
}

// Independent of the index columns, but bound to kTraitDtdTable in the same way: plan 3 has
// PHOTO02.DTD in its row and still gives 0 and an empty name, as its row has no traits.
int GetPhotoDtdName(int nPlanFlag, wchar_t *pszPhotoDtd)
{
    ClearName(pszPhotoDtd);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszPhotoDtd) return 0;
    CopyName(pszPhotoDtd, e->pszPhotoDtd);
    return 1;
}

// Takes a name from the row and changes its extension, so the stylesheet must be installed under
// the same base name as the index file or the index DTD. Returns 0 with an empty name for an
// edition that is not located, has no index file or has no stylesheets, such as plan 8.
int GetIndexStylesheetName(int nPlanFlag, wchar_t *pszName)
{
    ClearName(pszName);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszIndexFile || (e->traits & kTraitNoStylesheets)) return 0;
    // Plan 22 has the trait and gives INDEX_EC.XSL from INDEX_EC.XML. Plan 27, with the same index
    // file but no trait, gives IND_EC05.XSL from IND_EC05.DTD.
    CopyName(pszName, (e->traits & kTraitIndexXslByFile) ? e->pszIndexFile : e->pszIndexDtd);
    SetPathExtension(pszName, kEditionNameCapacity, L"XSL");
    return 1;
}

// Builds the name from the photo DTD, the sheet choice and the edition's traits. The choice is
// checked after the edition, and each refusal gives the same 0 and an empty name, so the caller
// cannot tell a bad choice from an edition without stylesheets.
int GetPhotoStylesheetName(int nPlanFlag, int nSheet, wchar_t *pszName)
{
    ClearName(pszName);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszPhotoDtd || (e->traits & kTraitNoStylesheets)) return 0;
    if (nSheet < 1 || nSheet > 3) return 0;
    std::wstring name = e->pszPhotoDtd;
    size_t dot = name.find(L'.');
    // Shifts choices 1..3 to 4..6 for the editions with the second set of sheets. Choice 1 gives
    // "_1" for plan 30 and "_4" for plan 26, though both use PHOTO05.DTD.
    std::wstring suffix = L"_" + std::to_wstring(nSheet + ((e->traits & kTraitAltPhotoXsl) ? 3 : 0));
    // Inserted before the dot so that the extension stays last and SetPathExtension can replace
    // it: PHOTO05.DTD, PHOTO05_4.DTD, PHOTO05_4.XSL. A name without a dot gets the suffix at its
    // end.
    name.insert(dot == std::wstring::npos ? name.size() : dot, suffix);
    CopyName(pszName, name.c_str());
    SetPathExtension(pszName, kEditionNameCapacity, L"XSL");
    return 1;
}

// Joins the folders with the names from the getters above. For plan 26 and choice 1 the parts are
// DTD, MLIT, INDE_C05.DTD and PHOTO05.DTD, and XSLT, MLIT, INDE_C05.XSL and PHOTO05_4.XSL. The
// files themselves are not looked for, so a result of 1 does not say that they exist.
int GetEditionDtdPathsIn(int nPlanFlag, const wchar_t *pszProgramFolder, const wchar_t *pszTempFolder,
                         int nSheet, wchar_t *pszIndexDtdPath, wchar_t *pszTempIndexFilePath,
                         wchar_t *pszIndexStylesheetPath, wchar_t *pszPhotoDtdPath,
                         wchar_t *pszPhotoStylesheetPath)
{
    // All five are emptied before the first return, so after a 0 a path is either empty or belongs
    // to this edition.
    ClearName(pszIndexDtdPath);
    ClearName(pszTempIndexFilePath);
    ClearName(pszIndexStylesheetPath);
    ClearName(pszPhotoDtdPath);
    ClearName(pszPhotoStylesheetPath);
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    if (!e || e->issuer == DeliveryIssuer::None) return 0;
    const size_t cap = kEditionNameCapacity;

    wchar_t dtdFolder[kEditionNameCapacity], xslFolder[kEditionNameCapacity];
    CopyName(dtdFolder, pszProgramFolder);
    AppendPathPart(dtdFolder, cap, L"DTD");
    AppendPathPart(dtdFolder, cap, DeliveryIssuerFolder(e->issuer));
    CopyName(xslFolder, pszProgramFolder);
    AppendPathPart(xslFolder, cap, L"XSLT");
    // Plan 8 has this trait and so gets the bare XSLT folder, while its DTDs still lie below DTD
    // and JH.
    if (!(e->traits & kTraitXsltNoIssuer)) AppendPathPart(xslFolder, cap, DeliveryIssuerFolder(e->issuer));

    wchar_t indexFile[kEditionNameCapacity], indexDtd[kEditionNameCapacity];
    // The gate for rows without kTraitDtdTable: plan 13 passes the issuer test above but ends here
    // with all paths empty.
    if (!GetIndexFileAndDtdName(nPlanFlag, indexFile, indexDtd)) return 0;
    CopyName(pszIndexDtdPath, dtdFolder);
    AppendPathPart(pszIndexDtdPath, cap, indexDtd);
    // The temporary file takes the name from the index file column, INDEX_C.XML for plan 26, and
    // lies directly in the temporary folder without an issuer part.
    CopyName(pszTempIndexFilePath, pszTempFolder);
    AppendPathPart(pszTempIndexFilePath, cap, indexFile);

    wchar_t name[kEditionNameCapacity];
    // For plan 8 this is 0: the stylesheet path stays empty and the method can still return 1. A
    // caller has to test the path for emptiness before using it.
    if (GetIndexStylesheetName(nPlanFlag, name)) {
        CopyName(pszIndexStylesheetPath, xslFolder);
        AppendPathPart(pszIndexStylesheetPath, cap, name);
    }

    wchar_t photoDtd[kEditionNameCapacity];
    if (!GetPhotoDtdName(nPlanFlag, photoDtd)) return 0;
    CopyName(pszPhotoDtdPath, dtdFolder);
    AppendPathPart(pszPhotoDtdPath, cap, photoDtd);

    // Placed after the index and photo DTD paths, so a caller with a choice of 0 gets 0 back but
    // can still read those paths.
    if (nSheet < 1 || nSheet > 3) return 0;
    // The choice is already known to be valid, so 0 can only mean that the edition has no
    // stylesheets; that is not an error.
    if (GetPhotoStylesheetName(nPlanFlag, nSheet, name)) {
        CopyName(pszPhotoStylesheetPath, xslFolder);
        AppendPathPart(pszPhotoStylesheetPath, cap, name);
    }
    return 1;
}

// Collects the two folders and the sheet choice from the running program and leaves all the work
// to GetEditionDtdPathsIn, whose partly filled results on 0 apply here as well.
int GetEditionDtdPaths(int nPlanFlag, wchar_t *pszIndexDtdPath, wchar_t *pszTempIndexFilePath,
                       wchar_t *pszIndexStylesheetPath, wchar_t *pszPhotoDtdPath,
                       wchar_t *pszPhotoStylesheetPath)
{
    // Kept in local strings because the pointers from c_str() must stay valid during the call
    // below.
    std::wstring program = ExeFolder();
    std::wstring temp = TempFolder();
    // The default 0 stands for "no choice" and is refused below, so a hand-off without a sheet
    // entry gives 0 and no photo stylesheet path.
    int sheet = ReadOutputInt(L"OPTION", L"sheet", 0);
    return GetEditionDtdPathsIn(nPlanFlag, program.c_str(), temp.c_str(), sheet, pszIndexDtdPath,
                                pszTempIndexFilePath, pszIndexStylesheetPath, pszPhotoDtdPath,
                                pszPhotoStylesheetPath);
}
