// The lookups of the edition table.
#include "shared/editions/editions.h"
#include "shared/editions/edition_table.h"
#include <cwchar>
#include <iterator>

using edition_rows::kDeliveredCount;
using edition_rows::kRows;

// Searches the delivered block alone, so a standard without delivered files, such as 4 or 28,
// yields null here although FindEditionRow finds it.
const DeliveryEdition *FindDeliveryEdition(int nPlanFlag)
{
    for (size_t i = 0; i < kDeliveredCount; ++i)
        if (kRows[i].nPlanFlag == nPlanFlag) return &kRows[i];
    return nullptr;
}

// Leaves out editions whose DTD files are not located for the media: flag 13 has a row with DTD
// names, yet without kTraitDtdTable the answer is null.
const DeliveryEdition *FindLocatedEdition(int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    return e && (e->traits & kTraitDtdTable) ? e : nullptr;
}

void CopyEditionName(wchar_t *pszDst, const wchar_t *pszSrc)
{
    if (!pszDst) return;
    // Emptied first, so a null source leaves an empty string. The buffer must hold
    // kEditionNameCapacity characters; a longer name is cut to fit with its terminator.
    pszDst[0] = 0;
    if (pszSrc) wcsncpy_s(pszDst, kEditionNameCapacity, pszSrc, _TRUNCATE);
}

const DeliveryEdition *FindEditionRow(int nPlanFlag)
{
    for (const DeliveryEdition &e : kRows)
        if (e.nPlanFlag == nPlanFlag) return &e;
    return nullptr;
}

bool EditionHas(int nPlanFlag, uint32_t trait)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    // All bits of `trait` have to be set, so a combination asks for every one of them;
    // EditionInGroups, by contrast, is content with one.
    return e && (e->traits & trait) == trait;
}

bool EditionIsKind(int nPlanFlag, EditionKind kind)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e && e->kind == kind;
}

// Flags 4, 28 and 31 give Building and 76 gives GeneralBuilding; the rest, with 9 and unknown
// flags, fall back to WorkTypes.
SortingMaster HierarchyToolMaster(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    if (!e) return SortingMaster::WorkTypes;
    if (e->kind == EditionKind::Building) return SortingMaster::Building;
    if (e->kind == EditionKind::GeneralBuilding) return SortingMaster::GeneralBuilding;
    return SortingMaster::WorkTypes;
}

SortingMaster HierarchyInfoMaster(int nPlanFlag)
{
    // Row 28 alone carries this trait: HierarchyToolMaster gives Building for it, this function
    // GeneralBuilding. Row 31 gets Building from both.
    if (EditionHas(nPlanFlag, kTraitInfoGeneralMaster)) return SortingMaster::GeneralBuilding;
    return HierarchyToolMaster(nPlanFlag);
}

const DeliveryEdition *DeliveryEditionRows(size_t *pnCount)
{
    // The delivered rows come first in kRows, so the pointer and this count, 54, describe just
    // them; the array itself goes on for five more rows.
    if (pnCount) *pnCount = kDeliveredCount;
    return kRows;
}

const wchar_t *DeliveryIssuerFolder(DeliveryIssuer issuer)
{
    // An issuer of None gives an empty string, not null, so the result can be used as text
    // untested.
    switch (issuer) {
    case DeliveryIssuer::Mlit: return L"MLIT";
    case DeliveryIssuer::Maff: return L"MAFF";
    case DeliveryIssuer::Jh: return L"JH";
    case DeliveryIssuer::Metro: return L"METRO";
    default: return L"";
    }
}

const wchar_t *IndexRootElement(IndexRoot root)
{
    switch (root) {
    case IndexRoot::Gyomu: return L"gyomudata";
    case IndexRoot::Const: return L"constdata";
    default: return L"";
    }
}

bool EditionInGroups(const DeliveryEdition &e, uint32_t groups)
{
    const bool design = e.indexRoot == IndexRoot::Gyomu, construction = e.indexRoot == IndexRoot::Const;
    const bool is2016 = e.kind == EditionKind::Edition2016, metro = e.issuer == DeliveryIssuer::Metro;
    // A row may belong to several groups at once: 511 is in kGroupDesign and kGroupDesign2016, 801
    // in kGroupConstruction and kGroupNexcoModern.
    const uint32_t member = (design ? kGroupDesign : 0) | (construction ? kGroupConstruction : 0) |
                            (e.kind == EditionKind::PhotoOnly ? kGroupPhotoOnly : 0) |
                            (design && is2016 ? kGroupDesign2016 : 0) | (construction && is2016 ? kGroupConstruction2016 : 0) |
                            ((e.traits & kTraitJhModern) ? kGroupNexcoModern : 0) |
                            (design && metro ? kGroupMetroDesign : 0) | (construction && metro ? kGroupMetroConstruction : 0) |
                            (e.kind == EditionKind::Building ? kGroupBuilding : 0) |
                            (e.kind == EditionKind::GeneralCivil || e.kind == EditionKind::GeneralBuilding ? kGroupGeneral : 0);
    // One shared group suffices; a `groups` of 0 matches nothing.
    return (member & groups) != 0;
}

bool InEditionGroups(int nPlanFlag, uint32_t groups)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e && EditionInGroups(*e, groups);
}

// The delivery standard's name as the export and import wizards show it to the user.
struct GuidelineNameRow {
    // The same key as in kRows, but some editions have no name here, such as 1, 13 and 111. A new
    // edition needs its own row in kGuidelineNames, or GuidelineName returns an empty string for
    // it.
    int nPlanFlag;
    const wchar_t *pszName;
};
constexpr GuidelineNameRow kGuidelineNames[] = {
    {4, L"国土交通省　営繕工事電子納品要領（案）(H14.11版)"},
    {8, L"NEXCO 工事記録写真等撮影要領(H18.7版)"},
    {11, L"国土交通省 土木設計業務等の電子納品要領（案）(H16.6版)"},
    {12, L"国土交通省 土木設計業務等の電子納品要領（案）電気通信設備編(H16.6版)"},
    {14, L"国土交通省 土木設計業務等の電子納品要領（案）機械設備工事編(H18.3版)"},
    {15, L"農林水産省  設計業務等の電子納品要領（案） 機械設備工事編(H19.4版)"},
    {16, L"国土交通省 土木設計業務等の電子納品要領（案）(H20.5版)"},
    {17, L"国土交通省 土木設計業務等の電子納品要領 電気通信設備編(H22.9版)"},
    {18, L"国土交通省 土木設計業務等の電子納品要領（案）機械設備工事編(H24.12版)"},
    {19, L"国土交通省　土木設計業務等の電子納品要領（案）（H20.5版） H27.4正誤訂正版"},
    {21, L"国土交通省 工事完成図書の電子納品要領（案）(H16.6版)"},
    {22, L"国土交通省 工事完成図書の電子納品要領（案）電気通信設備編(H16.6版)"},
    {24, L"国土交通省 工事完成図書の電子納品要領（案）機械設備工事編(H18.3版)"},
    {25, L"国土交通省 工事完成図書の電子納品要領（案）(H20.5版)"},
    {26, L"国土交通省 工事完成図書の電子納品要領(H22.9版)"},
    {27, L"国土交通省 工事完成図書の電子納品要領 電気通信設備編(H22.9版)"},
    {28, L"国土交通省　営繕工事写真撮影要領（平成24年版）"},
    {29, L"国土交通省 工事完成図書の電子納品要領（案）機械設備工事編(H24.12版)"},
    {30, L"国土交通省　工事完成図書の電子納品等要領 （H22.9） H27.4正誤訂正版"},
    {31, L"国土交通省　営繕工事写真撮影要領（平成28年版）"},
    {62, L"農林水産省  工事完成図書の電子納品要領（案） 機械設備工事編(H19.4版)"},
    {70, L"農林水産省　設計業務等の電子納品要領（案) (H17.4版)"},
    {71, L"農林水産省　設計業務等の電子納品要領（案） 電気通信設備編 (H17.4版)"},
    {73, L"農林水産省　工事完成図書の電子納品要領（案） (H17.4版)"},
    {74, L"農林水産省　工事完成図書の電子納品要領（案） 電気通信設備編 (H17.4版)"},
    {80, L"農林水産省　設計業務等の電子納品要領（案) (H23.3版)"},
    {81, L"農林水産省　工事完成図書の電子納品要領（案） (H23.3版)"},
    {82, L"農林水産省　設計業務等の電子納品要領（案） 電気通信設備編 (H25.3版)"},
    {83, L"農林水産省 設計業務等の電子納品要領（案）機械設備工事編(H26.3版)"},
    {90, L"NEXCO 工事記録写真等撮影要領 (H24.7版)"},
    {301, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木調査設計業務"},
    {302, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備設計業務"},
    {303, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務"},
    {304, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　土木建設工事"},
    {305, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　電気通信設備工事"},
    {306, L"首都高速道路　電子納品等運用ガイドライン(H23.3版)　機械設備工事設計業務　"},
    {511, L"国土交通省　土木設計業務等の電子納品要領 (H28.3版)"},
    {521, L"国土交通省　土木設計業務等の電子納品要領 電気通信設備編 (H28.3版)"},
    {531, L"国土交通省　土木設計業務等の電子納品要領 機械設備工事編 (H28.3版)"},
    {561, L"国土交通省　工事完成図書の電子納品等要領 (H28.3版)"},
    {571, L"国土交通省　工事完成図書の電子納品等要領 電気通信設備編 (H28.3版)"},
    {581, L"国土交通省　工事完成図書の電子納品等要領 機械設備工事編 (H28.3版)"},
    {801, L"NEXCO 工事記録写真等撮影要領 （H28.7版）"},
    {802, L"NEXCO 工事記録写真等撮影要領 （H29.7版）"},
};

const wchar_t *GuidelineName(int nPlanFlag)
{
    for (const GuidelineNameRow &r : kGuidelineNames)
        if (r.nPlanFlag == nPlanFlag) return r.pszName;
    return L"";
}

const wchar_t *IndexStandardText(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    // Null stands both for an unknown flag and for a row without the text, such as 13, so a caller
    // has to test for it.
    return e ? e->pszIndexStandardText : nullptr;
}

const wchar_t *PhotoStandardText(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e ? e->pszPhotoStandardText : nullptr;
}

int PhotoInfoEditionOf(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    // 0 does not prove that the flag is unknown, since rows 4 and 76 hold 0 themselves.
    return e ? e->nPhotoInfoEdition : 0;
}

int WizardFirstPageOf(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    // No row has page 0, so here 0 does mean an unknown flag.
    return e ? e->nWizardFirstPage : 0;
}

bool WizardChoiceOffers(DeliveryIssuer issuer, uint32_t work, int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // Row 111 is refused here even for its own issuer, as it has kTraitNoEditionChoice.
    if (!e || e->issuer != issuer || (e->traits & kTraitNoEditionChoice)) return false;
    // `work` does not count for these two issuers: 304 is offered for design work too, while 21,
    // from Mlit, needs kGroupConstruction in `work`.
    if (issuer == DeliveryIssuer::Jh || issuer == DeliveryIssuer::Metro) return true;
    return EditionInGroups(*e, work);
}

bool GetPhotoHeaderDtd(int nPlanFlag, int nPhotoInfoEdition, const wchar_t **ppszDtd,
                       const wchar_t **ppszVersion)
{
    const wchar_t *dtd = nullptr, *version = nullptr;
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    // The header follows from the row's kind and the edition passed in, not from the row's
    // pszPhotoDtd or nPhotoInfoEdition. An unknown flag is treated like a row without a header.
    switch (e ? e->photoHeader : PhotoHeaderKind::None) {
    case PhotoHeaderKind::Photo02: dtd = L"PHOTO02.DTD"; version = L"02"; break;
    case PhotoHeaderKind::Photo02N: dtd = L"PHOTO02N.DTD"; version = L"02_200304"; break;
    case PhotoHeaderKind::Photo03: dtd = L"PHOTO03.DTD"; version = L"03"; break;
    case PhotoHeaderKind::Photo04: dtd = L"PHOTO04.DTD"; version = L"04"; break;
    case PhotoHeaderKind::ByInfoEdition:
        // Flag 21 with edition 3 gives PHOTO04.DTD, flag 25 with 7 gives PHOTO05.DTD, and flag 302
        // with 13 falls through to PHOTO03.DTD.
        if (nPhotoInfoEdition == 3) { dtd = L"PHOTO04.DTD"; version = L"04"; }
        else if (nPhotoInfoEdition == 7 || nPhotoInfoEdition == 8 || nPhotoInfoEdition == 9 ||
                 nPhotoInfoEdition == 12) { dtd = L"PHOTO05.DTD"; version = L"05"; }
        else { dtd = L"PHOTO03.DTD"; version = L"03"; }
        break;
    case PhotoHeaderKind::Photo05If20:
        // Any edition but 20 leaves both strings null, and the function returns false.
        if (nPhotoInfoEdition == 20) { dtd = L"PHOTO05.DTD"; version = L"05"; }
        break;
    default: break;
    }
    // Written on failure too, as null, so no value from an earlier call survives; either pointer
    // may be null.
    if (ppszDtd) *ppszDtd = dtd;
    if (ppszVersion) *ppszVersion = version;
    return dtd != nullptr;
}

int GetIndexFileAndDtdName(int nPlanFlag, wchar_t *pszIndexFile, wchar_t *pszIndexDtd)
{
    // Both buffers are emptied before the search, so a return of 0 leaves no stale names in them.
    CopyEditionName(pszIndexFile, nullptr);
    CopyEditionName(pszIndexDtd, nullptr);
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszIndexFile || !e->pszIndexDtd) return 0;
    CopyEditionName(pszIndexFile, e->pszIndexFile);
    CopyEditionName(pszIndexDtd, e->pszIndexDtd);
    return 1;
}

int GetPhotoDtdName(int nPlanFlag, wchar_t *pszPhotoDtd)
{
    CopyEditionName(pszPhotoDtd, nullptr);
    // Flag 1 names PHOTO02.DTD in its row but is not a located edition, so it ends with 0 and an
    // empty buffer.
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszPhotoDtd) return 0;
    CopyEditionName(pszPhotoDtd, e->pszPhotoDtd);
    return 1;
}
