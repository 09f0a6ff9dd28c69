// The lookups of the edition table.
#include "shared/editions/editions.h"
#include "shared/editions/edition_table.h"
#include <cwchar>
#include <iterator>

using edition_rows::kDeliveredCount;
using edition_rows::kRows;

const DeliveryEdition *FindDeliveryEdition(int nPlanFlag)
{
    for (size_t i = 0; i < kDeliveredCount; ++i)
        if (kRows[i].nPlanFlag == nPlanFlag) return &kRows[i];
    return nullptr;
}

const DeliveryEdition *FindLocatedEdition(int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    return e && (e->traits & kTraitDtdTable) ? e : nullptr;
}

void CopyEditionName(wchar_t *pszDst, const wchar_t *pszSrc)
{
    if (!pszDst) return;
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
    return e && (e->traits & trait) == trait;
}

bool EditionIsKind(int nPlanFlag, EditionKind kind)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e && e->kind == kind;
}

const DeliveryEdition *DeliveryEditionRows(size_t *pnCount)
{
    if (pnCount) *pnCount = kDeliveredCount;
    return kRows;
}

const wchar_t *DeliveryIssuerFolder(DeliveryIssuer issuer)
{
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
    const uint32_t member = (design ? kGroupDesign : 0) | (construction ? kGroupConstruction : 0) |
                            (e.kind == EditionKind::PhotoOnly ? kGroupPhotoOnly : 0) |
                            (design && is2016 ? kGroupDesign2016 : 0) | (construction && is2016 ? kGroupConstruction2016 : 0) |
                            ((e.traits & kTraitJhModern) ? kGroupNexcoModern : 0) |
                            (design && metro ? kGroupMetroDesign : 0) | (construction && metro ? kGroupMetroConstruction : 0) |
                            (e.kind == EditionKind::Building ? kGroupBuilding : 0) |
                            (e.kind == EditionKind::GeneralCivil || e.kind == EditionKind::GeneralBuilding ? kGroupGeneral : 0);
    return (member & groups) != 0;
}

bool InEditionGroups(int nPlanFlag, uint32_t groups)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e && EditionInGroups(*e, groups);
}

int PhotoInfoEditionOf(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e ? e->nPhotoInfoEdition : 0;
}

int WizardFirstPageOf(int nPlanFlag)
{
    const DeliveryEdition *e = FindEditionRow(nPlanFlag);
    return e ? e->nWizardFirstPage : 0;
}

bool WizardChoiceOffers(DeliveryIssuer issuer, uint32_t work, int nPlanFlag)
{
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    if (!e || e->issuer != issuer || (e->traits & kTraitNoEditionChoice)) return false;
    if (issuer == DeliveryIssuer::Jh || issuer == DeliveryIssuer::Metro) return true;
    return EditionInGroups(*e, work);
}

bool GetPhotoHeaderDtd(int nPlanFlag, int nPhotoInfoEdition, const wchar_t **ppszDtd,
                       const wchar_t **ppszVersion)
{
    const wchar_t *dtd = nullptr, *version = nullptr;
    const DeliveryEdition *e = FindDeliveryEdition(nPlanFlag);
    switch (e ? e->photoHeader : PhotoHeaderKind::None) {
    case PhotoHeaderKind::Photo02: dtd = L"PHOTO02.DTD"; version = L"02"; break;
    case PhotoHeaderKind::Photo02N: dtd = L"PHOTO02N.DTD"; version = L"02_200304"; break;
    case PhotoHeaderKind::Photo03: dtd = L"PHOTO03.DTD"; version = L"03"; break;
    case PhotoHeaderKind::Photo04: dtd = L"PHOTO04.DTD"; version = L"04"; break;
    case PhotoHeaderKind::ByInfoEdition:
        if (nPhotoInfoEdition == 3) { dtd = L"PHOTO04.DTD"; version = L"04"; }
        else if (nPhotoInfoEdition == 7 || nPhotoInfoEdition == 8 || nPhotoInfoEdition == 9 ||
                 nPhotoInfoEdition == 12) { dtd = L"PHOTO05.DTD"; version = L"05"; }
        else { dtd = L"PHOTO03.DTD"; version = L"03"; }
        break;
    case PhotoHeaderKind::Photo05If20:
        if (nPhotoInfoEdition == 20) { dtd = L"PHOTO05.DTD"; version = L"05"; }
        break;
    default: break;
    }
    if (ppszDtd) *ppszDtd = dtd;
    if (ppszVersion) *ppszVersion = version;
    return dtd != nullptr;
}

int GetIndexFileAndDtdName(int nPlanFlag, wchar_t *pszIndexFile, wchar_t *pszIndexDtd)
{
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
    const DeliveryEdition *e = FindLocatedEdition(nPlanFlag);
    if (!e || !e->pszPhotoDtd) return 0;
    CopyEditionName(pszPhotoDtd, e->pszPhotoDtd);
    return 1;
}
