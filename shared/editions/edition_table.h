// The rows of the edition table, visible to the compiler so that a group of plan flags that
// another table is keyed by can be derived from them (EditionPlanFlags). Everything else
// reaches the rows through the lookups of editions.h.
#pragma once
#include "shared/editions/editions.h"
#include <array>
#include <cstddef>

namespace edition_rows {

using K = EditionKind;
using I = DeliveryIssuer;
using R = IndexRoot;
using H = PhotoHeaderKind;
using E = EditionEncoding;

// Columns: plan flag, kind, issuer, index file, temporary index file, index DTD, its
// DTD_version, index root, photo DTD, photo header, encoding, photo standard element and
// text, index standard text, traits, photo-information edition, first page of the
// registration wizard. The index and photo DTDs of the rows without kTraitDtdTable are the
// names the writers put into the documents; their files are not located for the media.
//
// The delivered editions come first, in plan-flag order; after them the standards whose
// bookshelves deliver no files of ours (building works and general works), also in order.
inline constexpr DeliveryEdition kRows[] = {
    {1, K::Older, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D02.DTD", L"02", R::Gyomu, L"PHOTO02.DTD", H::Photo02, E::ShiftJis, L"適用基準", L"デジタル写真管理情報基準(案)平成14年7月 国土交通省", nullptr,
     0, 1, 111},
    {2, K::Older, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C02.DTD", L"02", R::Const, L"PHOTO02.DTD", H::Photo02, E::ShiftJis, L"適用基準", L"デジタル写真管理情報基準(案)平成14年7月 国土交通省", nullptr,
     0, 1, 121},
    {3, K::PhotoOnly, I::Mlit, nullptr, nullptr, nullptr, nullptr, R::None, L"PHOTO02.DTD", H::Photo02, E::ShiftJis, L"適用基準", L"デジタル写真管理情報基準(案)平成14年7月 国土交通省", nullptr,
     0, 1, 131},
    {5, K::Older, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDED02N.DTD", L"02_200304", R::Gyomu, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0, 4, 111},
    {6, K::Older, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDEC02N.DTD", L"02_200304", R::Const, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0, 4, 121},
    {7, K::PhotoOnly, I::Maff, nullptr, nullptr, nullptr, nullptr, R::None, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0, 4, 170},
    {8, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH1.DTD", L"01", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用基準", L"工事記録写真等撮影要領 平成18年7月", nullptr,
     kTraitDotFolders | kTraitNoStylesheets | kTraitXsltNoIssuer | kTraitDtdTable | kTraitNewPhotoDate, 6, 180},
    {11, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D03.DTD", L"03", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木200601-01", L"土木200406-01",
     kTraitReadsFolder | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 3, 113},
    {12, K::Current, I::Mlit, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED03.DTD", L"03", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通200601-01", L"電通200406-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 3, 113},
    {13, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"IND_MD01.DTD", L"01", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", nullptr,
     kTraitNewPhotoDate, 3, 116},
    {14, K::Current, I::Mlit, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD02.DTD", L"02", R::Gyomu, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", L"機械200603-01",
     kTraitReadsFolder | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 3, 113},
    {15, K::Current, I::Maff, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD02.DTD", L"02", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興機械201103-01", L"農村振興機械200704-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 113},
    {16, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木200805-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 113},
    {17, K::Current, I::Mlit, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通201009-01", L"電通201009-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 113},
    {18, K::Current, I::Mlit, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD03.DTD", L"03", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械201009-01", L"機械201212-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 113},
    {19, K::Current, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木200805-02",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 113},
    {21, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C03.DTD", L"03", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木200601-01", L"土木200406-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 3, 123},
    {22, K::Current, I::Mlit, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC03.DTD", L"03", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通200601-01", L"電通200406-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 3, 123},
    {23, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"IND_MC01.DTD", L"01", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", nullptr,
     kTraitNewPhotoDate, 3, 126},
    {24, K::Current, I::Mlit, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC02.DTD", L"02", R::Const, L"PHOTO04.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械200601-01", L"機械200603-01",
     kTraitReadsFolder | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 3, 123},
    {25, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C04.DTD", L"04", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木200805-01", L"土木200805-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 7, 123},
    {26, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木201009-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 123},
    {27, K::Current, I::Mlit, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"電通201009-01", L"電通201009-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 123},
    {29, K::Current, I::Mlit, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC03.DTD", L"03", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"機械201009-01", L"機械201212-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 123},
    {30, K::Current, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"土木201009-01", L"土木201009-02",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 8, 123},
    {51, K::Older, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDED02N.DTD", L"02_200304", R::Gyomu, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0, 4, 111},
    {61, K::Older, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDEC01N.DTD", L"01_200304", R::Const, L"PHOTO02N.DTD", H::Photo02N, E::ShiftJis, L"適用基準", L"電子化写真データの作成要領(案)平成15年4月 農林水産省", nullptr,
     0, 4, 121},
    {62, K::Current, I::Maff, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC02.DTD", L"02", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興機械201103-01", L"農村振興機械200704-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 123},
    {70, K::Current, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDE_D03.DTD", L"03", R::Gyomu, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", L"農村振興土木200504-01",
     kTraitReadsFolder | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 5, 113},
    {71, K::Current, I::Maff, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED03.DTD", L"03", R::Gyomu, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興電通200504-01", L"農村振興電通200504-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 5, 113},
    {72, K::Current, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"IND_MD01.DTD", L"01", R::Gyomu, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", nullptr,
     kTraitReadsFolder | kTraitExportIndexPages | kTraitNewPhotoDate, 5, 116},
    {73, K::Current, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDE_C03.DTD", L"03", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", L"農村振興土木200504-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 5, 123},
    {74, K::Current, I::Maff, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC03.DTD", L"03", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興電通201103-01", L"農村振興電通200504-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitIndexXslByFile | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 123},
    {75, K::Current, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"IND_MC01.DTD", L"01", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, L"適用要領基準", L"農村振興土木200504-01", nullptr,
     kTraitReadsFolder | kTraitExportIndexPages | kTraitNewPhotoDate, 5, 126},
    {80, K::Current, I::Maff, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興土木201103-01", L"農村振興土木201103-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 113},
    {81, K::Current, I::Maff, L"INDEX_C.XML", L"index_c.xml", L"INDE_C04.DTD", L"04", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興土木201103-01", L"農村振興土木201103-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitReadsCalsMdb | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 123},
    {82, K::Current, I::Maff, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興電通201103-01", L"農村振興電通201303-01",
     kTraitReadsFolder | kTraitReadsOthrsData | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 113},
    {83, K::Current, I::Maff, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD03.DTD", L"03", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"農村振興機械201103-01", L"農村振興機械201403-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqZero | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 9, 113},
    {90, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH4.DTD", L"04", R::Const, L"PHOTO04.DTD", H::Photo04, E::Utf8, L"適用要領", L"工事記録写真等撮影要領 平成24年7月", L"工事記録写真等撮影要領  平成24年7月",
     kTraitDotFolders | kTraitJhModern | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 11, 180},
    {111, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH1.DTD", L"01", R::Const, L"PHOTO03.DTD", H::Photo03, E::ShiftJis, nullptr, nullptr, nullptr,
     kTraitXsltNoIssuer | kTraitNoEditionChoice, 6, 180},
    {301, K::Current, I::Metro, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高土木200904-01", L"首都高土木200904-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 12, 390},
    {302, K::Current, I::Metro, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED03.DTD", L"03", R::Gyomu, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高電気200904-01", L"首都高電気200904-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 13, 390},
    {303, K::Current, I::Metro, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD02.DTD", L"02", R::Gyomu, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高機械200904-01", L"首都高機械200904-01",
     kTraitReadsFolder | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 13, 390},
    {304, K::Current, I::Metro, L"INDEX_C.XML", L"index_c.xml", L"INDE_C04.DTD", L"04", R::Const, L"PHOTO05.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高土木200904-01", L"首都高土木200904-01",
     kTraitReadsFolder | kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 12, 132},
    {305, K::Current, I::Metro, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC03.DTD", L"03", R::Const, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高電気200904-01", L"首都高電気200904-01",
     kTraitReadsFolder | kTraitIndexXslByFile | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 13, 132},
    {306, K::Current, I::Metro, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC02.DTD", L"02", R::Const, L"PHOTO03.DTD", H::ByInfoEdition, E::ShiftJis, L"適用要領基準", L"首都高機械200904-01", L"首都高機械200904-01",
     kTraitReadsFolder | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 13, 132},
    {511, K::Edition2016, I::Mlit, L"INDEX_D.XML", L"index_d.xml", L"INDE_D04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"土木201603-01", L"土木201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 20, 113},
    {521, K::Edition2016, I::Mlit, L"INDEX_ED.XML", L"index_ed.xml", L"IND_ED04.DTD", L"04", R::Gyomu, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"電通201603-01", L"電通201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 20, 113},
    {531, K::Edition2016, I::Mlit, L"INDEX_MD.XML", L"index_md.xml", L"IND_MD03.DTD", L"03", R::Gyomu, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"機械201603-01", L"機械201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 20, 113},
    {561, K::Edition2016, I::Mlit, L"INDEX_C.XML", L"index_c.xml", L"INDE_C05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"土木201603-01", L"土木201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 20, 123},
    {571, K::Edition2016, I::Mlit, L"INDEX_EC.XML", L"index_ec.xml", L"IND_EC05.DTD", L"05", R::Const, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"電通201603-01", L"電通201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitAltPhotoXsl | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 20, 123},
    {581, K::Edition2016, I::Mlit, L"INDEX_MC.XML", L"index_mc.xml", L"IND_MC03.DTD", L"03", R::Const, L"PHOTO05.DTD", H::Photo05If20, E::ShiftJis, L"適用要領基準", L"機械201603-01", L"機械201603-01",
     kTraitRepPhotoZero | kTraitSubmitFreqValue | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 20, 123},
    {801, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH4.DTD", L"04", R::Const, L"PHOTO04.DTD", H::Photo04, E::Utf8, L"適用要領", L"工事記録写真等撮影要領 平成28年7月", L"工事記録写真等撮影要領 平成28年7月",
     kTraitDotFolders | kTraitJhModern | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 40, 180},
    {802, K::Expressway, I::Jh, L"PHOTO_JH.XML", L"Photo_JH.xml", L"PHOT_JH4.DTD", L"04", R::Const, L"PHOTO04.DTD", H::Photo04, E::Utf8, L"適用要領", L"工事記録写真等撮影要領 平成29年7月", L"工事記録写真等撮影要領 平成29年7月",
     kTraitDotFolders | kTraitJhModern | kTraitDtdTable | kTraitExportIndexPages | kTraitNewPhotoDate, 41, 180},
    // Standards without delivered files.
    {4, K::Building, I::None, nullptr, nullptr, nullptr, nullptr, R::None, nullptr, H::None, E::ShiftJis, nullptr, nullptr, nullptr,
     0, 0, 140},
    {9, K::GeneralCivil, I::None, nullptr, nullptr, nullptr, nullptr, R::None, nullptr, H::None, E::ShiftJis, nullptr, nullptr, nullptr,
     kTraitNewPhotoDate, 2, 140},
    {28, K::Building, I::None, nullptr, nullptr, nullptr, nullptr, R::None, nullptr, H::None, E::ShiftJis, nullptr, nullptr, nullptr,
     kTraitInfoGeneralMaster, 14, 140},
    {31, K::Building, I::None, nullptr, nullptr, nullptr, nullptr, R::None, nullptr, H::None, E::ShiftJis, nullptr, nullptr, nullptr,
     0, 14, 140},
    {76, K::GeneralBuilding, I::None, nullptr, nullptr, nullptr, nullptr, R::None, nullptr, H::None, E::ShiftJis, nullptr, nullptr, nullptr,
     0, 0, 140},
};

// Tells by kind alone whether a row belongs to the first block of the table. File names are not
// asked: the PhotoOnly rows 3 and 7 have no index file and yet count as delivered. A kind not
// named here counts as delivered too, so a new kind of standard without delivered files has to be
// added to this test, or its rows would be taken for the first block. Being constexpr, it can
// serve the table checks below during compilation.
constexpr bool Delivered(const DeliveryEdition &e)
{
    return e.kind != K::Building && e.kind != K::GeneralCivil && e.kind != K::GeneralBuilding;
}

// Measures the run of delivered rows at the front of the table and stops at the first row that is
// not delivered, so it finds where the two blocks meet rather than counting the delivered rows
// wherever they stand. With the rows above it passes 1 to 802 and stops at flag 4, which gives 54.
// Both figures are the same as long as no delivered row stands further down, which RowsInOrder
// checks.
constexpr size_t CountDelivered()
{
    // n is both the count so far and the index of the row to look at next. The bound is tested
    // before the row is read, and that order matters: during constant evaluation a read past the
    // end of the array is a compile error, and a table of delivered rows alone would run into it.
    size_t n = 0;
    while (n < std::size(kRows) && Delivered(kRows[n])) ++n;
    // n is also the index of the first row of the second block: kRows[53] is flag 802 and
    // kRows[54] is flag 4.
    return n;
}
// Worked out from the rows, so adding or removing an edition needs no number changed by hand.
// FindDeliveryEdition ends its search here and DeliveryEditionRows hands the value out as the
// length of the delivered part, so it decides which editions those functions know.
inline constexpr size_t kDeliveredCount = CountDelivered();

// Checks what other code takes for granted about the table, in three passes: flags rise within
// each block, no delivered row stands in the second block, and no flag occurs twice. Each pass
// catches a mistake the others can let through. The searches by flag go row by row and would work
// in any order; it is the border between the blocks, the uniqueness of a flag and the order of the
// EditionPlanFlags array that rest on these checks.
constexpr bool RowsInOrder()
{
    // Starts at 1 because each row is compared with the one before it: 59 rows give 58
    // neighbouring pairs, and the pair across the border is left out.
    for (size_t i = 1; i < std::size(kRows); ++i) {
        // The first row of the second block has no predecessor in its own block: flag 4 follows
        // 802 and would fail the comparison although both blocks are in order. Without a second
        // block this index is never reached and each pair is compared.
        if (i == kDeliveredCount) continue;
        // Equal neighbours are refused as well. A new delivered edition 20 has to go between 19
        // and 21; placed after 802 it would fail here, as 802 >= 20.
        if (kRows[i - 1].nPlanFlag >= kRows[i].nPlanFlag) return false;
    }
    // Catches a delivered row appended after the others. A delivered flag 900 after 76 would keep
    // the rising order, yet lie beyond kDeliveredCount, where FindDeliveryEdition would miss it
    // although FindEditionRow finds it.
    for (size_t i = kDeliveredCount; i < std::size(kRows); ++i)
        if (Delivered(kRows[i])) return false;
    // Compares each row with all later ones, 1711 pairs for 59 rows. The rising order already
    // excludes a repeat inside one block; what remains is a flag present in both, such as a second
    // 28 between 27 and 29. FindEditionRow returns the first match and would then hide the later
    // row.
    for (size_t i = 0; i < std::size(kRows); ++i)
        for (size_t j = i + 1; j < std::size(kRows); ++j)
            if (kRows[i].nPlanFlag == kRows[j].nPlanFlag) return false;
    return true;
}
// Evaluated wherever this header is compiled, so a misplaced or repeated row stops the build
// instead of surfacing as a wrong edition at run time. The message is the same for all three
// passes and does not name the row. A new standard without delivered files, say flag 40, belongs
// between 31 and 76 in the second block, not between 30 and 51 in the first.
static_assert(RowsInOrder(), "one row per plan flag: the delivered editions in order, then the others in order");

}  // namespace edition_rows

// The plan flags of the rows that `pick` accepts, in table order, as a constant array: the
// key of a table that holds one row per edition of a group.
template <bool (*pick)(const DeliveryEdition &)> constexpr auto EditionPlanFlags()
{
    // The length of the array is part of the return type, so it has to be a constant before the
    // array is declared; hence one pass over the table to count and a second to fill. The lambda
    // is called on the spot, and its result is needed at compile time, so `pick` has to be a
    // constexpr function; an ordinary one would not compile here. A `pick` for the PhotoOnly kind,
    // for example, accepts rows 3 and 7 and gives n = 2.
    constexpr size_t n = [] {
        // Staying at zero is allowed: when `pick` accepts nothing, the result is an empty
        // std::array and the second pass writes nothing.
        size_t c = 0;
        // Goes over the whole table and not just the delivered part, so `pick` also sees the rows
        // 4, 9, 28, 31 and 76, whose DTD and index names are null. A `pick` that reads such a
        // string has to test the pointer first, and one that wants delivered editions alone has to
        // say so, for instance by the kind.
        for (const DeliveryEdition &e : edition_rows::kRows)
            if (pick(e)) ++c;
        return c;
    }();
    // The braces set the elements to 0, because before C++20 a constexpr function may not declare
    // a variable without initialising it. None of these zeros is left in the result, since the
    // second pass fills all n places.
    std::array<int, n> flags{};
    // The next free place, not the row number, as it moves on just for an accepted row. For a
    // `pick` that takes the issuer Jh, flag 8 stands at index 6 of the table but goes into place
    // 0, followed by 90, 111, 801 and 802.
    size_t i = 0;
    // Has to visit the same rows with the same `pick` as the count did, so that i ends at n and
    // does not pass it. This holds as long as `pick` decides from the row alone.
    for (const DeliveryEdition &e : edition_rows::kRows)
        if (pick(e)) flags[i++] = e.nPlanFlag;
    // Position k, counted from 0, holds the flag of the accepted row number k, so a table with one
    // row per edition of the group can be matched to it place by place. The flags rise within each
    // block but not across them: a `pick` that takes rows from both can yield 802 followed by 4,
    // which rules out a binary search. A new edition that `pick` accepts makes the array longer
    // and can shift later places, so a table keyed by it has to gain a row at the same position.
    return flags;
}
